// Loading "results.dat" case by case: messages, the loaded flag, the rows listed, the user
// names shown, and what the file holds afterwards.
#include <sys/file.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <optional>
#include <string_view>

#include "tallyview/main_frame.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

using Row = std::vector<std::string>;

// What the file must hold after the start: the very bytes the case wrote, or those of a newly
// created file.
enum class After { Unchanged, Created };

// One start of the viewer. make gives the fixture, edit then changes its encoded bytes, and the
// remaining fields are what the viewer must show, apart from the last two, which set up a lock or
// a FIFO. An empty edit, firstRow or names means that step or check is left out.
struct LoadCase {
  const char*                                 name;
  std::function<std::optional<ResultsFixture>()> make;  // nullopt: no file
  std::function<void(std::vector<std::byte>&)> edit;    // raw changes to the bytes
  std::vector<std::string>                    messages;
  int                                         loaded;
  int                                         rows;
  std::string                                 countField;  // blank: what the file holds is not known
  std::optional<Row>                          firstRow;
  std::vector<std::pair<int, std::string>>    names;  // user combo entries to check
  After                                       after = After::Unchanged;
  bool                                        heldByTutor = false;
  bool                                        fifo = false;  // a FIFO under the name, no file
};

// Title and text joined by a bar, compared whole with what the viewer says. INFO has to come
// before the strings built from it, and all of them before CASES, because objects in one file are
// initialized in the order they are declared.
const std::string INFO = "Information|";
const std::string NO_FILE = INFO + "No results database file. Creating a new one with no records!";
const std::string NO_RECORDS = INFO + "Results file exits but contains no records";
const std::string CANNOT_READ = INFO + "Unable to read results database";
const std::string TOO_MANY = INFO + "Error: Results file contains more records than the maximum allowed";
const std::string BAD_HEADER = "Tallyview|Bad Test Record Database header!";

// change works on the fixture before it is encoded, so it can make the header's count disagree
// with the records, as in the case of count 5 with 4 records.
ResultsFixture With(int n, const std::function<void(ResultsFixture&)>& change = {}) {
  ResultsFixture f = ResultsFixture::WithRecords(n);
  if (change) change(f);
  return f;
}

// Names start at byte 8, 28 bytes to a slot. No NUL is added and the length is not checked, so a
// long text runs on into the next slot; in slot 32, which starts at 904, 28 characters end exactly
// at 932, where the records begin.
void PutName(std::vector<std::byte>& bytes, int slot, const std::string& text) {
  std::memcpy(bytes.data() + 8 + 28 * slot, text.data(), text.size());
}

// Several cases stand on either side of a limit. 1281 records load and 1282 are refused. A last
// record short of 20 of its 40 bytes is still listed, but one missing altogether makes the file
// unreadable. A zero marker ends the list before it, so in record 3 it leaves 2 rows, while in
// record 1 nothing loads. A bad header is reported, yet its records are listed. The time -86400 *
// 365 is midnight on 1 January 1969, UTC.
const LoadCase CASES[] = {
    {"missing", [] { return std::nullopt; }, {}, {NO_FILE}, 0, 0, "0", {},
     {{0, "View All Users"}, {32, "Free Slot No 32"}}, After::Created},
    {"zero bytes", [] { return ResultsFixture{}; }, [](auto& b) { b.clear(); }, {NO_FILE}, 0, 0, "0", {},
     {{0, "View All Users"}}, After::Created},
    {"932 bytes, count 0", [] { return With(0); }, {}, {NO_RECORDS}, 0, 0, "0", {}, {{0, "View All Records"}}},
    {"negative count", [] { return With(2, [](auto& f) { f.header.recordCount = -2; }); }, {}, {NO_RECORDS}, 0, 0,
     "", {}, {}},
    {"three records", [] { return With(3); }, {}, {}, 1, 3, "3",
     Row{"Sunday 09  September  01:46  2001 ", "Free Slot No 1", "Tests1", "Addition", "1", "0", "10"}, {}},
    {"count 5, zero marker in record 3", [] { return With(5, [](auto& f) { f.recs[2].marker = 0; }); }, {}, {}, 1,
     2, "2", {}, {}},
    {"first marker zero", [] { return With(3, [](auto& f) { f.recs[0].marker = 0; }); }, {}, {CANNOT_READ}, 0, 0,
     "", {}, {}},
    {"count 5 with 4 records", [] { return With(5, [](auto& f) { f.recs.pop_back(); }); }, {}, {CANNOT_READ}, 0, 0,
     "", {}, {}},
    {"last record cut short", [] { return With(2); }, [](auto& b) { b.resize(b.size() - 20); }, {}, 1, 2, "2",
     Row{"Sunday 09  September  01:46  2001 ", "Free Slot No 1", "Tests1", "Addition", "1", "0", "10"}, {}},
    {"1281 records", [] { return With(1281); }, {}, {}, 1, 1281, "1281", {}, {}},
    {"1282 records", [] { return With(1282); }, {}, {TOO_MANY}, 0, 0, "", {}, {}},
    {"names of 27, 28 and 40 characters", [] { return With(3); },
     [](auto& b) {
       // Clears slots 1 to 5, so that a NUL follows each text written below. The 27 letters fit
       // with their NUL; 28 fill slot 2 and are shown cut to 27; of the 40, 28 fill slot 4, which
       // reads as unknown, and 12 land in slot 5.
       std::memset(b.data() + 8 + 28, 0, 28 * 5);
       PutName(b, 1, std::string(27, 'a'));
       PutName(b, 2, std::string(28, 'b'));  // slot 3 starts with its NUL
       PutName(b, 4, std::string(40, 'c'));  // runs on into slot 5
     },
     {BAD_HEADER}, 1, 3, "3", {},
     {{1, std::string(27, 'a')}, {2, std::string(27, 'b')}, {3, ""}, {4, "Unknown Name"}, {5, std::string(12, 'c')}}},
    {"slot 32 without NUL", [] { return With(1); }, [](auto& b) { PutName(b, 32, std::string(28, 'z')); },
     {BAD_HEADER}, 1, 1, "1", {}, {{31, "Free Slot No 31"}, {32, "Unknown Name"}}},
    {"folder 7", [] { return With(1, [](auto& f) { f.recs[0].folder = 7; }); }, {}, {}, 1, 1, "1",
     Row{"Sunday 09  September  01:46  2001 ", "Free Slot No 1", "?", "Addition", "1", "0", "10"}, {}},
    {"topic 9", [] { return With(1, [](auto& f) { f.recs[0].topic = 9; }); }, {}, {}, 1, 1, "1",
     Row{"Sunday 09  September  01:46  2001 ", "Free Slot No 1", "Tests1", "Unknown Topic", "1", "0", "10"}, {}},
    {"userSlot 40", [] { return With(1, [](auto& f) { f.recs[0].userSlot = 40; }); }, {}, {}, 1, 1, "1",
     Row{"Sunday 09  September  01:46  2001 ", "40", "Tests1", "Addition", "1", "0", "10"}, {}},
    {"before 1970", [] { return With(1, [](auto& f) { f.recs[0].testTime = -86400 * 365; }); }, {}, {}, 1, 1, "1",
     Row{"Wednesday 01  January  00:00  1969 ", "Free Slot No 1", "Tests1", "Addition", "1", "0", "10"}, {}},
    {"held by the tutor", [] { return With(3); }, {},
     {CANNOT_READ + "\n(the file is in use by another program)"}, 0, 0, "", {}, {{0, "View All Users"}},
     After::Unchanged, true},
    {"a FIFO", [] { return std::nullopt; }, {}, {CANNOT_READ + "\n(the name is not a regular file)"}, 0, 0, "", {},
     {{0, "View All Users"}}, After::Unchanged, false, true},
};

class DocumentLoad : public ViewerTest {};

TEST_F(DocumentLoad, EachCaseGivesItsMessagesRowsAndFile) {
  for (const LoadCase& c : CASES) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, including a file the viewer created; it is no error when
    // nothing is there.
    fs::remove(Path());
    std::vector<std::byte> original;
    if (std::optional<ResultsFixture> f = c.make()) {
      original = f->Bytes();
      // Edited before it is written, so the comparison at the end is with the bytes the viewer
      // really met.
      if (c.edit) c.edit(original);
      WriteBytes(Path(), original);
    }
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(Path().c_str(), 0644), 0);
    }
    int tutorFd = -1;
    if (c.heldByTutor) {
      // An flock belongs to the open file, not to the process, so this descriptor shuts out
      // another one opened by the viewer in the same process. LOCK_NB makes a failure show at once
      // instead of hanging the test.
      tutorFd = ::open(Path().c_str(), O_RDWR);
      ASSERT_EQ(::flock(tutorFd, LOCK_EX | LOCK_NB), 0);
    }

    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    // Closing the descriptor drops the lock, so it must stay open until InitInstance has returned.
    if (tutorFd >= 0) ::close(tutorFd);

    EXPECT_EQ(TakeMessages(), c.messages);
    EXPECT_EQ(app.Document()->IsLoaded(), c.loaded);
    // The title is the same in every case, whether or not the file loaded.
    EXPECT_EQ(app.Document()->GetTitle(), "Opened");
    tallyview::CTallybookView* view = app.MainFrame()->GetActiveView();
    EXPECT_EQ(view->RowCount(), c.rows);
    EXPECT_EQ(app.MainFrame()->RecordCountField()->text().toStdString(), c.countField);
    if (c.firstRow) {
      Row row;
      for (int col = 0; col < tallyview::LIST_COLUMNS; ++col) row.push_back(view->CellText(0, col));
      EXPECT_EQ(row, *c.firstRow);
    }
    QComboBox* users = app.MainFrame()->UserCombo();
    // Slot 0, which shows all users, and the 32 user slots, even when nothing was loaded.
    EXPECT_EQ(users->count(), 33);
    for (const auto& [slot, text] : c.names) EXPECT_EQ(users->itemText(slot).toStdString(), text) << "slot " << slot;

    // A FIFO has no bytes to compare, and reading one could block, so its type is checked instead,
    // along with the refusal to save.
    if (c.fifo) {
      EXPECT_TRUE(fs::is_fifo(Path()));  // neither replaced nor written
      EXPECT_EQ(app.Document()->WriteDatabase(), 0);
    } else {
      EXPECT_EQ(ReadBytes(Path()), c.after == After::Created ? CreatedFile() : original);
    }
    app.MainFrame()->close();
  }
}

// The file ends 20 bytes into its last record: the whole record is listed as it is, the
// short one with what it holds, and the next rewrite stores both, the short one filled
// with zeros, so that the tutor can append to the file again.
TEST_F(DocumentLoad, ALastRecordCutShortIsListedAndRewrittenWhole) {
  const ResultsFixture f = ResultsFixture::WithRecords(2);
  std::vector<std::byte> bytes = f.Bytes();
  // The header, one whole record of 40 bytes and the first 20 of the second, which are five fields
  // of 4 bytes.
  bytes.resize(932 + 40 + 20);
  WriteBytes(Path(), bytes);
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  tallyview::CTallybookView* view = app.MainFrame()->GetActiveView();
  ASSERT_EQ(view->RowCount(), 2);
  Row second;
  for (int col = 0; col < tallyview::LIST_COLUMNS; ++col) second.push_back(view->CellText(1, col));
  // marker, time, user slot, topic and test number were there; the rest reads as zero
  EXPECT_EQ(second, (Row{"Monday 10  September  01:56  2001 ", "Free Slot No 2", "Tests1", "Addition", "2", "0", "0"}));

  records::SetUserName(app.Document()->Header(), 3, "Ann");
  ASSERT_EQ(app.Document()->WriteDatabase(), 1);
  // Built from the short file: slot 3 starts at 8 + 84 = 92 and takes "Ann" and 25 zeros, so
  // nothing of the old name remains. The resize to 1012 bytes then adds the 20 zeros that complete
  // the second record.
  std::vector<std::byte> expect = bytes;
  const std::string_view ann = "Ann";
  for (std::size_t i = 0; i < 28; ++i) expect.at(8 + 28 * 3 + i) = i < ann.size() ? std::byte(ann[i]) : std::byte{0};
  expect.resize(932 + 80, std::byte{0});
  EXPECT_EQ(ReadBytes(Path()), expect);

  // The count goes from 2 to 3, which shows that the rewritten file is accepted for appending.
  ASSERT_EQ(records::AppendResult(Path(), ResultsFixture::Record(7), "View All Records"), records::FileError::None);
  EXPECT_EQ(records::DecodeHeader(ReadBytes(Path())).recordCount, 3);
  app.MainFrame()->close();
}

}  // namespace
}  // namespace viewer_test

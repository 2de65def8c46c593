// What the viewer says when a save meets a file another program changed: a reload says
// only that the file changed, with the count of what it now lists; a deletion that keeps
// results the tutor stored meanwhile says how many it kept.
#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "tallyview/main_frame.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "tallyview/user_name_dlg.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

using Messages = std::vector<std::string>;
const std::string CHANGED = "Tallyview|" + std::string(tallyview::MSG_CHANGED_OUTSIDE);

// Another viewer's rewrite of the whole file without its first `dropped` records (as "delete
// the oldest" does; all of them empties it).
void OtherViewerDrops(const fs::path& path, int dropped) {
  std::vector<std::byte> bytes = ReadBytes(path);
  ResultsHeader h = records::DecodeHeader(bytes);
  const int total = h.recordCount;
  std::vector<std::byte> out(bytes.begin(), bytes.begin() + 932);
  out.insert(out.end(), bytes.begin() + 932 + 40 * dropped, bytes.end());
  h.recordCount = total - dropped;
  const auto head = records::EncodeHeader(h);
  std::copy(head.begin(), head.end(), out.begin());
  records::LockedFile file;
  ASSERT_EQ(records::LockedFile::Open(path, records::LockedFile::Access::ReadWrite, file), records::FileError::None);
  ASSERT_EQ(file.Rewrite(out), records::FileError::None);
}

using Reload = ViewerTest;

struct ReloadCase {
  const char* name;
  int         dropped;  // of 6 records, from the front
  const char* count;    // the Records field after the reload (the user filter on all users)
};
void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }

class ReloadAfter : public Reload, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadAfter, OnlyTheChangeIsSaidAndTheRecordsFieldCountsTheList) {
  WriteBytes(Path(), ResultsFixture::WithRecords(6).Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  ASSERT_EQ(frame->RecordCountField()->text().toStdString(), "6");
  OtherViewerDrops(Path(), GetParam().dropped);
  const std::vector<std::byte> left = ReadBytes(Path());

  // A rename with the filter on slot 1, then back to all users: the list counts the file.
  RenameWithButton(frame, 1, "Ann");
  EXPECT_EQ(TakeMessages(), Messages{CHANGED});
  EXPECT_EQ(ReadBytes(Path()), left);
  frame->UserCombo()->setCurrentIndex(0);
  emit frame->UserCombo()->activated(0);
  EXPECT_EQ(frame->RecordCountField()->text().toStdString(), GetParam().count);
  EXPECT_EQ(frame->GetActiveView()->RowCount(), std::atoi(GetParam().count));
  EXPECT_EQ(TakeMessages(), Messages{});

  // Made again, the change is saved without a word.
  RenameWithButton(frame, 1, "Ann");
  EXPECT_EQ(TakeMessages(), Messages{});
  EXPECT_STREQ(records::DecodeHeader(ReadBytes(Path())).userNames[1], "Ann");
  app.MainFrame()->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReloadAfter,
                         ::testing::Values(ReloadCase{"AnotherViewerEmptiedTheFile", 6, "0"},
                                           ReloadCase{"AnotherViewerDeletedTheTwoOldest", 2, "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Right after the reload, before any filter is chosen again, the field is not left blank.
TEST_F(Reload, TheRecordsFieldShowsZeroAtOnceAfterAReloadOfAnEmptiedFile) {
  WriteBytes(Path(), ResultsFixture::WithRecords(3).Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  OtherViewerDrops(Path(), 3);
  RenameWithButton(app.MainFrame(), 2, "Bo");
  EXPECT_EQ(TakeMessages(), Messages{CHANGED});
  EXPECT_EQ(app.MainFrame()->RecordCountField()->text().toStdString(), "0");
  app.MainFrame()->close();
}

// A deletion whose save takes in results the tutor stored after the list was read.
struct KeptCase {
  const char*              name;
  int                      command;
  int                      appended;
  Messages                 asked;  // the confirmations and the deletion's own messages
  std::string              kept;   // the message after them
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptResults : public Reload, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptResults, TheDeletionSaysHowManyNewResultsItKept) {
  const KeptCase& c = GetParam();
  WriteBytes(Path(), ResultsFixture::WithRecords(5).Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  TakeMessages();
  std::vector<int> stored;
  for (int i = 0; i < c.appended; ++i) {
    ResultRecord r = ResultsFixture::Record(10 + i);
    r.testNumber = 500 + i;
    stored.push_back(r.testNumber);
    ASSERT_EQ(records::AppendResult(Path(), r, "View All Records"), records::FileError::None);
  }

  frame->OnCommand(c.command);
  Messages expect = c.asked;
  if (!c.kept.empty()) expect.push_back("Information|" + c.kept);
  EXPECT_EQ(TakeMessages(), expect);

  const std::vector<std::byte> bytes = ReadBytes(Path());
  const ResultsHeader h = records::DecodeHeader(bytes);
  std::vector<int> onDisk, listed;
  for (int k = 0; k < h.recordCount; ++k)
    onDisk.push_back(records::DecodeRecord(std::span(bytes).subspan(932 + 40 * static_cast<std::size_t>(k), 40)).testNumber);
  EXPECT_EQ(onDisk, stored);
  tallyview::CTallybookView* view = frame->GetActiveView();
  for (int row = 0; row < view->RowCount(); ++row) listed.push_back(std::atoi(view->CellText(row, 4).c_str()));
  EXPECT_EQ(listed, stored);
  EXPECT_EQ(frame->RecordCountField()->text().toStdString(), std::to_string(stored.size()));
  frame->close();
}

const std::string ASK_ALL = "Warning!|Are you sure you want to delete all test records?";
const std::string WHOLE = "Warning!|The display shows the COMPLETE database so ** ALL ** the records will be deleted!";
const std::string ASK_SHOWN = "Warning!|Are you sure you want to delete all the records displayed on the screen?";
const std::string ALL_GONE = "Tallyview|All test records deleted!";

INSTANTIATE_TEST_SUITE_P(
    Deletions, KeptResults,
    ::testing::Values(
        KeptCase{"DeleteAllKeepsTwo", tallyview::ID_EDIT_DELETE_ALL, 2, {ASK_ALL},
                 "2 new test results were stored by the tutor after the list was shown, and have been kept."},
        KeptCase{"DeleteDisplayedKeepsOne", tallyview::ID_EDIT_DELETE_DISPLAYED, 1, {WHOLE, ASK_SHOWN, ALL_GONE},
                 "1 new test result was stored by the tutor after the list was shown, and has been kept."},
        KeptCase{"DeleteAllWithNoneStoredSaysNothingMore", tallyview::ID_EDIT_DELETE_ALL, 0, {ASK_ALL}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewer_test

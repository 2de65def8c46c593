// Renaming a user slot: the file is rewritten at once, whole, and nothing is lost when the
// rename is refused or the write fails.
#include <sys/file.h>
#include <fcntl.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "tallyview/main_frame.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "tallyview/user_name_dlg.h"
#include "tests/support/file_size_limit.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

// Messages are compared as title, a bar, then text. This is the second message of the three cases
// whose file did not load: the first tells why it was refused, this one answers the rename that
// follows.
const std::string NOT_LOADED = "Information|" + std::string(tallyview::MSG_NOT_LOADED);

// Drives a rename from the combo box to the bytes on disk, with the name dialog replaced by a
// function. The function notes the name it was offered in asked_ and hands back answer_, so a test
// sees whether the viewer got as far as asking, and what it did with the reply.
class Rename : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    // The function keeps a pointer to this fixture, which is why TearDown has to take it out
    // again.
    tallyview::SetUserNameAsker([this](QWidget*, const QString& present) -> std::optional<QString> {
      asked_.push_back(present.toStdString());
      return answer_;
    });
  }
  void TearDown() override {
    // The asker is set through a free function and would outlast the fixture; left in place, it
    // would write to the asked_ of a destroyed object.
    tallyview::SetUserNameAsker({});
    ViewerTest::TearDown();
  }
  // Starts the viewer, picks the slot under "Name" and renames it to answer.
  void RenameSlot(tallyview::CTallybookApp& app, int slot, std::optional<QString> answer) {
    // Set before the command, because the asker reads it while the command runs.
    answer_ = std::move(answer);
    QComboBox* users = app.MainFrame()->UserCombo();
    users->setCurrentIndex(slot);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the test sends it by hand.
    emit users->activated(slot);
    app.MainFrame()->OnCommand(7008);  // the "Edit User Name" button
  }
  // No value stands for Cancel; an empty QString is an OK with nothing typed. The two have
  // different outcomes.
  std::optional<QString>   answer_;
  std::vector<std::string> asked_;
};

// Two slots are damaged beforehand, to show that a rename of a third one repairs the unterminated
// name and leaves the blank one blank.
TEST_F(Rename, WritesTheFileAtOnceWithRepairedNamesAndSurvivesARestart) {
  ResultsFixture f = ResultsFixture::WithRecords(3);
  std::vector<std::byte> bytes = f.Bytes();
  // The names start at byte 8 and take 28 bytes a slot, so slot 4 starts at 8 + 112 = 120 and
  // these bytes fill it up to 147.
  std::memcpy(bytes.data() + 8 + 28 * 4, std::string(28, 'q').data(), 28);  // 28 characters, no NUL
  std::memset(bytes.data() + 8 + 28 * 5, 0, 28);
  WriteBytes(Path(), bytes);
  {
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    RenameSlot(app, 2, QString("Ann\tBrown"));
    // The whole list is compared, so being asked twice would fail as well.
    EXPECT_EQ(asked_, std::vector<std::string>{"Free Slot No 2"});
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    EXPECT_EQ(app.MainFrame()->UserCombo()->itemText(2).toStdString(), "Ann Brown");
    EXPECT_EQ(app.MainFrame()->UserCombo()->currentIndex(), 2);
    EXPECT_EQ(app.MainFrame()->GetActiveView()->CellText(0, 1), "Ann Brown");  // the list follows

    // On disk: the new name, slot 4 cut to 27 characters, everything else as it was.
    std::vector<std::byte> expect = bytes;
    // The new name is shorter than the old. Without this clearing, the 9 characters of "Ann Brown"
    // would leave " No 2" of "Free Slot No 2" behind them in the expected bytes.
    std::memset(expect.data() + 8 + 28 * 2, 0, 28);
    std::memcpy(expect.data() + 8 + 28 * 2, "Ann Brown", 9);
    // Byte 147, the last of slot 4, becomes the terminator and costs the name its 28th character.
    expect[8 + 28 * 4 + 27] = std::byte{0};
    EXPECT_EQ(ReadBytes(Path()), expect);
    app.MainFrame()->close();
  }
  // A second viewer has nothing but the file to go by, so the names below were really stored and
  // not just shown.
  tallyview::CTallybookApp again;
  ASSERT_EQ(again.InitInstance({}), 1);
  EXPECT_EQ(again.MainFrame()->UserCombo()->itemText(2).toStdString(), "Ann Brown");
  EXPECT_EQ(again.MainFrame()->UserCombo()->itemText(4).toStdString(), std::string(27, 'q'));
  EXPECT_EQ(again.MainFrame()->GetActiveView()->RowCount(), 3);
}

TEST_F(Rename, RefusedRenamesLeaveTheFileAlone) {
  // One refused rename: the file to start from, the slot and answer to try, the messages expected
  // in order, and whether the name should have been asked for at all.
  struct Case {
    const char*              name;
    ResultsFixture           file;
    // Changes the raw bytes where the fixture cannot build the wanted file. Left empty by the
    // cases that need no change, hence the test before the call.
    std::function<void(std::vector<std::byte>&)> edit;
    int                      slot;
    std::optional<QString>   answer;
    std::vector<std::string> messages;
    bool                     asked;
  };
  ResultsFixture four = ResultsFixture::WithRecords(5);
  // Drops a record but not the count, so the header promises 5 and 4 follow.
  four.recs.pop_back();
  ResultsFixture tooMany = ResultsFixture::WithRecords(2);
  tooMany.header.recordCount = 1282;
  const std::string info = "Information|";
  // Slot 0 is turned down before the question, a bad name after it. 27 characters is one too many,
  // as a slot takes 26 from the user. The negative count comes from setting the top bit of the
  // count's fourth byte, which turns 0 into the lowest 32-bit number.
  const Case cases[] = {
      {"first position", ResultsFixture::WithRecords(2), {}, 0, QString("X"),
       {"Tallyview|Cannot change the first position!"}, false},
      {"27 characters", ResultsFixture::WithRecords(2), {}, 5, QString(27, 'n'),
       {"Tallyview|Bad User name - unable to store"}, true},
      {"empty name", ResultsFixture::WithRecords(2), {}, 5, QString(), {"Tallyview|Bad User name - unable to store"},
       true},
      {"cancelled", ResultsFixture::WithRecords(2), {}, 5, std::nullopt, {}, true},
      {"count 5 with 4 records", four, {}, 5, QString("Ann"),
       {info + "Unable to read results database", NOT_LOADED}, false},
      {"1282 records", tooMany, {}, 5, QString("Ann"),
       {info + "Error: Results file contains more records than the maximum allowed", NOT_LOADED}, false},
      {"negative count", ResultsFixture::WithRecords(0), [](auto& b) { b[3] = std::byte{0x80}; }, 5, QString("Ann"),
       {info + "Results file exits but contains no records", NOT_LOADED}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::byte> bytes = c.file.Bytes();
    if (c.edit) c.edit(bytes);
    WriteBytes(Path(), bytes);
    // All cases run in one fixture, so the questions of the case before must go or asked would be
    // judged wrongly.
    asked_.clear();
    tallyview::CTallybookApp app;
    // Startup succeeds even with a file that cannot be loaded; the refusal shows in the messages.
    ASSERT_EQ(app.InitInstance({}), 1);
    RenameSlot(app, c.slot, c.answer);
    // Nothing is taken between startup and rename, so the list holds the messages of both,
    // startup's first.
    EXPECT_EQ(TakeMessages(), c.messages);
    EXPECT_EQ(asked_.empty(), !c.asked);
    // Compared with the bytes after the edit: a damaged file has to stay damaged in exactly the
    // same way.
    EXPECT_EQ(ReadBytes(Path()), bytes);
    app.MainFrame()->close();
  }
}

TEST_F(Rename, WorksOnAFileWithNoRecordsYet) {
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);  // creates the file
  // Drops what startup said about the new file, so that the next check sees the rename's messages
  // alone.
  TakeMessages();
  RenameSlot(app, 1, QString("Zoe"));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  std::vector<std::byte> expect = CreatedFile();
  // Slot 1 starts at 8 + 28 = 36. It is cleared first, so that nothing of the default name follows
  // "Zoe".
  std::memset(expect.data() + 8 + 28, 0, 28);
  std::memcpy(expect.data() + 8 + 28, "Zoe", 3);
  EXPECT_EQ(ReadBytes(Path()), expect);
}

TEST_F(Rename, AFailedWriteKeepsTheOldFileWhole) {
  const std::vector<std::byte> bytes = ResultsFixture::WithRecords(20).Bytes();
  WriteBytes(Path(), bytes);
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);

  // The tutor holds the file.
  const int fd = ::open(Path().c_str(), O_RDWR);
  // A flock belongs to the open file, not to the process, so this second descriptor shuts the
  // viewer out although both are in one process. LOCK_NB makes a lock that cannot be had fail the
  // test instead of hanging it. Closing fd lets the lock go before the next part.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  RenameSlot(app, 3, QString("Ann"));
  ::close(fd);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Tallyview|Error saving database"});
  EXPECT_EQ(ReadBytes(Path()), bytes);

  // The disk fills part way through the write.
  {
    // The limit object lives for this block alone, and the checks come after it.
    const FileSizeLimit full(1000);
    ASSERT_TRUE(full.Set());
    RenameSlot(app, 4, QString("Bob"));
  }
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Tallyview|Error saving database"});
  EXPECT_EQ(ReadBytes(Path()), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
}

// The viewer has 3 records in memory while the file has 4. Writing its own copy back would lose
// the fourth, so the rename has to start from what is on disk now.
TEST_F(Rename, KeepsResultsTheTutorAppendedAfterTheViewerRead) {
  ResultsFixture f = ResultsFixture::WithRecords(3);
  WriteBytes(Path(), f.Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  // The tutor appends a test: count 4, one more record at the end.
  f.recs.push_back(ResultsFixture::Record(3));
  f.header.recordCount = 4;
  WriteBytes(Path(), f.Bytes());

  RenameSlot(app, 1, QString("Ann"));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  // The same fixture, with the tutor's record already in it, becomes the expected file: four
  // records, count 4 and the new name.
  records::SetUserName(f.header, 1, "Ann");
  EXPECT_EQ(ReadBytes(Path()), f.Bytes());
  EXPECT_EQ(app.MainFrame()->GetActiveView()->RowCount(), 1);  // slot 1's records, the new one too
  EXPECT_EQ(app.Document()->RecordCount(), 4);
}

TEST_F(Rename, AFileNamedOnTheCommandLineIsLoadedAndRewrittenInPlace) {
  // The named file lies in a folder of its own, so the default file beside it can be shown not to
  // exist.
  fs::create_directories(dir_ / "class2");
  const fs::path named = dir_ / "class2" / "term1.dat";
  const std::vector<std::byte> bytes = ResultsFixture::WithRecords(4).Bytes();
  WriteBytes(named, bytes);
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({QString::fromStdString(named.string())}), 1);
  EXPECT_EQ(app.MainFrame()->GetActiveView()->RowCount(), 4);
  RenameSlot(app, 2, QString("Ann"));
  ResultsFixture expect = ResultsFixture::WithRecords(4);
  records::SetUserName(expect.header, 2, "Ann");
  EXPECT_EQ(ReadBytes(named), expect.Bytes());
  EXPECT_FALSE(fs::exists(Path()));  // "results.dat" here was neither read nor made
  EXPECT_EQ(app.MainFrame()->RecentFiles().value(0).toStdString(), named.string());

  // Another file from the recent-file list goes through the same load.
  const fs::path other = dir_ / "class2" / "term2.dat";
  WriteBytes(other, ResultsFixture::WithRecords(7).Bytes());
  app.MainFrame()->AddRecentFile(QString::fromStdString(other.string()));
  app.MainFrame()->OnCommand(57616);  // the first entry of the list
  EXPECT_EQ(app.Document()->GetPathName(), other);
  // The rename had narrowed the list to slot 2. Seven rows show that a load goes back to listing
  // all records.
  EXPECT_EQ(app.MainFrame()->GetActiveView()->RowCount(), 7);
  // The first file's "Ann" is gone from the combo box, which now shows the names of the file just
  // loaded.
  EXPECT_EQ(app.MainFrame()->UserCombo()->itemText(2).toStdString(), "Free Slot No 2");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});

  // One that cannot be read lists nothing, and the Records field does not keep the 7.
  const fs::path fifo = dir_ / "class2" / "term3.dat";
  // Opening a FIFO for reading normally waits for a writer, and here there is none: a load that
  // did not look at the kind of file would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  app.MainFrame()->AddRecentFile(QString::fromStdString(fifo.string()));
  app.MainFrame()->OnCommand(57616);
  EXPECT_EQ(app.MainFrame()->GetActiveView()->RowCount(), 0);
  EXPECT_EQ(app.MainFrame()->RecordCountField()->text().toStdString(), "");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Information|Unable to read results database\n"
                                                     "(the name is not a regular file)"});
}

// The file keeps one byte per character: a name with others is refused whole, naming them,
// and neither the file nor the list changes; accented letters it can hold are stored.
TEST_F(Rename, ANameTheFileCannotHoldIsRefusedNamingItsCharacters) {
  const std::string tail = "\nPlease type the name without them. Letters with accents such as é, ñ or ü can be stored.";
  // The message names the characters in the order of the name, capital and small letter apart, as
  // Ł and ł. The letter ë of "Zoë €" is not listed because Latin-1 has it, while the euro sign is
  // not in Latin-1; one character gets the singular wording.
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"张伟", "The results file cannot store these characters of the name: 张, 伟"},
      {"Łukasz Wołek", "The results file cannot store these characters of the name: Ł, ł"},
      {"Αλέξης", "The results file cannot store these characters of the name: Α, λ, έ, ξ, η, ς"},
      {"Zoë €", "The results file cannot store this character of the name: €"},
  };
  const std::vector<std::byte> bytes = ResultsFixture::WithRecords(4).Bytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path(), bytes);
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    RenameSlot(app, 3, QString::fromUtf8(c.name));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Tallyview|" + std::string(c.message) + tail});
    EXPECT_EQ(ReadBytes(Path()), bytes);
    EXPECT_EQ(app.MainFrame()->UserCombo()->itemText(3).toStdString(), "Free Slot No 3");
    // The document's own header is checked too, since a later rename could otherwise bring the
    // refused name to disk.
    EXPECT_EQ(app.Document()->Header().userNames[3], std::string("Free Slot No 3"));
    app.MainFrame()->close();
  }

  WriteBytes(Path(), bytes);
  {
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    RenameSlot(app, 3, QString::fromUtf8("Renée Müller"));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    ResultsFixture expect = ResultsFixture::WithRecords(4);
    // The literal is split because a hex escape takes in all hex digits after it: "\xE9e" would be
    // read as one number. \xFC needs no split, as l is not a hex digit.
    records::SetUserName(expect.header, 3, "Ren\xE9" "e M\xFCller");  // Latin-1, one byte each
    EXPECT_EQ(ReadBytes(Path()), expect.Bytes());
    app.MainFrame()->close();
  }
  tallyview::CTallybookApp again;
  ASSERT_EQ(again.InitInstance({}), 1);
  EXPECT_EQ(again.MainFrame()->UserCombo()->itemText(3), QString::fromUtf8("Renée Müller"));
}

// In the dialog itself OK refuses such a name and the dialog stays open to mend it.
TEST_F(Rename, TheDialogStaysOpenOnANameTheFileCannotHold) {
  tallyview::CUserNameDlg dlg;
  dlg.SetPresentName("Free Slot No 3");
  // A dialog that was never shown would count as not visible, and the check after accept would
  // prove nothing.
  dlg.show();
  dlg.SetNewName(QString::fromUtf8("Ana Łoś"));
  dlg.accept();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  const std::vector<std::string> shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  // rfind with position 0 can match at the start alone, so this asks whether the message begins
  // so; the advice after the line feed is left open.
  EXPECT_EQ(shown[0].rfind("Tallyview|The results file cannot store these characters of the name: Ł, ś\n", 0), 0u)
      << shown[0];
  // The same dialog goes on with a mended name; é is in Latin-1, so this time accept closes it.
  dlg.SetNewName(QString::fromUtf8("Ana Loé"));
  dlg.accept();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

// Typing stops at the longest name a slot takes; the present name shows whole.
TEST(UserNameDialog, TheNewNameFieldTakesAtMost26Characters) {
  tallyview::CUserNameDlg dlg;
  // 27 characters fill a slot up to its terminator, one more than may be typed. Such a name can
  // come from a file and must still be shown uncut.
  dlg.SetPresentName(QString(27, 'p'));
  dlg.SetNewName(QString());
  auto* field = dlg.findChild<QLineEdit*>("IDC_NEW_USER_NAME");
  ASSERT_NE(field, nullptr);
  // Real key presses go through the field's own limit: of 30, the last 4 are dropped.
  QTest::keyClicks(field, QString(30, 'x'));
  EXPECT_EQ(dlg.GetNewName(), QString(26, 'x'));
  EXPECT_EQ(dlg.findChild<QLineEdit*>("IDC_PRESENT_USER_NAME")->text(), QString(27, 'p'));
}

}  // namespace
}  // namespace viewer_test

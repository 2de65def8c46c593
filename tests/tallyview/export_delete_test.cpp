// The text export byte for byte, and the deletions: their confirmations and messages,
// what the file holds afterwards, and the rows the list shows.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "tallyview/delete_oldest_dlg.h"
#include "tallyview/delimiter_dlg.h"
#include "tallyview/main_frame.h"
#include "tallyview/print_dialogs.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "tests/support/full_disc.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

using Messages = std::vector<std::string>;
// The fixture hands each message back as its caption, a bar and its text, so one string comparison
// checks both; this is the caption most messages share.
const std::string APP = "Tallyview|";

std::string FileText(const fs::path& p) {
  const auto bytes = ReadBytes(p);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Qt sends activated only when a user picks an entry, not when code sets the index. It is
// therefore emitted by hand, after the index is set, so that a slot reading the combo finds the
// new choice.
void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

class Edit : public ViewerTest {
 protected:
  // The askers outlive a test, and several of the lambdas given to them write to a test's local
  // variables by reference. Emptying them here keeps a later test from calling into variables that
  // are gone.
  void TearDown() override {
    tallyview::SetDelimiterAsker({});
    tallyview::SetDeleteCountAsker({});
    ViewerTest::TearDown();
  }
  // The file must be on disk before InitInstance, which loads it. The messages of the start are
  // thrown away, so that what a test takes next comes from its own commands.
  void Start(const std::vector<std::byte>& bytes) {
    WriteBytes(Path(), bytes);
    ASSERT_EQ(app_.InitInstance({}), 1);
    TakeMessages();
  }
  tallyview::CMainFrame*     Frame() { return app_.MainFrame(); }
  tallyview::CTallybookView* View() { return app_.MainFrame()->GetActiveView(); }
  // The file's records, decoded.
  std::vector<ResultRecord> OnDisk() {
    const auto bytes = ReadBytes(Path());
    std::vector<ResultRecord> out;
    // Walks the file by its size and not by the count in its header: 932 header bytes, then 40 a
    // record. Four records make 1092 bytes, so the loop stops at 1092; a tail shorter than 40
    // bytes is left out.
    for (std::size_t at = 932; at + 40 <= bytes.size(); at += 40)
      out.push_back(records::DecodeRecord(std::span(bytes).subspan(at, 40)));
    return out;
  }
  tallyview::CTallybookApp app_;
};

// The record of the worked example: slot 2 "ANNA", topic 2, test 3, score 8 of 10.
ResultsFixture Anna() {
  ResultsFixture f = ResultsFixture::WithRecords(1);
  // 1000000000 seconds after the start of 1970 is 01:46:40 UTC on 9 September 2001, which gives
  // the "01:46 09 September 2001" of the expected line. In another time zone the text would
  // differ.
  f.recs[0] = {RESULT_RECORD_MARKER, 1000000000, 2, 2, 3, 8, 10, 0, 0, 0};
  records::SetUserName(f.header, 2, "ANNA");
  return f;
}

// The titles are padded to 24, 27, 8, 17, 5, 6 and 6 characters. These 93, seven delimiters and
// the line feed make 101. In a record's line the four texts are padded to the same widths but the
// three numbers are not.
const std::string TITLE_SEMICOLON =
    "Time and Date of Test   ;User                       ;Folder  ;Topic            ;Test ;Score ;Total ;\n";

TEST_F(Edit, ExportWritesTheListedRecordsByteForByte) {
  struct Case {
    const char*        name;
    ResultsFixture     file;
    // An index in the topic list, not a topic: 0 lists all, and any other index stands for the
    // topic one below it. Index 4 is thus topic 3, which leaves out Anna's record of topic 2.
    int                topicFilter;
    // What the delimiter question answers: 1 is the semicolon, -1 means closed with nothing
    // picked, which falls back to the tab, and nullopt is Cancel.
    std::optional<int> choice;
    Messages           messages;
    std::optional<std::string> written;  // nullopt: no file
  };
  const std::string annaLine =
      "01:46 09 September 2001 ;ANNA                       ;Tests1  ;Addition         ;3;8;10;\n";
  std::string tabs = TITLE_SEMICOLON + "01:46 09 September 2001 ;ANNA                       ;Tests1  ;Addition         ;3;8;10;\n";
  // The tab export differs in the delimiter alone and keeps the padding. Swapping each semicolon
  // works because no title or field text holds one.
  std::replace(tabs.begin(), tabs.end(), ';', '\t');
  const Case cases[] = {
      {"semicolon", Anna(), 0, 1, {APP + "Result database saved as resultex.txt"}, TITLE_SEMICOLON + annaLine},
      {"nothing matches", Anna(), 4, 1, {APP + "Result database saved as resultex.txt"}, TITLE_SEMICOLON},
      {"no records", ResultsFixture::WithRecords(0), 0, 1, {APP + "No records to save"}, std::nullopt},
      {"cancelled", Anna(), 0, std::nullopt, {APP + "You have cancelled the export text file"}, std::nullopt},
      {"no choice", Anna(), 0, -1,
       {APP + "No delimited selected! Setting to tab", APP + "Result database saved as resultex.txt"}, tabs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file left by the case before would pass for this case's output, or fail a case that
    // expects none.
    fs::remove(dir_ / "resultex.txt");
    WriteBytes(Path(), c.file.Bytes());
    // Each case loads another file, so it gets a viewer of its own; the fixture's app_ stays
    // unstarted in this test.
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    TakeMessages();
    std::vector<int> asked;
    tallyview::SetDelimiterAsker([&](QWidget*, int initial) {
      asked.push_back(initial);
      return c.choice;
    });
    Choose(app.MainFrame()->TopicCombo(), c.topicFilter);
    app.MainFrame()->OnCommand(tallyview::ID_FILE_EXPORT_TEXT);
    EXPECT_EQ(TakeMessages(), c.messages);
    // Whether the question comes depends on the records in the file, not on the rows listed:
    // "nothing matches" is still asked and writes the titles alone, while an empty file is refused
    // before the question. The 0 is the choice offered at first.
    EXPECT_EQ(asked, c.file.header.recordCount > 0 ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(fs::exists(dir_ / "resultex.txt"), c.written.has_value());
    if (c.written) {
      EXPECT_EQ(FileText(dir_ / "resultex.txt"), *c.written);
    }
    app.MainFrame()->close();
  }
  // Guards the expected texts themselves, where a lost blank is hard to see. Anna's line has 76
  // characters of padded text, 4 digits, 7 delimiters and a line feed, 88 in all, and 101 + 88 =
  // 189.
  EXPECT_EQ(TITLE_SEMICOLON.size(), 101u);
  EXPECT_EQ((TITLE_SEMICOLON + annaLine).size(), 189u);
}

// Ten records with test numbers 1..10 and a reserved word that must survive the rewrite.
ResultsFixture TenNumbered() {
  ResultsFixture f = ResultsFixture::WithRecords(10);
  for (int i = 0; i < 10; ++i) {
    f.recs[i].testNumber = i + 1;
    // The constant is too large for a signed 32-bit field, so the cast stores its bit pattern as a
    // negative number.
    f.recs[i].reserved = static_cast<int32_t>(0xDEADBEEF);
  }
  return f;
}

TEST_F(Edit, DeleteOldestKeepsTheNewestInOrder) {
  const ResultsFixture f = TenNumbered();
  Start(f.Bytes());
  std::vector<int> asked;
  tallyview::SetDeleteCountAsker([&](QWidget*, int initial) {
    asked.push_back(initial);
    return std::optional<int>(3);
  });
  Frame()->OnCommand(tallyview::ID_EDIT_DELETE_OLDEST);
  // The question starts from the number of records stored.
  EXPECT_EQ(asked, std::vector<int>{10});
  EXPECT_EQ(TakeMessages(), Messages{});
  // 932 + 7 * 40 = 1212: the file is cut to its new length, with no old records left behind the
  // seven.
  EXPECT_EQ(ReadBytes(Path()).size(), 1212u);
  EXPECT_EQ(app_.Document()->RecordCount(), 7);
  ResultsFixture expect = f;
  // The oldest records stand at the front of the file, so deleting three takes test numbers 1 to
  // 3.
  expect.recs.erase(expect.recs.begin(), expect.recs.begin() + 3);
  expect.header.recordCount = 7;
  EXPECT_EQ(ReadBytes(Path()), expect.Bytes());  // 4..10 in order, reserved words kept
  EXPECT_EQ(View()->RowCount(), 7);
  EXPECT_EQ(View()->CellText(0, 4), "4");
  EXPECT_EQ(Frame()->RecordCountField()->text().toStdString(), "7");

  // More than are stored: refused, the file untouched; Cancel: nothing at all.
  const auto before = ReadBytes(Path());
  // Seven records are left by now, so 11 is too many although the dialog itself would take it.
  tallyview::SetDeleteCountAsker([](QWidget*, int) { return std::optional<int>(11); });
  Frame()->OnCommand(tallyview::ID_EDIT_DELETE_OLDEST);
  EXPECT_EQ(TakeMessages(), Messages{APP + "You cannot delete more records than stored"});
  tallyview::SetDeleteCountAsker([](QWidget*, int) { return std::optional<int>(); });
  Frame()->OnCommand(tallyview::ID_EDIT_DELETE_OLDEST);
  EXPECT_EQ(TakeMessages(), Messages{});
  EXPECT_EQ(ReadBytes(Path()), before);
}

TEST_F(Edit, TheDeleteOldestDialogTakesOneToAThousand) {
  struct Case {
    const char* typed;
    bool        closes;
  };
  // Both ends of the range and the numbers just outside them, and an empty field, which holds no
  // number at all.
  for (const Case c : {Case{"0", false}, Case{"1001", false}, Case{"", false}, Case{"1", true}, Case{"1000", true}}) {
    SCOPED_TRACE(c.typed);
    tallyview::CDeleteOldestDlg dlg;
    // The 10 is cleared below, so a count read back afterwards can come only from the typed text.
    dlg.SetCount(10);
    dlg.show();
    auto* field = dlg.findChild<QLineEdit*>("IDC_DELETE_COUNT");
    ASSERT_NE(field, nullptr);
    field->clear();
    QTest::keyClicks(field, QString::fromLatin1(c.typed) + "x-");  // letters and signs are not taken
    EXPECT_EQ(field->text().toStdString(), c.typed);
    // Called directly, as the OK button would. A refused count must leave the dialog open, with
    // its result still at Rejected, the value it starts with.
    dlg.accept();
    EXPECT_EQ(dlg.isVisible(), !c.closes);
    EXPECT_EQ(dlg.result(), c.closes ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(TakeMessages(),
              c.closes ? Messages{} : Messages{APP + "Please enter an integer between 1 and 1000."});
    if (c.closes) {
      EXPECT_EQ(dlg.GetCount(), std::atoi(c.typed));
    }
  }
}

// Topics 3, 2, 3, 2, 2: under "Addition" (topic 2) the rows show file records 1, 3 and 4.
ResultsFixture MixedTopics() {
  ResultsFixture f = ResultsFixture::WithRecords(5);
  const int topics[] = {3, 2, 3, 2, 2};
  for (int i = 0; i < 5; ++i) {
    f.recs[i].topic = topics[i];
    // The number gives away the record's first place in the file, so the numbers left after a
    // deletion show which records went.
    f.recs[i].testNumber = 100 + i;
  }
  return f;
}

TEST_F(Edit, ARightClickDeletesTheRecordOfTheRowUnderThePointer) {
  const ResultsFixture f = MixedTopics();
  Start(f.Bytes());
  Frame()->resize(900, 500);
  // The rows have their real places only once the window is shown and its events are handled; the
  // clicks below are aimed by those places.
  Frame()->show();
  QApplication::processEvents();
  Choose(Frame()->TopicCombo(), 3);  // "Addition"
  ASSERT_EQ(View()->RowCount(), 3);
  // Row 2 of the filtered list is file record 4, test number 104. Were the row taken for a file
  // index, record 2 would go instead.
  const QPoint row2 = View()->visualRect(View()->model()->index(2, 1)).center();
  QTest::mouseClick(View()->viewport(), Qt::RightButton, {}, row2);
  EXPECT_EQ(TakeMessages(), Messages{"Warning!|Are you sure you want to delete this Record?"});
  std::vector<int> left;
  for (const ResultRecord& r : OnDisk()) left.push_back(r.testNumber);
  EXPECT_EQ(left, (std::vector<int>{100, 101, 102, 103}));  // file record 4 went
  EXPECT_EQ(app_.Document()->RecordCount(), 4);
  // The filter stays on after the deletion: of the four records left, only 101 and 103 have topic
  // 2.
  EXPECT_EQ(View()->RowCount(), 2);

  // Below the last row: nothing goes, and the file is written unchanged.
  const auto before = ReadBytes(Path());
  // Three pixels above the lower edge of the list, in the empty room under its two rows; the
  // assertion below makes sure no row reaches that far.
  const QPoint below(row2.x(), View()->viewport()->height() - 3);
  ASSERT_FALSE(View()->indexAt(below).isValid());
  QTest::mouseClick(View()->viewport(), Qt::RightButton, {}, below);
  // The confirmation comes before the row is looked up, so a click on empty room is asked about
  // first and then told there is nothing to delete.
  EXPECT_EQ(TakeMessages(), (Messages{"Warning!|Are you sure you want to delete this Record?",
                                      APP + "No records to delete!"}));
  EXPECT_EQ(ReadBytes(Path()), before);

  // Answered No: nothing changes; a left click deletes nothing.
  tallyview::SetMessageHandler([](const tallyview::Message&) { return tallyview::MessageResult::No; });
  QTest::mouseClick(View()->viewport(), Qt::RightButton, {}, View()->visualRect(View()->model()->index(0, 1)).center());
  QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, View()->visualRect(View()->model()->index(0, 1)).center());
  EXPECT_EQ(ReadBytes(Path()), before);
  EXPECT_EQ(View()->RowCount(), 2);
}

TEST_F(Edit, DeleteDisplayedTakesTheListedRecordsOrWarnsOfThemAll) {
  const ResultsFixture f = MixedTopics();
  Start(f.Bytes());
  Choose(Frame()->TopicCombo(), 4);  // "Subtraction": records 0 and 2
  Frame()->OnCommand(tallyview::ID_EDIT_DELETE_DISPLAYED);
  EXPECT_EQ(TakeMessages(), Messages{"Warning!|Are you sure you want to delete all the records displayed on the screen?"});
  std::vector<int> left;
  for (const ResultRecord& r : OnDisk()) left.push_back(r.testNumber);
  EXPECT_EQ(left, (std::vector<int>{101, 103, 104}));
  // The list is empty because the filter on topic 3 still holds, while the file keeps three
  // records of topic 2.
  EXPECT_EQ(View()->RowCount(), 0);
  EXPECT_EQ(Frame()->RecordCountField()->text().toStdString(), "0");

  Choose(Frame()->TopicCombo(), 0);
  Frame()->OnCommand(tallyview::ID_EDIT_DELETE_DISPLAYED);
  // With no filter on, the rows are the whole file. That adds a warning before the usual question
  // and a closing message after it.
  EXPECT_EQ(TakeMessages(),
            (Messages{"Warning!|The display shows the COMPLETE database so ** ALL ** the records will be deleted!",
                      "Warning!|Are you sure you want to delete all the records displayed on the screen?",
                      APP + "All test records deleted!"}));
  std::vector<std::byte> expect = f.Bytes();
  // An emptied file is the header alone. The first four bytes hold the count; the other 928 must
  // match the file the test began with.
  expect.resize(932);
  std::memset(expect.data(), 0, 4);  // count 0, the names kept
  EXPECT_EQ(ReadBytes(Path()), expect);
  EXPECT_EQ(View()->RowCount(), 0);
}

TEST_F(Edit, DeleteAllEmptiesTheFileAndKeepsTheNames) {
  const ResultsFixture f = MixedTopics();
  Start(f.Bytes());
  // Takes the place of the fixture's handler, so it must store the messages itself for
  // TakeMessages to find them.
  tallyview::SetMessageHandler([this](const tallyview::Message& m) {
    messages_.push_back(m);
    return tallyview::MessageResult::No;
  });
  Frame()->OnCommand(tallyview::ID_EDIT_DELETE_ALL);
  EXPECT_EQ(TakeMessages(), Messages{"Warning!|Are you sure you want to delete all test records?"});
  EXPECT_EQ(ReadBytes(Path()), f.Bytes());
  EXPECT_EQ(View()->RowCount(), 5);

  tallyview::SetMessageHandler([this](const tallyview::Message& m) {
    messages_.push_back(m);
    return tallyview::MessageResult::Yes;
  });
  Frame()->OnCommand(tallyview::ID_EDIT_DELETE_ALL);
  EXPECT_EQ(TakeMessages(), Messages{"Warning!|Are you sure you want to delete all test records?"});
  std::vector<std::byte> expect = f.Bytes();
  expect.resize(932);
  std::memset(expect.data(), 0, 4);
  EXPECT_EQ(ReadBytes(Path()), expect);
  EXPECT_EQ(View()->RowCount(), 0);
  EXPECT_EQ(Frame()->RecordCountField()->text().toStdString(), "0");

  // On an empty file the question is still asked, and only after Yes does the viewer say there is
  // nothing to delete.
  Frame()->OnCommand(tallyview::ID_EDIT_DELETE_ALL);
  EXPECT_EQ(TakeMessages(), (Messages{"Warning!|Are you sure you want to delete all test records?",
                                      APP + "No test records to delete"}));
  EXPECT_EQ(ReadBytes(Path()), expect);
}

// A deletion on a full disc: the file keeps every record, and the message says why the save
// failed; the change stays in the list only. (The file has a second name, so it is
// written in place.)
TEST_F(Edit, ADeletionOnAFullDiscSaysSoAndLeavesTheFileWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  const fs::path disc = dir_ / "disc";
  const FullDisc full(disc);
  if (!full.Mounted()) GTEST_SKIP() << "no tmpfs: " << std::strerror(errno);
  // Declared after the disc, so destroyed before it, on a failed assertion too: a file system
  // cannot be unmounted normally while it is the current folder.
  struct Back {
    fs::path to;
    ~Back() { fs::current_path(to); }  // out of the disc before it goes
  } back{dir_};
  fs::current_path(disc);
  const ResultsFixture f = ResultsFixture::WithRecords(300);
  WriteBytes("results.dat", f.Bytes());
  ASSERT_EQ(::link("results.dat", "second.dat"), 0);
  // Filled only after the file and its second name exist, since making them needs room.
  full.Fill();
  ASSERT_EQ(app_.InitInstance({}), 1);
  TakeMessages();
  tallyview::SetDeleteCountAsker([](QWidget*, int) { return std::optional<int>(2); });
  Frame()->OnCommand(tallyview::ID_EDIT_DELETE_OLDEST);
  EXPECT_EQ(TakeMessages(), Messages{APP + "Error saving database\n(the disc is full)"});
  EXPECT_EQ(ReadBytes("results.dat"), f.Bytes());
  // The list shows 300 - 2 = 298 rows although the file still holds 300.
  EXPECT_EQ(View()->RowCount(), 298);
}

// A file that did not load is neither changed, printed nor exported from, as the message
// given for each says.
TEST_F(Edit, AFileThatDidNotLoadIsLeftAlone) {
  ResultsFixture f = ResultsFixture::WithRecords(5);
  // The header promises 932 + 5 * 40 = 1132 bytes and the file has 1092, so it is refused on
  // loading.
  f.recs.pop_back();  // count 5, four records
  Start(f.Bytes());
  const std::string notLoaded = "Information|" + std::string(tallyview::MSG_NOT_LOADED);
  // The same message answers the print commands below, so its text has to speak of printing as
  // well.
  EXPECT_NE(notLoaded.find("printed"), std::string::npos);
  // Both askers give usable answers, so a command that got past the refusal would really delete or
  // export, and the checks at the end would show it.
  tallyview::SetDeleteCountAsker([](QWidget*, int) { return std::optional<int>(1); });
  tallyview::SetDelimiterAsker([](QWidget*, int) { return std::optional<int>(0); });
  int dialogs = 0;
  tallyview::PrintDialogs counting;
  // Counts the call and answers false, so nothing would be printed.
  counting.print = [&](QWidget*, QPrinter&) { return ++dialogs, false; };
  counting.preview = [&](QWidget*, QPrinter&, const tallyview::PaintPages&) { ++dialogs; };
  tallyview::SetPrintDialogs(counting);
  for (int id : {tallyview::ID_EDIT_DELETE_ALL, tallyview::ID_EDIT_DELETE_DISPLAYED, tallyview::ID_EDIT_DELETE_OLDEST,
                 tallyview::ID_FILE_EXPORT_TEXT, tallyview::ID_FILE_PRINT, tallyview::ID_FILE_PRINT_PREVIEW}) {
    SCOPED_TRACE(id);
    // The commands stay enabled, so that choosing one tells the user why it does nothing.
    EXPECT_TRUE(Frame()->Action(id)->isEnabled());
    Frame()->OnCommand(id);
    EXPECT_EQ(TakeMessages(), Messages{notLoaded});
  }
  // The dialogs count into a local variable, so they are taken out before it goes.
  tallyview::SetPrintDialogs({});
  EXPECT_EQ(dialogs, 0);
  // Calls the handler directly, since this test lays out no rows to aim at. The refusal takes the
  // place of the usual confirmation.
  View()->OnRButtonDown(QPoint(5, 5));
  EXPECT_EQ(TakeMessages(), Messages{notLoaded});
  EXPECT_EQ(ReadBytes(Path()), f.Bytes());
  EXPECT_FALSE(fs::exists(dir_ / "resultex.txt"));
}

}  // namespace
}  // namespace viewer_test

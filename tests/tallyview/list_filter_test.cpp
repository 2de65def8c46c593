// The list under every filter combination, its row texts and its column widths.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <clocale>
#include <ctime>
#include <iostream>

#include "tallyview/main_frame.h"
#include "tallyview/record_text.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

// Feeds the viewer a results file with known records, works its three filter combos and compares
// the list's cells, row count and record count field with what those records should give. The file
// has to be written before InitInstance, since the tests expect its records to be listed once that
// call returns. Filter changes go through Choose, which leaves the frame to refill the list. The
// last test needs no file: it builds a frame straight over a document, with a given screen width,
// and looks at column widths instead.
class ResultsList : public ViewerTest {};

// Picks an entry as the user does: the selection, then the combo's notification.
void Choose(QComboBox* combo, int index) {
  // Qt emits activated only when a user picks an entry, so setting the index from code has to be
  // followed by the signal.
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

TEST_F(ResultsList, EveryFilterCombinationListsExactlyThePassingRecords) {
  ResultsFixture f = ResultsFixture::WithRecords(60);
  // Records at the edges of the ranges: slot 32 and topic 8 are reached only by the last entries
  // of their combos, and slot 0 matches no single user, so that record is listed only while the
  // user filter is 0.
  f.recs[7].userSlot = 32;
  f.recs[8].topic = 8;
  f.recs[9].userSlot = 0;
  WriteBytes(Path(), f.Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  tallyview::CTallybookView* view = frame->GetActiveView();

  // 33 users, 10 topics and 3 answers give 990 combinations. The outer choices stay in force while
  // the inner combos change, and the list is compared only once all three are set.
  for (int user = 0; user <= 32; ++user) {
    Choose(frame->UserCombo(), user);
    for (int topic = 0; topic <= 9; ++topic) {
      Choose(frame->TopicCombo(), topic);
      for (int answer = 0; answer <= 2; ++answer) {
        Choose(frame->AnswerCombo(), answer);
        // The rule written out independently: slot, topic + 1 and option + 1, 0 meaning all.
        std::vector<std::string> expect;
        // The slot is compared unshifted, the other two one lower: topic 3 with answer 2 passes
        // records whose topic is 2 and whose answerOption is 1.
        for (const ResultRecord& r : f.recs)
          if ((user == 0 || r.userSlot == user) && (topic == 0 || r.topic == topic - 1) &&
              (answer == 0 || r.answerOption == answer - 1))
            expect.push_back(tallyview::FormatRecordTime(r.testTime, tallyview::LIST_TIME_FORMAT));
        std::vector<std::string> listed;
        for (int row = 0; row < view->RowCount(); ++row) listed.push_back(view->CellText(row, 0));
        // Comparing whole vectors also checks the order of the rows, which must be that of the
        // file.
        ASSERT_EQ(listed, expect) << "user " << user << " topic " << topic << " answer " << answer;
        ASSERT_EQ(frame->RecordCountField()->text().toStdString(), std::to_string(expect.size()));
      }
    }
  }
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

TEST_F(ResultsList, AdditionInTheTopicComboSetsFilterThreeAndUserSlotThree) {
  ResultsFixture f = ResultsFixture::WithRecords(30);
  WriteBytes(Path(), f.Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  // findText gives -1 if the entry is missing, and the filter check below then fails.
  Choose(frame->TopicCombo(), frame->TopicCombo()->findText("Addition"));
  EXPECT_EQ(frame->GetTopicFilter(), 3);
  Choose(frame->UserCombo(), 3);
  int expect = 0;
  for (const ResultRecord& r : f.recs) expect += r.userSlot == 3 && r.topic == 2;
  // With no matching record the row loop below would check nothing and still pass.
  ASSERT_GT(expect, 0);
  EXPECT_EQ(frame->GetActiveView()->RowCount(), expect);
  for (int row = 0; row < expect; ++row) {
    EXPECT_EQ(frame->GetActiveView()->CellText(row, 1), "Free Slot No 3");
    EXPECT_EQ(frame->GetActiveView()->CellText(row, 3), "Addition");
  }
}

TEST_F(ResultsList, RowTextsAndCombosMatchTheStoredForms) {
  ResultsFixture f = ResultsFixture::WithRecords(1);
  // 1000000000 is 01:46:40 UTC on Sunday 9 September 2001; the list shows it without the seconds.
  f.recs[0] = {RESULT_RECORD_MARKER, 1000000000, 2, 2, 3, 8, 10, 5, 1, 0};
  records::SetUserName(f.header, 2, "ANNA");
  WriteBytes(Path(), f.Bytes());
  // Day and month names stay English whatever the user's locale: run under a German one
  // when the machine can build it.
  const fs::path locales = dir_ / "locales";
  fs::create_directories(locales);
  const std::string build = "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  // A missing localedef also gives a non-zero status, and the test then goes on without German.
  bool german = std::system(build.c_str()) == 0;
  if (german) {
    ::setenv("LOCPATH", locales.c_str(), 1);
    // LOCPATH must be set by now, because setlocale looks there for the built locale; on failure
    // it returns null and leaves the locale as it was.
    german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  if (german) {
    char day[32] = {};
    const time_t t = 1000000000;
    std::strftime(day, sizeof day, "%A", std::gmtime(&t));
    EXPECT_STREQ(day, "Sonntag");  // the locale is really in force
  }
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CTallybookView* view = app.MainFrame()->GetActiveView();
  const std::vector<std::string> expect = {"Sunday 09  September  01:46  2001 ", "ANNA", "Tests6", "Addition",
                                           "3", "8", "10"};
  // expect is indexed without a bounds check, so a column added to the list needs its text added
  // above.
  for (int c = 0; c < tallyview::LIST_COLUMNS; ++c) EXPECT_EQ(view->CellText(0, c), expect[c]) << c;
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
  if (!german) std::cout << "[ NOTE ] no German locale could be built; checked in the C locale only\n";

  QComboBox* topics = app.MainFrame()->TopicCombo();
  ASSERT_EQ(topics->count(), 10);
  EXPECT_EQ(topics->itemText(0).toStdString(), "All Topics");
  EXPECT_EQ(topics->itemText(5).toStdString(), "Multilplication");
  QComboBox* answers = app.MainFrame()->AnswerCombo();
  ASSERT_EQ(answers->count(), 3);
  EXPECT_EQ(answers->itemText(2).toStdString(), "Manual answer option");
  QAbstractItemModel* model = view->model();
  // The trailing spaces are part of the header text and are compared too.
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString().toStdString(), "Time and Date of Test            ");
  EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString().toStdString(), "Test No");
}

// A selection outside a combo's entries puts that filter back to all, and the list and
// the record count follow at once.
TEST_F(ResultsList, AnOutOfRangeSelectionListsAllRecordsAgain) {
  WriteBytes(Path(), ResultsFixture::WithRecords(30).Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  // Each pass ends with its combo back at 0, so the next one starts from the full list and tests
  // its filter alone.
  for (QComboBox* combo : {frame->UserCombo(), frame->TopicCombo(), frame->AnswerCombo()}) {
    SCOPED_TRACE(combo->objectName().toStdString());
    Choose(combo, 2);
    // Shows that the filter really took hold; otherwise the return to 30 rows would prove nothing.
    ASSERT_LT(frame->GetActiveView()->RowCount(), 30);
    Choose(combo, -1);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(frame->GetUserFilter() + frame->GetTopicFilter() + frame->GetAnswerFilter(), 0);
    EXPECT_EQ(frame->GetActiveView()->RowCount(), 30);
    EXPECT_EQ(frame->RecordCountField()->text().toStdString(), "30");
  }
}

TEST(ResultsListScreen, WidthClassesAndTheNarrowScreenWarning) {
  struct Case {
    int width, screenClass;
    size_t warnings;
  };
  // The width is handed to the frame, so all three classes can be tested on one screen. 800 is
  // already wide enough to bring no warning.
  for (const Case c : {Case{640, 0, 1}, Case{800, 1, 0}, Case{1024, 2, 0}}) {
    std::vector<std::string> shown;
    // Set before the frame is built, because the warning comes from its constructor.
    tallyview::SetMessageHandler([&](const tallyview::Message& m) {
      shown.push_back(m.caption + "|" + m.text);
      return tallyview::MessageResult::Ok;
    });
    tallyview::CTallybookDoc doc;
    tallyview::CMainFrame frame(&doc, c.width);
    // The handler refers to shown, which ends with this pass, so it is removed as soon as the
    // frame exists.
    tallyview::SetMessageHandler({});
    EXPECT_EQ(frame.GetActiveView()->GetScreenClass(), c.screenClass) << c.width;
    // Stops here on a mismatch, so that shown[0] below is read only when it exists.
    ASSERT_EQ(shown.size(), c.warnings) << c.width;
    if (c.warnings) {
      EXPECT_EQ(shown[0], "Warning!|The program has been designed for a resolution of 600 by 800 or above!");
    }
    frame.resize(1400, 600);  // room for every class's widths
    frame.show();
    QApplication::processEvents();
    frame.GetActiveView()->FillList(0, 0, 0);
    // The class's widths are the least each column gets.
    for (int col = 0; col < tallyview::LIST_COLUMNS; ++col)
      EXPECT_GE(frame.GetActiveView()->columnWidth(col), tallyview::LIST_COLUMN_TABLE[col].widths[c.screenClass]);
  }
}

}  // namespace
}  // namespace viewer_test

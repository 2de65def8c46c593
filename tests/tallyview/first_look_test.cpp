// The first window at its default size (500 x 400), as a teacher meets it: the whole filter
// bar in sight, as many columns as fit, the keys in the list; and a picture of it.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <cmath>
#include <iostream>
#include <map>
#include <vector>

#include "tallyview/filter_bar_flow.h"
#include "tallyview/main_frame.h"
#include "tallyview/record_text.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "tallyview/user_name_dlg.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class FirstLook : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    QSettings().clear();  // no placement stored: the default rectangle
  }
  void TearDown() override {
    tallyview::SetUserNameAsker({});
    ViewerTest::TearDown();
  }
  // Starts the viewer on f's file and waits for its window; null when it did not come.
  tallyview::CMainFrame* Start(tallyview::CTallybookApp& app, const ResultsFixture& f) {
    WriteBytes(Path(), f.Bytes());
    if (app.InitInstance({}) != 1 || !QTest::qWaitForWindowExposed(app.MainFrame())) return nullptr;
    QApplication::processEvents();
    return app.MainFrame();
  }
};

// The filter bar's labels, fields, lists and button, by name, where they stand in the frame.
std::map<std::string, QRect> BarControls(tallyview::CMainFrame* frame) {
  std::map<std::string, QRect> out;
  for (QWidget* w : frame->FilterBar()->findChildren<QWidget*>()) {
    if (!(qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
          qobject_cast<QPushButton*>(w)) || qobject_cast<QComboBox*>(w->parentWidget()))
      continue;
    const std::string name = w->objectName().isEmpty() ? qobject_cast<QLabel*>(w)->text().toStdString()
                                                       : w->objectName().toStdString();
    out[name] = w->isVisible() ? QRect(w->mapTo(frame, QPoint(0, 0)), w->size()) : QRect();
  }
  return out;
}

// Every control of the filter bar stands whole inside the window and the bar, clear of the others.
void ExpectBarWhole(tallyview::CMainFrame* frame) {
  const std::map<std::string, QRect> controls = BarControls(frame);
  ASSERT_EQ(controls.size(), 9u);  // four labels, the count, three lists, the button
  const QRect bar(frame->DialogBar()->mapTo(frame, QPoint(0, 0)), frame->DialogBar()->size());
  for (const auto& [name, rect] : controls) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(rect.isNull()) << "hidden";
    EXPECT_TRUE(frame->rect().contains(rect));
    EXPECT_TRUE(bar.contains(rect));
    for (const auto& [other, otherRect] : controls) {
      if (other == name) continue;
      EXPECT_FALSE(rect.intersects(otherRect)) << "overlaps " << other;
    }
  }
}

TEST_F(FirstLook, TheWholeFilterBarAndAsManyColumnsAsFitWithTheKeysInTheList) {
  ResultsFixture f = ResultsFixture::WithRecords(50);
  const char* names[] = {"View All Users", "Amelia Hartley", "Benjamin Okafor", "Chloe Nakamura"};
  for (int k = 0; k < 4; ++k) records::SetUserName(f.header, k, names[k]);
  tallyview::CTallybookApp app;
  tallyview::CMainFrame* frame = Start(app, f);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->frameGeometry().size(), QSize(490, 390));

  ExpectBarWhole(frame);

  // Every column in sight (how they share the room: FirstWindowColumns below).
  tallyview::CTallybookView* view = frame->GetActiveView();
  int whole = 0, x = 0;
  for (int c = 0; c < tallyview::LIST_COLUMNS; ++c) {
    x += view->columnWidth(c);
    if (view->columnWidth(c) >= view->ContentWidth(c)) ++whole;
  }
  EXPECT_LE(x, view->viewport()->width());
  std::cout << "[ NOTE ] at 500 x 400: " << whole << " of " << tallyview::LIST_COLUMNS
            << " columns whole, the filter bar in " << frame->FilterBar()->RowCount() << " rows\n";

  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  EXPECT_EQ(QApplication::focusWidget(), view);

  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_first_window.png";
  ASSERT_TRUE(frame->grab().save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";

  // A name as long as a name may be widens the list, and the bar still shows every control
  // whole in the window, flowing onto more rows if it must.
  RenameWithButton(frame, 2, QString(26, 'W'));
  QTest::qWait(50);  // a size change goes up the bar's layouts one event pass a level
  ASSERT_EQ(frame->UserCombo()->itemText(2).toStdString(), std::string(26, 'W'));
  EXPECT_EQ(frame->frameGeometry().size(), QSize(490, 390));
  ExpectBarWhole(frame);
  app.MainFrame()->close();
}

// What a cell shows: its text elided at the end to the column, as the list's style draws it.
std::string ShownText(const tallyview::CTallybookView* view, int row, int column) {
  const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  const QString text = QString::fromStdString(view->CellText(row, column));
  return view->fontMetrics().elidedText(text, Qt::ElideRight, view->columnWidth(column) - margin).toStdString();
}

struct ColumnsCase {
  const char* name;
  int         records;
  const char* longName;  // slot 1's name, or none
};
void PrintTo(const ColumnsCase& c, std::ostream* os) { *os << c.name; }

class FirstWindowColumns : public FirstLook, public ::testing::WithParamInterface<ColumnsCase> {};

// At 500 x 400 not every text fits: the date gives way first, but no further than its
// weekday, day and month; then the name, the topic and the folder; the numbers stay whole.
TEST_P(FirstWindowColumns, TheDateGivesWayAndTheNumbersStayWhole) {
  const ColumnsCase& c = GetParam();
  ResultsFixture f = ResultsFixture::WithRecords(c.records);
  if (c.longName) records::SetUserName(f.header, 1, c.longName);
  tallyview::CTallybookApp app;
  tallyview::CMainFrame* frame = Start(app, f);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->frameGeometry().size(), QSize(490, 390));
  tallyview::CTallybookView* view = frame->GetActiveView();
  QHeaderView* header = view->header();

  // The three numbers whole: their titles and widest texts.
  for (int col = 4; col < tallyview::LIST_COLUMNS; ++col) {
    SCOPED_TRACE(header->model()->headerData(col, Qt::Horizontal).toString().toStdString());
    const int width = view->columnWidth(col);
    EXPECT_GE(width, view->ContentWidth(col));
    EXPECT_LE(QFontMetrics(header->font()).horizontalAdvance(header->model()->headerData(col, Qt::Horizontal).toString()),
              width);
    for (int row = 0; row < view->RowCount(); ++row)
      EXPECT_LE(view->fontMetrics().horizontalAdvance(QString::fromStdString(view->CellText(row, col))), width);
  }
  EXPECT_LT(view->columnWidth(0), view->ContentWidth(0)) << "the date gave way";
  // Every row still tells the day of its test (from Sunday 09 September 2001 on, a
  // Wednesday in September among them).
  for (int row = 0; row < view->RowCount(); ++row) {
    const std::string day = tallyview::FormatRecordTime(f.recs[static_cast<std::size_t>(row)].testTime, "%A %d  %B");
    EXPECT_EQ(ShownText(view, row, 0).substr(0, day.size()), day) << "row " << row;
  }

  // The last column ends inside the list: nothing to scroll to.
  const int last = tallyview::LIST_COLUMNS - 1;
  EXPECT_LE(header->sectionViewportPosition(last) + view->columnWidth(last), view->viewport()->width());
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
  frame->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstWindowColumns,
                         ::testing::Values(ColumnsCase{"TenRecords", 10, nullptr},
                                           ColumnsCase{"FortyRecords", 40, nullptr},
                                           ColumnsCase{"ALongestName", 40, "Alexandra Montgomery-Smith"}),
                         [](const ::testing::TestParamInfo<ColumnsCase>& info) { return info.param.name; });

// Five tests of one morning, their dates cut to the day and hour: the tip on a cut cell
// tells them apart with its whole text; a cell shown whole has no tip.
TEST_F(FirstLook, ACutCellShowsItsWholeTextInATip) {
  constexpr int32_t FRIDAY_25_DECEMBER_2026 = 1798156800;  // 00:00 UTC, the tests' zone
  ResultsFixture f;
  for (int minute : {2, 14, 27, 41, 55}) {
    ResultRecord r = ResultsFixture::Record(static_cast<int>(f.recs.size()));
    r.testTime = FRIDAY_25_DECEMBER_2026 + 3 * 3600 + minute * 60;
    f.recs.push_back(r);
  }
  f.header.recordCount = static_cast<int32_t>(f.recs.size());
  tallyview::CTallybookApp app;
  tallyview::CMainFrame* frame = Start(app, f);
  ASSERT_NE(frame, nullptr);
  tallyview::CTallybookView* view = frame->GetActiveView();
  const auto tipAt = [view](int row, int column) {
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    QHelpEvent tip(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &tip);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };

  ASSERT_EQ(ShownText(view, 0, 5), view->CellText(0, 5));
  EXPECT_EQ(tipAt(0, 5), "") << "the score is shown whole";
  for (int row = 0; row < view->RowCount(); ++row) {
    SCOPED_TRACE(view->CellText(row, 0));
    ASSERT_NE(ShownText(view, row, 0), view->CellText(row, 0)) << "the date must be cut for the case";
    EXPECT_EQ(ShownText(view, row, 0).substr(0, 19), "Friday 25  December");
    EXPECT_EQ(tipAt(row, 0), view->CellText(row, 0));
  }
  ASSERT_NE(ShownText(view, 2, 1), view->CellText(2, 1));
  EXPECT_EQ(tipAt(2, 1), "Free Slot No 3");

  // A picture of the tip on the fourth date, drawn over the window where it opens.
  EXPECT_EQ(tipAt(3, 0), view->CellText(3, 0));
  QImage picture = frame->grab().toImage();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible())
      QPainter(&picture).drawPixmap(w->pos() - frame->mapToGlobal(QPoint(0, 0)), w->grab());
  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_date_tip.png";
  ASSERT_TRUE(picture.save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";

  tipAt(3, 5);  // back on a whole cell, the tip goes
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
  frame->close();
}

// Wide enough, the bar stands in one row and the list has the widths of its screen class.
TEST_F(FirstLook, AWideWindowHasTheBarInOneRow) {
  QSettings().setValue("Window size/Rect", "0010 0010 1210 0700");
  tallyview::CTallybookApp app;
  tallyview::CMainFrame* frame = Start(app, ResultsFixture::WithRecords(5));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->FilterBar()->RowCount(), 1);
  tallyview::CTallybookView* view = frame->GetActiveView();
  for (int c = 0; c < tallyview::LIST_COLUMNS; ++c)
    EXPECT_GE(view->columnWidth(c), tallyview::LIST_COLUMN_TABLE[c].widths[view->GetScreenClass()]) << "column " << c;
  app.MainFrame()->close();
}

// The room the closed list gives its text: the style's edit field of the list as it stands,
// less the pixel the label is drawn inside each of its sides.
int TextRoom(const QComboBox* list) {
  QStyleOptionComboBox o;
  o.initFrom(list);
  o.frame = list->hasFrame();
  o.editable = list->isEditable();
  o.subControls = QStyle::SC_All;
  o.currentText = list->currentText();
  return list->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, list).width() - 2;
}

struct NameListCase {
  const char* style;      // a style of the platform's
  int         pointSize;  // the font's, 0 for the platform's own
  bool        tutorsFile;
};
void PrintTo(const NameListCase& c, std::ostream* os) {
  *os << c.style << " " << c.pointSize << "pt " << (c.tutorsFile ? "tutor's file" : "viewer's file");
}

// A style and a font of the test's own, the application's put back after it.
class Styled : public FirstLook {
 protected:
  void SetUp() override {
    FirstLook::SetUp();
    oldStyle_ = QApplication::style()->name();
    oldFont_ = QApplication::font();
  }
  void TearDown() override {
    QApplication::setFont(oldFont_);
    QApplication::setStyle(oldStyle_);
    FirstLook::TearDown();
  }
  // False when the platform has no such style.
  static bool UseStyle(const char* style) {
    if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive)) return false;
    QApplication::setStyle(style);
    return true;
  }
  static void ScaleFont(double factor) {
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * factor);
    QApplication::setFont(font);
  }
  QString oldStyle_;
  QFont   oldFont_;
};

class NameList : public Styled, public ::testing::WithParamInterface<NameListCase> {};

// Every name the two programs give a new file's slots reads whole in the closed list, in
// every style and font size: the tutor's "View All Records" is the widest of them.
TEST_P(NameList, ShowsEveryNameOfANewFileWholeWhenClosed) {
  const NameListCase& c = GetParam();
  if (!UseStyle(c.style)) GTEST_SKIP() << "no style " << c.style;
  if (c.pointSize > 0) {
    QFont font = QApplication::font();
    font.setPointSize(c.pointSize);
    QApplication::setFont(font);
  }
  if (c.tutorsFile) {
    ASSERT_EQ(records::AppendResult(Path(), ResultsFixture::Record(0), records::TUTOR_ALL_USERS_NAME),
              records::FileError::None);
  }
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  QApplication::processEvents();
  ASSERT_TRUE(fs::exists(Path()));

  QComboBox* list = frame->UserCombo();
  ASSERT_EQ(list->count(), RESULTS_NAME_SLOTS);
  EXPECT_EQ(list->itemText(0).toStdString(), c.tutorsFile ? "View All Records" : "View All Users");
  for (int slot = 0; slot < list->count(); ++slot) {
    list->setCurrentIndex(slot);
    const QString name = list->currentText();
    SCOPED_TRACE(name.toStdString());
    if (slot > 0) {
      EXPECT_EQ(name.toStdString(), "Free Slot No " + std::to_string(slot));
    }
    EXPECT_GE(TextRoom(list), list->fontMetrics().horizontalAdvance(name));
  }

  list->setCurrentIndex(0);
  QApplication::processEvents();
  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_name_list_" + c.style + "_" +
                      QString::number(c.pointSize) + (c.tutorsFile ? "_tutor" : "_viewer") + ".png";
  ASSERT_TRUE(frame->DialogBar()->grab().save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";
  frame->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, NameList,
                         ::testing::Values(NameListCase{"Fusion", 0, true}, NameListCase{"Fusion", 0, false},
                                           NameListCase{"Fusion", 16, true}, NameListCase{"Windows", 0, true},
                                           NameListCase{"Windows", 0, false}, NameListCase{"Windows", 16, true}),
                         [](const ::testing::TestParamInfo<NameListCase>& info) {
                           return std::string(info.param.style) + std::to_string(info.param.pointSize) +
                                  (info.param.tutorsFile ? "TutorsFile" : "ViewersFile");
                         });

// Pupils' names as long as a file keeps them (27 characters) and as the viewer stores them
// (26), mixed case and capitals, in the platform's styles, at its font size and as large
// as at 144 dpi.
struct LongNameCase {
  std::string label;
  const char* style;
  bool        large;
  std::string name;
};
void PrintTo(const LongNameCase& c, std::ostream* os) { *os << c.label; }

std::vector<LongNameCase> LongNameCases() {
  const std::pair<const char*, std::string> names[] = {{"Mixed26", "Alexandra Montgomery-Smith"},
                                                       {"Mixed27", "Christabel Fairweather-Lund"},
                                                       {"Capitals26", std::string(26, 'M')},
                                                       {"Capitals27", std::string(27, 'W')}};
  std::vector<LongNameCase> out;
  for (const char* style : {"Fusion", "Windows"})
    for (bool large : {false, true})
      for (const auto& [label, name] : names)
        out.push_back({std::string(style) + (large ? "144dpi" : "") + label, style, large, name});
  return out;
}

class LongName : public Styled, public ::testing::WithParamInterface<LongNameCase> {
 protected:
  void SetUp() override {
    Styled::SetUp();
    if (!UseStyle(GetParam().style)) GTEST_SKIP() << "no style " << GetParam().style;
    if (GetParam().large) ScaleFont(1.5);
  }
  // Every name of the closed list whole, picked in turn, and the list as wide for each.
  static void ExpectEveryNameWhole(tallyview::CMainFrame* frame) {
    QComboBox* list = frame->UserCombo();
    const int width = list->width();
    for (int slot = 0; slot < list->count(); ++slot) {
      list->setCurrentIndex(slot);
      emit list->activated(slot);
      QApplication::processEvents();
      SCOPED_TRACE(list->currentText().toStdString());
      EXPECT_EQ(list->width(), width) << "picking another name moves the bar";
      EXPECT_GE(TextRoom(list), list->fontMetrics().horizontalAdvance(list->currentText()));
    }
    list->setCurrentIndex(0);
    emit list->activated(0);
    QApplication::processEvents();
    ExpectBarWhole(frame);
  }
};

TEST_P(LongName, ReadsWholeInTheClosedNameListAfterReadingTheFileAndAfterARename) {
  const LongNameCase& c = GetParam();
  {
    SCOPED_TRACE("read from the file");
    ResultsFixture f = ResultsFixture::WithRecords(10);
    records::SetUserName(f.header, 1, c.name);
    tallyview::CTallybookApp app;
    tallyview::CMainFrame* frame = Start(app, f);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->UserCombo()->itemText(1).toStdString(), c.name);
    ExpectEveryNameWhole(frame);
    const QString png =
        QString(SUMROOM_BINARY_DIR) + "/tallyview_long_name_" + QString::fromStdString(c.label) + ".png";
    ASSERT_TRUE(frame->grab().save(png));
    std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";
    frame->close();
  }
  {
    SCOPED_TRACE("renamed");
    const std::string stored = c.name.substr(0, tallyview::NEW_NAME_MAX_CHARS);
    tallyview::CTallybookApp app;
    tallyview::CMainFrame* frame = Start(app, ResultsFixture::WithRecords(10));
    ASSERT_NE(frame, nullptr);
    RenameWithButton(frame, 2, QString::fromStdString(stored));
    QTest::qWait(50);  // a size change goes up the bar's layouts one event pass a level
    ASSERT_EQ(frame->UserCombo()->itemText(2).toStdString(), stored);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    ExpectEveryNameWhole(frame);
    frame->close();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LongName, ::testing::ValuesIn(LongNameCases()),
                         [](const ::testing::TestParamInfo<LongNameCase>& info) { return info.param.label; });

// The room a line edit gives its text: the style's contents less its text margins and the
// two pixels it keeps inside each side. A text scrolls once it and the cursor's pixel pass it.
int TextRoom(const QLineEdit* field) {
  QStyleOptionFrame o;
  o.initFrom(field);
  o.rect = field->contentsRect();
  o.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, field) : 0;
  o.state |= QStyle::State_Sunken;
  if (field->isReadOnly()) o.state |= QStyle::State_ReadOnly;
  const QMargins text = field->textMargins();
  const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &o, field);
  return contents.width() - text.left() - text.right() - 4;
}

class LongNameEditor : public LongName {};

// The user name editor opened on the name shows it whole in both fields, from its first
// character; a name typed as wide as a slot takes reads whole too.
TEST_P(LongNameEditor, ShowsTheNameWholeInBothFields) {
  const LongNameCase& c = GetParam();
  const QString name = QString::fromStdString(c.name);
  tallyview::CUserNameDlg dlg;
  dlg.SetPresentName(name);
  dlg.SetNewName(name);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  QApplication::processEvents();
  auto* present = dlg.findChild<QLineEdit*>("IDC_PRESENT_USER_NAME");
  auto* typed = dlg.findChild<QLineEdit*>("IDC_NEW_USER_NAME");
  ASSERT_TRUE(present && typed);
  for (QLineEdit* field : {present, typed}) {
    SCOPED_TRACE(field->objectName().toStdString());
    EXPECT_EQ(field->text(), name);
    EXPECT_GE(TextRoom(field), std::ceil(QFontMetricsF(field->font()).horizontalAdvance(name)) + 1);
  }
  const QString png =
      QString(SUMROOM_BINARY_DIR) + "/tallyview_name_editor_" + QString::fromStdString(c.label) + ".png";
  ASSERT_TRUE(dlg.grab().save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";

  typed->clear();
  QTest::keyClicks(typed, QString(tallyview::NEW_NAME_MAX_CHARS, c.name[0]));
  EXPECT_GE(TextRoom(typed), std::ceil(QFontMetricsF(typed->font()).horizontalAdvance(typed->text())) + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongNameEditor, ::testing::ValuesIn(LongNameCases()),
                         [](const ::testing::TestParamInfo<LongNameCase>& info) { return info.param.label; });

// A name holding control characters (a file made elsewhere: a line feed, a tab, DEL, a C1
// control) reads on one line, with blanks for them, in the Name list, the list, the user
// name editor and the report's line; the file keeps its bytes.
TEST_F(FirstLook, ANameWithControlCharactersReadsOnOneLine) {
  ResultsFixture f = ResultsFixture::WithRecords(6);
  records::SetUserName(f.header, 2, "Line\nFeed\tand\x7f" "DEL\x85" "end");
  const std::string shown = "Line Feed and DEL end";
  tallyview::CTallybookApp app;
  tallyview::CMainFrame* frame = Start(app, f);
  ASSERT_NE(frame, nullptr);
  const std::vector<std::byte> bytes = ReadBytes(Path());
  ASSERT_EQ(bytes, f.Bytes());

  EXPECT_EQ(frame->UserCombo()->itemText(2).toStdString(), shown);
  tallyview::CTallybookView* view = frame->GetActiveView();
  ASSERT_EQ(f.recs[1].userSlot, 2);
  EXPECT_EQ(view->CellText(1, 1), shown);
  const std::string line = tallyview::FormatReportLine(view->GetDocument()->Header(), f.recs[1]);
  EXPECT_NE(line.find(shown), std::string::npos) << line;

  QString present;
  tallyview::SetUserNameAsker([&present](QWidget*, const QString& name) {
    present = name;
    return std::optional<QString>();  // Cancel
  });
  frame->UserCombo()->setCurrentIndex(2);
  emit frame->UserCombo()->activated(2);
  frame->OnCommand(tallyview::IDC_EDIT_USER_NAME);
  EXPECT_EQ(present.toStdString(), shown);
  QApplication::processEvents();
  EXPECT_EQ(ReadBytes(Path()), bytes) << "the file is not changed by showing the name";

  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_control_characters.png";
  ASSERT_TRUE(frame->DialogBar()->grab().save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";
  frame->close();
}

// Hovering any command or control of the first window puts its prompt in the status bar
// whole: the bar draws a message from 6 pixels in to 2 pixels before its first lock pane.
TEST_F(FirstLook, EveryPromptReadsWholeInTheStatusBarOfTheFirstWindow) {
  tallyview::CTallybookApp app;
  tallyview::CMainFrame* frame = Start(app, ResultsFixture::WithRecords(5));
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->frameGeometry().size(), QSize(490, 390));
  QStatusBar* status = frame->statusBar();
  int firstPane = status->width();
  for (QLabel* pane : status->findChildren<QLabel*>())
    if (pane->isVisible()) firstPane = std::min(firstPane, pane->x());
  const int room = firstPane - 2 - 6;

  std::vector<QString> prompts;
  for (const QAction* a : frame->findChildren<QAction*>())
    if (!a->statusTip().isEmpty()) prompts.push_back(a->statusTip());
  for (const QWidget* w : frame->DialogBar()->findChildren<QWidget*>())
    if (!w->statusTip().isEmpty()) prompts.push_back(w->statusTip());
  prompts.push_back(frame->DialogBar()->statusTip());
  ASSERT_GE(prompts.size(), 20u);  // the menus', the tool bar's and the filter bar's
  for (const QString& p : prompts) EXPECT_LE(status->fontMetrics().horizontalAdvance(p), room) << p.toStdString();

  frame->Action(tallyview::ID_APP_ABOUT)->showStatusText(frame);  // as the Help menu does
  QApplication::processEvents();
  ASSERT_EQ(status->currentMessage(), frame->Action(tallyview::ID_APP_ABOUT)->statusTip());
  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_about_prompt.png";
  ASSERT_TRUE(frame->grab().save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";
  frame->close();
}

}  // namespace
}  // namespace viewer_test

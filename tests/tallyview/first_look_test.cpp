// The first window at its default size (500 x 400), as a teacher meets it: the whole filter
// bar in sight, as many columns as fit, the keys in the list; and a picture of it.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <iostream>
#include <map>

#include "tallyview/filter_bar_flow.h"
#include "tallyview/main_frame.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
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

TEST_F(FirstLook, TheWholeFilterBarAndAsManyColumnsAsFitWithTheKeysInTheList) {
  ResultsFixture f = ResultsFixture::WithRecords(50);
  const char* names[] = {"View All Users", "Amelia Hartley", "Benjamin Okafor", "Chloe Nakamura"};
  for (int k = 0; k < 4; ++k) records::SetUserName(f.header, k, names[k]);
  WriteBytes(Path(), f.Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  ASSERT_EQ(frame->frameGeometry().size(), QSize(490, 390));

  // Every control of the filter bar stands whole inside the window, clear of the others.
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

  // As many columns as the list has room for are in sight whole, none clipping its text.
  tallyview::CTallybookView* view = frame->GetActiveView();
  int room = view->viewport()->width(), fit = 0, whole = 0, x = 0;
  for (int c = 0; c < tallyview::LIST_COLUMNS && room >= view->ContentWidth(c); ++c) {
    room -= view->ContentWidth(c);
    ++fit;
  }
  for (int c = 0; c < tallyview::LIST_COLUMNS; ++c) {
    EXPECT_GE(view->columnWidth(c), view->ContentWidth(c)) << "column " << c;
    x += view->columnWidth(c);
    if (x <= view->viewport()->width()) ++whole;
  }
  EXPECT_EQ(whole, fit);
  std::cout << "[ NOTE ] at 500 x 400: " << whole << " of " << tallyview::LIST_COLUMNS
            << " columns whole, the filter bar in " << frame->FilterBar()->RowCount() << " rows\n";

  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  EXPECT_EQ(QApplication::focusWidget(), view);

  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_first_window.png";
  ASSERT_TRUE(frame->grab().save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";

  // A name as long as a name may be moves nothing on the bar.
  tallyview::SetUserNameAsker([](QWidget*, const QString&) { return std::optional<QString>(QString(26, 'W')); });
  frame->UserCombo()->setCurrentIndex(2);
  emit frame->UserCombo()->activated(2);
  frame->OnCommand(tallyview::IDC_EDIT_USER_NAME);
  QApplication::processEvents();
  ASSERT_EQ(frame->UserCombo()->itemText(2).toStdString(), std::string(26, 'W'));
  EXPECT_EQ(BarControls(frame), controls);
  app.MainFrame()->close();
}

// Wide enough, the bar stands in one row and the list has the widths of its screen class.
TEST_F(FirstLook, AWideWindowHasTheBarInOneRow) {
  QSettings().setValue("Window size/Rect", "0010 0010 1210 0700");
  WriteBytes(Path(), ResultsFixture::WithRecords(5).Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  EXPECT_EQ(frame->FilterBar()->RowCount(), 1);
  tallyview::CTallybookView* view = frame->GetActiveView();
  for (int c = 0; c < tallyview::LIST_COLUMNS; ++c)
    EXPECT_GE(view->columnWidth(c), tallyview::LIST_COLUMN_TABLE[c].widths[view->GetScreenClass()]) << "column " << c;
  app.MainFrame()->close();
}

}  // namespace
}  // namespace viewer_test

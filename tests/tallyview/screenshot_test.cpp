// The main window on a 40-record file, written to a PNG to be looked at: no clipped
// column, the filter bar in one row.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <iostream>
#include <memory>

#include "tallyview/filter_bar_flow.h"
#include "tallyview/main_frame.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_view.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class Screenshot : public ViewerTest {};

TEST_F(Screenshot, FortyRecordsLookTidy) {
  ResultsFixture f = ResultsFixture::WithRecords(40);
  const char* names[] = {"", "Amelia Hartley", "Benjamin Okafor", "Chloe Nakamura", "Daniel Fitzgerald-Shaw",
                         "Esme Lindqvist"};
  for (int k = 1; k <= 5; ++k) records::SetUserName(f.header, k, names[k]);
  records::SetUserName(f.header, 0, "View All Users");
  WriteBytes(Path(), f.Bytes());

  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  frame->setGeometry(40, 40, 1000, 640);
  QApplication::processEvents();

  // Every column shows its longest text whole.
  tallyview::CTallybookView* view = frame->GetActiveView();
  for (int c = 0; c < tallyview::LIST_COLUMNS; ++c)
    EXPECT_GE(view->columnWidth(c), view->ContentWidth(c)) << "column " << c;
  int total = 0;
  for (int c = 0; c < tallyview::LIST_COLUMNS; ++c) total += view->columnWidth(c);
  EXPECT_LE(total, view->viewport()->width()) << "the columns fit the window";

  // The filter bar's controls stand in one row, all inside the bar.
  QWidget* bar = frame->DialogBar();
  const QList<QWidget*> controls = bar->findChildren<QWidget*>();
  int centre = -1;
  for (QWidget* w : controls) {
    if (!(qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
          qobject_cast<QPushButton*>(w)) || !w->isVisible() || !frame->FilterBar()->isAncestorOf(w) ||
        qobject_cast<QComboBox*>(w->parentWidget()))
      continue;
    const QRect r(w->mapTo(bar, QPoint(0, 0)), w->size());
    if (centre < 0) centre = r.center().y();
    EXPECT_NEAR(r.center().y(), centre, 2) << w->objectName().toStdString();
    EXPECT_LE(r.right(), bar->width()) << w->objectName().toStdString();
  }

  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_40_records.png";
  ASSERT_TRUE(frame->grab().save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";
}

// A right click on a row under the "Addition" filter: the row selected and the box that
// asks before the record goes, drawn over the window where it would open.
TEST_F(Screenshot, RightClickAsksBeforeDeleting) {
  ResultsFixture f = ResultsFixture::WithRecords(40);
  records::SetUserName(f.header, 3, "Chloe Nakamura");
  WriteBytes(Path(), f.Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  frame->setGeometry(40, 40, 1000, 560);
  frame->show();
  QApplication::processEvents();
  frame->TopicCombo()->setCurrentIndex(3);
  emit frame->TopicCombo()->activated(3);
  tallyview::CTallybookView* view = frame->GetActiveView();
  const int rows = view->RowCount();

  QImage picture;
  tallyview::SetMessageHandler([&](const tallyview::Message& m) {
    std::unique_ptr<QMessageBox> box(tallyview::CreateMessageBox(m, frame));
    box->show();
    QApplication::processEvents();
    picture = frame->grab().toImage();
    QPainter painter(&picture);
    const QPixmap shot = box->grab();
    painter.drawPixmap((picture.width() - shot.width()) / 2, (picture.height() - shot.height()) / 2, shot);
    return tallyview::MessageResult::No;
  });
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->visualRect(view->model()->index(4, 1)).center());
  tallyview::SetMessageHandler({});
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(view->RowCount(), rows);  // answered No: nothing went
  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_right_click.png";
  ASSERT_TRUE(picture.save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";
}

}  // namespace
}  // namespace viewer_test

// Where the viewer's windows open: a stored place whose title bar would lie off every screen
// is brought back onto one, and the help window opens beside the viewer, wholly on its screen.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <iostream>

#include "tallyview/help_window.h"
#include "tallyview/main_frame.h"
#include "tallyview/persistent_frame.h"
#include "tallyview/tallybook_app.h"
#include "tools/assetgen/generators.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

// The title strip a person drags the window by lies wholly, or for its grip's width, on screen.
bool TitleStripOn(const QRect& outer, const QRect& screen) {
  const QRect strip =
      QRect(outer.left(), outer.top(), outer.width(), tallyview::TITLE_STRIP_HEIGHT).intersected(screen);
  return strip.height() == tallyview::TITLE_STRIP_HEIGHT &&
         strip.width() >= std::min(tallyview::TITLE_STRIP_GRIP_WIDTH, outer.width());
}

const QRect SCREEN_A(0, 0, 1280, 1024);
const QRect SCREEN_B(1280, 0, 1024, 768);  // to the right of A, its bottom higher

struct PlaceCase {
  const char*  name;
  QList<QRect> screens;
  QRect        stored;
  QRect        opened;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class StoredPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(StoredPlace, OpensWithItsTitleStripOnAScreen) {
  const PlaceCase& c = GetParam();
  const QRect opened = tallyview::PlaceOnScreens(c.stored, c.screens, QPoint(10, 10));
  EXPECT_EQ(opened, c.opened);
  bool onScreen = false;
  for (const QRect& s : c.screens) onScreen |= TitleStripOn(opened, s);
  EXPECT_TRUE(onScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPlace,
    ::testing::Values(
        PlaceCase{"AboveTheScreen", {SCREEN_A}, QRect(100, -200, 500, 400), QRect(100, 0, 500, 400)},
        PlaceCase{"LeftOfTheScreen", {SCREEN_A}, QRect(-450, 300, 500, 400), QRect(0, 300, 500, 400)},
        PlaceCase{"RightOfTheScreen", {SCREEN_A}, QRect(1240, 300, 500, 400), QRect(780, 300, 500, 400)},
        PlaceCase{"BelowTheScreen", {SCREEN_A}, QRect(100, 1010, 500, 400), QRect(100, 624, 500, 400)},
        PlaceCase{"TallerThanTheScreenAndAboveIt", {SCREEN_A}, QRect(100, -50, 500, 1200), QRect(100, 0, 500, 1024)},
        // Part off the screen, but the title bar is there to drag it by: left as it was.
        PlaceCase{"PartlyOffWithTheTitleOnScreen", {SCREEN_A}, QRect(-300, 700, 500, 400), QRect(-300, 700, 500, 400)},
        PlaceCase{"OffEveryScreen", {SCREEN_A}, QRect(5000, 5000, 500, 400), QRect(10, 10, 500, 400)},
        // Below the second screen's bottom, where the first screen does not reach: onto the second.
        PlaceCase{"MostlyOnTheSecondScreenBelowIt", {SCREEN_A, SCREEN_B}, QRect(1500, 750, 500, 400),
                  QRect(1500, 368, 500, 400)},
        PlaceCase{"AcrossBothScreensWithTheTitleOnOne", {SCREEN_A, SCREEN_B}, QRect(1100, 100, 500, 400),
                  QRect(1100, 100, 500, 400)}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// The same through the frame on the test platform's one screen: a "Rect" stored above,
// left of, right of and below it reopens the frame with its title strip on it.
struct FrameCase {
  const char* name;
  QPoint (*corner)(const QRect& screen);  // the stored outer corner of a 500 x 400 frame
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class RestoredFrame : public ViewerTest, public ::testing::WithParamInterface<FrameCase> {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    QSettings().clear();
  }
};

TEST_P(RestoredFrame, OpensWithItsTitleStripOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(QGuiApplication::screens().size(), 1);
  ASSERT_GE(screen.width(), 500);
  ASSERT_GE(screen.height(), 400);
  const QRect stored(GetParam().corner(screen), QSize(500, 400));
  ASSERT_FALSE(TitleStripOn(stored, screen)) << "the case must start off the screen";
  QSettings().setValue("Window size/Rect", tallyview::FormatFrameRect(stored));
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  QApplication::processEvents();
  const QRect opened = app.MainFrame()->frameGeometry();
  EXPECT_TRUE(TitleStripOn(opened, screen)) << "opened at " << opened.x() << "," << opened.y();
  EXPECT_TRUE(screen.contains(opened));
  EXPECT_EQ(opened.size(), stored.size());
  app.MainFrame()->close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoredFrame,
    ::testing::Values(FrameCase{"Above", [](const QRect& s) { return QPoint(s.left() + 100, s.top() - 200); }},
                      FrameCase{"LeftOf", [](const QRect& s) { return QPoint(s.left() - 450, s.top() + 50); }},
                      FrameCase{"RightOf", [](const QRect& s) { return QPoint(s.right() - 40, s.top() + 50); }},
                      FrameCase{"Below", [](const QRect& s) { return QPoint(s.left() + 100, s.bottom() - 10); }}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

struct HelpCase {
  const char* name;
  QRect       screen;
  QRect       viewer;
  QRect       help;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class HelpPlace : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpPlace, BesideTheViewerWhollyOnItsScreen) {
  const HelpCase& c = GetParam();
  const QRect help = tallyview::PlaceHelpBeside(c.viewer, QSize(660, 560), c.screen);
  EXPECT_EQ(help, c.help);
  EXPECT_TRUE(c.screen.contains(help));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPlace,
    ::testing::Values(
        // The viewer at its first place on a 1280 x 1024 screen: the help to its right.
        HelpCase{"RightOfTheViewer", SCREEN_A, QRect(10, 10, 490, 390), QRect(508, 10, 660, 560)},
        HelpCase{"LeftOfAViewerAtTheRight", SCREEN_A, QRect(780, 100, 490, 390), QRect(112, 100, 660, 560)},
        // Low on the screen: lifted so that its bottom stays on it.
        HelpCase{"LiftedAboveTheBottom", SCREEN_A, QRect(10, 700, 490, 300), QRect(508, 464, 660, 560)},
        // Neither side has the room: the roomier side, narrower.
        HelpCase{"NarrowerBesideAViewerInTheMiddle", QRect(0, 0, 1024, 768), QRect(300, 50, 300, 400),
                 QRect(608, 50, 416, 560)},
        HelpCase{"NarrowerLeftOfAViewerInTheMiddle", SCREEN_A, QRect(450, 300, 490, 390), QRect(0, 300, 442, 560)},
        // 400 free on the left, 390 on the right: the least width there, the gap given up.
        HelpCase{"AsNarrowAsItGoesInTheFourHundredFreeOnTheLeft", SCREEN_A, QRect(400, 300, 490, 390),
                 QRect(0, 300, 400, 560)},
        // Not even the least width free: that width at the roomier side's edge, over as little
        // of the viewer as it can (in these three rows 1, 100 and 310 px of it).
        HelpCase{"OverTheViewerWhenNotEvenTheLeastWidthIsFree", SCREEN_A, QRect(399, 300, 490, 390),
                 QRect(0, 300, 400, 560)},
        HelpCase{"OverTheLeastOfAViewerInTheMiddle", QRect(0, 0, 1280, 800), QRect(300, 40, 700, 500),
                 QRect(0, 40, 400, 560)},
        HelpCase{"OverAViewerThatFillsTheScreen", QRect(0, 0, 800, 600), QRect(10, 10, 700, 500),
                 QRect(400, 10, 400, 560)},
        HelpCase{"ShrunkToASmallScreen", QRect(0, 0, 640, 480), QRect(0, 0, 640, 480), QRect(240, 0, 400, 480)},
        HelpCase{"ShrunkToAScreenNarrowerThanItsLeastWidth", QRect(0, 0, 360, 480), QRect(0, 0, 360, 480),
                 QRect(0, 0, 360, 480)},
        HelpCase{"OnTheViewersSecondScreen", SCREEN_B, QRect(1300, 300, 490, 390), QRect(1798, 208, 506, 560)}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

class HelpWindowPlace : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    QSettings().clear();
    std::string error;
    ASSERT_TRUE(assetgen::GenerateGuidebook(dir_ / "out", error)) << error;
    tallyview::SetGuidebookFolder(dir_ / "out" / "play" / "guidebook");
  }
  void TearDown() override {
    tallyview::SetGuidebookFolder({});
    ViewerTest::TearDown();
  }
};

// The help opened from the viewer, at its first place and at the screen's lower right.
TEST_F(HelpWindowPlace, OpensWhollyOnTheViewersScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const QPoint corner : {QPoint(10, 10), QPoint(screen.right() - 500, screen.bottom() - 400)}) {
    SCOPED_TRACE(corner.x());
    QSettings().setValue("Window size/Rect", tallyview::FormatFrameRect(QRect(corner, QSize(490, 390))));
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
    tallyview::CTallybookApp::WinHelp(app.MainFrame(), 98312, 1);
    tallyview::CHelpWindow* help = tallyview::CTallybookApp::HelpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    QApplication::processEvents();
    const QRect viewer = app.MainFrame()->frameGeometry();
    EXPECT_TRUE(screen.contains(help->frameGeometry()))
        << help->frameGeometry().x() << "," << help->frameGeometry().y() << " " << help->frameGeometry().width()
        << "x" << help->frameGeometry().height() << " on " << screen.width() << "x" << screen.height();
    EXPECT_EQ(help->screen(), app.MainFrame()->screen());
    EXPECT_EQ(help->frameGeometry().top(), std::min(viewer.top(), screen.bottom() + 1 - help->frameGeometry().height()));
    help->close();
    app.MainFrame()->close();
  }
}

// The viewer on the right half of the screen, 400 free on its left: the help opens there,
// narrower, and leaves the viewer's menus and filters in sight; a picture of both.
TEST_F(HelpWindowPlace, OpensNarrowerInTheRoomBesideTheViewerNotOverIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_GE(screen.width(), 800);
  const QRect stored(screen.left() + 400, screen.top() + 10, screen.width() - 400, 390);
  QSettings().setValue("Window size/Rect", tallyview::FormatFrameRect(stored));
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  ASSERT_EQ(frame->frameGeometry(), stored);
  tallyview::CTallybookApp::WinHelp(frame, 98312, 1);
  tallyview::CHelpWindow* help = tallyview::CTallybookApp::HelpWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  QApplication::processEvents();
  EXPECT_EQ(help->frameGeometry(), QRect(screen.left(), stored.top(), tallyview::HELP_MIN_WIDTH, help->frameGeometry().height()));
  EXPECT_FALSE(help->frameGeometry().intersects(frame->frameGeometry()));

  QImage picture(screen.size(), QImage::Format_RGB32);
  picture.fill(Qt::darkGray);
  {
    QPainter painter(&picture);
    for (QWidget* w : {static_cast<QWidget*>(frame), static_cast<QWidget*>(help)})
      painter.drawPixmap(w->geometry().topLeft() - screen.topLeft(), w->grab());
  }
  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_help_beside.png";
  ASSERT_TRUE(picture.save(png));
  std::cout << "[ NOTE ] screenshot written to " << png.toStdString() << "\n";
  help->close();
  frame->close();
}

}  // namespace
}  // namespace viewer_test

// The main frame: window placement across restarts, the bars, and help.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStyleOptionMenuItem>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <regex>
#include <set>

#include "tallyview/help_window.h"
#include "tallyview/main_frame.h"
#include "tallyview/persistent_frame.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "tools/assetgen/generators.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

// Fixture for tests that store or read window placement. SetUp empties the default QSettings
// store, so a rectangle or maximised flag saved by one test's close cannot decide where the next
// test's frame opens.
class Frame : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    QSettings().clear();
  }
};

// The fields start at character offsets 0, 5, 10 and 15 rather than being split at spaces. In
// "12345 034 0567 0890" the fifth digit takes the separator's place and still counts towards the
// left edge, while the second field is read from offset 5 as " 034", giving 34. A minus sign uses
// one of the field's characters, and fields beyond the end of the text read as 0.
TEST(FrameRect, ReadsTheFourFieldsAtTheirCharacterPositions) {
  struct Case {
    const char* text;
    int left, top, right, bottom;
  };
  for (const Case c : {Case{"0012 0034 0567 0890", 12, 34, 567, 890}, Case{"-012 0034 0567 0890", -12, 34, 567, 890},
                       Case{"12345 034 0567 0890", 12345, 34, 567, 890}, Case{"0012 0034", 12, 34, 0, 0}}) {
    const QRect r = tallyview::ParseFrameRect(c.text);
    EXPECT_EQ(r.left(), c.left) << c.text;
    EXPECT_EQ(r.top(), c.top) << c.text;
    // QRect's right() and bottom() name the last pixel inside, one less than the stored edge, so
    // 567 in the text is right() 566. For the missing fields right() is -1, which gives the
    // expected 0.
    EXPECT_EQ(r.right() + 1, c.right) << c.text;
    EXPECT_EQ(r.bottom() + 1, c.bottom) << c.text;
  }
  // The reverse direction adds the one back: the inclusive corner (566, 889) is written as 0567
  // 0890, so formatting and parsing round-trip.
  EXPECT_EQ(tallyview::FormatFrameRect(QRect(QPoint(12, 34), QPoint(566, 889))).toStdString(), "0012 0034 0567 0890");
}

// "Rect" holds the frame's outer rectangle, title bar and borders included, so the window
// opens with its outer corner where it was (the offscreen platform frames windows with
// margins, as a window manager does).
TEST_F(Frame, TheStoredRectangleIsTheFramesOuterOne) {
  struct Case {
    const char* stored;  // nullptr: none
    QRect       frame;
  };
  // With nothing stored the frame opens at (10, 10) with exclusive edges 500 and 400, that is 490
  // by 390 pixels. The second case uses the same text as the parsing test.
  for (const Case c : {Case{nullptr, QRect(QPoint(10, 10), QPoint(499, 399))},
                       Case{"0012 0034 0567 0890", QRect(QPoint(12, 34), QPoint(566, 889))}}) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    // The previous pass saved its own rectangle when its frame closed, so the store has to be
    // emptied again or the pass would not start from its own stored value.
    QSettings().clear();
    if (c.stored) QSettings().setValue("Window size/Rect", c.stored);
    {
      tallyview::CTallybookApp app;
      ASSERT_EQ(app.InitInstance({}), 1);
      QApplication::processEvents();
      tallyview::CMainFrame* frame = app.MainFrame();
      // Precondition for the checks below: if the outer and inner rectangles were equal, the test
      // could not tell which of the two the program restores and saves.
      ASSERT_NE(frame->frameGeometry(), frame->geometry()) << "the platform reports no frame margins";
      EXPECT_EQ(frame->frameGeometry(), c.frame);
      EXPECT_TRUE(c.frame.contains(frame->geometry()));
      frame->close();
    }
    // Read after the inner block has closed the frame and destroyed the application. Opening and
    // closing without moving must write back the same rectangle, including the default one when
    // none was stored.
    EXPECT_EQ(QSettings().value("Window size/Rect").toString(), tallyview::FormatFrameRect(c.frame));
  }
}

TEST_F(Frame, PlacementSurvivesACloseWhileMaximised) {
  WriteBytes(Path(), ResultsFixture::WithRecords(2).Bytes());
  QRect normal;
  {
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    tallyview::CMainFrame* frame = app.MainFrame();
    // setGeometry places the area inside the borders, so the expected value is not this rectangle
    // but the frameGeometry read back once the events have been processed. It has to be taken
    // before maximising, which changes the geometry.
    frame->setGeometry(QRect(40, 50, 700, 480));
    QApplication::processEvents();
    normal = frame->frameGeometry();
    frame->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(frame->isMaximized());
    frame->close();
  }
  QSettings settings;
  EXPECT_EQ(settings.value("Window size/max").toInt(), 1);
  EXPECT_EQ(settings.value("Window size/icon").toInt(), 0);
  // A maximised close stores the flag and the normal rectangle side by side. Storing the maximised
  // rectangle instead would leave the next run nothing to return to.
  EXPECT_EQ(settings.value("Window size/Rect").toString(), tallyview::FormatFrameRect(normal));

  // The second run starts from what the first one saved: it must open maximised, and showNormal
  // must bring back the earlier rectangle.
  tallyview::CTallybookApp again;
  ASSERT_EQ(again.InitInstance({}), 1);
  QApplication::processEvents();
  EXPECT_TRUE(again.MainFrame()->isMaximized());
  again.MainFrame()->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(again.MainFrame()->frameGeometry(), normal);
  again.MainFrame()->close();
  // Closing from the normal state resets the flag to 0, so a 1 from an earlier run does not
  // linger, and the rectangle comes through both runs unchanged.
  EXPECT_EQ(QSettings().value("Window size/max").toInt(), 0);
  EXPECT_EQ(QSettings().value("Window size/Rect").toString(), tallyview::FormatFrameRect(normal));
}

TEST_F(Frame, APlaceOffEveryScreenOpensAtTheDefaultCorner) {
  QSettings().setValue("Window size/Rect", "5000 5000 5600 5400");
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  QApplication::processEvents();
  // Only the corner falls back to the default. The size still comes from the stored text: 5600 -
  // 5000 = 600 wide and 5400 - 5000 = 400 high.
  EXPECT_EQ(app.MainFrame()->frameGeometry(), QRect(10, 10, 600, 400));
}

TEST_F(Frame, WindowTitlesAreNotExtendedByTheDesktop) {
  // A display name set for the program is appended by X11 and Wayland to every window
  // title, so the box captioned "Information" would read "Information \u2014 Tallyview".
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  // Qt returns the application name as the display name while no display name is set. Changing the
  // name for a moment shows which case holds, since an explicitly set display name would not turn
  // into "Probe".
  QCoreApplication::setApplicationName("Probe");
  EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Probe");  // follows the name: none was set
  // The application name is global to the process and default QSettings objects are located by it,
  // so it is put back before anything else runs.
  QCoreApplication::setApplicationName("Tallyview");
  EXPECT_EQ(app.MainFrame()->windowTitle().toStdString(), "Opened - Tallyview");
}

TEST_F(Frame, BarsAndLinedReportToggleWithTheirCheckMarks) {
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  QApplication::processEvents();
  QAction* dialogBar = frame->Action(tallyview::ID_VIEW_DIALOG_BAR);
  ASSERT_TRUE(frame->DialogBar()->isVisible());
  EXPECT_TRUE(dialogBar->isChecked());
  // The command is sent twice, and each time the bar's visibility and the action's check mark must
  // change together, ending in the state the frame opened with.
  frame->OnCommand(tallyview::ID_VIEW_DIALOG_BAR);
  EXPECT_FALSE(frame->DialogBar()->isVisible());
  EXPECT_FALSE(dialogBar->isChecked());
  frame->OnCommand(tallyview::ID_VIEW_DIALOG_BAR);
  EXPECT_TRUE(frame->DialogBar()->isVisible());

  QAction* lined = frame->Action(tallyview::ID_FILE_LINED_REPORT);
  EXPECT_TRUE(lined->isChecked());
  // What the File menu hands the style to draw: a tick, not the tool bar's picture (which
  // a style draws pressed in place of the tick).
  struct MenuProbe : QMenu {
    using QMenu::initStyleOption;
  } probe;
  // The probe menu holds the frame's own action, and its using-declaration makes QMenu's protected
  // initStyleOption callable, so the style option can be examined without drawing a menu.
  probe.addAction(lined);
  QStyleOptionMenuItem item;
  probe.initStyleOption(&item, lined);
  // NonExclusive asks the style for an independent tick, where Exclusive would ask for a radio
  // mark.
  EXPECT_EQ(item.checkType, QStyleOptionMenuItem::NonExclusive);
  EXPECT_TRUE(item.checked);
  EXPECT_TRUE(item.icon.isNull());
  EXPECT_FALSE(lined->icon().isNull());  // the tool bar keeps its button
  frame->OnCommand(tallyview::ID_FILE_LINED_REPORT);
  EXPECT_FALSE(lined->isChecked());
  // The check mark alone is not enough: the active view must report the same state, as 0 or 1,
  // after each toggle.
  EXPECT_EQ(frame->GetActiveView()->IsLinedReport(), 0);
  frame->OnCommand(tallyview::ID_FILE_LINED_REPORT);
  EXPECT_EQ(frame->GetActiveView()->IsLinedReport(), 1);

  EXPECT_EQ(frame->Action(tallyview::ID_HELP_TUTOR)->statusTip().toStdString(),
            "Takes you to help on Numeraid on Zephyrstead");
  EXPECT_EQ(frame->Action(tallyview::ID_HELP_TUTOR)->toolTip().toStdString(),
            "Takes you to Numeraid on Zephyrstead help");
  // The two trailing spaces belong to the expected text.
  EXPECT_EQ(frame->UserCombo()->toolTip().toStdString(), "Filter who will be displayed  ");
}

// The result depends on both arguments: 98312 becomes 123206 with command 1 but comes back
// unchanged with command 11. Neighbouring values pin the edge of a mapping, as 123180 gives 102437
// while 123181 is returned as it is. Values without a mapping, such as 137200, pass through.
TEST(HelpMapping, ClassLibraryIdsBecomePageContexts) {
  struct Case {
    unsigned data, command, context;
  };
  for (const Case c : {Case{123168, 1, 102437}, Case{123180, 1, 102437}, Case{123181, 1, 123181},
                       Case{123143, 1, 102433}, Case{123139, 1, 102435}, Case{123140, 1, 102435},
                       Case{124928, 1, 102438}, Case{124961, 1, 102436}, Case{123137, 1, 102435},
                       Case{98312, 1, 123206}, Case{98312, 11, 98312}, Case{137200, 1, 137200}})
    EXPECT_EQ(tallyview::HelpContextFor(c.data, c.command), c.context) << c.data << " " << c.command;
}

// Fixture that generates the help pages afresh under the test's directory and points the program
// at them, so the tests read real generator output. A failed generation is fatal in SetUp, and
// GoogleTest then skips the test body but still runs TearDown.
class Help : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    std::string error;
    ASSERT_TRUE(assetgen::GenerateGuidebook(dir_ / "out", error)) << error;
    book_ = dir_ / "out" / "play" / "guidebook";
    tallyview::SetGuidebookFolder(book_);
  }
  void TearDown() override {
    // The folder is set through a free function and outlives the fixture object, so it is reset
    // here to keep later tests from using this test's directory.
    tallyview::SetGuidebookFolder({});
    ViewerTest::TearDown();
  }
  fs::path book_;
};

// Opens menu number `menu` of the menu bar, highlights the command and presses F1 there.
void F1OnMenuItem(tallyview::CMainFrame* frame, int menu, int id) {
  // The menu number counts from 0. An ASSERT in this helper returns from the helper only; the
  // calling test carries on with its page check.
  QMenu* open = frame->menuBar()->actions().at(menu)->menu();
  frame->menuBar()->setActiveAction(open->menuAction());
  ASSERT_TRUE(open->isVisible());
  // F1 goes to the open menu and not to the frame, so the highlighted action is what tells the
  // program which command is meant. The menu must also have closed afterwards.
  open->setActiveAction(frame->Action(id));
  QTest::keyClick(open, Qt::Key_F1);
  EXPECT_FALSE(open->isVisible());
}

TEST_F(Help, EveryCommandOpensItsPage) {
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  // Takes away whatever start-up reported, so the comparison after the loop sees only messages
  // caused by the help cases.
  TakeMessages();
  tallyview::CMainFrame* frame = app.MainFrame();
  tallyview::CHelpWindow* help = tallyview::CTallybookApp::HelpWindow();
  struct Case {
    const char* how;
    std::function<void()> act;
    const char* page;
  };
  // The cases run in order on one frame and one help window. No two neighbouring cases expect the
  // same page, so a case that opened nothing would leave the previous page showing and fail. The
  // route matters as well: the tutor command opens tutor.html when run directly but
  // ctx-123206.html when picked in context help. The export command shows the fallback to
  // index.html.
  const Case cases[] = {
      {"tutor help", [&] { frame->OnCommand(tallyview::ID_HELP_TUTOR); }, "tutor.html"},
      {"F1", [&] { frame->OnCommand(tallyview::ID_HELP); }, "index.html"},
      {"context help on the tutor help", [&] { frame->EnterContextHelp(); frame->OnCommand(tallyview::ID_HELP_TUTOR); },
       "ctx-123206.html"},
      {"context help on print", [&] { frame->EnterContextHelp(); frame->OnCommand(tallyview::ID_FILE_PRINT); },
       "ctx-102433.html"},
      {"context help on rename", [&] { frame->EnterContextHelp(); frame->OnCommand(tallyview::ID_EDIT_CHANGE_USER_NAME); },
       "ctx-102437.html"},
      {"context help on the lined report", [&] { frame->EnterContextHelp(); frame->OnCommand(tallyview::ID_FILE_LINED_REPORT); },
       "ctx-102433.html"},
      {"context help on the filter bar", [&] { frame->EnterContextHelp(); QTest::mouseClick(frame->UserCombo(), Qt::LeftButton); },
       "ctx-102436.html"},
      {"F1 on Print in the open File menu", [&] { F1OnMenuItem(frame, 0, tallyview::ID_FILE_PRINT); }, "ctx-102433.html"},
      {"F1 on the oldest records in the open Edit menu",
       [&] { F1OnMenuItem(frame, 1, tallyview::ID_EDIT_DELETE_OLDEST); }, "ctx-102437.html"},
      {"F1 on the tutor help in the open Help menu", [&] { F1OnMenuItem(frame, 3, tallyview::ID_HELP_TUTOR); },
       "ctx-123206.html"},
      {"F1 on the export in the open File menu", [&] { F1OnMenuItem(frame, 0, tallyview::ID_FILE_EXPORT_TEXT); },
       "index.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.act();
    // Context help lasts for one pick. If the mode stayed on, the next case's command would be
    // explained instead of carried out.
    EXPECT_FALSE(frame->InContextHelp());
    EXPECT_EQ(help->CurrentPage().toStdString(), c.page);
    EXPECT_FALSE(help->Browser()->toPlainText().isEmpty());
  }
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  // The last case left index.html showing, so the tutor page is opened again before the window is
  // captured to a picture in the build directory.
  frame->OnCommand(tallyview::ID_HELP_TUTOR);
  help->grab().save(QString(SUMROOM_BINARY_DIR) + "/tallyview_help_tutor.png");
  help->close();
}

// Each line of contexts.tsv is a context number, a tab and a page file name. A missing or empty
// file passes the reading loop but fails the list of required numbers after it.
TEST_F(Help, PagesListEveryContextAndEveryLinkResolves) {
  std::ifstream tsv(book_ / "contexts.tsv");
  std::set<unsigned> ids;
  std::string line;
  while (std::getline(tsv, line)) {
    const auto tab = line.find('\t');
    // Must stop the test here: with npos, tab + 1 would wrap to 0 and the whole line would be
    // taken as the file name.
    ASSERT_NE(tab, std::string::npos) << line;
    ids.insert(static_cast<unsigned>(std::stoul(line.substr(0, tab))));
    EXPECT_TRUE(fs::exists(book_ / line.substr(tab + 1))) << line;
  }
  for (unsigned id : {98307u, 98308u, 98309u, 98310u, 98311u, 98312u, 98313u, 102433u, 102435u, 102436u, 102437u,
                      102438u, 123206u})
    EXPECT_EQ(ids.count(id), 1u) << id;
  const std::regex href("href=\"([^\"]+)\"");
  for (const auto& entry : fs::directory_iterator(book_)) {
    if (entry.path().extension() != ".html") continue;
    std::ifstream in(entry.path());
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The entire quoted value is looked up as a file in the guidebook folder, so links must be
    // plain relative file names; one with a fragment or a web address would fail. The iterator
    // refers into html, which therefore has to be a named string that outlives the loop.
    for (auto it = std::sregex_iterator(html.begin(), html.end(), href); it != std::sregex_iterator(); ++it)
      EXPECT_TRUE(fs::exists(book_ / (*it)[1].str())) << entry.path().filename() << " -> " << (*it)[1];
  }
}

// The pages as the help window shows them: commands quoted as their menus show them, and
// the example date as the list writes it.
TEST_F(Help, PagesQuoteTheViewersOwnTexts) {
  // Renders a page to plain text through QTextDocument, so tags vanish and entities are resolved.
  // The searches below thus compare what a reader sees, not the markup.
  const auto shown = [&](const char* page) {
    std::ifstream in(book_ / page);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(html));
    return doc.toPlainText().toStdString();
  };
  for (const auto& entry : fs::directory_iterator(book_)) {
    if (entry.path().extension() != ".html") continue;
    // Entities are already decoded at this point, so a remaining ampersand is one the reader would
    // see, such as the shortcut marker of a menu text copied unchanged.
    EXPECT_EQ(shown(entry.path().filename().c_str()).find('&'), std::string::npos)
        << entry.path().filename() << " shows a mnemonic mark";
  }
  const struct {
    const char* page;
    const char* quote;
  } quotes[] = {
      {"index.html", "\"Export results as Text\" in the File menu"},
      {"ctx-102433.html", "\"Print...\" (Ctrl+P)"},
      {"ctx-102433.html", "\"Print Preview\""},
      {"ctx-102433.html", "\"Print Setup...\""},
      {"ctx-102433.html", "\"Print a Lined report\": when it is ticked"},
      {"ctx-102436.html", "\"Dialog Bar\" in the View menu"},
      {"ctx-102436.html", "\"Edit User Name\": renames"},
      {"ctx-102437.html", "\"Delete all test records\" deletes"},
      {"ctx-102437.html", "\"Change User Name\" in the Edit menu"},
      {"ctx-102438.html", "\"Toolbar\" and \"Status Bar\""},
      {"ctx-123206.html", "\"Help Topics for Numeraid on Zephyrstead\" in the Help menu"},
  };
  for (const auto& q : quotes) EXPECT_NE(shown(q.page).find(q.quote), std::string::npos) << q.page << ": " << q.quote;

  WriteBytes(Path(), ResultsFixture::WithRecords(1).Bytes());  // tested at 1000000000, the example's time
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  // The expected date is taken from the running list instead of being written out here, so the
  // page is held to the viewer's own format. The quotes added in the search require the whole cell
  // text to appear.
  const std::string listed = app.MainFrame()->GetActiveView()->CellText(0, 0);
  EXPECT_NE(shown("index.html").find("\"" + listed + "\""), std::string::npos) << "the list shows \"" << listed << '"';
  app.MainFrame()->close();
}

TEST_F(Help, MissingPagesSayHelpIsNotAvailable) {
  // Replaces the folder chosen in SetUp with one that is not there. ShowContext must return false
  // and leave exactly one message, given as caption and text joined by a bar.
  tallyview::SetGuidebookFolder(dir_ / "nowhere");
  EXPECT_FALSE(tallyview::CTallybookApp::HelpWindow()->ShowContext(98312));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{
                                "Tallyview|Help is not available: the help pages (folder \"guidebook\") were not found."});
}

}  // namespace
}  // namespace viewer_test

// Shutdown: everything made at start-up and during loading is freed exactly once, in the
// documented order, whether the run got far or failed half-way.
#include <string>
#include <vector>

#include "app_test_support.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/winmain.h"

namespace {

using apptest::AppTest;

class AppShutdown : public AppTest {
 protected:
  // The base class shuts the tutor down first, so the device is released before the renderer
  // choice is put back.
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }
  // The checks are EXPECT, so one run lists everything still held. The surface count at the end
  // also catches surfaces that none of these pointers name.
  void expectAllFreed() {
    EXPECT_EQ(g_d3dDevice, nullptr);
    EXPECT_EQ(g_direct3D, nullptr);
    EXPECT_EQ(g_primarySurface, nullptr);
    EXPECT_EQ(g_directDraw, nullptr);
    EXPECT_EQ(g_zBuffer, nullptr);
    EXPECT_EQ(g_keyboardDevice, nullptr);
    EXPECT_EQ(g_mouseDevice, nullptr);
    EXPECT_EQ(g_directInput, nullptr);
    EXPECT_EQ(g_board, nullptr);
    EXPECT_EQ(g_camera, nullptr);
    EXPECT_EQ(g_panelGlyphs, nullptr);
    EXPECT_EQ(g_testGlyphs, nullptr);
    EXPECT_EQ(g_lessonGlyphs, nullptr);
    EXPECT_EQ(g_statusGlyphs, nullptr);
    EXPECT_EQ(g_smallDigitGlyphs, nullptr);
    EXPECT_EQ(g_cursorModels, nullptr);
    EXPECT_EQ(seam::d3d::GetCounts().liveSurfaces, 0u);
  }
};

TEST_F(AppShutdown, ARunInTheIntroFreesEverythingAndShowsNothing) {
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  ASSERT_TRUE(apptest::RunToIntro());
  // Destroying the window is what runs the shutdown here. The test calls ShutdownApplication
  // itself only at the end, as a second pass.
  DestroyWindow(g_mainWindow);
  expectAllFreed();
  EXPECT_TRUE(seam::MessageBoxes().empty());
  // The release order: device, Direct3D, DirectDraw, then input with the keyboard first.
  std::vector<std::string> releases;
  // A find at position 0 keeps just the lines that start with the prefix. Both prefixes are
  // gathered in one pass over the trace, so the list also proves that the Direct3D releases come
  // before the input ones.
  for (const std::string& line : seam::TraceLines())
    if (line.rfind("d3d release ", 0) == 0 || line.rfind("dinput ", 0) == 0) releases.push_back(line);
  EXPECT_EQ(releases, (std::vector<std::string>{"d3d release Direct3DDevice", "d3d release Direct3D",
                                                "d3d release DirectDraw", "dinput unacquire keyboard",
                                                "dinput release keyboard", "dinput unacquire mouse",
                                                "dinput release mouse", "dinput release directinput"}));
  ShutdownApplication();  // nothing is left to free twice
  expectAllFreed();
}

TEST_F(AppShutdown, FailedInputSetUpShutsDownWithoutBoardCameraOrModels) {
  seam::FailCall("IDirectInputDevice7::SetDataFormat(mouse)", DIERR_GENERIC);
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 0);
  // Checked before the window goes, so a null pointer here means that the board was never made,
  // not that shutdown freed it. The shutdown that follows must therefore cope with a null board,
  // camera and models.
  EXPECT_EQ(g_board, nullptr);
  DestroyWindow(g_mainWindow);
  expectAllFreed();
  auto boxes = seam::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Sumsprout Error Report");
  EXPECT_EQ(boxes[0].text, "Unable to load Input devices");
  // The mouse went with its failed step; shutdown released the rest, each once.
  EXPECT_EQ(seam::TraceOf("dinput"),
            (std::vector<std::string>{"release mouse", "unacquire keyboard", "release keyboard",
                                      "release directinput"}));
}

TEST_F(AppShutdown, ErrorReportCaptionIsTheTitleAndErrorReport) {
  g_errorText = "Unable to create board class";
  ShowErrorReport();
  auto boxes = seam::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Sumsprout Error Report");
  EXPECT_EQ(boxes[0].type, MB_OK);
  EXPECT_EQ(boxes[0].owner, nullptr);
  // Showing the report clears the text, which makes the report a one-time event. The second call
  // below finds null and adds no box, so the count stays at 1.
  EXPECT_EQ(g_errorText, nullptr);
  ShowErrorReport();
  EXPECT_EQ(seam::MessageBoxes().size(), 1u);
}

}  // namespace

// Start-up: the DirectX version box, the settings note, and every failing step of
// InitApplication with its code, its text and the box that shows it.
#include <string>
#include <vector>

#include "app_test_support.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/winmain.h"

namespace {

using apptest::AppTest;

class AppStartup : public AppTest {
 protected:
  // Shutdown runs first, on the card and renderer that the test used. Only then does the default
  // card come back, so a DirectX version set by one test does not reach the next.
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::SetCard({});
    seam::d3d::UseEnvironmentRenderer();
  }
  int runWinMain() {
    // WinMain takes a writable char pointer, so the empty command line is an array and not a
    // string literal.
    char commandLine[] = "";
    return WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL);
  }
};

TEST_F(AppStartup, EachDirectXVersionGivesItsBoxAndNothingElse) {
  struct Case { DWORD version, platformId; const char* text; };
  // The high byte is the major version and the low byte the minor one, so 0x601 reads as v6.1.
  // Both 0x400 and 0x800 get the unknown text, so a number above 7 is not taken as newer and
  // accepted. Platform 1 gives Windows 9x, 2 gives Windows NT and 3 the unknown system line.
  const Case cases[] = {
      {0x000, 1, "Operating System: Windows 9x\nDx:\tNo DirectX installed"},
      {0x100, 2, "Operating System: Windows NT\nSorry, you have an old DirectX version (v1) installed"},
      {0x200, 2, "Operating System: Windows NT\nSorry, you have an old DirectX version (v2) installed"},
      {0x300, 1, "Operating System: Windows 9x\nSorry, you have an old DirectX version (v3) installed"},
      {0x500, 2, "Operating System: Windows NT\nSorry, you have an old DirectX version (v5) installed"},
      {0x600, 2, "Operating System: Windows NT\nSorry, you have an old DirectX version (v6) installed"},
      {0x601, 2, "Operating System: Windows NT\nSorry, you have an old DirectX version (v6.1) installed"},
      {0x601, 3, "Unknown Operating System value!\nSorry, you have an old DirectX version (v6.1) installed"},
      {0x400, 2, "Operating System: Windows NT\nUnknown version of DirectX installed."},
      {0x800, 1, "Operating System: Windows 9x\nUnknown version of DirectX installed."},
  };
  for (const Case& c : cases) {
    // SetUp runs once per test, not once per case, so both resets are repeated here. Without them
    // the boxes of earlier cases would still be counted and the check for exactly one box would
    // fail from the second case on.
    seam::Reset();
    apptest::ResetRunGlobals();
    seam::d3d::Card card;
    card.directXVersion = c.version;
    card.platformId = c.platformId;
    seam::d3d::SetCard(card);
    EXPECT_EQ(runWinMain(), 0);
    auto boxes = seam::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << std::hex << c.version;
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, "Please Update your DirectX version to 7.0 or later");
    EXPECT_EQ(boxes[0].type, MB_ICONINFORMATION);
    EXPECT_EQ(boxes[0].owner, nullptr);
    // Nothing else was touched: no window, no settings file, no settings status.
    EXPECT_EQ(seam::TraceOf("window").size(), 0u);
    // The folder is not emptied between cases, so a settings file written by one case would fail
    // this check in that case and in those after it.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "userdata.dat"));
    EXPECT_EQ(g_settingsLoadStatus, SETTINGS_NOT_LOADED);
  }
}

TEST_F(AppStartup, VersionSevenTextIsAccepted) {
  char text[256];
  // The text is filled in for an accepted version too, so callers must go by the return value and
  // not by whether there is text.
  EXPECT_TRUE(DescribeDirectXVersion(0x700, 2, text, sizeof text));
  EXPECT_STREQ(text, "Operating System: Windows NT\nDx:\tDirectX 7 or better");
}

// One failing step of InitApplication: the failure armed, the code it returns, the text
// recorded and the caption of the box that shows it.
struct StepFailure {
  // The call name as seam::FailCall knows it. The result and nth fields go to the same call, and
  // nth is 1 in each row.
  const char* operation;
  HRESULT     result;
  int         nth;
  // What InitApplication returns for this step. 9 means that the caller shows the box itself,
  // while the other codes leave the text for the shutdown report. 0 is a failure as well, since
  // success is 1.
  int         code;
  const char* text;
  const char* caption;
};

// Texts are compared character by character, so a change of wording in the program must be
// repeated here. Several steps share "DirectDrawCreate failed", and only the code and caption tell
// them apart: 9 with "Sumsprout" during device enumeration or selection, 6 with the error report
// for DirectDrawCreateEx. RegisterClass and CreateWindowEx are armed with 0 because those calls
// signal failure by returning zero, not by an HRESULT.
const StepFailure kStepFailures[] = {
    {"EnumerateDevices", static_cast<HRESULT>(0x81000002u), 1, 9,
     "Enumeration failed. Your system may be in an\n unstable state and need to be rebooted", "Sumsprout"},
    {"EnumerateDevices", static_cast<HRESULT>(0x81000003u), 1, 9,
     "Could not find any compatible devices.\n\n Try enabling the reference rasterizer using\n EnableRefRast.reg.",
     "Sumsprout"},
    {"EnumerateDevices", E_FAIL, 1, 9, "DirectDrawCreate failed", "Sumsprout"},
    {"SelectDefaultDevice", E_INVALIDARG, 1, 9, "SelectDefaultDevice Param faulty", "Sumsprout"},
    {"SelectDefaultDevice", static_cast<HRESULT>(0x81000004u), 1, 9, "Could not find any compatible Direct3D",
     "Sumsprout"},
    {"SelectDefaultDevice", E_FAIL, 1, 9, "DirectDrawCreate failed", "Sumsprout"},
    {"RegisterClass", 0, 1, 9, "Unable to Register Window Class", "Sumsprout"},
    {"CreateWindowEx", 0, 1, 9, "Unable to  Creating Window", "Sumsprout"},
    {"DirectDrawCreateEx", E_FAIL, 1, 6, "DirectDrawCreate failed", "Sumsprout Error Report"},
    {"IDirectDraw7::SetDisplayMode", E_FAIL, 1, 5, "Error setting Display Mode", "Sumsprout Error Report"},
    {"IDirect3D7::CreateDevice", E_FAIL, 1, 5, "Device Creation failed", "Sumsprout Error Report"},
    {"IDirect3DDevice7::SetViewport", E_FAIL, 1, 5, "Viewport settings failed", "Sumsprout Error Report"},
    {"DirectSoundCreate", E_FAIL, 1, 3, "DirectSoundCreate FAILED", "Sumsprout Error Report"},
    {"IDirectSound::SetCooperativeLevel", E_FAIL, 1, 3, "Set Sound CooperativeLevel FAILED",
     "Sumsprout Error Report"},
    {"IDirectSound::CreateSoundBuffer", E_FAIL, 1, 3, "CreateBuffer FAILED", "Sumsprout Error Report"},
    {"IDirectSoundBuffer::SetFormat", E_FAIL, 1, 3, "Unable to set sound Format", "Sumsprout Error Report"},
    {"LoadNamedTexture", E_FAIL, 1, 0, "LoadingScreen. Unable to create texture", "Sumsprout Error Report"},
    {"DirectInputCreateA", E_FAIL, 1, 0, "Unable to load Input devices", "Sumsprout Error Report"},
    {"IDirectInputDevice7::Acquire(mouse)", E_FAIL, 1, 0, "Unable to load Input devices",
     "Sumsprout Error Report"},
};

TEST_F(AppStartup, EachFailingStepGivesItsCodeTextAndCaption) {
  for (const StepFailure& f : kStepFailures) {
    // Some operations appear in more than one row, so the text is added to show which row failed.
    SCOPED_TRACE(std::string(f.operation) + " -> " + f.text);
    seam::Reset();
    apptest::ResetRunGlobals();
    seam::FailCall(f.operation, f.result, f.nth);
    int code = InitApplication(nullptr, SW_SHOWNORMAL);
    EXPECT_EQ(code, f.code);
    ASSERT_NE(g_errorText, nullptr);
    EXPECT_STREQ(g_errorText, f.text);
    // WinMain's handling of the code: the box at once before a window, else the report.
    if (code == 9) {
      // The test calls InitApplication directly, so it plays WinMain's part for code 9. WinMain's
      // own box is covered by the early failure test below.
      MessageBox(nullptr, g_errorText, "Sumsprout", MB_ICONINFORMATION);
      // Cleared as ShowErrorReport does after its box, so that the text is not left to be reported
      // a second time.
      g_errorText = nullptr;
    } else {
      // The window exists for these codes, and destroying it runs the shutdown that shows the
      // report. A failed CreateDevice, for example, returns 5 and shows its text in an MB_OK box
      // with the error report caption.
      DestroyWindow(g_mainWindow);
    }
    auto boxes = seam::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, f.caption);
    EXPECT_EQ(boxes[0].text, f.text);
    EXPECT_EQ(boxes[0].type, code == 9 ? MB_ICONINFORMATION : MB_OK);
    EXPECT_EQ(g_errorText, nullptr);
    ShutdownApplication();  // a second teardown finds nothing left to free
    EXPECT_EQ(seam::d3d::GetCounts().liveSurfaces, 0u);
    EXPECT_EQ(g_directDraw, nullptr);
    EXPECT_EQ(g_d3dDevice, nullptr);
    EXPECT_EQ(g_directInput, nullptr);
  }
}

TEST_F(AppStartup, WinMainShowsEarlyFailureInSumsproutBoxAndExitsZero) {
  seam::FailCall("RegisterClass", 0);
  EXPECT_EQ(runWinMain(), 0);
  auto boxes = seam::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Sumsprout");
  EXPECT_EQ(boxes[0].text, "Unable to Register Window Class");
  EXPECT_EQ(boxes[0].type, MB_ICONINFORMATION);
  // The missing settings file was created with the default record: no note was shown.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "userdata.dat"));
  // The file exists although registering the class failed, so WinMain deals with the settings
  // before it calls InitApplication.
  EXPECT_EQ(g_settingsLoadStatus, SETTINGS_FROM_FILE);
}

TEST_F(AppStartup, WinMainReportsLateFailureAtShutdownAndExitsZero) {
  // This step fails once the window is there, with code 0, so the text waits for the shutdown
  // report instead of the early "Sumsprout" box.
  seam::FailCall("DirectInputCreateA", E_FAIL);
  EXPECT_EQ(runWinMain(), 0);
  auto boxes = seam::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Sumsprout Error Report");
  EXPECT_EQ(boxes[0].text, "Unable to load Input devices");
  EXPECT_EQ(boxes[0].type, MB_OK);
}

TEST_F(AppStartup, UnreadableSettingsShowTheNoteAndRunOnBuiltInDefaults) {
  std::filesystem::create_directory(folder_ / "userdata.dat");  // there, but not a readable file
  // The forced failure ends WinMain before it reaches the message loop. It also adds the second of
  // the two boxes expected below; the settings note comes first and does not stop the start-up.
  seam::FailCall("RegisterClass", 0);
  EXPECT_EQ(runWinMain(), 0);
  auto boxes = seam::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Information");
  EXPECT_EQ(boxes[0].text, "Please run the setup Program to set correct defaults");
  EXPECT_EQ(boxes[0].type, MB_ICONINFORMATION);
  // A file that is there but can't be read gives the built-in record, whereas a missing file is
  // created and then counts as loaded from file.
  EXPECT_EQ(g_settingsLoadStatus, SETTINGS_BUILT_IN);
  EXPECT_EQ(g_userSettings.boardDepth, 1);
  EXPECT_EQ(g_userSettings.reservedFlag, 1);
  EXPECT_STREQ(g_userSettings.userName, "Free Slot No 1");
}

}  // namespace

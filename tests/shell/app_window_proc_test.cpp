// The window procedure: the settings saved at WM_DESTROY, the hidden cursor, timers that
// never outlive the window, and the quit message.
#include <fstream>
#include <vector>

#include "app_test_support.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/timers.h"
#include "sumroom/shell/window_proc.h"
#include "sumroom/shell/winmain.h"

namespace {

using apptest::AppTest;

std::vector<char> fileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

int32_t fieldAt(const std::vector<char>& bytes, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

class AppWindowProc : public AppTest {
 protected:
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }
  // Start-up as WinMain does it, up to the loop.
  void startFromFile() {
    ASSERT_EQ(LoadUserSettings(&g_userSettings), 1);
    g_settingsLoadStatus = SETTINGS_FROM_FILE;
    SetBoardDepth(g_userSettings.boardDepth);
    SetTestFolder(g_userSettings.testFolder);
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  }
  // Runs the loop's message side until the quit message; returns its code or -1.
  int closeAndRun() {
    PostMessage(g_mainWindow, WM_CLOSE, 0, 0);
    auto r = seam::PumpMessages(100);
    return r.quitCode.value_or(-1);
  }
};

TEST_F(AppWindowProc, DestroySavesTheRunsValuesOnceTheRoomHasAppliedThem) {
  startFromFile();
  ASSERT_TRUE(apptest::RunToIntro());
  ASSERT_EQ(FinishIntro(1, TOPIC_ADDITION), 1);  // first room entry: settings applied
  CycleBoardDepth();                              // 2 -> 3
  g_insertMode = 1;
  g_board->SetAnswerOption(ANSWER_MANUAL);
  SetTestFolder(2);
  g_colourScheme = 7;
  EXPECT_EQ(closeAndRun(), 0);
  auto bytes = fileBytes("userdata.dat");
  ASSERT_EQ(bytes.size(), 804u);
  EXPECT_EQ(fieldAt(bytes, 0), 2);   // version
  EXPECT_EQ(fieldAt(bytes, 4), 2);   // test folder
  EXPECT_EQ(fieldAt(bytes, 36), 3);  // board depth
  EXPECT_EQ(fieldAt(bytes, 40), 7);  // colour scheme
  EXPECT_EQ(fieldAt(bytes, 44), 1);  // insert mode
  EXPECT_EQ(fieldAt(bytes, 48), 1);  // manual answer
  EXPECT_TRUE(seam::MessageBoxes().empty());
}

TEST_F(AppWindowProc, EscapeDuringLoadingKeepsTheFilesValues) {
  // A user's own record: insert mode, manual answer and scheme 5 must survive an early exit.
  startFromFile();
  DestroyWindow(g_mainWindow);
  seam::Reset();
  apptest::ResetRunGlobals();
  auto original = fileBytes("userdata.dat");
  ASSERT_EQ(original.size(), 804u);
  int32_t mine[] = {1, 1, 5};
  std::memcpy(original.data() + 44, &mine[0], 4);
  std::memcpy(original.data() + 48, &mine[1], 4);
  std::memcpy(original.data() + 40, &mine[2], 4);
  std::ofstream("userdata.dat", std::ios::binary).write(original.data(), 804);

  startFromFile();
  seam::RunForMs(3000, 1);  // still loading
  EXPECT_EQ(closeAndRun(), 0);
  EXPECT_EQ(fileBytes("userdata.dat"), original);
}

TEST_F(AppWindowProc, NothingIsSavedBeforeTheSettingsWereDecided) {
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  ASSERT_EQ(g_settingsLoadStatus, SETTINGS_NOT_LOADED);
  EXPECT_EQ(closeAndRun(), 0);
  EXPECT_FALSE(std::filesystem::exists("userdata.dat"));
}

TEST_F(AppWindowProc, BuiltInDefaultsAreSavedAsTheBuiltInRecord) {
  g_settingsLoadStatus = SETTINGS_BUILT_IN;
  g_userSettings = UserSettings{};
  g_userSettings.boardDepth = 1;
  g_userSettings.reservedFlag = 1;
  SetBoardDepth(1);
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  EXPECT_EQ(closeAndRun(), 0);
  auto bytes = fileBytes("userdata.dat");
  ASSERT_EQ(bytes.size(), 804u);
  EXPECT_EQ(fieldAt(bytes, 24), 1);  // reserved flag of the built-in defaults
  EXPECT_EQ(fieldAt(bytes, 36), 1);
  EXPECT_EQ(fieldAt(bytes, 60), 1);  // user slot
  EXPECT_STREQ(bytes.data() + 68, "Free Slot No 1");
}

TEST_F(AppWindowProc, NoTimerRunsAfterTheWindowIsGone) {
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  // Escape held: WM_CLOSE on every pass; the first destroys, the others go with the window.
  for (int i = 0; i < 3; ++i) PostMessage(g_mainWindow, WM_CLOSE, 0, 0);
  auto r = seam::PumpMessages(10);
  EXPECT_EQ(r.quitCode.value_or(-1), 0);
  EXPECT_EQ(seam::ArmedTimers(), 0u);
  EXPECT_EQ(PostMessage(g_mainWindow, WM_CLOSE, 0, 0), FALSE);
  seam::RunForMs(5000, 1);
  EXPECT_EQ(GetAppState(), APP_STATE_LOADING);  // TIMER_LOAD_1 never fired
  EXPECT_EQ(g_stationReady, 0);
}

TEST_F(AppWindowProc, SetCursorHidesThePointerAndOtherMessagesGoToTheDefault) {
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  EXPECT_EQ(MainWindowProc(g_mainWindow, WM_SETCURSOR, 0, 0), TRUE);
  EXPECT_EQ(MainWindowProc(g_mainWindow, WM_TIMER, 4242, 0), 0);
  EXPECT_EQ(MainWindowProc(g_mainWindow, WM_USER + 1, 0, 0), 0);
}

}  // namespace

// Shared set-up of the shell's in-process tests: a fresh layer (seam), a fresh run of the
// tutor's globals, and a scratch folder as the current directory for "userdata.dat".
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/seam.h"
#include "platform/testing/seam_input.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/scripts/script_globals.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/shell_globals.h"
#include "sumroom/shell/shutdown.h"
#include "sumroom/shell/sound_engine.h"
#include "sumroom/shell/state_chain.h"

namespace apptest {

// Every global of the tutor back to the value it has before WinMain.
inline void ResetRunGlobals() {
  ResetShellGlobals();
  ResetBoardGlobals();
  ResetRoomGlobals();
  ResetRobotGlobals();
  ResetScriptGlobals();
  ResetLessonGlobals();
}

// A short silent clip (22050 Hz, 16-bit stereo) at a Windows name under the current folder,
// such as "waveform\\general\\gen0874.wav", so the sound requests find their file.
inline void WriteSilentWave(const std::string& windowsName, int frames = 2205) {
  std::string path = windowsName;
  for (char& c : path)
    if (c == '\\') c = '/';
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const uint32_t dataBytes = static_cast<uint32_t>(frames) * 4;
  auto u32 = [](std::string& out, uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i)); };
  auto u16 = [](std::string& out, uint16_t v) { out += static_cast<char>(v); out += static_cast<char>(v >> 8); };
  std::string w = "RIFF";
  u32(w, 36 + dataBytes);
  w += "WAVEfmt ";
  u32(w, 16);
  u16(w, 1);          // PCM
  u16(w, 2);          // stereo
  u32(w, 22050);
  u32(w, 22050 * 4);
  u16(w, 4);
  u16(w, 16);
  w += "data";
  u32(w, dataBytes);
  w.append(dataBytes, '\0');
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(w.data(), 1, w.size(), f);
  std::fclose(f);
}

// Runs the message loop in steps of stepMs until done() holds, for at most limitMs; true
// when it held. Waiting for the state itself, not for the time a chain of timers should
// take, keeps a test off the very millisecond on which that chain ends.
template <typename F>
bool RunUntil(F done, uint64_t limitMs, uint64_t stepMs = 1) {
  for (uint64_t t = 0; !done(); t += stepMs) {
    if (t >= limitMs) return false;
    seam::RunForMs(stepMs, stepMs);
  }
  return true;
}

// The loading chain run until the intro has begun (it takes 12 s, 15 with little video
// memory).
inline bool RunToIntro(uint64_t stepMs = 1) {
  return RunUntil([] { return GetAppState() == APP_STATE_INTRO; }, 20000, stepMs);
}

// A test that runs the tutor in a folder of its own; the folder is emptied first.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ResetRunGlobals();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::path(SUMROOM_BINARY_DIR) / "shell_runs" /
              (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // Whatever a test left standing is torn down as a real exit would.
    ShutdownApplication();
    std::filesystem::current_path(old_);
  }

  std::filesystem::path folder_, old_;
};

}  // namespace apptest

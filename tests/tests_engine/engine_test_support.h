// Shared set-up of the test-engine tests: the board of the board-text tests, a window whose
// timers run the tutor's timer handlers, a scratch folder (current directory and test
// folder), and a builder for test files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../board/board_test_support.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/question_record.h"
#include "sumroom/board/test_files.h"
#include "sumroom/board/test_results.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/shell_globals.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/timers.h"

namespace enginetest {

// A question of template H: "   a +  b =    " on line 4, field columns 11..13.
inline QuestionRecord SumQuestion(int a, int b) {
  // Zeroing the record leaves its objects disabled and its custom sound number at 0, so a test
  // sets only what it needs.
  QuestionRecord q{};
  // Showing the question asks for clip 2, which the flow tests find in the trace after each new
  // question.
  q.soundId = 2;
  for (int n = 0; n < QUESTION_LINES; ++n) {
    // 1 writes from left to right, 0 from right to left.
    q.lineDirection[n] = 1;
    q.lineRole[n] = LINE_ROLE_TEXT;
    std::memcpy(q.lineText[n], "               ", 16);
  }
  q.lineRole[4] = LINE_ROLE_ANSWER_SHOWN;
  // Fills the 15 columns exactly: 10 and 2 give "  10 +  2 =    ", with the field in the blanks
  // after the equals sign. An a of more than four digits or a b of more than three would push the
  // text out of place.
  std::snprintf(q.lineText[4], 16, "%4d +%3d =    ", a, b);
  q.fieldFirstColumn[4] = 11;
  q.fieldLastColumn[4] = 13;
  std::snprintf(q.expectedAnswer, 16, "%d", a + b);
  return q;
}

// The count goes into the header as given, apart from the number of records, so a file can be
// built whose header and contents disagree.
inline std::vector<char> FileBytes(int count, const std::vector<QuestionRecord>& questions) {
  TestHeader h{};
  h.questionTotal = count;
  std::vector<char> out(reinterpret_cast<const char*>(&h), reinterpret_cast<const char*>(&h) + sizeof h);
  for (const QuestionRecord& q : questions)
    out.insert(out.end(), reinterpret_cast<const char*>(&q), reinterpret_cast<const char*>(&q) + sizeof q);
  return out;
}

// A file that cannot be opened reads as an empty string, so callers check the size or fail on it.
inline std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The timer's id arrives in w and picks the handler, so timers set on the main window run the real
// code while the clock is advanced.
inline LRESULT TimerWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_TIMER) {
    RunTimerHandler(w);
    return 0;
  }
  return DefWindowProc(window, message, w, l);
}

class EngineTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    boardtest::BoardTest::SetUp();
    // Must come before the settings further down, which it would otherwise wipe out.
    ResetShellGlobals();
    seam::UseVirtualClock();
    WNDCLASS wc{};
    wc.lpfnWndProc = TimerWindowProc;
    wc.lpszClassName = "EngineTest";
    RegisterClass(&wc);
    g_mainWindow = CreateWindowEx(0, "EngineTest", "engine", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(g_mainWindow, nullptr);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Each test has its own folder, named after suite and test. It is emptied at the start and not
    // at the end, so the files of the last run remain for inspection.
    folder_ = std::filesystem::path(SUMROOM_BINARY_DIR) / "engine_runs" /
              (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "tests1");
    old_ = std::filesystem::current_path();
    // The engine opens results.dat by a relative path, so the current directory decides where it
    // goes. TearDown restores the old one.
    std::filesystem::current_path(folder_);
    std::snprintf(g_testFolderPaths[0], TEST_PATH_MAX, "%s", (folder_ / "tests1").c_str());
    g_userSettings.storeResults = 1;
    g_userSettings.userSlot = 3;
    g_testNumber = 1;
    g_interactionMode = MODE_TEST;
    g_appState = TOPIC_ADDITION;
  }
  void TearDown() override {
    DestroyWindow(g_mainWindow);
    g_mainWindow = nullptr;
    std::filesystem::current_path(old_);
    boardtest::BoardTest::TearDown();
  }

  // Test t (1..9) of the topic Addition in tests1.
  void WriteTest(int t, const std::vector<char>& bytes) {
    // Test 1 becomes tests1/test3001.dat.
    std::ofstream out(folder_ / "tests1" / ("test300" + std::to_string(t) + ".dat"), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteTest(int t, const std::vector<QuestionRecord>& qs) {
    WriteTest(t, FileBytes(static_cast<int>(qs.size()), qs));
  }

  // Takes a fixed number of columns, so trailing blanks are part of the comparison.
  std::string Line(int n) const { return std::string(g_boardGrid.testText[n], BOARD_COLUMNS); }
  std::string Status() const { return std::string(g_board->statusText, STATUS_LENGTH); }
  // The answer typed into line n's field, from its first column.
  void Type(int n, const char* text) {
    // Copies no terminator and checks no width: cells after the text keep their contents, and a
    // text that is too long runs over the field's end.
    std::memcpy(g_boardGrid.testText[n] + g_boardGrid.GetFieldStart(n), text, std::strlen(text));
  }
  // Clip ids the board asked for since the last call.
  std::vector<int> Clips() {
    std::vector<int> out;
    // The trace holds everything so far. seen_ marks how far earlier calls have read, so each call
    // also uses up the clips it returns.
    const auto lines = seam::TraceOf("debug");
    for (size_t i = seen_; i < lines.size(); ++i) {
      int id = 0, category = 0;
      if (std::sscanf(lines[i].c_str(), "board clip id=%d category=%d", &id, &category) == 2) out.push_back(id);
    }
    seen_ = lines.size();
    return out;
  }

  std::filesystem::path folder_, old_;
  size_t seen_ = 0;
};

}  // namespace enginetest

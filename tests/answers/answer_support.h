// Shared set-up of the answer-entry tests: the board's globals at their first values, a
// board whose answer slot 0 is line 2, and the clips the grid asked for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/seam.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/shell_globals.h"
#include "sumroom/shell/sound_engine.h"

namespace answertest {

constexpr int kLine = 2;

// The short names ("gen0227") of the clips opened or looked for since the last call.
inline std::vector<std::string> TakeClips() {
  static size_t seen = 0;
  std::vector<std::string> lines = seam::TraceOf("wave");
  if (seen > lines.size()) seen = 0;
  std::vector<std::string> out;
  for (size_t i = seen; i < lines.size(); ++i) {
    const std::string& m = lines[i];
    if (m.rfind("open ", 0) != 0 && m.rfind("missing ", 0) != 0) continue;
    size_t dot = m.rfind(".wav");
    size_t sep = m.find_last_of("\\/");
    if (dot == std::string::npos || sep == std::string::npos) continue;
    out.push_back(m.substr(sep + 1, dot - sep - 1));
  }
  seen = lines.size();
  return out;
}

inline std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

class AnswerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ResetBoardGlobals();
    g_board = new CBoard;
    for (int& l : g_board->answerLines) l = -1;
    g_board->answerLines[0] = kLine;
    ResetShellGlobals();
    ClearGrid();
    // With a device the clips asked for are looked up (and traced), though none exists here.
    ASSERT_EQ(CreateSoundDevice(nullptr), 1);
    TakeClips();
  }
  void TearDown() override {
    ShutdownSound();
    delete g_board;
    g_board = nullptr;
  }

  // A blank test text, every line left to right, no field, overwrite mode.
  static void ClearGrid() {
    g_boardGrid = CBoardGrid{};
    for (auto& line : g_boardGrid.testText) {
      for (int c = 0; c < BOARD_COLUMNS; ++c) line[c] = ' ';
      line[BOARD_COLUMNS] = 0;
    }
    for (int& d : g_lineDirection) d = 1;
    g_insertMode = 0;
  }

  // Line kLine's field S..E holds text (its last character is the spill cell E).
  static void SetField(int S, int E, const std::string& text, int K, int minus = 0, int point = 0) {
    CBoardGrid& g = g_boardGrid;
    g.fieldStart[kLine] = S;
    g.fieldEnd[kLine] = E;
    for (size_t i = 0; i < text.size(); ++i) g.testText[kLine][S + static_cast<int>(i)] = text[i];
    g.cursorColumn[kLine] = K;
    g.minusFlag[kLine] = minus;
    g.pointFlag[kLine] = point;
  }
  static std::string FieldText(int S, int E) { return std::string(g_boardGrid.testText[kLine] + S, E - S + 1); }
};

}  // namespace answertest

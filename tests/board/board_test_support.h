// Shared set-up of the board text tests: every model slot holding a model of its own (so a
// glyph names its slot), the glyph tables allocated as the load stages allocate them, a
// board with the room's rectangle, and the board's globals at their first values.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kit/kit_model.h"
#include "platform/testing/seam.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_text.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/panel_lights.h"
#include "tests/support/board_glyphs.h"

namespace boardtest {

// The room's board rectangle and the glyph tables of the load stages.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ResetBoardGlobals();
    boardglyphs::GiveGlyphModels();
    g_boardGrid.SetRect({850, 230, 2392}, {1, 540, 700});
    g_board = new CBoard;
    g_interactionMode = MODE_OFF;
  }
  void TearDown() override {
    delete g_board;
    g_board = nullptr;
    boardglyphs::FreeGlyphModels();
  }
};

// A panel line as text, trailing blanks kept.
inline std::string PanelLine(int n) { return std::string(g_panelText[n], PANEL_COLUMNS); }

inline std::string Pad(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

}  // namespace boardtest

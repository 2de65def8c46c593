/*
 * Turns the lesson board's text into model pointers, one per cell, and places the cells they are
 * drawn in. Callers fill the text and the line flags first, then map. The 10 x 15 grid and the
 * linear string share g_lessonGlyphs, so mapping one overwrites the other.
 */
#include "sumroom/board/board_text.h"

#include <cstring>

#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/glyph_mapping.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/room_box.h"

namespace {

// Offsets of a small digit from its lesson cell by corner; any other corner is the last.
constexpr float kCornerOffset[4][2] = {{-16, 15}, {17, 15}, {-16, -17}, {17, -17}};

CModelFile** lineGlyphs(CModelFile** table, int line) { return table ? table + line * BOARD_COLUMNS : nullptr; }

}  // namespace

// Glyphs already mapped stay until the lines are mapped again or ClearLessonGlyphs runs.
void ClearLessonText() {
  for (char* line : g_lessonText) {
    std::memset(line, ' ', BOARD_COLUMNS);
    line[BOARD_COLUMNS] = '\0';
  }
}

void MapLessonTextToGlyphs() {
  if (!g_board) return;
  // An unflagged line keeps its old glyphs; clearing the flag alone does not blank it.
  for (int n = 0; n < LESSON_LINES; ++n)
    if (g_board->lineFlags[n])
      MapGlyphLine(MAPPER_LESSON, g_lessonText[n], lineGlyphs(g_lessonGlyphs, n), BOARD_COLUMNS);
}

void MapSmallDigitTextToGlyphs() {
  if (!g_board) return;
  for (int n = 0; n < LESSON_LINES; ++n)
    if (g_board->smallDigitLineFlags[n])
      MapGlyphLine(MAPPER_SMALL_DIGIT, g_lessonSmallDigitText[n], lineGlyphs(g_smallDigitGlyphs, n), BOARD_COLUMNS);
}

void MapStringToGlyphs(const char* text) {
  if (!text || !g_lessonGlyphs) return;
  const size_t length = std::strlen(text);
  // The longest text taken is 149 characters.
  if (length >= LINEAR_GLYPH_MAX) return;
  // Runs over all 150 entries so that no tail of a longer, earlier string remains: "12+3" maps
  // entries 0 to 3 and empties 4 to 149. The drawn count is not touched; SetLinearGlyphCount sets
  // it.
  for (size_t i = 0; i < LINEAR_GLYPH_MAX; ++i) {
    GlyphLookup g{GLYPH_EMPTY, nullptr};
    // The cast keeps characters above 127 from becoming negative codes where char is signed.
    if (i < length) g = LookUpGlyph(MAPPER_LINEAR, static_cast<unsigned char>(text[i]));
    g_lessonGlyphs[i] = g.action == GLYPH_MODEL ? g.model : nullptr;
  }
}

void ClearLessonGlyphs() {
  if (!g_lessonGlyphs) return;
  for (int i = 0; i < LESSON_CELL_COUNT; ++i) g_lessonGlyphs[i] = nullptr;
}

// Columns always run left to right here, unlike LayoutQuestionCells, which mirrors right-to-left
// lines. Both write smallDigitPos, so the later call wins.
void LayoutLessonCells() {
  const float left = static_cast<float>(g_boardGrid.GetLeft());
  const float top = static_cast<float>(g_boardGrid.GetTop());
  const float z = GetRoomBoxPosition(ROOM_BOX_BOARD).z - 2;
  for (int n = 0; n < LESSON_LINES; ++n) {
    const int corner = g_smallDigitCorner[n] >= 0 && g_smallDigitCorner[n] <= 2 ? g_smallDigitCorner[n] : 3;
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
      const int i = n * BOARD_COLUMNS + c;
      // With left = 20, column 3 stands at 20 + 50 + 126 = 196, and corner 1 puts its small digit
      // at x = 213.
      const D3DVECTOR p{left + 50 + 42 * static_cast<float>(c), top + CBoard::GetLineOffsetY(n), z};
      g_lessonCellPos[i] = p;
      g_lessonCellAngles[i] = {};
      g_boardGrid.smallDigitPos[i] = {p.x + kCornerOffset[corner][0], p.y + kCornerOffset[corner][1], z};
    }
  }
}

int GetGlyphLayoutMode() { return g_glyphLayoutMode; }

void SetGlyphLayoutMode(int mode) { g_glyphLayoutMode = mode; }

void SetLinearGlyphCount(int n) {
  if (n < LINEAR_GLYPH_MAX + 1) g_linearGlyphCount = n;
}

int GetLinearGlyphCount() { return g_linearGlyphCount; }

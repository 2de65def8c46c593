// Which character each glyph model shows, and its resource ids at high and low detail
// (platform/res/content_ids.h).
// Read by glyphs/glyph_models.cpp; the shapes' sizes are in the table's comments' units
// (model units: a glyph cell is 0.45 wide and 0.6 high at scale 60).
#pragma once

#include "platform/res/content_ids.h"

namespace assetgen::data {

enum class GlyphFit {
  Cell,       // capitals, digits, "?": full cell height, common width
  Box,        // stretched to fill the box
  BoxAspect,  // fitted into the box, shape kept, centred
};

struct GlyphRow {
  int         high, low;
  char32_t    ch;
  GlyphFit    fit;
  double      x0, y0, x1, y1;  // target box (Box, BoxAspect)
  const char* texture;
};

inline constexpr double kCellHalfWidth = 0.225, kCellHalfHeight = 0.30;

// Letters and digits take their ids from LetterModelId and DigitModelId.
inline constexpr GlyphRow kSignGlyphs[] = {
    {IDX_QUESTION_MARK.high, IDX_QUESTION_MARK.low, U'?', GlyphFit::Cell, 0, 0, 0, 0, "charcolour.bmp"},
    {IDX_TICK.high, IDX_TICK.low, U'\u2714', GlyphFit::Box, -0.225, -0.30, 0.225, 0.30, "green.bmp"},
    {IDX_CROSS.high, IDX_CROSS.low, U'\u2718', GlyphFit::Box, -0.225, -0.30, 0.225, 0.30, "red.bmp"},
    {IDX_COMMA.high, IDX_COMMA.low, U',', GlyphFit::BoxAspect, -0.10, -0.30, 0.10, -0.08, "charcolour.bmp"},
    {IDX_GREATER.high, IDX_GREATER.low, U'>', GlyphFit::BoxAspect, -0.20, -0.20, 0.20, 0.20, "charcolour.bmp"},
    {IDX_LESS.high, IDX_LESS.low, U'<', GlyphFit::BoxAspect, -0.20, -0.20, 0.20, 0.20, "charcolour.bmp"},
    {IDX_APOSTROPHE.high, IDX_APOSTROPHE.low, U'\u2019', GlyphFit::BoxAspect, -0.10, 0.10, 0.10, 0.30, "charcolour.bmp"},
};

// The arithmetic signs are plain geometry at the letters' stroke width (taken from the
// font), so that they match the letters' weight: bars, a cross (plus, and turned for times)
// and dots.
inline constexpr int kMinusIds[2] = {IDX_MINUS.high, IDX_MINUS.low};
inline constexpr int kEqualsIds[2] = {IDX_EQUALS.high, IDX_EQUALS.low};
inline constexpr int kPlusIds[2] = {IDX_PLUS.high, IDX_PLUS.low};
inline constexpr int kTimesIds[2] = {IDX_TIMES.high, IDX_TIMES.low};
inline constexpr int kDivideIds[2] = {IDX_DIVIDE.high, IDX_DIVIDE.low};
inline constexpr double kEqualsBarY = 0.08, kBarHalfLength = 0.18;
inline constexpr double kDivideDotRatio = 0.6;  // dot radius over the stroke

// The blank and decimal point: one disc that is sub-pixel at scales 60 and 100.
inline constexpr int    kBlankId = IDX_BLANK;
inline constexpr double kBlankRadius = 0.00058, kBlankCentreY = -0.00233, kBlankDepth = 0.0005;

inline constexpr int    kBoardPennyIds[2] = {IDX_BOARD_PENNY.high, IDX_BOARD_PENNY.low};
inline constexpr double kBoardPennyRadius = 0.22, kBoardPennyDepth = 0.06;
inline constexpr double kBoardPennyFaceRadius = 0.175, kBoardPennyFaceDepth = 0.048;
inline constexpr int    kCounterIds[2] = {IDX_COUNTER.high, IDX_COUNTER.low};     // "]": rounded red block
inline constexpr int    kCounter2Ids[2] = {IDX_COUNTER2.high, IDX_COUNTER2.low};  // "^": blue bead
inline constexpr double kCounterHalf = 1.2, kCounterDepth = 1.0;

inline constexpr int kPointerCursorId = IDX_POINTER_CURSOR;
inline constexpr int kKeyboardCursorId = IDX_KEYBOARD_CURSOR;

}  // namespace assetgen::data

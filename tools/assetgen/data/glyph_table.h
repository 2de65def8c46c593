// Which character each glyph model shows, and its resource ids at high and low detail.
// Read by glyphs/glyph_models.cpp; the shapes' sizes are in the table's comments' units
// (model units: a glyph cell is 0.45 wide and 0.6 high at scale 60).
#pragma once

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

// Letters A..M are 141..153 / 203..215, N..Z 156..168 / 216..228; digits 125..134 / 193..202.
inline constexpr GlyphRow kSignGlyphs[] = {
    {177, 229, U'?', GlyphFit::Cell, 0, 0, 0, 0, "charcolour.bmp"},
    {178, 230, U'\u2714', GlyphFit::Box, -0.225, -0.30, 0.225, 0.30, "green.bmp"},
    {179, 231, U'\u2718', GlyphFit::Box, -0.225, -0.30, 0.225, 0.30, "red.bmp"},
    {180, 191, U',', GlyphFit::BoxAspect, -0.10, -0.30, 0.10, -0.08, "charcolour.bmp"},
    {181, 232, U'>', GlyphFit::BoxAspect, -0.20, -0.20, 0.20, 0.20, "charcolour.bmp"},
    {182, 233, U'<', GlyphFit::BoxAspect, -0.20, -0.20, 0.20, 0.20, "charcolour.bmp"},
    {183, 184, U'\u2019', GlyphFit::BoxAspect, -0.10, 0.10, 0.10, 0.30, "charcolour.bmp"},
};

// The arithmetic signs are plain geometry at the letters' stroke width, so that they match
// the letters' weight: bars, a cross (plus, and turned for times) and dots.
inline constexpr double kStroke = 0.07;
inline constexpr int kMinusIds[2] = {140, 238};
inline constexpr int kEqualsIds[2] = {139, 237};
inline constexpr int kPlusIds[2] = {136, 234};
inline constexpr int kTimesIds[2] = {137, 235};
inline constexpr int kDivideIds[2] = {138, 236};
inline constexpr double kEqualsBarY = 0.08, kBarHalfLength = 0.18;
inline constexpr double kDivideDotY = 0.12, kDivideDotRadius = 0.045;

// The blank and decimal point: one disc that is sub-pixel at scales 60 and 100.
inline constexpr int    kBlankId = 135;
inline constexpr double kBlankRadius = 0.00058, kBlankCentreY = -0.00233, kBlankDepth = 0.0005;

inline constexpr int    kBoardPennyIds[2] = {192, 241};
inline constexpr double kBoardPennyRadius = 0.22, kBoardPennyDepth = 0.06;
inline constexpr double kBoardPennyFaceRadius = 0.175, kBoardPennyFaceDepth = 0.048;
inline constexpr int    kCounterIds[2] = {175, 239};   // "]": rounded red block
inline constexpr int    kCounter2Ids[2] = {176, 240};  // "^": blue bead
inline constexpr double kCounterHalf = 1.2, kCounterDepth = 1.0;

inline constexpr int kPointerCursorId = 170;
inline constexpr int kKeyboardCursorId = 173;

}  // namespace assetgen::data

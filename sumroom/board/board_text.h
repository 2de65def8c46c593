// The lesson board: its text and small-digit layers, their glyph mappers, the lesson cell
// layout and the linear glyph string. The help topics, lessons and workouts call these;
// the glyph passes draw what they leave in g_lessonGlyphs and g_smallDigitGlyphs.
#pragma once

constexpr int GLYPHS_NONE   = 0;  // no lesson glyphs are drawn
constexpr int GLYPHS_LINEAR = 1;  // the first g_linearGlyphCount glyphs, as a free string
constexpr int GLYPHS_GRID   = 2;  // the 10 x 15 lesson board

constexpr int LINEAR_GLYPH_MAX = 150;

// Every line of g_lessonText := 15 blanks and a NUL.
void ClearLessonText();
// Maps the lines of g_lessonText flagged in g_board's lineFlags into g_lessonGlyphs.
void MapLessonTextToGlyphs();
// Maps the lines of g_lessonSmallDigitText flagged in smallDigitLineFlags into
// g_smallDigitGlyphs; a NUL keeps the cell's small digit.
void MapSmallDigitTextToGlyphs();
// Linear layout: lesson glyph i shows character i of text, glyphs past its end are emptied;
// a text of 150 characters or more (or none) changes nothing.
void MapStringToGlyphs(const char* text);
// All 150 lesson glyphs := null.
void ClearLessonGlyphs();
// Lesson cells on the board rectangle, angles zero, and each line's small-digit cells at
// its g_smallDigitCorner.
void LayoutLessonCells();
int  GetGlyphLayoutMode();
void SetGlyphLayoutMode(int mode);
// Taken only when n is below 151.
void SetLinearGlyphCount(int n);
int  GetLinearGlyphCount();

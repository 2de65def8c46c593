// Which 3D character model a text character shows as, for each of the board's six text
// mappers (test board, lesson board, linear lesson string, status line, small digits, text
// panel). One table decides them all; the board, lesson and panel mappers call it cell by
// cell, and the tests read it byte by byte.
#pragma once

class CModelFile;

enum GlyphMapper {
  MAPPER_TEST,
  MAPPER_LESSON,
  MAPPER_LINEAR,
  MAPPER_STATUS,
  MAPPER_SMALL_DIGIT,
  MAPPER_PANEL,
  MAPPER_COUNT
};

enum GlyphAction {
  GLYPH_EMPTY,   // the cell shows nothing
  GLYPH_REJECT,  // unknown here: the character becomes NUL in its text, the cell shows nothing
  GLYPH_KEEP,    // the cell keeps the glyph it had
  GLYPH_MODEL,   // the cell shows `model` (null while that model is not loaded)
};

struct GlyphLookup {
  GlyphAction action;
  CModelFile* model;
};

// Any byte 0..255; bytes no row names are GLYPH_REJECT (the linear mapper's caller leaves
// its string alone and shows nothing for them).
GlyphLookup LookUpGlyph(GlyphMapper mapper, unsigned char c);

// Maps count cells of one text line into glyphs (null: the text is only cleaned). A
// rejected character becomes NUL in text.
void MapGlyphLine(GlyphMapper mapper, char* text, CModelFile** glyphs, int count);

/*
 * Turns text bytes into character models through one constant table of byte ranges with a column
 * per mapper. LookUpGlyph finds the row and reads the model pointer out of its slot; MapGlyphLine
 * applies the result cell by cell, writing the glyphs and overwriting rejected bytes in the
 * caller's text. The table holds slot addresses, so a model loaded later is found by the next
 * lookup without a change to the table.
 */
#include "sumroom/board/glyph_mapping.h"

#include "sumroom/room/model_resources.h"

namespace {

struct GlyphTarget {
  GlyphAction  action;
  CModelFile** models;  // GLYPH_MODEL: the slot of the row's first character
};

struct GlyphRow {
  unsigned char first, last;
  // A row with fewer entries than MAPPER_COUNT would still compile, its missing targets zeroed to
  // GLYPH_EMPTY, so a new mapper needs its column filled in every row.
  GlyphTarget   target[MAPPER_COUNT];  // in GlyphMapper order
};

// kNone clears only the glyph, kNul also overwrites the character, and kKeep touches neither.
constexpr GlyphTarget kNone{GLYPH_EMPTY, nullptr};
constexpr GlyphTarget kNul{GLYPH_REJECT, nullptr};
constexpr GlyphTarget kKeep{GLYPH_KEEP, nullptr};
constexpr GlyphTarget M(CModelFile** slot) { return {GLYPH_MODEL, slot}; }

constexpr CModelFile** kLetters = &g_letterModels[0];
constexpr CModelFile** kDigits = &g_symbolModels[0];
constexpr CModelFile** kSmallDigits = &g_smallDigitModels[0];
constexpr CModelFile** kMinus = &g_symbolModels[SYMBOL_MINUS];
constexpr CModelFile** kPoint = &g_symbolModels[SYMBOL_POINT];
constexpr CModelFile** kTimes = &g_symbolModels[SYMBOL_TIMES];
constexpr CModelFile** kPlus = &g_symbolModels[SYMBOL_PLUS];
constexpr CModelFile** kDivide = &g_symbolModels[SYMBOL_DIVIDE];
constexpr CModelFile** kEquals = &g_symbolModels[SYMBOL_EQUALS];

// Columns: test, lesson, linear, status, small digits, panel. A character of a range maps
// to the slot as far past the first slot as it is past the range's first character.
constexpr GlyphRow kGlyphRows[] = {
    {' ', ' ', {kNone, kNone, kNone, kNone, kNul, kNone}},
    {0, 0, {kNone, kNone, kNone, kNone, kKeep, kNone}},  // the linear string ends before its NUL
    {'A', 'Z', {M(kLetters), M(kLetters), M(kLetters), M(kLetters), kNul, M(kLetters)}},
    {'a', 'z', {M(kLetters), M(kLetters), M(kLetters), M(kLetters), kNul, kNul}},
    {'0', '9', {M(kDigits), M(kDigits), M(kDigits), M(kDigits), M(kSmallDigits), M(kDigits)}},
    {'-', '-', {M(kMinus), M(kMinus), M(kMinus), kNul, kNul, M(kMinus)}},
    {'.', '.', {M(kPoint), M(kPoint), M(kPoint), kNul, kNul, M(kPoint)}},
    {'*', '*', {M(kTimes), M(kTimes), M(kTimes), kNul, kNul, M(kTimes)}},
    {'+', '+', {M(kPlus), M(kPlus), M(kPlus), kNul, kNul, M(kPlus)}},
    {'/', '/', {M(kDivide), M(kDivide), M(kDivide), kNul, kNul, M(kDivide)}},
    {'=', '=', {M(kEquals), M(kEquals), M(kEquals), kNul, kNul, M(kEquals)}},
    {']', ']', {M(&g_counterModel), M(&g_counterModel), M(&g_counterModel), kNul, kNul, kNul}},
    {'^', '^', {M(&g_counter2Model), M(&g_counter2Model), M(&g_counter2Model), kNul, kNul, kNul}},
    {'?', '?', {M(&g_questionMarkModel), M(&g_questionMarkModel), M(&g_questionMarkModel), kNul, kNul, M(&g_questionMarkModel)}},
    {'~', '~', {M(&g_boardPennyModel), M(&g_boardPennyModel), M(&g_boardPennyModel), kNul, kNul, kNul}},
    {'{', '{', {kNul, M(&g_boardPennyModel), M(&g_boardPennyModel), kNul, kNul, kNul}},
    {'}', '}', {kNul, M(&g_boardPennyModel), M(&g_boardPennyModel), kNul, kNul, kNul}},
    {',', ',', {M(&g_commaModel), M(&g_commaModel), kNone, kNul, M(&g_commaModel), M(&g_commaModel)}},
    {'>', '>', {M(&g_greaterModel), M(&g_greaterModel), M(&g_greaterModel), kNul, kNul, M(&g_greaterModel)}},
    {'<', '<', {M(&g_lessModel), M(&g_lessModel), M(&g_lessModel), kNul, kNul, M(&g_lessModel)}},
    {'`', '`', {M(&g_apostropheModel), M(&g_apostropheModel), M(&g_apostropheModel), kNul, kNul, kNul}},
    {':', ':', {kNul, M(&g_tickModel), M(&g_tickModel), M(&g_tickModel), kNul, kNul}},
    {';', ';', {kNul, M(&g_crossModel), M(&g_crossModel), M(&g_crossModel), kNul, kNul}},
    // "!" to ")" draw the small digits 1..9 in a main cell.
    {'!', ')', {kNul, M(kSmallDigits + 1), M(kSmallDigits + 1), kNul, kNul, kNul}},
    {'[', '[', {kNul, M(&g_cursorModel), M(&g_cursorModel), kNul, kNul, kNul}},
};

}  // namespace

GlyphLookup LookUpGlyph(GlyphMapper mapper, unsigned char c) {
  if (mapper < 0 || mapper >= MAPPER_COUNT) return {GLYPH_REJECT, nullptr};
  // The first row that contains c decides, so a new range must not overlap an earlier one.
  for (const GlyphRow& row : kGlyphRows) {
    if (c < row.first || c > row.last) continue;
    const GlyphTarget& t = row.target[mapper];
    if (t.action != GLYPH_MODEL) return {t.action, nullptr};
    // 'C' and 'c' both read letter slot 2; '#' lies 2 past '!', so it reads small digit 1 + 2 = 3.
    // The slot may hold null.
    return {GLYPH_MODEL, t.models[c - row.first]};
  }
  return {GLYPH_REJECT, nullptr};
}

// For small digits a blank is rejected: the glyph is cleared and the byte becomes NUL, which the
// next pass leaves as it is. To empty such a cell the text needs a blank, since a NUL leaves the
// old glyph standing.
void MapGlyphLine(GlyphMapper mapper, char* text, CModelFile** glyphs, int count) {
  for (int i = 0; i < count; ++i) {
    const GlyphLookup g = LookUpGlyph(mapper, static_cast<unsigned char>(text[i]));
    switch (g.action) {
      case GLYPH_KEEP:
        break;
      case GLYPH_REJECT:
        // Ends the string here for C string functions: a panel line "AB#D" is "AB" to strlen,
        // though this loop still maps the D.
        text[i] = '\0';
        if (glyphs) glyphs[i] = nullptr;
        break;
      case GLYPH_EMPTY:
        if (glyphs) glyphs[i] = nullptr;
        break;
      case GLYPH_MODEL:
        if (glyphs) glyphs[i] = g.model;
        break;
    }
  }
}

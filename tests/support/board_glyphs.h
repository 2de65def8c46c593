// The glyph models and tables of the load stages, for runs of the board without the room:
// every single-model slot of the glyph mappers and the three character sets holds a model of
// its own (so a glyph names its slot), and the glyph tables are allocated at their sizes.
// Used by the board tests and the test-file fuzz entry.
#pragma once

#include <vector>

#include "platform/kit/kit_model.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/model_resources.h"

namespace boardglyphs {

inline std::vector<CModelFile**> GlyphModelSlots() {
  std::vector<CModelFile**> slots = {&g_cursorModel,      &g_counterModel, &g_counter2Model,
                                     &g_questionMarkModel, &g_tickModel,    &g_crossModel,
                                     &g_commaModel,       &g_greaterModel, &g_lessModel,
                                     &g_boardPennyModel,  &g_apostropheModel};
  for (auto& m : g_letterModels) slots.push_back(&m);
  for (auto& m : g_symbolModels) slots.push_back(&m);
  for (auto& m : g_smallDigitModels) slots.push_back(&m);
  return slots;
}

struct GlyphTable {
  CModelFile*** table;
  int           size;
};
inline std::vector<GlyphTable> GlyphTables() {
  return {{&g_testGlyphs, BOARD_GLYPH_COUNT},   {&g_smallDigitGlyphs, BOARD_GLYPH_COUNT},
          {&g_lessonGlyphs, BOARD_GLYPH_COUNT}, {&g_statusGlyphs, STATUS_GLYPH_COUNT},
          {&g_panelGlyphs, PANEL_GLYPH_COUNT},  {&g_cursorModels, CURSOR_MODEL_COUNT}};
}

inline void GiveGlyphModels() {
  for (CModelFile** slot : GlyphModelSlots()) *slot = new CModelFile;
  for (const GlyphTable& t : GlyphTables()) {
    delete[] *t.table;
    *t.table = new CModelFile*[t.size]();
  }
}

inline void FreeGlyphModels() {
  for (const GlyphTable& t : GlyphTables()) FreeGlyphTable(*t.table);
  for (CModelFile** slot : GlyphModelSlots()) {
    delete *slot;
    *slot = nullptr;
  }
}

}  // namespace boardglyphs

/*
 * Draws the glyph tables as 3D models: the passes check device, tables and mode or state, walk
 * their cells and hand each filled one to drawAt or drawTurned, which both end in drawModel. The
 * test and lesson boards share drawBoardCells, the line flags and the small digits of g_board;
 * only their glyph, position and angle tables differ. The passes change no board state, so they
 * show whatever the text mapping and cell layout last left in the tables.
 */
#include "sumroom/board/glyph_passes.h"

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_text.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"

namespace {

constexpr int kPaletteDrawnTiles = 12;  // digits, point and minus

// One model draw: the world matrix, the model, the identity again.
void drawModel(CModelFile* model, D3DMATRIX& world) {
  g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
  model->Render(g_d3dDevice);
  // The device keeps the last world matrix, so identity goes back for draws that set none of their
  // own.
  D3DMATRIX identity;
  MakeIdentityMatrix(&identity);
  g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
}

void drawAt(CModelFile* model, float x, float y, float z) {
  D3DMATRIX world;
  MakeTranslationMatrix(&world, x, y, z);
  drawModel(model, world);
}

// RY(angles.y) · RX(angles.x) · T(x, y, z).
void drawTurned(CModelFile* model, const D3DVECTOR& angles, float x, float y, float z) {
  D3DMATRIX world, m;
  MakeRotationY(&world, angles.y);
  MakeRotationX(&m, angles.x);
  MultiplyMatrices(&world, &world, &m);
  // The translation is multiplied in last, so a glyph turns about its own origin and not about the
  // world's.
  MakeTranslationMatrix(&m, x, y, z);
  MultiplyMatrices(&world, &world, &m);
  drawModel(model, world);
}

// The board's cells of flagged lines, lifted off the board by its depth.
void drawBoardCells(CModelFile* const* glyphs, const int32_t* flags, const D3DVECTOR* positions,
                    const D3DVECTOR* angles) {
  const float depth = GetBoardDepth();
  for (int r = 0; r < BOARD_LINES; ++r) {
    if (!flags[r]) continue;
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
      const int i = r * BOARD_COLUMNS + c;
      if (!glyphs[i]) continue;
      const D3DVECTOR& p = positions[i];
      if (angles)
        drawTurned(glyphs[i], angles[i], p.x, p.y, p.z + depth);
      else
        drawAt(glyphs[i], p.x, p.y, p.z + depth);
    }
  }
}

void drawSmallDigits() {
  if (!g_smallDigitGlyphs) return;
  // Without an angle table drawBoardCells takes its drawAt branch, so small digits stand unturned.
  drawBoardCells(g_smallDigitGlyphs, g_board->smallDigitLineFlags, g_boardGrid.smallDigitPos, nullptr);
}

void drawStatusLine() {
  if (!g_statusGlyphs) return;
  for (int i = 0; i < STATUS_CELL_COUNT; ++i)
    if (g_statusGlyphs[i]) drawAt(g_statusGlyphs[i], g_statusCellPos[i].x, g_statusCellPos[i].y, g_statusCellPos[i].z);
}

}  // namespace

void RenderTestBoardGlyphs() {
  if (!g_d3dDevice || !g_board || GetInteractionMode() != MODE_TEST) return;
  switch (g_board->testState) {
    case TEST_RUNNING:
    case TEST_FINISHED:
    case TEST_RESULT_SHOWN:
      // cellOffsets serves as the angle table here: its x and y turn each glyph, its z is not
      // read.
      if (g_testGlyphs) drawBoardCells(g_testGlyphs, g_board->lineFlags, g_boardGrid.cellPos, g_board->cellOffsets);
      drawStatusLine();
      drawSmallDigits();
      break;
    case TEST_IDLE:
      drawStatusLine();
      break;
  }
  // Tile t draws g_symbolModels[t], so the palette's order is that table's slot order.
  for (int t = 0; t < kPaletteDrawnTiles; ++t) {
    if (!g_symbolModels[t]) continue;
    D3DVECTOR p{};
    g_boardGrid.GetPalettePos(p, t);
    drawAt(g_symbolModels[t], p.x, p.y, p.z);
  }
}

void RenderLessonGlyphs() {
  const int mode = GetInteractionMode();
  if (!g_d3dDevice || !g_board || !g_lessonGlyphs || (mode != MODE_LEARN && mode != MODE_HELP)) return;
  switch (GetGlyphLayoutMode()) {
    case GLYPHS_NONE:
      return;
    // A linear string ignores line flags, board depth and small digits; cell i is simply the i-th
    // entry.
    case GLYPHS_LINEAR:
      // The count is read again for every cell; the table's size bounds it too.
      for (int i = 0; i < GetLinearGlyphCount() && i < LESSON_CELL_COUNT; ++i) {
        if (!g_lessonGlyphs[i]) continue;
        const D3DVECTOR& p = g_lessonCellPos[i];
        drawTurned(g_lessonGlyphs[i], g_lessonCellAngles[i], p.x, p.y, p.z);
      }
      return;
    // Every other layout mode is drawn as the grid.
    default:
      drawBoardCells(g_lessonGlyphs, g_board->lineFlags, g_lessonCellPos, g_lessonCellAngles);
      drawSmallDigits();
      return;
  }
}

void Render3DCursor() {
  if (!g_d3dDevice || !g_cursorModels) return;
  const D3DVECTOR& p = g_boardGrid.cursorPos;
  switch (g_boardGrid.dragState) {
    case DRAG_IDLE:
      if (g_cursorModels[0]) {
        D3DMATRIX world, t;
        // Tilt, then move; the other order would swing the pointer round the world origin.
        MakeRotationZ(&world, g_boardGrid.cursorTilt);
        MakeTranslationMatrix(&t, p.x, p.y, p.z);
        MultiplyMatrices(&world, &world, &t);
        drawModel(g_cursorModels[0], world);
      }
      break;
    case DRAG_CHARACTER:
      // The carried model hangs off the cursor point: with the cursor at (100, 200) it is drawn at
      // (80, 230).
      if (g_cursorModels[1]) drawAt(g_cursorModels[1], p.x - 20, p.y + 30, p.z);
      break;
    case DRAG_SMALL_DIGIT:
      if (g_cursorModels[2]) drawAt(g_cursorModels[2], p.x - 15, p.y + 32, p.z);
      break;
  }
}

void RenderPanelGlyphs() { RenderPanelGlyphsAt({0, 0, 0}); }

void RenderPanelGlyphsAt(const D3DVECTOR& offset) {
  if (!g_d3dDevice || !g_panelGlyphs || g_panelVisible != 1) return;
  for (int r = 0; r < PANEL_LINES; ++r) {
    if (!g_panelLineFlags[r]) continue;
    for (int c = 0; c < PANEL_COLUMNS; ++c) {
      const int i = r * PANEL_COLUMNS + c;
      if (!g_panelGlyphs[i]) continue;
      const D3DVECTOR& p = g_panelCellPos[i];
      // Each glyph turns in place by g_panelRotation; the cell positions are not rotated here, and
      // offset is added in world axes.
      drawTurned(g_panelGlyphs[i], {0, g_panelRotation, 0}, p.x + offset.x, p.y + offset.y, p.z + offset.z);
    }
  }
}

/*
 * Flies one lesson character between two cells by moving the start cell's entry in g_lessonCellPos
 * along a Hermite curve, while g_lessonText stays unchanged until landing. StartGlyphFlight fills
 * the shared curve, progress and cell globals, StepGlyphFlight advances them, and LandGlyph moves
 * the character and resets the cells. Stepping must stop once the busy flag is 0, because progress
 * stays at 1 and the cells then name (0, 0).
 */
#include "sumroom/board/glyph_flight.h"

#include <cmath>

#include "platform/kit/kit_math.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_grid.h"

namespace {

// Cells outside the board are clamped onto it, so a bad row or column never indexes past
// the lesson tables.
int cellIndex(int row, int column) {
  row = row < 0 ? 0 : row >= LESSON_LINES ? LESSON_LINES - 1 : row;
  column = column < 0 ? 0 : column >= BOARD_COLUMNS ? BOARD_COLUMNS - 1 : column;
  return row * BOARD_COLUMNS + column;
}

char& lessonChar(int row, int column) {
  const int i = cellIndex(row, column);
  return g_lessonText[i / BOARD_COLUMNS][i % BOARD_COLUMNS];
}

}  // namespace

void SetGlyphFlightBusy() { g_glyphFlightBusy = 1; }

int IsGlyphFlightBusy() { return g_glyphFlightBusy; }

void StartGlyphFlight(int r0, int c0, int r1, int c1) {
  const D3DVECTOR p = g_lessonCellPos[cellIndex(r0, c0)];
  const D3DVECTOR q = g_lessonCellPos[cellIndex(r1, c1)];
  CopyVector3(&g_glyphFlightHome, &p);
  CopyVector3(&g_flightStartCopy, &p);
  CopyVector3(&g_flightEndCopy, &q);
  const float d = std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
  g_glyphFlightProgress = 0;
  g_glyphFlightTravel = 0;
  g_glyphFlightTangentLength = d;
  g_flightStartPos = p;
  // Equal and opposite z tangents make the bulge: halfway the Hermite weights are 1/8 and -1/8, so
  // cells 84 apart in one plane come 21 nearer.
  g_flightStartTangent = {0, 0, -d};  // a smaller z is nearer the viewer
  g_flightEndPos = q;
  g_flightEndTangent = {0, 0, d};
  SetGlyphFlightCells(r0, c0, r1, c1);
}

void StepGlyphFlight(float seconds) {
  // Evaluated before progress advances, so the first step shows the start, and the step after
  // progress reaches 1 shows the exact end and lands.
  Vec3Hermite(&g_flightPoint, &g_flightStartPos, &g_flightStartTangent, &g_flightEndPos, &g_flightEndTangent,
              g_glyphFlightProgress);
  g_lessonCellPos[cellIndex(g_glyphFlightCells[0], g_glyphFlightCells[1])] = g_flightPoint;
  if (g_glyphFlightProgress < 1.0f) {
    g_glyphFlightTravel += g_glyphFlightSpeed * seconds;
    g_glyphFlightProgress = g_glyphFlightTravel / g_glyphFlightSpan;
    if (g_glyphFlightProgress > 1.0f) g_glyphFlightProgress = 1.0f;
  } else {
    LandGlyphFlight();
  }
}

void SetGlyphFlightCells(int r0, int c0, int r1, int c1) {
  g_glyphFlightCells[0] = r0;
  g_glyphFlightCells[1] = c0;
  g_glyphFlightCells[2] = r1;
  g_glyphFlightCells[3] = c1;
}

void LandGlyphFlight() {
  g_glyphFlightBusy = 0;
  LandGlyph();
}

void LandGlyph() {
  const int r0 = g_glyphFlightCells[0], c0 = g_glyphFlightCells[1];
  const int r1 = g_glyphFlightCells[2], c1 = g_glyphFlightCells[3];
  // Copy before blanking; in the other order the target would receive the blank.
  lessonChar(r1, c1) = lessonChar(r0, c0);
  lessonChar(r0, c0) = ' ';
  g_lessonCellPos[cellIndex(r0, c0)] = g_glyphFlightHome;
  SetGlyphFlightCells(0, 0, 0, 0);
}

D3DVECTOR* CopyVector3(D3DVECTOR* destination, const D3DVECTOR* source) {
  destination->x = source->x;
  destination->y = source->y;
  destination->z = source->z;
  return destination;
}

// A lesson character flying from one lesson cell to another along a Hermite curve that
// bulges towards the viewer. A lesson step sets the busy flag, starts the flight, steps it
// on every tick with the frame time and waits until it has landed.
#pragma once

#include "platform/d3d/d3dtypes.h"

void SetGlyphFlightBusy();
int  IsGlyphFlightBusy();
// Sets up the curve from cell (r0, c0) to cell (r1, c1); the busy flag is the caller's.
void StartGlyphFlight(int r0, int c0, int r1, int c1);
// Moves the start cell's glyph along the curve, or lands it once the progress is 1.
void StepGlyphFlight(float seconds);
void SetGlyphFlightCells(int r0, int c0, int r1, int c1);
// Busy := 0, then LandGlyph.
void LandGlyphFlight();
// The target cell of g_lessonText gets the start cell's character, the start cell a blank
// and its position back.
void LandGlyph();
D3DVECTOR* CopyVector3(D3DVECTOR* destination, const D3DVECTOR* source);

// Ruled lines over the board's cells: the installed layout (a question's own or one of the
// lesson presets), the fixed full grid, their line-list vertices, the grid style that
// decides which the room render draws, and the world matrix of all rules.
#pragma once

#include <cstdint>

#include "platform/d3d/d3dtypes.h"

constexpr int GRID_STYLE_COUNT = 5;  // 0 nothing, 1 installed, 2 full rows, 3 full columns, 4 both

// Presets 0..10 and 19: installs, builds and sets style 1; any other preset changes nothing.
void SetGridLinePreset(int preset);
void InstallGridLayout(const int32_t* spans);  // 54 ints
void InstallEmptyGridLayout();
void ClearGridLayout();
void InstallFullGridLayout();
// Builds g_gridLineVertices from g_gridLayout, installing the empty layout when none is.
void BuildGridLines();
void BuildFullGridLines();
void CycleGridStyle();
// Taken only while the current style is below 5.
void SetGridStyle(int style);
int  GetGridStyle();
// g_gridLineMatrix := the translation to the board box, 5 units nearer the viewer.
void UpdateGridLineMatrix();
void SetTranslationFromVector(D3DMATRIX* matrix, const D3DVECTOR* vector);
// The room render's grid-line step: by g_gridStyle, the installed layout's or the full
// grid's rules as untextured line lists on g_d3dDevice; nothing for style 0.
void RenderGridLines();

/*
 * Turns a layout of 54 ints into line-list vertices for the board's rules and draws them. The ints
 * are 27 pairs of ends: spans 0..10 are horizontal rules, one per level, whose ends are column
 * edges; spans 11..26 are vertical rules, one per edge, whose ends are levels. Layout and vertices
 * are separate globals, so a changed layout shows only after BuildGridLines has run. The vertices
 * use board coordinates, and g_gridLineMatrix, refreshed at each draw, puts them on the board.
 */
#include "sumroom/board/grid_lines.h"

#include <cstring>

#include "platform/kit/kit_math.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_box.h"
#include "sumroom/shell/display.h"

namespace {

constexpr int kHorizontalSpans = 11;  // levels 0..10
constexpr int kVerticalSpans = 16;    // edges 0..15

// One entry gives the same two ends to a run of spans: {5, 10, 0, 13} rules levels 5 to 10 from
// edge 0 to edge 13.
struct PresetSpan {
  int firstSpan, lastSpan;  // the spans it sets, inclusive
  int first, last;
};

struct GridPreset {
  int              preset;
  const PresetSpan* spans;
  int              count;
};

// Span 12 is vertical, edge 12 - 11 = 1, so {12, 12, 1, 9} stands at x 72 from level 1 to level 9.
constexpr PresetSpan kPreset1[] = {{1, 1, 1, 14}, {2, 2, 1, 14}, {9, 9, 1, 14}, {12, 12, 1, 9},
                                   {16, 16, 2, 9}, {21, 21, 2, 9}, {25, 25, 1, 9}};
constexpr PresetSpan kPreset2[] = {{2, 2, 0, 12}, {9, 9, 0, 12}, {11, 11, 2, 9}, {16, 16, 2, 9}, {23, 23, 2, 9}};
constexpr PresetSpan kPreset3[] = {{2, 2, 0, 12}, {9, 9, 0, 12}, {11, 11, 2, 9}, {23, 23, 2, 9}};
constexpr PresetSpan kPreset4[] = {{2, 2, 0, 12}, {5, 5, 0, 12}, {9, 9, 0, 12}, {11, 11, 2, 9}, {23, 23, 2, 9}};
constexpr PresetSpan kPreset5[] = {{1, 1, 2, 12},   {2, 2, 2, 12},   {5, 10, 0, 13},  {11, 11, 5, 10},
                                   {12, 12, 5, 10}, {13, 13, 1, 2},  {14, 14, 5, 10}, {16, 16, 5, 10},
                                   {18, 18, 5, 10}, {20, 20, 5, 10}, {22, 22, 5, 10}, {23, 23, 1, 2},
                                   {24, 24, 5, 10}};
constexpr PresetSpan kPreset6[] = {{0, 0, 3, 11},   {1, 1, 3, 11},   {2, 10, 0, 14},  {11, 11, 2, 10},
                                   {13, 13, 2, 10}, {14, 14, 0, 1},  {15, 15, 2, 10}, {17, 17, 2, 10},
                                   {19, 19, 2, 10}, {21, 21, 2, 10}, {22, 22, 0, 1},  {23, 23, 2, 10},
                                   {25, 25, 2, 10}};
constexpr PresetSpan kPreset7[] = {{0, 0, 9, 15},  {1, 1, 9, 15},   {2, 2, 2, 7},    {3, 3, 2, 7},   {4, 4, 1, 14},
                                   {5, 5, 1, 14},  {7, 7, 0, 7},    {8, 8, 0, 7},    {9, 9, 9, 13},  {10, 10, 9, 13},
                                   {11, 11, 7, 8}, {12, 12, 4, 5},  {13, 13, 2, 3},  {18, 18, 2, 8}, {20, 20, 0, 10},
                                   {24, 24, 9, 10}, {25, 25, 4, 5}, {26, 26, 0, 1}};
constexpr PresetSpan kPreset8[] = {{4, 4, 8, 10}, {5, 5, 8, 10}};
constexpr PresetSpan kPreset9[] = {{5, 5, 8, 10}, {6, 6, 8, 10}};
constexpr PresetSpan kPreset10[] = {{5, 5, 2, 11}, {6, 6, 2, 11}, {10, 10, 2, 11}, {13, 13, 5, 10}, {22, 22, 5, 10}};
constexpr PresetSpan kPreset19[] = {{4, 7, 0, 14}};

// N is deduced from the array, so the count follows when spans are added or removed.
template <int N>
constexpr GridPreset preset(int n, const PresetSpan (&spans)[N]) {
  return {n, spans, N};
}

constexpr GridPreset kPresets[] = {
    {0, nullptr, 0},         preset(1, kPreset1), preset(2, kPreset2), preset(3, kPreset3),
    preset(4, kPreset4),     preset(5, kPreset5), preset(6, kPreset6), preset(7, kPreset7),
    preset(8, kPreset8),     preset(9, kPreset9), preset(10, kPreset10), preset(19, kPreset19),
};

// Edge 0 is x 30 and edge 15 is x 660, one cell being 42 wide.
float edgeX(int edge) { return 30.0f + 42.0f * static_cast<float>(edge); }

// Levels in the board's local coordinates: level 0 above line 0, level n under line n - 1.
// A level outside 0..10 (a test file's span may hold any int) takes the last line's offset,
// as an out-of-range line does; it is checked before it is stepped down, so none overflows.
float levelY(int level) {
  const float h = static_cast<float>(g_boardGrid.GetHeight());
  if (level == 0) return CBoard::GetLineOffsetY(0) + h + 20;
  const int line = level >= 1 && level <= BOARD_LINES ? level - 1 : BOARD_LINES - 1;
  return CBoard::GetLineOffsetY(line) + h - 24;
}

D3DVERTEX lineVertex(float x, float y) {
  D3DVERTEX v{};
  v.x = x;
  v.y = y;
  v.z = 0;
  v.nx = 0;
  v.ny = 1;
  v.nz = 0;
  v.tu = 0;
  v.tv = 0;
  return v;
}

// Writes every slot, 22 row and 32 column vertices, because the draws pass fixed counts. A span
// with equal ends gets both vertices at the origin, a zero-length line in place of a gap.
void buildVertices(const int32_t* layout, GridLineVertices& out) {
  for (int s = 0; s < kHorizontalSpans; ++s) {
    const int a = layout[2 * s], b = layout[2 * s + 1];
    const bool drawn = a != b;
    out.rows[2 * s] = drawn ? lineVertex(edgeX(a), levelY(s)) : lineVertex(0, 0);
    out.rows[2 * s + 1] = drawn ? lineVertex(edgeX(b), levelY(s)) : lineVertex(0, 0);
  }
  for (int k = 0; k < kVerticalSpans; ++k) {
    const int s = kHorizontalSpans + k;
    const int a = layout[2 * s], b = layout[2 * s + 1];
    const bool drawn = a != b;
    out.columns[2 * k] = drawn ? lineVertex(edgeX(k), levelY(a)) : lineVertex(0, 0);
    out.columns[2 * k + 1] = drawn ? lineVertex(edgeX(k), levelY(b)) : lineVertex(0, 0);
  }
}

}  // namespace

void SetGridLinePreset(int n) {
  for (const GridPreset& p : kPresets) {
    if (p.preset != n) continue;
    // Spans that no entry names stay 0, 0 and undrawn, so preset 0 removes all installed rules.
    // Installing must precede building, as BuildGridLines puts in the empty layout when none is
    // marked installed.
    int32_t layout[GRID_LAYOUT_INTS] = {};
    for (int i = 0; i < p.count; ++i)
      for (int s = p.spans[i].firstSpan; s <= p.spans[i].lastSpan; ++s) {
        layout[2 * s] = p.spans[i].first;
        layout[2 * s + 1] = p.spans[i].last;
      }
    InstallGridLayout(layout);
    BuildGridLines();
    SetGridStyle(1);
    return;
  }
}

// Copies the full size of g_gridLayout, so spans must point to that many ints.
void InstallGridLayout(const int32_t* spans) {
  std::memcpy(g_gridLayout, spans, sizeof g_gridLayout);
  g_gridLayoutInstalled = 1;
}

void InstallEmptyGridLayout() {
  std::memset(g_gridLayout, 0, sizeof g_gridLayout);
  g_gridLayoutInstalled = 1;
}

// Drops only the mark: layout and vertices keep their contents until the next BuildGridLines
// empties them.
void ClearGridLayout() { g_gridLayoutInstalled = 0; }

void InstallFullGridLayout() {
  for (int s = 0; s < kHorizontalSpans; ++s) {
    g_fullGridLayout[2 * s] = 0;
    g_fullGridLayout[2 * s + 1] = 15;
  }
  for (int s = kHorizontalSpans; s < kHorizontalSpans + kVerticalSpans; ++s) {
    g_fullGridLayout[2 * s] = 0;
    g_fullGridLayout[2 * s + 1] = 10;
  }
}

void BuildGridLines() {
  if (!g_gridLayoutInstalled) InstallEmptyGridLayout();
  buildVertices(g_gridLayout, g_gridLineVertices);
}

// Level heights come from the board's height and line offsets, so a change to those needs another
// build. The installed layout and its mark are untouched.
void BuildFullGridLines() {
  InstallFullGridLayout();
  buildVertices(g_fullGridLayout, g_fullGridVertices);
}

void CycleGridStyle() {
  ++g_gridStyle;
  if (g_gridStyle > 4) g_gridStyle = 0;
}

void SetGridStyle(int style) {
  if (g_gridStyle < GRID_STYLE_COUNT) g_gridStyle = style;
}

int GetGridStyle() { return g_gridStyle; }

void UpdateGridLineMatrix() {
  D3DVECTOR p = GetRoomBoxPosition(ROOM_BOX_BOARD);
  p.z -= 5;
  SetTranslationFromVector(&g_gridLineMatrix, &p);
}

void SetTranslationFromVector(D3DMATRIX* matrix, const D3DVECTOR* vector) {
  MakeTranslationMatrix(matrix, vector->x, vector->y, vector->z);
}

namespace {

void drawLines(D3DVERTEX* vertices, DWORD count) {
  g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &g_gridLineMatrix);
  g_d3dDevice->DrawPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, vertices, count, 0);
}

}  // namespace

void RenderGridLines() {
  if (g_gridStyle <= 0 || !g_d3dDevice) return;
  // Taken afresh at each draw, so the rules follow the board box when it moves.
  UpdateGridLineMatrix();
  // Texture stage 0 stays empty and the world matrix stays set afterwards; a later draw must set
  // its own.
  g_d3dDevice->SetTexture(0, nullptr);
  if (g_gridStyle == 1) {
    drawLines(g_gridLineVertices.rows, GRID_ROW_VERTEX_COUNT);
    drawLines(g_gridLineVertices.columns, GRID_COLUMN_VERTEX_COUNT);
  }
  if (g_gridStyle == 2 || g_gridStyle == 4) drawLines(g_fullGridVertices.rows, GRID_ROW_VERTEX_COUNT);
  if (g_gridStyle == 3 || g_gridStyle == 4) drawLines(g_fullGridVertices.columns, GRID_COLUMN_VERTEX_COUNT);
}

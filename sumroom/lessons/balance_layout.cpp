#include "sumroom/lessons/balance_layout.h"

#include "sumroom/board/board_globals.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/room/room_globals.h"

namespace {

constexpr float TABLE_WEIGHT_Y = 276.0f;  // absolute: the height of the scales' base
constexpr float WEIGHT_TURN    = 0.0132f; // a small turn per weight so that rows look loose
constexpr float HALF_PI        = 1.5707964f;

// A run of weights first..last: x = T.x + x0 + dx * (k - first), y = y0 + dy * (k - first),
// z = T.z + z, turned by turn * k about the vertical axis.
struct WeightRun {
  int   first, last;
  float x0, dx, y0, dy, z, turn;
};

constexpr WeightRun kArrangement1[] = {
    {0, 2, -240.0f, -46.0f, TABLE_WEIGHT_Y, 0.0f, 140.0f, WEIGHT_TURN},
    {3, 4, -115.0f, -46.0f, TABLE_WEIGHT_Y, 0.0f, 140.0f, WEIGHT_TURN},
    {5, 12, 100.0f, 0.0f, TABLE_WEIGHT_Y, 5.0f, 120.0f, 0.0f},
    {13, 19, 130.0f, -45.0f, 500.0f, 0.0f, -440.0f, 0.0f},
    {20, 30, 130.0f, -42.0f, 1276.0f, 0.0f, 300.0f, 0.0f},
};
constexpr WeightRun kArrangement2[] = {
    {0, 0, -276.0f, 0.0f, TABLE_WEIGHT_Y, 0.0f, 140.0f, 0.0f},
    {1, 2, -116.0f, -46.0f, TABLE_WEIGHT_Y, 0.0f, 140.0f, WEIGHT_TURN},
    {3, 11, 100.0f, 0.0f, TABLE_WEIGHT_Y, 5.0f, 120.0f, 0.0f},
    {12, 30, -115.0f, -46.0f, 500.0f, 0.0f, -440.0f, 0.0f},
};

// Label cells 0..9: the sum in front of the scales, the flat plus among the weights, the
// pan counts above the pans, and a sign close up in front of the lesson camera.
enum LabelBase { FROM_SCALES, FROM_TABLE, ABSOLUTE_XY };
struct LabelCell {
  LabelBase base;
  float     x, y, z;  // offsets from the base point; y absolute except the pan counts' row
  int       panRow;   // 1: y is the pan counts' row
  float     tiltX;
};
constexpr float PAN_FLOOR_ABOVE_SCALES = 88.0f;
constexpr float PAN_COUNT_ABOVE_FLOOR  = 60.0f;
constexpr LabelCell kLabelCells[BALANCE_LABEL_CELLS] = {
    {FROM_SCALES, -185.0f, 300.0f, -50.0f, 0, 0.0f},
    {FROM_SCALES, -110.0f, 300.0f, -50.0f, 0, 0.0f},
    {FROM_SCALES, -55.0f, 300.0f, -50.0f, 0, 0.0f},
    {FROM_SCALES, 0.0f, 300.0f, -50.0f, 0, 0.0f},
    {FROM_SCALES, 80.0f, 300.0f, -50.0f, 0, 0.0f},
    {FROM_TABLE, -200.0f, 278.0f, 140.0f, 0, HALF_PI},
    {FROM_SCALES, -80.0f, 0.0f, 0.0f, 1, 0.0f},
    {FROM_SCALES, 0.0f, 0.0f, 0.0f, 1, 0.0f},
    {FROM_SCALES, 80.0f, 0.0f, 0.0f, 1, 0.0f},
    {ABSOLUTE_XY, 350.0f, 444.0f, -280.0f, 0, 0.0f},
};

template <int N>
void PlaceWeights(const WeightRun (&runs)[N]) {
  const D3DVECTOR t = g_balanceTablePos;
  for (const WeightRun& run : runs) {
    for (int k = run.first; k <= run.last; ++k) {
      const float i = static_cast<float>(k - run.first);
      g_weightPos[k] = {t.x + run.x0 + run.dx * i, run.y0 + run.dy * i, t.z + run.z};
      g_weightAngles[k] = {0.0f, run.turn * static_cast<float>(k), 0.0f};
    }
  }
  for (int k = 0; k < COUNTER_OBJECT_COUNT; ++k) g_weightHome[k] = g_weightPos[k];
}

}  // namespace

void LayOutBalanceWeights(int arrangement) {
  if (arrangement == 1) {
    PlaceWeights(kArrangement1);
    const D3DVECTOR s = g_scalesPos;
    g_rightPanDropPoint = {s.x + 76.0f, s.y + PAN_FLOOR_ABOVE_SCALES, s.z};
    g_leftPanDropPoint = {s.x - 76.0f, s.y + PAN_FLOOR_ABOVE_SCALES, s.z};
    g_panBaseY = s.y + PAN_FLOOR_ABOVE_SCALES;
  } else if (arrangement == 2) {
    PlaceWeights(kArrangement2);
  }
}

void LayOutBalanceLabels() {
  const D3DVECTOR t = g_balanceTablePos;
  const D3DVECTOR s = g_scalesPos;
  for (int k = 0; k < LESSON_CELL_COUNT; ++k) {
    g_lessonCellPos[k] = {t.x + 50.0f, 2000.0f, t.z + 110.0f};
    g_lessonCellAngles[k] = {0.0f, 0.0f, 0.0f};
  }
  const float panRowY = s.y + PAN_FLOOR_ABOVE_SCALES + PAN_COUNT_ABOVE_FLOOR;
  for (int k = 0; k < BALANCE_LABEL_CELLS; ++k) {
    const LabelCell& c = kLabelCells[k];
    const float y = c.panRow ? panRowY : c.y;
    switch (c.base) {
      case FROM_SCALES: g_lessonCellPos[k] = {s.x + c.x, y, s.z + c.z}; break;
      case FROM_TABLE: g_lessonCellPos[k] = {t.x + c.x, y, t.z + c.z}; break;
      case ABSOLUTE_XY: g_lessonCellPos[k] = {c.x, y, t.z + c.z}; break;
    }
    g_lessonCellAngles[k] = {c.tiltX, 0.0f, 0.0f};
  }
}

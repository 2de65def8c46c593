// The balance and the counters (scales.h).
#include "sumroom/room/scales.h"

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/res/content_ids.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/robot/degree_table.h"
#include "sumroom/room/model_resources.h"

namespace {

constexpr int   kTiltDegrees[SCALES_TABLE_SIZE] = {0, 2, 4, 6, 8, 10};
constexpr float kStackHeights[SCALES_TABLE_SIZE] = {0, 5, 10, 15, 20, 25};
constexpr float kDrops[SCALES_TABLE_SIZE] = {0, 2, 4, 8, 9, 12};

// How much heavier one pan is: the difference of the counts (0..5) and which side.
struct Imbalance {
  int n;
  int heavier;  // -1 left, 0 level, +1 right
};

Imbalance imbalance() {
  int l = g_leftPanCount, r = g_rightPanCount;
  if (l > r) return {l - r, -1};
  if (r > l) return {r - l, 1};
  return {0, 0};
}

// The counts stay within 0..5, so the difference indexes the tables; guard all the same.
int tableIndex(int n) { return n < 0 ? 0 : (n >= SCALES_TABLE_SIZE ? SCALES_TABLE_SIZE - 1 : n); }

// One pan's weights: put on or taken off, then the pans restacked.
void movePan(int side, int& count, int weight, int delta) {
  if (delta > 0) {
    if (count < PAN_MAX_COUNTED) {
      g_panSlots[count][side] = weight;
      count += delta;
      if (count > PAN_MAX_COUNTED) count = PAN_MAX_COUNTED;
    } else {
      count = PAN_MAX_COUNTED;
      g_panSlots[PAN_MAX_COUNTED][side] = weight;
    }
    RestackPans();
  } else if (delta < 0) {
    if (count < 1) {
      count = 0;
      return;
    }
    count += delta;
    if (count < 0) count = 0;
    g_panSlots[count][side] = -1;
    if (weight >= 0 && weight < COUNTER_OBJECT_COUNT) g_counterPos[weight] = g_counterHome[weight];
    RestackPans();
  }
}

void stackPan(int side, float base) {
  for (int k = 0; k < PAN_SLOT_COUNT - 1; ++k) {
    int w = g_panSlots[k][side];
    if (w < 0) break;
    if (w < COUNTER_OBJECT_COUNT) g_counterPos[w].y = base + g_panStackHeights[k];
  }
}

// The frames are posed from the matrices they had before the first turn, so the pose
// cannot drift however many frames the lesson runs.
struct PosedFrame {
  const char* name;
  CModelFile* model = nullptr;
  ModelFrame* frame = nullptr;
  D3DMATRIX   rest{};
};
PosedFrame s_beam{SCALES_FRAME_BEAM};
PosedFrame s_leftPan{SCALES_FRAME_PAN_LEFT};
PosedFrame s_rightPan{SCALES_FRAME_PAN_RIGHT};

ModelFrame* findPosed(PosedFrame& p) {
  ModelFrame* f = g_scalesModel ? g_scalesModel->FindFrame(p.name) : nullptr;
  if (f && (f != p.frame || g_scalesModel != p.model)) {
    p.frame = f;
    p.model = g_scalesModel;
    p.rest = *f->GetMatrix();
  }
  return f;
}

}  // namespace

void InitScales() {
  for (int i = 0; i < SCALES_TABLE_SIZE; ++i) {
    g_scalesTiltTable[i] = g_degToRad[kTiltDegrees[i]];
    g_panStackHeights[i] = kStackHeights[i];
    g_panDrops[i] = kDrops[i];
  }
  for (auto& pair : g_panSlots) pair[0] = pair[1] = -1;
  g_leftPanCount = 0;
  g_rightPanCount = 0;
  // A fresh balance forgets the last move, so a restarted lesson may move that weight first.
  g_lastMovedWeight = -1;
}

void ResetScales() {
  g_leftPanCount = 0;
  g_rightPanCount = 0;
  g_lastMovedWeight = -1;
  UpdateScalesPose();
}

float GetScalesTilt() {
  Imbalance b = imbalance();
  return static_cast<float>(b.heavier) * g_scalesTiltTable[tableIndex(b.n)];
}

void MoveScaleWeight(int weight, int dLeft, int dRight) {
  if (weight == g_lastMovedWeight) return;
  g_lastMovedWeight = weight;
  movePan(PAN_LEFT, g_leftPanCount, weight, dLeft);
  movePan(PAN_RIGHT, g_rightPanCount, weight, dRight);
}

void RestackPans() {
  Imbalance b = imbalance();
  float base = g_panBaseHeight;
  float drop = g_panDrops[tableIndex(b.n)];
  // The heavier pan sinks by the drop and the other rises by it.
  stackPan(PAN_LEFT, base + static_cast<float>(b.heavier) * drop);
  stackPan(PAN_RIGHT, base - static_cast<float>(b.heavier) * drop);
}

void SetLeftPanSlot(int weight, int set) {
  if (g_leftPanCount >= 0 && g_leftPanCount < PAN_SLOT_COUNT)
    g_panSlots[g_leftPanCount][PAN_LEFT] = set == 1 ? weight : -1;
}

void SetRightPanSlot(int weight, int set) {
  if (g_rightPanCount >= 0 && g_rightPanCount < PAN_SLOT_COUNT)
    g_panSlots[g_rightPanCount][PAN_RIGHT] = set == 1 ? weight : -1;
}

D3DVECTOR* GetWeightDropPoint(D3DVECTOR* out, int, int pan) {
  Imbalance b = imbalance();
  float drop = g_panDrops[tableIndex(b.n)];
  if (pan == 1) {
    *out = g_leftPanDropPoint;
    out->y += static_cast<float>(b.heavier) * drop;
  } else {
    *out = g_rightPanDropPoint;
    out->y -= static_cast<float>(b.heavier) * drop;
  }
  return out;
}

void UpdateScalesPose(float) {
  g_previousBeamAngles = g_beamAngles;
  g_previousLeftPanAngles = g_leftPanAngles;
  g_previousRightPanAngles = g_rightPanAngles;
  float t = GetScalesTilt();
  g_beamAngles.x = t;
  g_leftPanAngles.z = -2.0f * t;
  g_rightPanAngles.z = -2.0f * t;

  D3DMATRIX r;
  if (ModelFrame* f = findPosed(s_beam)) {  // turned on the parent's side
    MakeRotationX(&r, g_beamAngles.x);
    MultiplyMatrices(f->GetMatrix(), &s_beam.rest, &r);
  }
  if (ModelFrame* f = findPosed(s_leftPan)) {  // turned in the pan's own space
    MakeRotationZ(&r, g_leftPanAngles.z);
    MultiplyMatrices(f->GetMatrix(), &r, &s_leftPan.rest);
  }
  if (ModelFrame* f = findPosed(s_rightPan)) {
    MakeRotationZ(&r, g_rightPanAngles.z);
    MultiplyMatrices(f->GetMatrix(), &r, &s_rightPan.rest);
  }
}

void SetCounterCount(int n) { g_counterCount = n > COUNTER_MAX_SHOWN ? COUNTER_MAX_SHOWN : n; }

int GetCounterCount() { return g_counterCount; }

void SetActiveCounter(int i) { g_activeCounter = i; }

int GetActiveCounter() { return g_activeCounter; }

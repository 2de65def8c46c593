// The balance of the equals-sign lesson and the counters of every lesson: which weights
// stand on which pan, the beam's tilt, the weights' heights on their stacks, the scales
// model's frame pose, and how many counters are drawn and which one spins. Driven by the
// lesson, drawn by the room update and render.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr int SCALES_TABLE_SIZE  = 6;   // by count difference or by slot
constexpr int PAN_MAX_COUNTED    = 5;   // a sixth weight is stacked but not counted
constexpr int PAN_SLOT_COUNT     = 7;   // the seventh stays empty and ends every walk
constexpr int PAN_LEFT           = 0;
constexpr int PAN_RIGHT          = 1;
constexpr int COUNTER_MAX_SHOWN  = 30;
constexpr int COUNTER_NONE       = 30;  // no counter spins

// Tables, slots and counts (empty until InitScales).
extern int   g_leftPanCount;
extern int   g_rightPanCount;
extern int   g_panSlots[PAN_SLOT_COUNT][2];  // {left, right} counter index, -1 empty
extern float g_scalesTiltTable[SCALES_TABLE_SIZE];
extern float g_panStackHeights[SCALES_TABLE_SIZE];
extern float g_panDrops[SCALES_TABLE_SIZE];
extern int   g_lastMovedWeight;              // -1: none since the scales were last reset
// The pose applied to the scales model's frames, now and the frame before; the beam turns
// about X (x is used), the pans about Z (z is used).
extern D3DVECTOR g_beamAngles, g_previousBeamAngles;
extern D3DVECTOR g_leftPanAngles, g_previousLeftPanAngles;
extern D3DVECTOR g_rightPanAngles, g_previousRightPanAngles;
extern int   g_counterCount;                 // 0..30 counters drawn
extern int   g_activeCounter;                // the one that spins; COUNTER_NONE for none

void  InitScales();
// Both counts 0, the beam levelled; slots and weight positions stay.
void  ResetScales();
// Radians: negative when the left pan is heavier.
float GetScalesTilt();
// Puts weight on (+1) or takes it off (-1) each pan; a weight moved twice in a row is
// ignored the second time.
void  MoveScaleWeight(int weight, int dLeft, int dRight);
void  RestackPans();
void  SetLeftPanSlot(int weight, int set);
void  SetRightPanSlot(int weight, int set);
// Where the next weight lands on pan 1 (left) or any other value (right). Returns out.
D3DVECTOR* GetWeightDropPoint(D3DVECTOR* out, int unused, int pan);
// Turns the model's beam and pan frames by the change of tilt since the last call.
void  UpdateScalesPose(float unusedDt = 0.0f);
// n above 30 shows 30.
void  SetCounterCount(int n);
int   GetCounterCount();
void  SetActiveCounter(int i);
int   GetActiveCounter();

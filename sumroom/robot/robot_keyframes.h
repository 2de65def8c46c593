// The robot's keyframe tables: for each clip, one table of angle triples per joint slot it
// drives (and of root displacements for slot 18), expanded once from small key-pose tables
// by smooth interpolation. The actions (robot_actions.cpp) bind these tables to track slots.
#pragma once

#include "platform/d3d/d3dtypes.h"

enum RobotClip {
  CLIP_NOD_WAVE,       // action 4
  CLIP_WALK,           // 5
  CLIP_REACH_STEP,     // 6
  CLIP_TALK_A,         // 7, and the arms of 11
  CLIP_TALK_B,         // 8, 12
  CLIP_TALK_C,         // 9, 13
  CLIP_TALK_D,         // 10, 14
  CLIP_HEAD_TURN_5,    // the neck of 11..14 for variant 5
  CLIP_HEAD_TURN_6,    // and for variant 6
  CLIP_TURN,           // 15, 16
  CLIP_CIRCLE,         // 18, and the joints of 19..22
  CLIP_CIRCLE_B,       // the root of 19..22
  CLIP_STEP_DOWN,      // 23
  CLIP_STEP_UP,        // 28
  CLIP_RAISE_RIGHT,    // 35
  CLIP_RAISE_LEFT,     // 36
  CLIP_FOREARM_SWING,  // 37
  CLIP_BOW,            // 44
  CLIP_FLIP,           // 45
  CLIP_SPIN,           // 46
  CLIP_TURN_AND_WALK,  // 47
  ROBOT_CLIP_COUNT,
};

constexpr int KEYFRAME_SLOTS = 19;  // joint slots 0..17 and the root slot

struct KeyframeTable {
  const D3DVECTOR* keys;  // null: the clip has no table for the slot
  int              length;
};

KeyframeTable GetKeyframeTable(int clip, int slot);
// How many (clip, slot) tables there are.
int KeyframeTableCount();

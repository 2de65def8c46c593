/*
 * Expands sparse keys into tables with one vector per keyframe, the form the animator's tracks are
 * read in, for the joint slots and the root displacement slot. Each entry of the track list is
 * copied, given slopes per axis, sampled at every whole keyframe and appended to one shared pool.
 * Lookups by clip and slot then hand out pointers into that pool with a keyframe count. The
 * expansion runs once, inside a function-local static, on the first call that needs it, so no
 * start-up call is required, and nothing changes the pool afterwards. Root paths are the odd case:
 * they are sampled as positions but stored as the step from one keyframe to the next.
 */
#include "sumroom/robot/robot_keyframes.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "sumroom/robot/robot_animator.h"

namespace {

// How a track's keys become its table.
enum KeyMode {
  // Because both end slopes are zero, even a track of two keys starts and stops gently. The turn
  // clip goes from 0 at keyframe 0 to 3.14159 at 91; at keyframe 13 a straight line would give
  // 0.449, while this curve gives about 0.174.
  KEYS_SMOOTH,  // angles, monotone cubic between keys (no overshoot), eased at both ends
  // Keeps a constant rate, which the circle clip needs for its heading: 6.28319 over 75 keyframes
  // is about 0.0838 radians at each one, with no slow start or stop.
  KEYS_LINEAR,  // angles, straight lines between keys
  // Expanded by the same code path as KEYS_SMOOTH, since the expansion tests only for KEYS_PATH
  // and KEYS_LINEAR. The values are movement per keyframe, so they add up: the walk's z of -4.64
  // over 90 keyframes comes to about -417.6 before any scaling.
  KEYS_STEPS,   // root displacements given directly, interpolated as KEYS_SMOOTH
  // Entry f is position(f + 1) minus position(f), so the keys must reach keyframe length, one
  // further than in the other modes. The entries then sum to the last position minus the first:
  // step up has length 16 and keys at 0 and 16, and its 16 entries of -9 make up the -144.
  KEYS_PATH,    // root path positions at keyframes 0..length; the table holds the increments
};

// One authored point of a track. Within a track the frames must rise strictly, because both the
// slopes and the sampling divide by the gap between neighbouring keys, and the search in Sample
// relies on the order.
struct Key {
  // Counted in keyframes from the start of the clip, not in seconds; the playing speed is the
  // animator's business.
  int   frame;
  // Radians for the joint slots. For the root slot they are a displacement per keyframe under
  // KEYS_STEPS and a position under KEYS_PATH.
  float x, y, z;
};

// Source of one table, for one pair of clip and slot. The expansion indexes its arrays with clip
// and slot unchecked, so both must be in range here. A second entry for the same pair would
// replace the first one's offset and length, while the first one's vectors would stay in the pool
// and in the count.
struct KeyTrack {
  RobotClip                 clip;
  int                       slot;
  // Number of keyframes in the finished table, so the last one is length - 1: a pose track of
  // length 76 has its last key at 75. Tracks of one clip may differ, as in the walk, where the
  // body and neck have 91 and the other slots 90. It must be above zero, since a zero length is
  // how a lookup recognises a pair without a track.
  int                       length;
  KeyMode                   mode;
  // The list does not own its keys; it refers to an array that the compiler keeps alive as long as
  // the object initialised with the braces. That holds for the static table below, but a KeyTrack
  // filled from a temporary list and kept for later would refer to keys that are gone.
  std::initializer_list<Key> keys;
};

// The authored motion. Every clip starts and ends at rest except where a clip leaves the
// body turned (the turn clip, the turn-and-walk heading, the flip's whole turn).
const KeyTrack kKeyTracks[] = {
    // nod wave
    {CLIP_NOD_WAVE, SLOT_NECK, 31, KEYS_SMOOTH, {{0, 0, 0, 0}, {15, 0.349, 0, 0}, {30, 0, 0, 0}}},
    {CLIP_NOD_WAVE, SLOT_R_SHOULDER, 31, KEYS_SMOOTH, {{0, 0, 0, 0}, {15, 0, 0, -0.175}, {30, 0, 0, 0}}},
    {CLIP_NOD_WAVE, SLOT_R_ELBOW, 31, KEYS_SMOOTH, {{0, 0, 0, 0}, {15, 0, 0, 0.175}, {30, 0, 0, 0}}},
    {CLIP_NOD_WAVE, SLOT_L_SHOULDER, 31, KEYS_SMOOTH, {{0, 0, 0, 0}, {15, 0, 0, 1.507}, {30, 0, 0, 0}}},
    {CLIP_NOD_WAVE, SLOT_L_ELBOW, 31, KEYS_SMOOTH, {{0, 0, 0, 0}, {5, 0, 0, 0.9}, {9, 0, 0, 1.3}, {12, 0, 0, 0.9}, {15, 0, 0, 1.571}, {18, 0, 0, 0.9}, {21, 0, 0, 1.3}, {25, 0, 0, 0.6}, {30, 0, 0, 0}}},
    // walk
    {CLIP_WALK, SLOT_BODY, 91, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, 0, 0.05, 0}, {15, 0, 0, 0}, {22, 0, -0.05, 0}, {30, 0, 0, 0}, {38, 0, 0.05, 0}, {45, 0, 0, 0}, {52, 0, -0.05, 0}, {60, 0, 0, 0}, {68, 0, 0.05, 0}, {75, 0, 0, 0}, {82, 0, -0.05, 0}, {90, 0, 0, 0}}},
    {CLIP_WALK, SLOT_NECK, 91, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, 0, 0, 0}, {15, -0.05, 0, 0}, {22, 0, 0, 0}, {30, 0.05, 0, 0}, {38, 0, 0, 0}, {45, -0.05, 0, 0}, {52, 0, 0, 0}, {60, 0.05, 0, 0}, {68, 0, 0, 0}, {75, -0.05, 0, 0}, {82, 0, 0, 0}, {90, 0, 0, 0}}},
    {CLIP_WALK, SLOT_R_SHOULDER, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, -0.5, 0, 0}, {15, 0, 0, 0}, {22, 0.5, 0, 0}, {30, 0, 0, 0}, {38, -0.5, 0, 0}, {45, 0, 0, 0}, {52, 0.5, 0, 0}, {60, 0, 0, 0}, {68, -0.5, 0, 0}, {75, 0, 0, 0}, {82, 0.5, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, SLOT_L_SHOULDER, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, 0.5, 0, 0}, {15, 0, 0, 0}, {22, -0.5, 0, 0}, {30, 0, 0, 0}, {38, 0.5, 0, 0}, {45, 0, 0, 0}, {52, -0.5, 0, 0}, {60, 0, 0, 0}, {68, 0.5, 0, 0}, {75, 0, 0, 0}, {82, -0.5, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, SLOT_R_ELBOW, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, -0.4, 0, 0}, {30, -0.4, 0, 0}, {53, -0.4, 0, 0}, {75, -0.4, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, SLOT_L_ELBOW, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {15, -0.4, 0, 0}, {38, -0.4, 0, 0}, {60, -0.4, 0, 0}, {83, -0.4, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, SLOT_R_HIP, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, 0.6, 0, 0}, {15, 0, 0, 0}, {22, -0.6, 0, 0}, {30, 0, 0, 0}, {38, 0.6, 0, 0}, {45, 0, 0, 0}, {52, -0.6, 0, 0}, {60, 0, 0, 0}, {68, 0.6, 0, 0}, {75, 0, 0, 0}, {82, -0.6, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, SLOT_L_HIP, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, -0.6, 0, 0}, {15, 0, 0, 0}, {22, 0.6, 0, 0}, {30, 0, 0, 0}, {38, -0.6, 0, 0}, {45, 0, 0, 0}, {52, 0.6, 0, 0}, {60, 0, 0, 0}, {68, -0.6, 0, 0}, {75, 0, 0, 0}, {82, 0.6, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, SLOT_R_KNEE, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, 0.7, 0, 0}, {15, 0, 0, 0}, {22, 0.7, 0, 0}, {30, 0, 0, 0}, {38, 0.7, 0, 0}, {45, 0, 0, 0}, {52, 0.7, 0, 0}, {60, 0, 0, 0}, {68, 0.7, 0, 0}, {75, 0, 0, 0}, {82, 0.7, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, SLOT_L_KNEE, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, 0.7, 0, 0}, {15, 0, 0, 0}, {22, 0.7, 0, 0}, {30, 0, 0, 0}, {38, 0.7, 0, 0}, {45, 0, 0, 0}, {52, 0.7, 0, 0}, {60, 0, 0, 0}, {68, 0.7, 0, 0}, {75, 0, 0, 0}, {82, 0.7, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, SLOT_R_ANKLE, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, 0, 0, 0}, {15, -0.3, 0, 0}, {22, 0, 0, 0}, {30, 0.3, 0, 0}, {38, 0, 0, 0}, {45, -0.3, 0, 0}, {52, 0, 0, 0}, {60, 0.3, 0, 0}, {68, 0, 0, 0}, {75, -0.3, 0, 0}, {82, 0, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, SLOT_L_ANKLE, 90, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, 0, 0, 0}, {15, 0.3, 0, 0}, {22, 0, 0, 0}, {30, -0.3, 0, 0}, {38, 0, 0, 0}, {45, 0.3, 0, 0}, {52, 0, 0, 0}, {60, -0.3, 0, 0}, {68, 0, 0, 0}, {75, 0.3, 0, 0}, {82, 0, 0, 0}, {89, 0, 0, 0}}},
    {CLIP_WALK, ROBOT_ROOT_SLOT, 90, KEYS_STEPS, {{0, 0, 0, -4.64}, {4, 0, 1, -4.64}, {8, 0, 0, -4.64}, {11, 0, -1, -4.64}, {15, 0, 0, -4.64}, {19, 0, 1, -4.64}, {22, 0, 0, -4.64}, {26, 0, -1, -4.64}, {30, 0, 0, -4.64}, {34, 0, 1, -4.64}, {38, 0, 0, -4.64}, {41, 0, -1, -4.64}, {45, 0, 0, -4.64}, {49, 0, 1, -4.64}, {52, 0, 0, -4.64}, {56, 0, -1, -4.64}, {60, 0, 0, -4.64}, {64, 0, 1, -4.64}, {68, 0, 0, -4.64}, {71, 0, -1, -4.64}, {75, 0, 0, -4.64}, {79, 0, 1, -4.64}, {82, 0, 0, -4.64}, {86, 0, -1, -4.64}, {89, 0, 0, -4.64}}},
    // reach step
    {CLIP_REACH_STEP, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {38, -1.2, 0, 0.15}, {75, 0, 0, 0}}},
    {CLIP_REACH_STEP, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {38, -0.8, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_REACH_STEP, SLOT_R_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -0.4, 0, 0}, {38, -0.1, 0, 0}, {56, -0.4, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_REACH_STEP, SLOT_L_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {30, 0.15, 0, 0}, {38, 0, 0, 0}, {46, 0.15, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_REACH_STEP, SLOT_L_KNEE, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {30, 0.3, 0, 0}, {38, 0.1, 0, 0}, {46, 0.3, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_REACH_STEP, ROBOT_ROOT_SLOT, 76, KEYS_STEPS, {{0, 0, 0, 0}, {10, 0, 0, -2}, {28, 0, 0, -2}, {38, 0, 0, 0}, {48, 0, 0, 2}, {66, 0, 0, 2}, {75, 0, 0, 0}}},
    // talk a
    {CLIP_TALK_A, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {12, 0.15, 0.26, 0}, {30, -0.1, -0.2, 0}, {50, 0.26, 0.1, 0}, {64, -0.12, -0.26, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_A, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -0.6, 0, 0}, {44, -1.2, 0, 0}, {58, -1.703, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_A, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -0.9, 0, 0}, {44, -1.978, 0, 0}, {58, -1.2, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_A, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {18, -1.477, 0, 0}, {36, -0.8, 0, 0}, {58, -1.1, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_A, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {18, -1.1, 0, 0}, {36, -0.7, 0, 0}, {58, -1.63, 0, 0}, {75, 0, 0, 0}}},
    // talk b
    {CLIP_TALK_B, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {14, -0.12, -0.24, 0}, {34, 0.2, 0.26, 0}, {52, -0.1, -0.18, 0}, {66, 0.08, 0.12, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_B, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {16, -1.3, 0, -0.2}, {40, -0.6, 0, 0}, {60, -1.5, 0, -0.3}, {75, 0, 0, 0}}},
    {CLIP_TALK_B, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {16, -1.6, 0, 0}, {40, -0.9, 0, 0}, {60, -1.8, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_B, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {26, -0.7, 0, 0.15}, {48, -1.4, 0, 0.2}, {75, 0, 0, 0}}},
    {CLIP_TALK_B, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {26, -1.5, 0, 0}, {48, -1.2, 0, 0}, {75, 0, 0, 0}}},
    // talk c
    {CLIP_TALK_C, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {10, 0.2, 0.1, 0}, {28, 0.05, 0.26, 0}, {46, 0.22, -0.15, 0}, {62, 0, -0.26, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_C, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {22, -1.1, 0, -0.35}, {50, -1.45, 0, -0.15}, {75, 0, 0, 0}}},
    {CLIP_TALK_C, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {22, -1.2, 0, 0}, {50, -2, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_C, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {12, -0.9, 0, 0.3}, {38, -1.5, 0, 0.1}, {60, -0.8, 0, 0.25}, {75, 0, 0, 0}}},
    {CLIP_TALK_C, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {12, -1.3, 0, 0}, {38, -1.9, 0, 0}, {60, -1, 0, 0}, {75, 0, 0, 0}}},
    // talk d
    {CLIP_TALK_D, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {16, 0.26, -0.1, 0}, {36, -0.08, 0.22, 0}, {56, 0.18, 0.26, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_D, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {14, -0.8, 0, 0}, {30, -1.6, 0, 0}, {48, -0.7, 0, 0}, {64, -1.2, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_D, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {14, -1.4, 0, 0}, {30, -1, 0, 0}, {48, -1.7, 0, 0}, {64, -0.8, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TALK_D, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -1.25, 0, 0.1}, {42, -0.6, 0, 0}, {62, -1.35, 0, 0.2}, {75, 0, 0, 0}}},
    {CLIP_TALK_D, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -1.7, 0, 0}, {42, -0.8, 0, 0}, {62, -1.5, 0, 0}, {75, 0, 0, 0}}},
    // head turn 5
    {CLIP_HEAD_TURN_5, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {15, 0, -1.047, 0}, {59, 0, -1.047, 0}, {75, 0, 0, 0}}},
    // head turn 6
    {CLIP_HEAD_TURN_6, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {15, 0, 1.047, 0}, {50, 0, 1.047, 0}, {55, 0, 1.06, 0}, {59, 0, 1.047, 0}, {75, 0, 0, 0}}},
    // turn
    {CLIP_TURN, SLOT_BODY, 92, KEYS_SMOOTH, {{0, 0, 0, 0}, {91, 0, 3.14159, 0}}},
    // circle
    {CLIP_CIRCLE, SLOT_BODY, 76, KEYS_LINEAR, {{0, 0, 0, 0}, {75, 0, 6.28319, 0}}},
    {CLIP_CIRCLE, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {5, -0.35, 0, 0}, {10, 0, 0, 0}, {14, 0.35, 0, 0}, {19, 0, 0, 0}, {24, -0.35, 0, 0}, {28, 0, 0, 0}, {33, 0.35, 0, 0}, {38, 0, 0, 0}, {43, -0.35, 0, 0}, {48, 0, 0, 0}, {52, 0.35, 0, 0}, {57, 0, 0, 0}, {62, -0.35, 0, 0}, {66, 0, 0, 0}, {71, 0.35, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_CIRCLE, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {5, 0.35, 0, 0}, {10, 0, 0, 0}, {14, -0.35, 0, 0}, {19, 0, 0, 0}, {24, 0.35, 0, 0}, {28, 0, 0, 0}, {33, -0.35, 0, 0}, {38, 0, 0, 0}, {43, 0.35, 0, 0}, {48, 0, 0, 0}, {52, -0.35, 0, 0}, {57, 0, 0, 0}, {62, 0.35, 0, 0}, {66, 0, 0, 0}, {71, -0.35, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_CIRCLE, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {19, -0.3, 0, 0}, {57, -0.3, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_CIRCLE, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {19, -0.3, 0, 0}, {57, -0.3, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_CIRCLE, SLOT_R_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {5, 0.4, 0, 0}, {10, 0, 0, 0}, {14, -0.4, 0, 0}, {19, 0, 0, 0}, {24, 0.4, 0, 0}, {28, 0, 0, 0}, {33, -0.4, 0, 0}, {38, 0, 0, 0}, {43, 0.4, 0, 0}, {48, 0, 0, 0}, {52, -0.4, 0, 0}, {57, 0, 0, 0}, {62, 0.4, 0, 0}, {66, 0, 0, 0}, {71, -0.4, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_CIRCLE, SLOT_L_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {5, -0.4, 0, 0}, {10, 0, 0, 0}, {14, 0.4, 0, 0}, {19, 0, 0, 0}, {24, -0.4, 0, 0}, {28, 0, 0, 0}, {33, 0.4, 0, 0}, {38, 0, 0, 0}, {43, -0.4, 0, 0}, {48, 0, 0, 0}, {52, 0.4, 0, 0}, {57, 0, 0, 0}, {62, -0.4, 0, 0}, {66, 0, 0, 0}, {71, 0.4, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_CIRCLE, SLOT_R_KNEE, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {5, 0.5, 0, 0}, {10, 0, 0, 0}, {14, 0.5, 0, 0}, {19, 0, 0, 0}, {24, 0.5, 0, 0}, {28, 0, 0, 0}, {33, 0.5, 0, 0}, {38, 0, 0, 0}, {43, 0.5, 0, 0}, {48, 0, 0, 0}, {52, 0.5, 0, 0}, {57, 0, 0, 0}, {62, 0.5, 0, 0}, {66, 0, 0, 0}, {71, 0.5, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_CIRCLE, SLOT_L_KNEE, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {5, 0.5, 0, 0}, {10, 0, 0, 0}, {14, 0.5, 0, 0}, {19, 0, 0, 0}, {24, 0.5, 0, 0}, {28, 0, 0, 0}, {33, 0.5, 0, 0}, {38, 0, 0, 0}, {43, 0.5, 0, 0}, {48, 0, 0, 0}, {52, 0.5, 0, 0}, {57, 0, 0, 0}, {62, 0.5, 0, 0}, {66, 0, 0, 0}, {71, 0.5, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_CIRCLE, ROBOT_ROOT_SLOT, 76, KEYS_PATH, {{0, 0, 0, 0}, {3, -10.48066, 0, -82.96295}, {6, -41.26409, 0, -160.71303}, {9, -90.41607, 0, -228.36491}, {12, -154.84818, 0, -281.6678}, {15, -230.51193, 0, -317.27245}, {18, -312.65308, 0, -332.94172}, {21, -396.11041, 0, -327.69103}, {24, -475.63997, 0, -301.8503}, {27, -546.24464, 0, -257.04322}, {30, -603.48807, 0, -196.08516}, {33, -643.77344, 0, -122.80635}, {36, -664.56946, 0, -41.81117}, {39, -664.56946, 0, 41.81117}, {42, -643.77344, 0, 122.80635}, {45, -603.48807, 0, 196.08516}, {48, -546.24464, 0, 257.04322}, {51, -475.63997, 0, 301.8503}, {54, -396.11041, 0, 327.69103}, {57, -312.65308, 0, 332.94172}, {60, -230.51193, 0, 317.27245}, {63, -154.84818, 0, 281.6678}, {66, -90.41607, 0, 228.36491}, {69, -41.26409, 0, 160.71303}, {72, -10.48066, 0, 82.96295}, {75, 0, 0, 0}, {76, 0, 0, 0}}},
    // circle b
    {CLIP_CIRCLE_B, ROBOT_ROOT_SLOT, 76, KEYS_PATH, {{0, 0, 0, 0}, {3, -6.28337, 0, -49.73798}, {6, -24.73866, 0, -96.35073}, {9, -54.20627, 0, -136.90942}, {12, -92.83464, 0, -168.86559}, {15, -138.1966, 0, -190.2113}, {18, -187.4419, 0, -199.60535}, {21, -237.47626, 0, -196.45745}, {24, -285.15586, 0, -180.96541}, {27, -327.4848, 0, -154.10265}, {30, -361.8034, 0, -117.55705}, {33, -385.9553, 0, -73.62491}, {36, -398.42294, 0, -25.06665}, {39, -398.42294, 0, 25.06665}, {42, -385.9553, 0, 73.62491}, {45, -361.8034, 0, 117.55705}, {48, -327.4848, 0, 154.10265}, {51, -285.15586, 0, 180.96541}, {54, -237.47626, 0, 196.45745}, {57, -187.4419, 0, 199.60535}, {60, -138.1966, 0, 190.2113}, {63, -92.83464, 0, 168.86559}, {66, -54.20627, 0, 136.90942}, {69, -24.73866, 0, 96.35073}, {72, -6.28337, 0, 49.73798}, {75, 0, 0, 0}, {76, 0, 0, 0}}},
    // step down
    {CLIP_STEP_DOWN, SLOT_R_SHOULDER, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, -0.3, 0, 0}}},
    {CLIP_STEP_DOWN, SLOT_R_ELBOW, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, -0.4, 0, 0}}},
    {CLIP_STEP_DOWN, SLOT_L_SHOULDER, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, -0.3, 0, 0}}},
    {CLIP_STEP_DOWN, SLOT_L_ELBOW, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, -0.4, 0, 0}}},
    {CLIP_STEP_DOWN, SLOT_R_HIP, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, 0.524, 0, 0}}},
    {CLIP_STEP_DOWN, SLOT_R_KNEE, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, 0.524, 0, 0}}},
    {CLIP_STEP_DOWN, SLOT_R_ANKLE, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, 0.175, 0, 0}}},
    {CLIP_STEP_DOWN, SLOT_L_HIP, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, 0.524, 0, 0}}},
    {CLIP_STEP_DOWN, SLOT_L_KNEE, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, 0.524, 0, 0}}},
    {CLIP_STEP_DOWN, SLOT_L_ANKLE, 7, KEYS_SMOOTH, {{0, 0, 0, 0}, {6, 0.175, 0, 0}}},
    {CLIP_STEP_DOWN, ROBOT_ROOT_SLOT, 7, KEYS_PATH, {{0, 0, 0, 0}, {7, 0, 0, -144}}},
    // step up
    {CLIP_STEP_UP, SLOT_R_SHOULDER, 16, KEYS_SMOOTH, {{0, -0.3, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, SLOT_R_ELBOW, 16, KEYS_SMOOTH, {{0, -0.4, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, SLOT_L_SHOULDER, 16, KEYS_SMOOTH, {{0, -0.3, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, SLOT_L_ELBOW, 16, KEYS_SMOOTH, {{0, -0.4, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, SLOT_R_HIP, 16, KEYS_SMOOTH, {{0, 0.524, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, SLOT_R_KNEE, 16, KEYS_SMOOTH, {{0, 0.524, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, SLOT_R_ANKLE, 16, KEYS_SMOOTH, {{0, 0.175, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, SLOT_L_HIP, 16, KEYS_SMOOTH, {{0, 0.524, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, SLOT_L_KNEE, 16, KEYS_SMOOTH, {{0, 0.524, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, SLOT_L_ANKLE, 16, KEYS_SMOOTH, {{0, 0.175, 0, 0}, {15, 0, 0, 0}}},
    {CLIP_STEP_UP, ROBOT_ROOT_SLOT, 16, KEYS_PATH, {{0, 0, 0, 0}, {16, 0, 0, -144}}},
    // raise right
    {CLIP_RAISE_RIGHT, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, 0, -0.524, 0}, {75, 0, 0, 0}}},
    {CLIP_RAISE_RIGHT, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, 0, 0, -1.396}, {75, 0, 0, 0}}},
    {CLIP_RAISE_RIGHT, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -2.168, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_RAISE_RIGHT, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, 0, 0, 0.2}, {75, 0, 0, 0}}},
    {CLIP_RAISE_RIGHT, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -0.2, 0, 0}, {75, 0, 0, 0}}},
    // raise left
    {CLIP_RAISE_LEFT, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, 0, 0.882, 0}, {75, 0, 0, 0}}},
    {CLIP_RAISE_LEFT, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, 0, 0, 1.167}, {75, 0, 0, 0}}},
    {CLIP_RAISE_LEFT, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -2.168, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_RAISE_LEFT, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, 0, 0, -0.2}, {75, 0, 0, 0}}},
    {CLIP_RAISE_LEFT, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -0.2, 0, 0}, {75, 0, 0, 0}}},
    // forearm swing
    {CLIP_FOREARM_SWING, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {7, 0, 0.495, 0}, {22, 0, 0.495, 0}, {39, 0, -0.311, 0}, {60, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FOREARM_SWING, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {7, -0.6, 0, 0.2}, {22, -0.6, 0, 0.2}, {30, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FOREARM_SWING, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {7, -1.402, 0, 0}, {16, -0.003, 0, 0}, {22, -1.377, 0, 0}, {30, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FOREARM_SWING, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -0.1, 0, -0.1}, {40, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FOREARM_SWING, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -0.25, 0, 0}, {40, 0, 0, 0}, {75, 0, 0, 0}}},
    // bow
    {CLIP_BOW, SLOT_BODY, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, 0.698, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_BOW, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -0.555, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_BOW, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -0.3, 0, -0.1}, {75, 0, 0, 0}}},
    {CLIP_BOW, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -0.5, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_BOW, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -0.3, 0, 0.1}, {75, 0, 0, 0}}},
    {CLIP_BOW, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -0.5, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_BOW, SLOT_R_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -0.698, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_BOW, SLOT_L_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {45, -0.698, 0, 0}, {75, 0, 0, 0}}},
    // flip
    {CLIP_FLIP, SLOT_BODY, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {14, 0, 0, 0}, {50, -6.28319, 0, 0}, {75, -6.28319, 0, 0}}},
    {CLIP_FLIP, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -0.4, 0, 0}, {44, -0.4, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {10, 0.8, 0, 0}, {20, -2.8, 0, -0.2}, {44, -2.8, 0, -0.2}, {56, -0.5, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {10, 0.8, 0, 0}, {20, -2.8, 0, 0.2}, {44, -2.8, 0, 0.2}, {56, -0.5, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -0.3, 0, 0}, {44, -0.3, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {20, -0.3, 0, 0}, {44, -0.3, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_R_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {10, -0.9, 0, 0}, {20, -2.2, 0, 0}, {44, -2.2, 0, 0}, {56, -0.2, 0, 0}, {64, -0.8, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_L_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {10, -0.9, 0, 0}, {20, -2.2, 0, 0}, {44, -2.2, 0, 0}, {56, -0.2, 0, 0}, {64, -0.8, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_R_KNEE, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {10, 1, 0, 0}, {20, 2.618, 0, 0}, {44, 2.618, 0, 0}, {56, 0.3, 0, 0}, {64, 1, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_L_KNEE, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {10, 1, 0, 0}, {20, 2.618, 0, 0}, {44, 2.618, 0, 0}, {56, 0.3, 0, 0}, {64, 1, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_R_ANKLE, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {10, 0.4, 0, 0}, {56, 0, 0, 0}, {64, 0.4, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_FLIP, SLOT_L_ANKLE, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {10, 0.4, 0, 0}, {56, 0, 0, 0}, {64, 0.4, 0, 0}, {75, 0, 0, 0}}},
    // spin
    {CLIP_SPIN, SLOT_BODY, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {1, 0, -1.67552, 0}, {2, 0, 2.93215, 0}, {3, 0, 1.25664, 0}, {4, 0, -0.41888, 0}, {5, 0, -2.0944, 0}, {6, 0, 2.51327, 0}, {7, 0, 0.83776, 0}, {8, 0, -0.83776, 0}, {9, 0, -2.51327, 0}, {10, 0, 2.0944, 0}, {11, 0, 0.41888, 0}, {12, 0, -1.25664, 0}, {13, 0, -2.93215, 0}, {14, 0, 1.67552, 0}, {15, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_SPIN, SLOT_NECK, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {7, 0.1, 0, 0}, {15, 0, 0, 0}, {40, -0.15, 0.2, 0}, {60, 0.1, -0.2, 0}, {75, 0, 0, 0}}},
    {CLIP_SPIN, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {7, 0, 0, -0.628}, {15, 0, 0, 0}, {30, 0, 0, -1.2}, {45, -0.4, 0, -0.4}, {60, 0, 0, -1}, {75, 0, 0, 0}}},
    {CLIP_SPIN, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {7, 0, 0, 0.628}, {15, 0, 0, 0}, {30, 0, 0, 1.2}, {45, -0.4, 0, 0.4}, {60, 0, 0, 1}, {75, 0, 0, 0}}},
    {CLIP_SPIN, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {7, -0.3, 0, 0}, {15, 0, 0, 0}, {40, -1, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_SPIN, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {7, -0.3, 0, 0}, {15, 0, 0, 0}, {40, -1, 0, 0}, {75, 0, 0, 0}}},
    // turn and walk
    {CLIP_TURN_AND_WALK, SLOT_BODY, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {30, 0, 1.571, 0}, {75, 0, 1.571, 0}}},
    {CLIP_TURN_AND_WALK, SLOT_R_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {4, 0.25, 0, 0}, {11, -0.25, 0, 0}, {19, 0.25, 0, 0}, {26, -0.25, 0, 0}, {30, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TURN_AND_WALK, SLOT_L_SHOULDER, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {4, -0.25, 0, 0}, {11, 0.25, 0, 0}, {19, -0.25, 0, 0}, {26, 0.25, 0, 0}, {30, 0, 0, 0}, {38, -1.743, 0, 0}, {45, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TURN_AND_WALK, SLOT_R_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {15, -0.3, 0, 0}, {30, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TURN_AND_WALK, SLOT_L_ELBOW, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {15, -0.3, 0, 0}, {30, 0, 0, 0}, {38, -0.4, 0, 0}, {45, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TURN_AND_WALK, SLOT_R_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {4, -0.22, 0, 0}, {11, 0.22, 0, 0}, {19, -0.22, 0, 0}, {26, 0.22, 0, 0}, {30, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TURN_AND_WALK, SLOT_L_HIP, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {4, 0.22, 0, 0}, {11, -0.22, 0, 0}, {19, 0.22, 0, 0}, {26, -0.22, 0, 0}, {30, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TURN_AND_WALK, SLOT_R_KNEE, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {4, 0.209, 0, 0}, {8, 0, 0, 0}, {15, 0, 0, 0}, {19, 0.209, 0, 0}, {23, 0, 0, 0}, {30, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TURN_AND_WALK, SLOT_L_KNEE, 76, KEYS_SMOOTH, {{0, 0, 0, 0}, {8, 0, 0, 0}, {11, 0.209, 0, 0}, {15, 0, 0, 0}, {23, 0, 0, 0}, {26, 0.209, 0, 0}, {30, 0, 0, 0}, {75, 0, 0, 0}}},
    {CLIP_TURN_AND_WALK, ROBOT_ROOT_SLOT, 76, KEYS_STEPS, {{0, 0, 0, 0}, {1, -4.3814, 0.3, 0}, {5, -4.40468, 1.336, 0}, {23, -4.50946, -1.411, 0}, {30, -4.5502, -0.2, 0}, {31, 0, 0, 0}, {75, 0, 0, 0}}},
};

// Lets the slope and sampling code treat the three components alike, one at a time. Any index
// other than 0 and 1 reads z.
float Axis(const Key& k, int axis) { return axis == 0 ? k.x : axis == 1 ? k.y : k.z; }

// Slopes of a monotone cubic through the keys (zero at every extremum), so that each key's
// value is the track's extreme there and nothing overshoots it. Poses ease in and out at the
// ends; a path keeps its speed there (a one-sided estimate, kept monotone).
std::vector<double> Slopes(const std::vector<Key>& keys, int axis, bool easeEnds) {
  // The keys are handled as a plain sequence for one axis, and the result has one slope per key,
  // in units per keyframe. All slopes start at zero, and the steps below only fill in those that
  // should differ; an eased end is simply one that is left alone.
  const size_t n = keys.size();
  std::vector<double> m(n, 0.0);
  // Only paths come in here. The end estimates need at least one gap between keys, hence the test
  // on n; a track with a single key keeps its zero slope, and Sample then returns that key's value
  // for every keyframe.
  if (!easeEnds && n >= 2) {
    // Average change per keyframe between key i and the next one. The frame gap is converted to
    // double so that the division is not done in float.
    auto secant = [&](size_t i) {
      return (Axis(keys[i + 1], axis) - Axis(keys[i], axis)) / double(keys[i + 1].frame - keys[i].frame);
    };
    // Three-point estimate of the slope at the first key, from the first two secants d0 and d1
    // weighted by their gaps. On the circle path's x, the secants are about -3.494 and -10.261
    // with gaps of 3, giving (9 * -3.494 + 3 * 10.261) / 6, about -0.11: the path sets off almost
    // purely along z. With only two keys d1 equals d0 and the result is d0 itself.
    auto end = [&](size_t i0, size_t i1, double h0, double h1) {
      const double d0 = secant(i0), d1 = n > 2 ? secant(i1) : d0;
      const double e = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
      // An estimate pointing against the first secant, or a flat first secant, would make the
      // curve leave the range between the two keys, so the slope becomes zero.
      if (e * d0 <= 0.0) return 0.0;
      // When the second secant turns back, the estimate can grow too steep for a monotone segment,
      // and three times the secant is the limit. With gaps of 1 and secants 1 and -10 the estimate
      // is 6.5 and is cut to 3.
      if (d0 * d1 < 0.0 && std::fabs(e) > std::fabs(3 * d0)) return 3 * d0;
      return e;
    };
    const double h0 = keys[1].frame - keys[0].frame;
    // With two keys there is no second gap, so the first stands in for it and keys[2] is never
    // read.
    const double h1 = n > 2 ? keys[2].frame - keys[1].frame : h0;
    m[0] = end(0, 1, h0, h1);
    const double g0 = keys[n - 1].frame - keys[n - 2].frame;
    const double g1 = n > 2 ? keys[n - 2].frame - keys[n - 3].frame : g0;
    // Mirrored: the last secant first.
    const double d0 = secant(n - 2), d1 = n > 2 ? secant(n - 3) : d0;
    // The same estimate and the same two limits as in the lambda above, read from the back; a
    // change to one formula has to be made in the other as well. The circle paths repeat their
    // position at keyframes 75 and 76, so the last secant is 0, the product test yields 0 and the
    // path comes to rest.
    const double e = ((2 * g0 + g1) * d0 - g0 * d1) / (g0 + g1);
    m[n - 1] = e * d0 <= 0.0 ? 0.0 : (d0 * d1 < 0.0 && std::fabs(e) > std::fabs(3 * d0) ? 3 * d0 : e);
  }
  // Inner keys only. Writing the condition as i + 1 < n rather than i < n - 1 keeps it right for
  // an empty list, where the unsigned n - 1 would wrap to a huge value.
  for (size_t i = 1; i + 1 < n; ++i) {
    const double h0 = keys[i].frame - keys[i - 1].frame, h1 = keys[i + 1].frame - keys[i].frame;
    const double d0 = (Axis(keys[i], axis) - Axis(keys[i - 1], axis)) / h0;
    const double d1 = (Axis(keys[i + 1], axis) - Axis(keys[i], axis)) / h1;
    // Opposite signs mean the key is a peak or a trough, and a zero means one side is flat. The
    // slope stays 0 in both cases, which keeps the curve from passing the key's value, and the
    // skip also keeps the divisions by d0 and d1 below from meeting a zero.
    if (d0 * d1 <= 0.0) continue;
    const double w0 = 2 * h1 + h0, w1 = h1 + 2 * h0;
    // Weighted harmonic mean of the two secants, which leans towards the flatter one and so keeps
    // the curve monotone. For the left elbow of the nod wave at keyframe 5, the gaps are 5 and 4
    // and the secants 0.18 and 0.1, so the weights are 13 and 14 and the slope is 27 / (13 / 0.18
    // + 14 / 0.1), about 0.127. A plain average would give 0.14.
    m[i] = (w0 + w1) / (w0 / d0 + w1 / d1);
  }
  return m;
}

double Sample(const std::vector<Key>& keys, const std::vector<double>& slopes, int axis, bool linear, int frame) {
  // Outside the keys the nearest end value holds. This needs at least one key, since front and
  // back of an empty vector are undefined.
  if (frame <= keys.front().frame) return Axis(keys.front(), axis);
  if (frame >= keys.back().frame) return Axis(keys.back(), axis);
  // Finds the segment that contains the frame. The loop cannot run off the end, because the test
  // above has already returned for any frame at or past the last key.
  size_t i = 0;
  while (keys[i + 1].frame <= frame) ++i;
  // A keyframe that has a key gets exactly that value. The spin relies on keys at every keyframe
  // from 0 to 15: its heading jumps from -1.67552 to 2.93215 where the angle wraps, and no blended
  // value between the two ever enters the table.
  if (keys[i].frame == frame) return Axis(keys[i], axis);
  const double h = keys[i + 1].frame - keys[i].frame, s = (frame - keys[i].frame) / h;
  const double p0 = Axis(keys[i], axis), p1 = Axis(keys[i + 1], axis);
  if (linear) return p0 + (p1 - p0) * s;
  // Cubic Hermite blend of the two key values and their slopes. The slopes are per keyframe while
  // s runs from 0 to 1 across the segment, hence the factor h. For the nod's neck at keyframe 5, s
  // is 1/3 and both slopes are 0, so the value is 0.259 * 0.349, about 0.09.
  const double s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * h * slopes[i] + (-2 * s3 + 3 * s2) * p1 +
         (s3 - s2) * h * slopes[i + 1];
}

// All tables back to back in one pool, found through an offset and a length for each clip and
// slot. Offsets rather than pointers are kept, so the index does not depend on where the pool's
// memory lies.
struct Expanded {
  std::vector<D3DVECTOR> pool;
  // Has no initial value; an element means something only where the matching length is not zero,
  // so test the length first.
  size_t offset[ROBOT_CLIP_COUNT][KEYFRAME_SLOTS];
  int    length[ROBOT_CLIP_COUNT][KEYFRAME_SLOTS] = {};
  int    count = 0;
};

const Expanded& Tables() {
  // The language runs this initialiser once, on the first call, even if several threads arrive
  // together. Later calls only return the finished object.
  static const Expanded e = [] {
    Expanded t;
    size_t total = 0;
    for (const KeyTrack& k : kKeyTracks) total += static_cast<size_t>(k.length);
    t.pool.reserve(total);
    for (const KeyTrack& k : kKeyTracks) {
      // Copied because the slope and sampling code picks keys by index, which an initializer_list
      // does not offer.
      const std::vector<Key> keys(k.keys);
      const bool path = k.mode == KEYS_PATH;
      const bool linear = k.mode == KEYS_LINEAR;
      std::vector<double> slopes[3];
      // Each axis gets its own slopes, so a peak in x does not flatten y or z. Easing is off for
      // paths because their table holds differences: eased, the step down's first entry would be
      // about -8 instead of the even -144 / 7, about -20.6. Linear tracks get slopes too, but
      // Sample returns before using them.
      for (int a = 0; a < 3; ++a) slopes[a] = Slopes(keys, a, !path);
      // Must be taken before the track's vectors are appended, while the pool's size is still the
      // index of the first one.
      t.offset[k.clip][k.slot] = t.pool.size();
      t.length[k.clip][k.slot] = k.length;
      ++t.count;
      for (int f = 0; f < k.length; ++f) {
        double v[3];
        for (int a = 0; a < 3; ++a) {
          v[a] = Sample(keys, slopes[a], a, linear, f);
          // Turns the position into the step to the next keyframe. In the last round f + 1 equals
          // length; if a path's keys ended earlier, Sample would return the last position for both
          // calls and the step would be 0.
          if (path) v[a] = Sample(keys, slopes[a], a, linear, f + 1) - v[a];
        }
        // One vector per keyframe, so that offset and length together cover exactly this track.
        // The conversion to float comes last, after the subtraction has been done in double.
        t.pool.push_back({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
      }
    }
    return t;
  }();
  return e;
}

}  // namespace

KeyframeTable GetKeyframeTable(int clip, int slot) {
  // The range test comes before any indexing and before Tables, so a bad index neither reads
  // outside the arrays nor sets off the expansion.
  if (clip < 0 || clip >= ROBOT_CLIP_COUNT || slot < 0 || slot >= KEYFRAME_SLOTS) return {nullptr, 0};
  const Expanded& t = Tables();
  // A valid pair for which the clip has no track, such as the nod wave's hips. The answer is the
  // same as for a bad index, so a caller cannot tell the two apart.
  if (t.length[clip][slot] == 0) return {nullptr, 0};
  // The pointer refers to the shared pool: the caller must not free it, and it stays valid until
  // the statics are destroyed at exit. Another track's vectors may follow directly, so reading
  // beyond the count would play a different joint's motion.
  return {t.pool.data() + t.offset[clip][slot], t.length[clip][slot]};
}

// Number of entries expanded from the track list, not of clips. It builds the tables if no lookup
// has done so yet.
int KeyframeTableCount() { return Tables().count; }

// The wall clock and the hand angles of any clock time: the room update turns the clock
// model's hands to the local time once a frame; the test engine stores the times of clock
// questions and raises the set-time mode; the board's clock faces read the angles.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr int   CLOCK_QUESTION_SLOTS  = 4;
constexpr float CLOCK_SECOND_STEP     = 6.2831855f / 60.0f;  // a minute or a second
constexpr float CLOCK_HOUR_STEP       = 6.2831855f / 12.0f;
constexpr float CLOCK_HOUR_PER_MINUTE = 0.008726646f;        // half a degree

// A clock time as three ints.
struct ClockTime {
  int second;
  int minute;
  int hour;
};

// One hand's angle about X (and the second hand's swing about Z), now and the frame before.
struct ClockHand {
  float angle;
  float previousAngle;
};

extern D3DVECTOR g_clockPosition;  // where the room update places the clock
extern float     g_clockAngle;     // its turn about Y
extern ClockHand g_minuteHand, g_hourHand, g_secondHand;
extern float     g_secondSwing, g_previousSecondSwing;
extern int       g_clockSetTimeMode;
extern ClockTime g_questionClockTimes[CLOCK_QUESTION_SLOTS];

// The wall clock's frame: the hands of the model's "minhand", "hourhand" and "sechand"
// frames show the local time (twelve o'clock in learn mode with the set-time mode on).
void UpdateWallClock();
void GetLocalTimeHandAngles(float* hour, float* minute, float* second);
// Slots 0..3; other slots are ignored (nothing stored, angles 0).
void StoreQuestionClockTime(int slot, int second, int minute, int hour);
void GetQuestionClockHandAngles(int slot, float* hour, float* minute, float* second);
void SetClockSetTimeMode();
void ClearClockSetTimeMode();
int  IsClockSetTimeMode();
void UpdateWallClockFromLocalTime();
void UpdateWallClockFromSetTime();

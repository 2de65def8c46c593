// The wall clock (clock.h).
#include "sumroom/room/clock.h"

#include <ctime>
#include <initializer_list>

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/res/content_ids.h"
#include "platform/win32/clock.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/panel_lights.h"

namespace {

constexpr float kSetTimeSwing = 1.5707964f;  // the second hand swung aside in set-time mode

// The hour hand creeps with the minutes, while the minute hand moves only on whole minutes. For
// 3:30 the hour angle is 3 × 0.5236 + 30 × 0.008727 = 1.8326 radians, or 105 degrees.
void handAngles(int h, int m, int s, float* hour, float* minute, float* second) {
  *minute = static_cast<float>(m) * CLOCK_SECOND_STEP;
  *second = static_cast<float>(s) * CLOCK_SECOND_STEP;
  *hour = static_cast<float>(h) * CLOCK_HOUR_STEP + static_cast<float>(m) * CLOCK_HOUR_PER_MINUTE;
}

// A hand is set from the matrix its frame had before the first turn, each frame, so that
// a long run cannot build up rounding in the frame matrices.
struct HandFrame {
  const char* name;
  CModelFile* model = nullptr;
  ModelFrame* frame = nullptr;
  // The frame's matrix before any turn. poseHand reads it but never writes it.
  D3DMATRIX   rest{};
};
HandFrame s_minuteFrame{CLOCK_FRAME_MINUTE};
HandFrame s_hourFrame{CLOCK_FRAME_HOUR};
HandFrame s_secondFrame{CLOCK_FRAME_SECOND};

ModelFrame* findHand(HandFrame& h) {
  ModelFrame* f = g_clockModel ? g_clockModel->FindFrame(h.name) : nullptr;
  // A changed model or frame pointer means a hand that has not been posed yet, so its matrix is
  // still the rest pose. Taking the rest matrix on a later call would add the last turn to the
  // next one.
  if (f && (f != h.frame || g_clockModel != h.model)) {
    h.frame = f;
    h.model = g_clockModel;
    h.rest = *f->GetMatrix();
  }
  return f;
}

// M := rest · RZ(swing) · RX(angle): the turn acts about the parent's axes through the
// dial's centre.
void poseHand(HandFrame& h, float angle, float swing) {
  ModelFrame* f = findHand(h);
  // Without a model or a frame of that name nothing is drawn differently, but the angles in the
  // globals still move on.
  if (!f) return;
  D3DMATRIX r, m = h.rest;
  if (swing != 0.0f) {
    MakeRotationZ(&r, swing);
    MultiplyMatrices(&m, &m, &r);
  }
  MakeRotationX(&r, angle);
  MultiplyMatrices(f->GetMatrix(), &m, &r);
}

}  // namespace

void GetLocalTimeHandAngles(float* hour, float* minute, float* second) {
  std::tm t = platform::LocalTime(platform::CalendarTime());
  // Hours 13 to 23 become 1 to 11, while 0 and 12 stay as they are. Noon gives a full turn of 2
  // pi, which stands the same as midnight's 0.
  int h = t.tm_hour <= 12 ? t.tm_hour : t.tm_hour - 12;
  handAngles(h, t.tm_min, t.tm_sec, hour, minute, second);
}

void StoreQuestionClockTime(int slot, int second, int minute, int hour) {
  if (slot < 0 || slot >= CLOCK_QUESTION_SLOTS) return;
  g_questionClockTimes[slot] = {second, minute, hour};
}

void GetQuestionClockHandAngles(int slot, float* hour, float* minute, float* second) {
  if (slot < 0 || slot >= CLOCK_QUESTION_SLOTS) {
    *hour = *minute = *second = 0.0f;
    return;
  }
  const ClockTime& t = g_questionClockTimes[slot];
  handAngles(t.hour, t.minute, t.second, hour, minute, second);
}

void SetClockSetTimeMode() { g_clockSetTimeMode = 1; }
void ClearClockSetTimeMode() { g_clockSetTimeMode = 0; }
int  IsClockSetTimeMode() { return g_clockSetTimeMode; }

void UpdateWallClockFromLocalTime() {
  GetLocalTimeHandAngles(&g_hourHand.angle, &g_minuteHand.angle, &g_secondHand.angle);
}

void UpdateWallClockFromSetTime() {
  handAngles(0, 0, 0, &g_hourHand.angle, &g_minuteHand.angle, &g_secondHand.angle);
}

void UpdateWallClock() {
  // Must run before either update below overwrites the angles, or the previous angle would equal
  // the new one.
  for (ClockHand* h : {&g_minuteHand, &g_hourHand, &g_secondHand}) h->previousAngle = h->angle;
  float swing = 0.0f;
  if (GetInteractionMode() == MODE_LEARN && g_clockSetTimeMode == 1) {
    UpdateWallClockFromSetTime();
    swing = kSetTimeSwing;
  } else {
    UpdateWallClockFromLocalTime();
  }
  g_secondSwing = swing;
  poseHand(s_minuteFrame, g_minuteHand.angle, 0.0f);
  poseHand(s_hourFrame, g_hourHand.angle, 0.0f);
  // Only the second hand takes the swing, which moves it aside from the other two in set-time
  // mode.
  poseHand(s_secondFrame, g_secondHand.angle, swing);
  g_previousSecondSwing = swing;
}

// Stand-ins (pending_scripts.h); the modes work replaces each.
#include "sumroom/scripts/pending_scripts.h"

#include "platform/win32/windows.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/room/camera.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/scripts/key_guide.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/timers.h"

namespace {
constexpr int kGuideViewSlot = 1, kHelpViewSlot = 2, kBoardViewSlot = 0;

void FlyToSlot(int slot, int action) {
  if (!g_camera) return;
  const CameraView& v = g_camera->presetViews[slot];
  g_camera->FlyTo(g_camera->GetPosition(), g_camera->GetAngles(), v.position, v.angles, action);
}

void FlyBack() {
  if (!g_camera) return;
  // A copy, so the target stays the same even if the flight changes the camera's savedView.
  const CameraView v = g_camera->savedView;
  g_camera->FlyTo(g_camera->GetPosition(), g_camera->GetAngles(), v.position, v.angles, CAMERA_ARRIVE_NONE);
}
}  // namespace

void FlyToModeView() {
  switch (GetInteractionMode()) {
    case MODE_KEY_GUIDE: FlyToSlot(kGuideViewSlot, CAMERA_ARRIVE_KEY_GUIDE); break;
    // Arrival actions count up from a 1-based topic: topic 1 gives CAMERA_ARRIVE_HELP_FIRST
    // itself, topic 3 that value plus 2. Lessons below follow the same rule.
    case MODE_HELP: FlyToSlot(kHelpViewSlot, CAMERA_ARRIVE_HELP_FIRST - 1 + GetHelpTopic()); break;
    case MODE_LEARN:
      // With no lesson chosen, as after StopLesson sets the number to 0, no flight starts.
      if (GetLessonNumber() >= 1 && GetLessonNumber() <= LESSON_WORKOUT_2)
        FlyToSlot(kBoardViewSlot, CAMERA_ARRIVE_LESSON_FIRST - 1 + GetLessonNumber());
      break;
    default: break;
  }
}

void LeaveHelpMode() {
  RequestRobotAction(ACTION_REST_POSE, 1);
  SetTimer(g_mainWindow, TIMER_LESSON_SELECT, 50, nullptr);
  // Any value but 1 takes the help exit. Only the keyboard guide's exit zeroes the robot's motion
  // origin.
  if (g_keyGuideActive != 1) {
    MarkHelpClosed();
    EndHelp();
  } else {
    EndKeyGuide();
    g_robotMotionOrigin = {0.0f, 0.0f, 0.0f};
  }
  g_robotAnimator.GoHome();
  UpdatePanelLights();
  FlyBack();
  SetInteractionMode(MODE_OFF);
  SetDirectionalLightPreset(0, 1);
  SetPointLightPreset(0, 1);
}

void LeaveLessonMode() {
  // The scene reset and the robot's scale and origin belong to the Addition topic; robot homing,
  // mode, lights and camera are handled in any state.
  if (GetAppState() == TOPIC_ADDITION) {
    // Coming from FinishLesson9, StopLesson has already run; this adds what it leaves, such as
    // scales, counters, line flags and glyphs.
    ResetLessonScene();
    g_robotAnimator.SetScale(14.0f);
    g_robotMotionOrigin = {0.0f, 0.0f, 0.0f};
    RequestRobotAction(ACTION_REST_POSE, 1);
  }
  g_robotAnimator.GoHome();
  SetInteractionMode(MODE_OFF);
  UpdatePanelLights();
  FlyBack();
  SetDirectionalLightPreset(0, 1);
  SetPointLightPreset(0, 1);
}

#include "sumroom/room/intro_scene.h"

#include "sumroom/room/scene_present.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/state_chain.h"

void UpdateIntroScene(float) {}

void RenderIntroScene(float) {
  if (GetAppState() == APP_STATE_INTRO) RunTourEvent();
  PresentClearedFrame();
}

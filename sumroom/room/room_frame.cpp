/*
 * The update runs the tour event and the render presents a cleared frame; neither uses dt.
 */
#include "sumroom/room/room_frame.h"

#include "sumroom/room/scene_present.h"
#include "sumroom/shell/state_chain.h"

void UpdateRoomScene(float) { RunTourEvent(); }

void RenderRoomScene(float) { PresentClearedFrame(); }

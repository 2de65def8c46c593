// The room's per-frame update and render, called by the main loop in a topic state at the
// capped frame rate. This edition runs the tour events and presents a cleared frame; the
// room's objects come with the room's own work.
#pragma once

void UpdateRoomScene(float dt);
void RenderRoomScene(float dt);

// The intro scene: open space with the loading lines and credit pages while the camera
// flies to the station. The main loop calls both on every idle pass in the loading and
// intro states. This edition clears and presents the frame and runs the tour events; the
// sky, the station and the panel glyphs come with the intro scene's own work.
#pragma once

void UpdateIntroScene(float dt);
void RenderIntroScene(float dt);

// Clears the back buffer to black and presents it: the least frame the intro and the
// room draw until their scenes are built.
#pragma once

void PresentClearedFrame();

// The 3D layer's own services beyond the DirectX shapes: screenshots of the back buffer.
// Called by the layer's Flip, by tests and by tools.
#pragma once

#include <string>

namespace platform::d3d {

// Writes the current back buffer (the last frame drawn) to a PNG, top row first.
// Returns false without a GL back buffer (renderer null, or no device yet).
bool SaveScreenshot(const std::string& path);

}  // namespace platform::d3d

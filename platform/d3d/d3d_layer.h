// The 3D layer's own services beyond the DirectX shapes: screenshots of the back buffer,
// and the time spent presenting frames. Called by the layer's Flip, by tests and by tools.
#pragma once

#include <cstdint>
#include <string>

namespace platform::d3d {

// Writes the current back buffer (the last frame drawn) to a PNG, top row first.
// Returns false without a GL back buffer (renderer null, or no device yet).
bool SaveScreenshot(const std::string& path);

// Microseconds the renderer has spent presenting frames (inside Flip) since the start, on
// the layer's clock; a benchmark takes differences of it.
uint64_t PresentMicros();

// With on, every Flip waits until the frame is drawn (glFinish), so that a benchmark counts
// the rasterizer's work in the frame that caused it; a window's swap waits for it anyway.
void SetFinishEachFrame(bool on);

// With on (the default), a frame whose every clear and draw equals the last frame's is not
// drawn again: the window keeps showing the last one. Off, every frame is drawn (a benchmark
// of the drawing itself).
void SetFrameReuse(bool on);

// With on (the default), opaque depth-tested draws are drawn nearest first where no pixel
// can tell; off, in the order they came (pictures of both ways are compared).
void SetDrawReorder(bool on);

// The llvmpipe rasterizer threads the gl renderer asks for on a machine of this many cores;
// it sets LP_NUM_THREADS to that at start unless the environment already holds one.
int RasterThreadsFor(unsigned cores);

}  // namespace platform::d3d

// The sound layer's switches and read-outs for the test seam (platform/testing/) only.
#pragma once

#include <cstdint>
#include <string>

class IDirectSoundBuffer;

namespace platform::sound::hooks {

// Marks every secondary buffer lost, as another program taking the device would.
void LoseAllBuffers();
// Output frames (22050 Hz) the mixer has taken from this buffer since its last Play.
uint64_t MixedFrames(IDirectSoundBuffer* buffer);
// Frames the audio callback has produced since the device opened, and the callback's
// buffer size in frames.
uint64_t OutputFrames();
uint32_t CallbackFrames();
// The largest output sample magnitude since the last call.
int TakeOutputPeak();
// The SDL driver the device is open on ("" when closed).
std::string DriverName();

}  // namespace platform::sound::hooks

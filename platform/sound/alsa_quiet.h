// Keeps ALSA's library from printing its probing errors ("cannot find card '0'") to stderr
// on every start of a machine without a sound card. Called by the sound layer before SDL
// opens the audio device; the layer's trace still says when sound is mixed silently.
#pragma once

namespace platform::sound {

// Idempotent; does nothing where ALSA's library is not installed.
void QuietAlsaErrors();

}  // namespace platform::sound

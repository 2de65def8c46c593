/*
 * Passes each simulated key, mouse or focus event straight to the input hub and keeps no state
 * here; ResetInput resets that hub between tests.
 */
#include "platform/testing/seam_input.h"

#include "platform/input/input_hub.h"

namespace seam {

void KeyDown(unsigned char dik) { platform::input::KeyEvent(dik, true); }
void KeyUp(unsigned char dik) { platform::input::KeyEvent(dik, false); }
void MouseMove(int dx, int dy) { platform::input::MouseMotion(dx, dy); }
void MouseButton(int button, bool down) { platform::input::MouseButton(button, down); }
void SetInputFocus(bool focused) { platform::input::FocusChanged(focused); }
void ResetInput() { platform::input::ResetHub(); }

}  // namespace seam

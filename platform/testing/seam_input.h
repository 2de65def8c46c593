// The test seam's input side: keys, mouse motion and buttons, and the window focus, fed
// into the DirectInput layer as the SDL events of a real run would be.
#pragma once

namespace seam {

void KeyDown(unsigned char dik);
void KeyUp(unsigned char dik);
void MouseMove(int dx, int dy);
void MouseButton(int button, bool down);  // 0 left, 1 right
// The window gains or loses the focus; losing it unacquires foreground devices.
void SetInputFocus(bool focused);
// All keys up, focus back; part of a test's SetUp.
void ResetInput();

}  // namespace seam

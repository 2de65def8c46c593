// The keyboard and mouse through DirectInput: set up once by InitApplication, read on every
// idle pass by ProcessInput, released by ShutdownApplication. A pass reads both devices,
// then hands the keys to the key dispatch (key_dispatch.h) and the events to the mouse step.
#pragma once

#include "platform/input/dinput.h"

constexpr int   MOUSE_BUFFER_RECORDS = 64;

extern IDirectInput7*       g_directInput;
extern IDirectInputDevice7* g_keyboardDevice;
extern IDirectInputDevice7* g_mouseDevice;
extern HANDLE               g_mouseEvent;
extern BYTE                 g_keyState[DI_KEY_STATE_SIZE];
// The look-mode motion sums; only whether an event makes one grow or shrink is used.
extern int                  g_mouseLookX;
extern int                  g_mouseLookY;

// 1 when both devices are ready, 0 on the first failing step.
int CreateInputDevices(HINSTANCE instance);
// One input pass; 0, or the failing DirectInput result when the mouse cannot be read.
int ProcessInput(int appState);
// The mouse step of a pass: motion moves the cursor or turns the camera by the mouse mode,
// every button change acts in order by interaction mode, a pass without one shows the hover
// help, and in the off and test modes the 3D cursor follows.
void ProcessMouseEvents(const DIDEVICEOBJECTDATA* events, DWORD count);
// Unacquires and releases the keyboard, then the mouse, then releases DirectInput; each
// only when set, and nulls it.
void ReleaseInputDevices();

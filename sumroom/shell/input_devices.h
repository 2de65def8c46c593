// The keyboard and mouse through DirectInput: set up once by InitApplication, read on every
// idle pass by ProcessInput, released by ShutdownApplication. The key and mouse dispatch
// tables come with the input-dispatch work; until then a pass acts on Escape only.
#pragma once

#include "platform/input/dinput.h"

constexpr int   MOUSE_BUFFER_RECORDS = 64;

extern IDirectInput7*       g_directInput;
extern IDirectInputDevice7* g_keyboardDevice;
extern IDirectInputDevice7* g_mouseDevice;
extern HANDLE               g_mouseEvent;
extern BYTE                 g_keyState[DI_KEY_STATE_SIZE];

// 1 when both devices are ready, 0 on the first failing step.
int CreateInputDevices(HINSTANCE instance);
// One input pass; 0, or the failing DirectInput result when the mouse cannot be read.
int ProcessInput(int appState);
// Unacquires and releases the keyboard, then the mouse, then releases DirectInput; each
// only when set, and nulls it.
void ReleaseInputDevices();

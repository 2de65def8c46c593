// The kit's DirectX version probe, called first thing at start-up.
#pragma once

#include "platform/win32/win_types.h"

// version: 0 (none), 0x100 .. 0x601, or 0x700 for version 7 and later; platform: the
// Windows platform id, 1 the 9x family, 2 the NT family. On Linux: 0x700 and 2.
void GetDirectXVersion(DWORD* version, DWORD* platform);

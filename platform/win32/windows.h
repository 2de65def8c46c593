// The Win32 surface of the layer in one include, for the tutor's code.
#pragma once

#include "platform/win32/win_types.h"
#include "platform/win32/clock.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/files.h"
#include "platform/win32/messages.h"
#include "platform/win32/msgbox.h"
#include "platform/win32/timers.h"
#include "platform/win32/window.h"

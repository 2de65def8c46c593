// The tutor's own trace lines: OutputDebugStringA writes "debug <text>" to the layer's
// trace (SUMROOM_TRACE, and the seam's capture in tests), so a run can be followed from
// outside. Called by the test engine for each board line, mark, clip and stored result.
#pragma once

#include "platform/win32/win_types.h"

// One trace line; a trailing newline of text is dropped, other line breaks are escaped.
void OutputDebugStringA(LPCSTR text);

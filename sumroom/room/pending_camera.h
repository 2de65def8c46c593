// Operations and globals of other subsystems that the camera and the scales call before
// their owners build them. Each body is the least that lets the call run; the owner's work
// replaces it (named on each line) and this file then goes.
#pragma once

#include "platform/d3d/d3dtypes.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/room/pending_room.h"

// Script runtime: BusyWaitMs, StartKeyGuide and StartHelpScript.
#include "sumroom/scripts/help_guide.h"
#include "sumroom/scripts/key_guide.h"

// Lessons: the starters and the active flag are in lesson_services.h.

// Gives the globals above their first values; ResetRoomGlobals calls it.
void ResetPendingCameraGlobals();

// Stand-ins (pending_camera.h); each goes when its owner's work lands.
#include "sumroom/room/pending_camera.h"

#include "platform/win32/clock.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/help_guide.h"

void ResetPendingCameraGlobals() {}

// Least bodies of what the room calls before its owners' work lands (pending_room.h).
#include "sumroom/room/pending_room.h"

void ResetPendingRoomGlobals() {}

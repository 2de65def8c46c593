// Least bodies of what the room calls before its owners' work lands (pending_room.h).
#include "sumroom/room/pending_room.h"

#include <cstring>

int g_colourSchemeGroup;
int GetAnswerSlot() { return 0; }

void ResetPendingRoomGlobals() {
  g_colourSchemeGroup = 0;
}

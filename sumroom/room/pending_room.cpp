// Least bodies of what the room calls before its owners' work lands (pending_room.h).
#include "sumroom/room/pending_room.h"

#include <cstring>

int  AreBoardFiguresShown() { return 0; }
void UpdateFigureMatrix() {}
int  GetFigureLineCount() { return 0; }

int g_colourSchemeGroup;
int g_testActive;
int GetAnswerSlot() { return 0; }

void RunHelpTopicContents() {}
void RunHelpTopicGettingStarted() {}
void RunHelpTopicHelpMode() {}
void RunHelpTopicLearnMode() {}
void RunHelpTopicKeyboardTest() {}
void RunHelpTopicMouseTest() {}
void RunHelpTopicGrid() {}
void RunHelpTopicExitAndOff() {}
void RunHelpTopicMovingAround() {}
void RunHelpTopicWelcome() {}
void RunKeyGuide() {}

void ResetPendingRoomGlobals() {
  g_colourSchemeGroup = 0;
  g_testActive = 0;
}

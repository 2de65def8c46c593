// Least bodies of what the room calls before its owners' work lands (pending_room.h).
#include "sumroom/room/pending_room.h"

#include <cstring>


D3DVECTOR      g_robotPosition;
D3DVECTOR      g_robotOrientation;
RobotPlacement g_robotHomePlacement;
RobotPlacement g_robotBoardPlacement;
RobotPlacement g_robotSavedPlacement;
RobotPlacement g_robotPresetPlacements[ROBOT_PRESET_SLOTS];
float          g_robotCollisionHalfSize;
D3DVECTOR      g_robotPose[ROBOT_JOINT_SLOTS];
D3DVECTOR      g_robotAppliedAngles[ROBOT_JOINT_SLOTS];
void UpdateRobot(float) {}
void ApplyRobotPose() {}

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
  g_robotPosition = g_robotOrientation = {0, 0, 0};
  g_robotHomePlacement = g_robotBoardPlacement = g_robotSavedPlacement = RobotPlacement{};
  std::memset(g_robotPresetPlacements, 0, sizeof g_robotPresetPlacements);
  g_robotCollisionHalfSize = 0.0f;
  std::memset(g_robotPose, 0, sizeof g_robotPose);
  std::memset(g_robotAppliedAngles, 0, sizeof g_robotAppliedAngles);
  g_colourSchemeGroup = 0;
  g_testActive = 0;
}

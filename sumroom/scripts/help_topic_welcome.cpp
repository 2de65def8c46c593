// Help topic 10, the welcome board that follows the room tour: its steps and pages. The
// welcome page is written while the robot walks up, before it turns to the viewer.
#include "sumroom/scripts/help_topic_steps.h"

#include <iterator>

namespace {

constexpr HelpStep kWelcomeFrame[] = {
    kHelpStart,
    kHelpTurn,
    {2, HELP_STEP_WELCOME, 100, 0, 0},
    {3, HELP_STEP_FACE_VIEWER, 200, 0, 0},
    {4, HELP_STEP_IDLE_GOTO, 0, 8, 0},
    {8, HELP_STEP_POINTER_POSE, 200, 0, 0},
    HelpGoto(12, 51),
    kHelpArmDown,
    kHelpRest,
    kHelpSpin,
};

// Steps 10 and 11 clear the board before writing, so every line they do not name is blank.
constexpr HelpContent kWelcomePages[] = {
    {9, 6000, {}, 3090, kGazeViewer, Point(149, 9, 14), 0, {}},
    {10, 6000,
     {"", "THE HELP SOUNDS", "ARE AVALIABLE", "      IN", " NUMERAID", "      ON", "  ZEPHYRSTEAD", "", "", ""},
     3091, kGazeViewer, Point(103, 6, 13), 2, {Viewer(2000), At45(4000, Point(148, 9, 13))}},
    {11, 6000, {"", "", "", "", "PRESS K  FOR", "KEYBOARD HELP", "", "PRESS H FOR", "GENERAL HELP", ""}, 3092,
     kGazeViewer, Point(103, 6, 13), 2, {Viewer(2000), At45(4000, Point(148, 9, 13))}},
};

}  // namespace

const HelpTopicScript kHelpTopicWelcome = {
    {nullptr, nullptr},
    {"    WELCOME", "     MATH", "    STUDENT", "      TO", "  SUMSPROUT", "  ADDITION ON", "  ZEPHYRSTEAD", "",
     " TOBIAS WENDELL", "   KESTRAVON"},
    kWelcomeFrame, static_cast<int>(std::size(kWelcomeFrame)),
    kWelcomePages, static_cast<int>(std::size(kWelcomePages))};

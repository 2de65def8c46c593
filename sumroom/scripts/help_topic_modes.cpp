// Help topics 3 (help mode) and 4 (learn mode): their steps and pages.
#include "sumroom/scripts/help_topic_steps.h"

#include <iterator>

namespace {

// ---- Topic 3: help mode ------------------------------------------------------------------
constexpr HelpStep kHelpModeFrame[] = {
    kHelpStart, kHelpTurn, kHelpFaceViewer, kHelpToStep9, kHelpPointer9,
    HelpGoto(17, 51), kHelpArmDown, kHelpRest, kHelpSpin,
};

// Pages 10 to 16 follow the pointer pose at step 9, and the jump at 17 skips the unused numbers up
// to 51. Each page gives all ten lines, with an empty string where a line is blank, so nothing of
// the page before stays on the board; a null there would keep the old line. Page 11 lasts 8000 ms:
// after 2000 the head turns to cell 65 (row 4, column 5) and the arm to 87, and for the last 3000
// the head is back on the viewer.
constexpr HelpContent kHelpModePages[] = {
    {10, 6000, {"HELP MODE", "", "", "SIMPLE ONLINE", "HELP", "", "", "", "", ""}, 3322, kGazeViewer,
     Point(73, 4, 13), 0, {}},
    {11, 8000, {"HELP MODE", "", "", "PRESS K FOR", "KEYBOARD HELP", "", "", "", "", ""}, 3324, kGazeViewer,
     Point(73, 4, 13), 2, {{3000, kGazeViewer, HELP_CELL_NONE}, {6000, GazeCell(4, 5), Point(87, 5, 12)}}},
    {12, 9000,
     {"HELP MODE", "", "", "PRESS H FOR", "HELP THEN 1 TO", "9 ON THE KEYPAD", "FOR A HELP", "TOPIC", "", ""},
     3004, kGazeViewer, Point(117, 7, 12), 0, {}},
    {13, 8000,
     {"HELP MODE", "", "INSTEAD OF THE", "NUMERIC KEYPAD", "YOU CAN USE THE", "ALT KEY WITH", "THE STANDARD",
      "NUMBERS", "", ""},
     3008, kGazeViewer, Point(118, 7, 13), 0, {}},
    {14, 8000,
     {"HELP MODE", "", "", "IF YOU JUST", "PRESS H YOU", "WILL GO TO THE", "HELP CONTENTS", "", "", ""}, 3326,
     kGazeViewer, Point(118, 7, 13), 0, {}},
    {15, 10000,
     {"HELP MODE", "", "", "WHEN YOU SEE", "THE HELP TOPIC", "YOU WANT JUST", "PRESS THE", "KEYPAD NUMBER",
      "TO GO TO IT", ""},
     3328, kGazeViewer, Point(133, 8, 13), 0, {}},
    {16, 10000,
     {"HELP MODE", "", "", "PLACE THE BOARD", "CURSOR OVER A", "BUTTON TO SEE", "ACTIVATE A HELP", "TOOL TIP", "",
      ""},
     3648, kGazeViewer, Point(133, 8, 13), 0, {}},
};

// ---- Topic 4: learn mode -----------------------------------------------------------------
constexpr HelpStep kLearnModeFrame[] = {
    kHelpStart, kHelpTurn, kHelpFaceViewer, kHelpToStep9, kHelpPointer9,
    HelpGoto(19, 51), kHelpArmDown, kHelpRest, kHelpSpin,
};

// Pages 10 to 18 fill the numbers up to the jump at 19, so a tenth page means moving that jump.
// Texts must fit 15 characters, as LEARN MODE WILL just does; WriteHelpLine cuts the rest without
// a build error. Where a page has cues, the viewer gets only the last 1000 ms: page 18 runs 8000
// ms, holds its opening pose for 4000, then looks at cell 65 with the arm at 132, and turns back
// to the viewer at 7000.
constexpr HelpContent kLearnModePages[] = {
    {10, 6000, {"LEARN MODE", "", "", "LEARN MODE WILL", "RUN LESSONS FOR", "A TOPIC", "", "", "", ""}, 3420,
     kGazeViewer, Point(87, 5, 12), 0, {}},
    {11, 7000,
     {"LEARN MODE", "", "", "PRESS L TO", "START THE LEARN", "MODE THEN PRESS", "1 TO 9 ON THE", "KEYPAD FOR A",
      "LESSON", ""},
     3012, kGazeViewer, Point(149, 9, 14), 0, {}},
    {12, 8000,
     {"LEARN MODE", "", "INSTEAD OF THE", "NUMERIC KEYPAD", "YOU CAN USE THE", "ALT KEY WITH", "THE STANDARD",
      "NUMBERS", "", ""},
     3008, kGazeViewer, Point(118, 7, 13), 0, {}},
    {13, 6000, {"LEARN MODE", "", "", "THE LEFT HAND", "BUTTONS WILL", "CHANGE TO L1 TO", "L9", "", "", ""}, 3422,
     kGazeViewer, Point(102, 6, 12), 2,
     {{1000, kGazeViewer, HELP_CELL_NONE}, {4000, GazeCell(4, 5), Point(102, 6, 12)}}},
    {14, 5000, {"LEARN MODE", "", "", "SIT BACK AND", "WATCH THE", "LESSON", "", "", "", ""}, 3424, kGazeViewer,
     Point(85, 5, 10), 0, {}},
    {15, 6000, {"LEARN MODE", "", "", "SOME LESSONS", "ALLOW YOU TO", "JUMP AHEAD", "", "", "", ""}, 3426,
     kGazeViewer, Point(85, 5, 10), 2,
     {{1000, kGazeViewer, HELP_CELL_NONE}, {4000, GazeCell(4, 5), Point(87, 5, 12)}}},
    {16, 8000,
     {"LEARN MODE", "", "", "WORKOUTS CAN", "BE STOPPED BY", "PRESSING THE Y", "KEY", "", "OR YOU CAN JUST",
      "PRESS THE O KEY"},
     3430, kGazeViewer, Point(103, 6, 13), 2,
     {{1000, kGazeViewer, HELP_CELL_NONE}, {4000, GazeCell(4, 5), Point(148, 9, 13)}}},
    {17, 5000, {"LEARN MODE", "", "", "LESSONS DO NOT", "MIRROR TESTS", "", "", "", "", ""}, 3336, kGazeViewer,
     Point(85, 5, 10), 0, {}},
    {18, 8000,
     {"LEARN MODE", "", "", "FOR EXAMPLE", "TOPIC 3 TEST 4", "DOES NOT HAVE", "TO TEST YOU ON", "LESSON 4 OF",
      "THE TOPIC", ""},
     3338, kGazeViewer, Point(130, 8, 10), 2,
     {{1000, kGazeViewer, HELP_CELL_NONE}, {4000, GazeCell(4, 5), Point(132, 8, 12)}}},
};

}  // namespace

const HelpTopicScript kHelpTopicHelpMode = {
    {"HELP MODE", nullptr}, {}, kHelpModeFrame, static_cast<int>(std::size(kHelpModeFrame)),
    kHelpModePages, static_cast<int>(std::size(kHelpModePages))};

const HelpTopicScript kHelpTopicLearnMode = {
    {"LEARN MODE", nullptr}, {}, kLearnModeFrame, static_cast<int>(std::size(kLearnModeFrame)),
    kLearnModePages, static_cast<int>(std::size(kLearnModePages))};

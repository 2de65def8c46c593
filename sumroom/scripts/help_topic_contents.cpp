// Help topics 1 (the help menu) and 2 (the quick start): their steps and pages.
#include "sumroom/scripts/help_topic_steps.h"

#include <iterator>

namespace {

// ---- Topic 1: contents -------------------------------------------------------------------
constexpr HelpStep kContentsFrame[] = {
    kHelpStart,
    kHelpTurn,
    {2, HELP_STEP_FACE_VIEWER, 1000, 0, 0},
    kHelpToStep9,
    {9, HELP_STEP_ARM_RAISE, 2000, 0, 0},
    {10, HELP_STEP_POINTER_POSE, 500, 0, 1},
    HelpGoto(14, 51),
    kHelpArmDown,
    kHelpRest,
    kHelpSpin,
};

// The menu is written once, by step 11; the empty line lists of steps 12 and 13 are all null, so
// the text stays while clip and arm move on. Step 13 lasts 20000 ms and its cue opens 16000 ms
// before the end, so 4000 ms in the arm goes to cell 149 (9 * 15 + 14) and the gaze stays on the
// viewer. Page numbers must stay clear of the frame's: Build writes pages after the frame, so a
// page numbered 14 would replace the jump to 51.
constexpr HelpContent kContentsPages[] = {
    {11, 3000,
     {"1 CONTENTS", "2 QUICK START", "3 HELP MODE", "4 LEARN MODE", "TEST USING THE", "5   KEYBOARD",
      "6   MOUSE", "7 THE GRID", "8 EXIT AND OFF", "9 MOVING AROUND"},
     3120, kGazeViewer, Point(88, 5, 13), 0, {}},
    {12, 3000, {}, 3124, kGazeViewer, Point(88, 5, 13), 0, {}},
    {13, 20000, {}, 3122, kGazeViewer, Point(28, 1, 13), 1, {{16000, kGazeKeep, Point(149, 9, 14)}}},
};

// ---- Topic 2: getting started ------------------------------------------------------------
constexpr HelpStep kStartedFrame[] = {
    kHelpStart,
    kHelpTurn,
    kHelpFaceViewer,
    kHelpToStep9,
    {9, HELP_STEP_ARM_RAISE, 2000, 0, 0},
    {10, HELP_STEP_POINTER_POSE, 200, 0, 1},
    HelpGoto(20, 30),
    HelpGoto(37, 48),
    kHelpArmDown,
    kHelpRest,
    kHelpSpin,
};

// The pages form three runs, 11 to 19, 30 to 36 and 48 to 50, joined by the frame's jumps at 20
// and 37; page 50 stands right before the arm-down step 51, so no jump follows it. Cues are listed
// smallest beforeEnd first and therefore read backwards in time. Page 14 lasts 9000 ms: at 2000
// the gaze goes to cell 34 (row 2, column 4) and the arm to 72, at 3000 to cells 94 and 133, and
// at 6000 the head returns to the viewer while the arm stays at 133.
constexpr HelpContent kStartedPages[] = {
    {11, 9000,
     {"SELECT TOPIC", "1 COUNTING", "2 NUMBER SYSTEM", "3 ADDITION", "4 SUBTRACTION", "5 TIMES TABLES",
      "6 DIVISION", "7 2D 3D SHAPES", "8 FRACTIONS", "9 TIME"},
     3218, kGazeViewer, Point(146, 9, 11), 2,
     {{3000, kGazeViewer, Point(148, 9, 13)}, {7000, GazeCell(5, 3), Point(147, 9, 12)}}},
    {12, 9000, {"SELECT TOPIC", "", "", "TO SELECT A", "TOPIC PRESS F1", "THROUGH TO F9", "", "", "", ""},
     3222, kGazeViewer, Point(88, 5, 13), 2,
     {{3000, kGazeViewer, HELP_CELL_NONE}, {7000, GazeCell(4, 5), Point(102, 6, 12)}}},
    {13, 6000, {}, 3224, kGazeViewer, HELP_CELL_NONE, 0, {}},
    {14, 9000,
     {"TO START THE", "LEARN MODE", "", "PRESS THE  L", "KEY", "", "THIS WILL TAKE", "YOU TO LESSON", "1", ""},
     3226, kGazeViewer, Point(27, 1, 12), 3,
     {{3000, kGazeViewer, HELP_CELL_NONE},
      {6000, GazeCell(6, 4), Point(133, 8, 13)},
      {7000, GazeCell(2, 4), Point(72, 4, 12)}}},
    {15, 6000, {"LESSON 1", "LISTS ALL THE", "LESSONS FOR", "TOPIC", "", "", "", "", "", ""}, 3228, kGazeViewer,
     Point(57, 3, 12), 0, {}},
    {16, 6000, {"PRESS 2 to 9", "ON THE KEYPAD", "TO LAUNCH A", "LESSON", "", "", "", "", "", ""}, 3232,
     kGazeKeep, Point(57, 3, 12), 0, {}},
    {17, 8000,
     {"", "", "", "INSTEAD OF THE", "NUMERIC KEYPAD", "YOU CAN USE THE", "ALT KEY WITH", "THE STANDARD",
      "NUMBERS", ""},
     3008, kGazeViewer, Point(118, 7, 13), 0, {}},
    {18, 6000,
     {"PRESS 2 to 9", "ON THE KEYPAD", "TO LAUNCH A", "LESSON", "", "", "THE LESSON", "WILL START", "", ""},
     3234, kGazeViewer, Point(116, 7, 11), 0, {}},
    {19, 10000,
     {"WORKOUT", "LESSONS CAN", "BE STOPPED BY", "PRESSING THE", "Y KEY", "", "TIP", "YOU CAN JUST",
      "PRESS THE O KEY", ""},
     3236, kGazeViewer, Point(58, 3, 13), 3,
     {{3000, kGazeViewer, HELP_CELL_NONE},
      {6000, GazeCell(7, 8), Point(103, 6, 13)},
      {8000, GazeCell(2, 6), Point(73, 4, 13)}}},
    {30, 7000, {"TO START THE", "TEST MODE", "", "PRESS THE T KEY", "", "", "", "", "", ""}, 3238, kGazeViewer,
     Point(27, 1, 12), 2, {{2000, kGazeViewer, HELP_CELL_NONE}, {5000, GazeCell(4, 9), Point(72, 4, 12)}}},
    {31, 7000,
     {"TO SELECT A", "TOPIC TEST", "", "PRESS THE T KEY", "", "", "PRESS 1 TO 9 ON", "THE KEYPAD TO",
      "SELECT A TOPIC", "TEST"},
     3240, kGazeViewer, Point(148, 9, 13), 0, {}},
    {32, 7000, {"TO START  A", "TOPIC TEST", "", "PRESS THE SPACE", "BAR", "", "", "", "", ""}, 3242,
     kGazeViewer, Point(28, 1, 13), 2,
     {{2000, kGazeViewer, HELP_CELL_NONE}, {5000, GazeCell(3, 7), Point(71, 4, 11)}}},
    {33, 6000, {"WHEN YOU HAVE", "INPUT YOUR", "ANSWER PRESS", "THE RETURN KEY", "", "", "", "", "", ""}, 3244,
     kGazeViewer, Point(148, 9, 13), 0, {}},
    {34, 9000,
     {"FOR AUTOMATIC", "MODE", "", "THE TEST WILL", "MOVE TO THE", "NEXT QUESTION", "IF YOU HAVE",
      "ANSWERED IT", "CORRECTLY", ""},
     3246, kGazeViewer, Point(27, 1, 12), 2,
     {{3000, kGazeViewer, HELP_CELL_NONE}, {7000, GazeCell(5, 5), Point(102, 6, 12)}}},
    {35, 8000,
     {"OFF MODE", "PRESS O KEY", "", "IN THE OFF MODE", "YOU CAN MOVE", "ABOUT THE ROOM", "", "", "", ""},
     3248, kGazeViewer, Point(87, 5, 12), 2,
     {{2000, kGazeViewer, HELP_CELL_NONE}, {6000, GazeCell(4, 4), Point(102, 6, 12)}}},
    {36, 10000,
     {"TO MOVE AROUND", "THE ROOM USE", "THE CURSOR KEYS", "", "UP   = FORWARD", "DOWN = BACK", "LEFT = LEFT",
      "RIGHT= RIGHT", "S KEY= STOP", ""},
     3252, kGazeViewer, Point(88, 5, 13), 3,
     {{3000, kGazeViewer, HELP_CELL_NONE},
      {6000, GazeCell(6, 6), Point(132, 8, 12)},
      {8000, GazeCell(6, 6), Point(103, 6, 13)}}},
    {48, 10000,
     {"ANCHOR VIEW", "TO THE BOARD", "PRESS THE A KEY", "", "", "THIS PLACES YOU", "AT THE BEST", "POSITION IN",
      "FRONT OF THE", "BOARD"},
     3254, kGazeViewer, Point(102, 6, 12), 1, {{8000, kGazeKeep, Point(133, 8, 13)}}},
    {49, 7000, {"PRESS THE K KEY", "FOR A QUICK", "GUIDE TO THE", "KEYS USED", "", "", "", "", "", ""}, 3256,
     kGazeViewer, Point(57, 3, 12), 0, {}},
    {50, 9000,
     {"TO EXIT PRESS", "THE ESCAPE KEY", "", "", "ESC = EXIT", "", "TIP", "YOU CAN ALSO", "LEAVE VIA THE",
      "DOOR"},
     3258, kGazeViewer, Point(72, 4, 12), 0, {}},
};

}  // namespace

const HelpTopicScript kHelpTopicContents = {
    {"HELP CONTENTS", nullptr}, {}, kContentsFrame, static_cast<int>(std::size(kContentsFrame)),
    kContentsPages, static_cast<int>(std::size(kContentsPages))};

// The runner's steps keep pointers into these two arrays, which works because they have static
// storage. The frame count covers both jumps between the page runs; the order of rows in either
// array does not matter, since each row carries its own step number.
const HelpTopicScript kHelpTopicGettingStarted = {
    {"GETTING STARTED", nullptr}, {}, kStartedFrame, static_cast<int>(std::size(kStartedFrame)),
    kStartedPages, static_cast<int>(std::size(kStartedPages))};

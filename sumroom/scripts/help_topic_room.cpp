// Help topics 7 (the answer grid), 8 (exit and the off mode) and 9 (moving about the room):
// their steps and pages.
#include "sumroom/scripts/help_topic_steps.h"

#include <iterator>

namespace {

// ---- Topic 7: the grid -------------------------------------------------------------------
constexpr HelpStep kGridFrame[] = {
    kHelpStart, kHelpTurn, kHelpFaceViewer, kHelpToStep9, kHelpPointer9,
    HelpGoto(14, 51), kHelpArmDown, kHelpRest, kHelpSpin,
};

// Page 12 uses all five cue slots, so it can take no further one. It lasts 10000 ms and opens with
// the arm at cell 88, in row 5 where option 1 stands. The cues then lead to row 6 at 2000 ms, row
// 7 at 3000, row 8 at 4000 and row 9 at 5000, and the head returns to the viewer at 8000. The rows
// run bottom up in the list because the smallest beforeEnd must come first.
constexpr HelpContent kGridPages[] = {
    {10, 9000, {"THE GRID", "", "", "A BOX OR GRID", "IS PROVIDED BY", "THE TEST TO PUT", "YOUR ANSWER IN", "", "", ""},
     3720, kGazeViewer, Point(103, 6, 13), 2, {Viewer(3000), At45(7000, Point(118, 7, 13))}},
    {11, 6000, {"THE GRID", "", "", "PRESS G TO MOVE", "THROUGH THE", "GRID OPTIONS", "", "", "", ""}, 3726,
     kGazeViewer, Point(87, 5, 12), 0, {}},
    // The arm walks down the option list, one line a second, then the viewer.
    {12, 10000,
     {"THE GRID", "", "", "TOGGLE G TO GET", "OPTIONS", "1 NO GRID", "2 QUESTION GRID", "3 HORIZONTAL",
      "4 VERTICAL", "5 FULL"},
     3728, kGazeViewer, Point(88, 5, 13), 5,
     {Viewer(2000),
      {5000, GazeCell(9, 5), Point(146, 9, 11)},
      {6000, GazeCell(8, 5), Point(131, 8, 11)},
      {7000, GazeCell(7, 5), Point(116, 7, 11)},
      {8000, GazeCell(6, 5), Point(101, 6, 11)}}},
    {13, 9000,
     {"ADJUST THE 3D", "DEPTH OF THE", "DISPLAY", "", "KEEP PRESSING", "THE D KEY FOR", "THE REQUIRED",
      "3D CHARACTER", "DEPTH", ""},
     3044, kGazeViewer, Point(103, 6, 13), 2, {Viewer(3000), At45(7000, Point(117, 7, 12))}},
};

// ---- Topic 8: exit and the off mode ------------------------------------------------------
constexpr const char* X0 = "HOW TO EXIT AND";
constexpr const char* X1 = "THE OFF MODE";

// The jump must carry the number right after the last page: pages 10 to 12, jump at 13. Numbers 14
// to 50 have no step in this topic.
constexpr HelpStep kExitFrame[] = {
    kHelpStart, kHelpTurn, kHelpFaceViewer, kHelpToStep9, kHelpPointer9,
    HelpGoto(13, 51), kHelpArmDown, kHelpRest, kHelpSpin,
};

// On pages 10 and 12 the arm moves one column right, from cell 87 to 88, after 2000 ms: 7000 -
// 5000 on the first and 8000 - 6000 on the second. Page 11 has no cues and holds its opening pose
// throughout.
constexpr HelpContent kExitPages[] = {
    {10, 7000, {X0, X1, "", "TO EXIT PRESS", "THE ESCAPE KEY", "", "", "", "", ""}, 3002, kGazeViewer,
     Point(87, 5, 12), 2, {Viewer(2000), At45(5000, Point(88, 5, 13))}},
    {11, 7000, {X0, X1, "", "PRESS THE O KEY", "TO SWITCH OFF A", "MODE", "", "", "", ""}, 3010, kGazeViewer,
     Point(88, 5, 13), 0, {}},
    {12, 8000, {X0, X1, "", "YOU CAN ALSO", "EXIT BY MOVING", "TO THE DOOR", "", "", "", ""}, 3820, kGazeViewer,
     Point(87, 5, 12), 2, {Viewer(2000), At45(6000, Point(88, 5, 13))}},
};

// ---- Topic 9: moving around the room -----------------------------------------------------
constexpr const char* M0 = "MOVING AROUND";
// Used like X0 and X1, once as title lines and again at the head of each page.
constexpr const char* M1 = "THE ROOM";

// Step 3 jumps to 9, so the pages can start at 10 as in the other topics of this file; the
// fourteen pages end at 23 and put the jump at 24.
constexpr HelpStep kMovingFrame[] = {
    kHelpStart, kHelpTurn, kHelpFaceViewer, kHelpToStep9, kHelpPointer9,
    HelpGoto(24, 51), kHelpArmDown, kHelpRest, kHelpSpin,
};

// Where a cue's point equals the page's own, as on page 14 with cell 149, only the head moves.
// Page 12 is the one with three windows in its 10000 ms: at 1000 cell 65 with the arm at 132, at
// 5000 cell 95 with the arm at 148, at 7000 the viewer with the arm left at 148.
constexpr HelpContent kMovingPages[] = {
    {10, 9000, {M0, M1, "", "TO MOVE ABOUT", "THE ROOM YOU", "MUST BE IN THE", "OFF MODE", "", "", ""}, 3916,
     kGazeViewer, Point(101, 6, 11), 2, {Viewer(3000), At45(7000, Point(102, 6, 12))}},
    {11, 10000,
     {M0, M1, "", "CURSOR KEYS", "UP   =FORWARD", "DOWN =BACK", "LEFT =LEFT", "RIGHT=RIGHT", "", ""}, 3028,
     kGazeViewer, Point(73, 4, 13), 2, {Viewer(3000), At45(8000, Point(117, 7, 12))}},
    {12, 10000, {M0, M1, "", "PRESS THE S KEY", "TO STOP OR", "START THE", "MOVEMENT", "", "", ""}, 3030,
     kGazeViewer, Point(88, 5, 13), 3,
     {Viewer(3000), {5000, GazeCell(6, 5), Point(148, 9, 13)}, At45(9000, Point(132, 8, 12))}},
    {13, 9000, {M0, M1, "", "YOU CAN ALSO", "USE THE MOUSE", "TO MOVE AROUND", "THE ROOM", "", "", ""}, 3918,
     kGazeViewer, Point(103, 6, 13), 2, {Viewer(3000), At45(7000, Point(102, 6, 12))}},
    {14, 9000,
     {M0, M1, "", "MOVE THE MOUSE", "FORWARD TO MOVE", "AHEAD AND BACK", "TO GO BACKWARDS", "", "", ""}, 3920,
     kGazeViewer, Point(149, 9, 14), 2, {Viewer(3000), At45(7000, Point(149, 9, 14))}},
    {15, 9000, {M0, M1, "", "TO STEER MOVE", "THE MOUSE LEFT", "OR RIGHT", "", "", "", ""}, 3922, kGazeViewer,
     Point(103, 6, 13), 2, {Viewer(3000), At45(7000, Point(103, 6, 13))}},
    {16, 9000,
     {M0, M1, "", "CLICK THE RIGHT", "HAND BUTTON TO", "TOGGLE BETWEEN", "MOVING AND", "CONTROLLING THE",
      "BOARD CURSOR", ""},
     3924, kGazeViewer, Point(149, 9, 14), 2, {Viewer(3000), At45(7000, Point(149, 9, 14))}},
    {17, 10000,
     {M0, M1, "", "TO MOVE BACK TO", "THE BOARD PRESS", "THE A KEY", "", "THIS ANCHORS", "YOU TO THE", "BOARD"},
     3926, kGazeViewer, Point(148, 9, 13), 0, {}},
    {18, 10000,
     {M0, M1, "", "WHEN YOU ENTER", "THE TEST OR", "LEARN MODES YOU", "WILL BE MOVED", "TO THE REQUIRED",
      "POSITION", ""},
     3928, kGazeViewer, Point(149, 9, 14), 2, {Viewer(3000), At45(8000, Point(149, 9, 14))}},
    {19, 8000, {M0, M1, "", "AFTERWARDS YOU", "WILL BE MOVED", "BACK TO YOUR", "LAST POSITION", "", "", ""}, 3932,
     kGazeViewer, Point(118, 7, 13), 2, {Viewer(2000), At45(6000, Point(118, 7, 13))}},
    {20, 8000, {M0, M1, "", "PRESS THE C KEY", "TO VIEW THE", "CLOCK", "", "", "", ""}, 3052, kGazeViewer,
     Point(86, 5, 11), 2, {Viewer(3000), At45(6000, Point(85, 5, 10))}},
    {21, 9000, {M0, M1, "", "PRESS THE V KEY", "TO TAKE YOU TO", "THE TIMES", "TABLES", "", "", ""}, 3054,
     kGazeViewer, Point(102, 6, 12), 2, {Viewer(3000), At45(7000, Point(103, 6, 13))}},
    {22, 9000, {M0, M1, "", "KEEP PRESSING", "THE V KEY TO", "SCROLL THROUGH", "THE TIMES", "TABLES", "", ""},
     3056, kGazeViewer, Point(117, 7, 12), 2, {Viewer(3000), At45(7000, Point(118, 7, 13))}},
    {23, 9000, {M0, M1, "", "YOU CAN ALSO", "LEAVE THE", "PROGRAM BY", "MOVING TO THE", "DOOR", "", ""}, 3820,
     kGazeViewer, Point(103, 6, 13), 2, {Viewer(3000), At45(7000, Point(117, 7, 12))}},
};

}  // namespace

const HelpTopicScript kHelpTopicGrid = {
    {"THE GRID", nullptr}, {}, kGridFrame, static_cast<int>(std::size(kGridFrame)),
    kGridPages, static_cast<int>(std::size(kGridPages))};

// Both title lines are set, since the heading does not fit on one line of 15 characters.
const HelpTopicScript kHelpTopicExitAndOff = {
    {X0, X1}, {}, kExitFrame, static_cast<int>(std::size(kExitFrame)),
    kExitPages, static_cast<int>(std::size(kExitPages))};

const HelpTopicScript kHelpTopicMovingAround = {
    {M0, M1}, {}, kMovingFrame, static_cast<int>(std::size(kMovingFrame)),
    kMovingPages, static_cast<int>(std::size(kMovingPages))};

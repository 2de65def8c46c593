// Help topics 5 (test mode with the keyboard) and 6 (test mode with the mouse): their steps
// and pages. Every page repeats the two title lines above a blank line.
#include "sumroom/scripts/help_topic_steps.h"

#include <iterator>

namespace {

// First title line of both topics. It is repeated in the line list of each page as well as in the
// two scripts at the end, so a change here reaches all keyboard and mouse pages. At 15 characters
// it is as long as the longest line in either table.
constexpr const char* T0 = "TEST MODE USING";
// Second title line of topic 5. As a constexpr pointer it can stand inside the constexpr page
// table, so the pages need not retype the text.
constexpr const char* KB = "THE KEYBOARD";
// Second title line of topic 6. A page names its title lines itself, so a page copied over from
// the keyboard table needs KB changed to MS by hand.
constexpr const char* MS = "THE MOUSE";

// ---- Topic 5: test mode using the keyboard -----------------------------------------------
constexpr HelpStep kKeyboardFrame[] = {
    kHelpStart, kHelpTurn, kHelpFaceViewer,
    {3, HELP_STEP_IDLE_GOTO, 0, 8, 0},
    {8, HELP_STEP_POINTER_POSE, 200, 0, 0},
    HelpGoto(24, 51), kHelpArmDown, kHelpRest, kHelpSpin,
};

// An entry holds a step number, a duration, ten board lines, a clip number, the first gaze and
// pointing target, then a cue count and that many cues. Titles and blank line take three of the
// ten lines, leaving seven for text. The steps run from 9 to 23 without a gap, between step 8 of
// kKeyboardFrame and its jump at 24, so one more page at the end needs that jump moved to 25. In
// Point the first number is the second times 15 plus the third: Point(130, 8, 10) is 8 * 15 + 10.
constexpr HelpContent kKeyboardPages[] = {
    {9, 6000, {T0, KB, "", "ENSURE YOU ARE", "IN THE OFF MODE", "", "", "", "", ""}, 3518, kGazeViewer,
     Point(86, 5, 11), 0, {}},
    {10, 8000,
     {T0, KB, "", "PRESS T TO SET", "THE TEST MODE", "AND 1 TO 9 ON", "THE KEYPAD TO", "SELECT A TOPIC", "TEST", ""},
     3014, kGazeViewer, Point(130, 8, 10), 2, {Viewer(1000), At45(6000, Point(132, 8, 12))}},
    {11, 8000,
     {T0, KB, "", "INSTEAD OF THE", "NUMERIC KEYPAD", "YOU CAN USE THE", "ALT KEY WITH", "THE STANDARD",
      "NUMBERS", ""},
     3008, kGazeViewer, Point(118, 7, 13), 0, {}},
    {12, 7000, {T0, KB, "", "THE LEFT HAND", "BUTTONS WILL", "CHANGE TO T1 TO", "T9", "", "", ""}, 3520,
     kGazeViewer, Point(99, 6, 9), 2, {Viewer(1000), At45(5000, Point(103, 6, 13))}},
    {13, 7000, {T0, KB, "", "PRESS THE F", "KEY TO TOGGLE", "THROUGH THE", "TEST FOLDERS", "", "", ""}, 3530,
     kGazeViewer, Point(99, 6, 9), 2, {Viewer(1000), At45(5000, Point(103, 6, 13))}},
    {14, 6000,
     {T0, KB, "", "PRESS THE M KEY", "TO STOP THE", "TEST", "AUTOMATICALLY", "MOVING TO THE", "NEXT QUESTION", ""},
     3032, kGazeViewer, Point(88, 5, 13), 0, {}},
    {15, 6000, {T0, KB, "", "TO START THE", "TEST PRESS THE", "SPACE BAR", "", "", "", ""}, 3016, kGazeViewer,
     Point(86, 5, 11), 0, {}},
    {16, 7000,
     {T0, KB, "", "THE MANUAL", "OPTION FORCES", "YOU TO PRESS", "THE RETURN KEY", "TO SUBMIT YOUR", "ANSWER", ""},
     3036, kGazeViewer, Point(101, 6, 11), 2, {Viewer(1000), At45(5000, Point(103, 6, 13))}},
    {17, 8000,
     {T0, KB, "", "THE SCORE AND", "QUESTION NUMBER", "ARE SHOWN AT", "THE TOP OF THE", "BOARD", "", ""}, 3522,
     kGazeViewer, Point(115, 7, 10), 2, {Viewer(1000), At45(6000, Point(117, 7, 12))}},
    {18, 7000, {T0, KB, "", "PRESS THE", "BACKSPACE OR", "DELETE KEYS TO", "DELETE A NUMBER", "", "", ""}, 3050,
     kGazeViewer, Point(117, 7, 12), 2, {Viewer(1000), At45(5000, Point(118, 7, 13))}},
    {19, 7000, {T0, KB, "", "THE INSERT MODE", "CAN ONLY BE", "USED WITH THE", "MOUSE", "", "", ""}, 3524,
     kGazeViewer, Point(101, 6, 11), 2, {Viewer(1000), At45(5000, Point(102, 6, 12))}},
    {20, 7000,
     {T0, KB, "", "WHEN A TEST IS", "FINISHED YOU", "ARE PLACED BACK", "INTO THE OFF", "MODE", "", ""}, 3528,
     kGazeViewer, Point(101, 6, 11), 2, {Viewer(1000), At45(5000, Point(102, 6, 12))}},
    {21, 8000,
     {T0, KB, "", "PRESS THE TAB", "KEY TO MOVE THE", "INPUT CURSOR", "IF YOU HAVE", "MORE THAN ONE", "INPUT LINE",
      ""},
     3040, kGazeViewer, Point(130, 8, 10), 2, {Viewer(1000), At45(6000, Point(132, 8, 12))}},
    {22, 7000, {T0, KB, "", "PRESS THE D KEY", "TO ADJUST THE", "3D CHARACTER", "DEPTH ON THE", "BOARD", "", ""},
     3044, kGazeViewer, Point(102, 6, 12), 2, {Viewer(1000), At45(5000, Point(103, 6, 13))}},
    {23, 8000, {T0, KB, "", "PRESS THE G KEY", "TO TOGGLE", "THROUGH THE", "GRID DISPLAY", "MODES", "", ""}, 3046,
     kGazeViewer, Point(115, 7, 10), 2, {Viewer(1000), At45(6000, Point(117, 7, 12))}},
};

// ---- Topic 6: test mode using the mouse --------------------------------------------------
constexpr HelpStep kMouseFrame[] = {
    kHelpStart, kHelpTurn, kHelpFaceViewer, kHelpToStep9, kHelpPointer9,
    HelpGoto(32, 51), kHelpArmDown, kHelpRest, kHelpSpin,
};

// These pages take steps 10 to 31, since kMouseFrame uses one step more than the keyboard frame
// before its first page; its jump at 32 follows directly. The cue count is written by hand and has
// to match the braces: 0 with an empty list on the first two pages, 2 on the others. The second
// cue's time is 2000 below the page's duration, as with 9000 and 7000, except on step 31, which
// has 11000 and 8000. Steps 17, 22 and 31 fill all ten lines and have no room for more text.
constexpr HelpContent kMousePages[] = {
    {10, 5000, {T0, MS, "", "ENSURE YOU ARE", "IN THE OFF MODE", "", "", "", "", ""}, 3518, kGazeViewer,
     Point(87, 5, 12), 0, {}},
    {11, 6000, {T0, MS, "", "USING THE BOARD", "CURSOR PRESS", "THE T BUTTON", "", "", "", ""}, 3620, kGazeViewer,
     Point(87, 5, 12), 0, {}},
    {12, 8000,
     {T0, MS, "", "IF YOU ARE NOT", "BY THE BOARD", "PRESS THE A KEY", "TO MOVE YOU", "THERE", "", ""}, 3622,
     kGazeViewer, Point(115, 7, 10), 2, {Viewer(1000), At45(6000, Point(117, 7, 12))}},
    {13, 8000, {T0, MS, "", "PRESS T1 TO T9", "BUTTONS ON THE", "LEFT SIDE OF", "THE BOARD", "", "", ""}, 3626,
     kGazeViewer, Point(101, 6, 11), 2, {Viewer(1000), At45(6000, Point(103, 6, 13))}},
    {14, 9000,
     {T0, MS, "", "PRESS THE M", "BUTTON TO STOP", "THE TEST", "AUTOMATICALLY", "CHECKING THE", "ANSWER", ""},
     3032, kGazeViewer, Point(131, 8, 11), 2, {Viewer(3000), At45(7000, Point(133, 8, 13))}},
    {15, 9000,
     {T0, MS, "", "PRESS THE PLAY", "BUTTON ON THE", "RIGHT OF THE", "BOARD TO START", "THE TEST", "", ""}, 3630,
     kGazeViewer, Point(118, 7, 13), 2, {Viewer(3000), At45(7000, Point(148, 9, 13))}},
    {16, 8000, {T0, MS, "", "PICK UP A", "NUMBER FROM THE", "BOTTOM OF THE", "BOARD", "", "", ""}, 3632,
     kGazeViewer, Point(101, 6, 11), 2, {Viewer(1000), At45(6000, Point(102, 6, 12))}},
    {17, 9000,
     {T0, MS, "", "TO DO THIS", "PLACE THE BOARD", "CURSOR OVER A", "NUMBER AND KEEP", "DOWN THE LEFT",
      "HAND MOUSE", "BUTTON"},
     3634, kGazeViewer, Point(132, 8, 12), 2, {Viewer(3000), At45(7000, Point(133, 8, 13))}},
    {18, 9000,
     {T0, MS, "", "THE CURSOR IS", "REPLACED WITH", "THE NUMBER AND", "CAN BE MOVED TO", "THE ANSWER", "POSITION",
      ""},
     3636, kGazeViewer, Point(131, 8, 11), 2, {Viewer(2000), At45(7000, Point(133, 8, 13))}},
    {19, 9000,
     {T0, MS, "", "TO DROP THE", "NUMBER IN PLACE", "JUST RELEASE", "THE LEFT HAND", "MOUSE BUTTON", "", ""},
     3638, kGazeViewer, Point(116, 7, 11), 2, {Viewer(1000), At45(7000, Point(118, 7, 13))}},
    {20, 9000,
     {T0, MS, "", "IF YOU PLACE", "IT OVER ANOTHER", "NUMBER IT WILL", "REPLACE IT", "UNLESS YOU ARE",
      "IN INSERT MODE", ""},
     3640, kGazeViewer, Point(133, 8, 13), 2, {Viewer(3000), At45(7000, Point(147, 9, 12))}},
    {21, 7000, {T0, MS, "", "PRESS THE I", "BUTTON TO START", "THE INSERT MODE", "", "", "", ""}, 3642,
     kGazeViewer, Point(102, 6, 12), 2, {Viewer(2000), At45(5000, Point(103, 6, 13))}},
    {22, 10000,
     {T0, MS, "", "WHEN YOU HAVE", "ADDED YOUR", "ANSWER CLICK", "THE = BUTTON ON", "THE RIGHT HAND",
      "SIDE OF THE", "BOARD"},
     3644, kGazeViewer, Point(132, 8, 12), 2, {Viewer(3000), At45(8000, Point(146, 9, 11))}},
    // "ACTIVTE" as the page was written; topic 3 shows the same page spelt right.
    {23, 9000,
     {T0, MS, "", "PLACE THE BOARD", "CURSOR OVER A", "BUTTON TO SEE", "ACTIVTE A HELP", "TOOL TIP", "", ""}, 3648,
     kGazeViewer, Point(101, 6, 11), 2, {Viewer(2000), At45(7000, Point(116, 7, 11))}},
    {24, 9000,
     {T0, MS, "", "THE SCORE AND", "QUESTION NUMBER", "ARE SHOWN AT", "THE TOP OF THE", "BOARD", "", ""}, 3522,
     kGazeViewer, Point(117, 7, 12), 2, {Viewer(1000), At45(7000, Point(118, 7, 13))}},
    {25, 10000,
     {T0, MS, "", "YOU CAN PICK UP", "THE ANSWER AND", "MOVE IT OFF", "THE BOARD TO", "DESTROY IT", "", ""}, 3654,
     kGazeViewer, Point(115, 7, 10), 2, {Viewer(3000), At45(8000, Point(131, 8, 11))}},
    {26, 8000, {T0, MS, "", "YOU CAN ALSO", "PICK AND MOVE", "THE ANSWER", "NUMBERS ABOUT", "", "", ""}, 3658,
     kGazeViewer, Point(103, 6, 13), 2, {Viewer(2000), At45(6000, Point(118, 7, 13))}},
    {27, 10000,
     {T0, MS, "", "IF YOU PICK UP", "A NUMBER USING", "THE RIGHT HAND", "MOUSE A MUCH", "SMALLER NUMBER",
      "APPEARS", ""},
     3660, kGazeViewer, Point(131, 8, 11), 2, {Viewer(3000), At45(8000, Point(133, 8, 13))}},
    {28, 7000, {T0, MS, "", "MOVE AND DROP", "THE SAME AS A", "NORMAL NUMBER", "", "", "", ""}, 3662,
     kGazeViewer, Point(88, 5, 13), 2, {Viewer(2000), At45(5000, Point(102, 6, 12))}},
    {29, 10000,
     {T0, MS, "", "THIS ALLOWS YOU", "TO USE CARRY", "FORWARD TO HELP", "YOU IN MORE", "COMPLEX", "QUESTIONS", ""},
     3664, kGazeViewer, Point(116, 7, 11), 2, {Viewer(3000), At45(8000, Point(132, 8, 12))}},
    {30, 10000,
     {T0, MS, "", "JUST MOVE AND", "DROP IT ON TOP", "OF THE NUMBER", "CLOSEST TO", "WHERE YOU WANT", "IT", ""},
     3666, kGazeViewer, Point(131, 8, 11), 2, {Viewer(3000), At45(8000, Point(133, 8, 13))}},
    {31, 11000,
     {T0, MS, "", "CARRY FORWARD", "NUMBERS ARE NOT", "PART OF THE", "ANSWER AND CAN", "BE ZAPPED WITH",
      "A RIGHT HAND", "MOUSE CLICK"},
     3668, kGazeViewer, Point(147, 9, 12), 2, {Viewer(3000), At45(8000, Point(148, 9, 13))}},
};

}  // namespace

// Joins the titles, frame and pages of topic 5. The empty braces are the slot where the welcome
// topic puts the lines of its opening board; this topic gives none. std::size takes both counts
// from the arrays, so a new page needs no count edited, though its step number must still fit the
// frame. The arrays have static storage, so the pointers to them stay valid for the whole run.
const HelpTopicScript kHelpTopicKeyboardTest = {
    {T0, KB}, {}, kKeyboardFrame, static_cast<int>(std::size(kKeyboardFrame)),
    kKeyboardPages, static_cast<int>(std::size(kKeyboardPages))};

// Same layout for topic 6, with 9 frame steps and 22 pages. Each array must stay next to its own
// count: the keyboard count of 15 beside kMousePages would leave out the last seven pages. A const
// object at namespace scope is local to its file unless an extern declaration comes first, so
// other files can link to this name only if a header included above declares it.
const HelpTopicScript kHelpTopicMouseTest = {
    {T0, MS}, {}, kMouseFrame, static_cast<int>(std::size(kMouseFrame)),
    kMousePages, static_cast<int>(std::size(kMousePages))};

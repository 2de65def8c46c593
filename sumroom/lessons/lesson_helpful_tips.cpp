// Lesson 7, helpful tips: the pairs that make 10 with ticks pairing each with its twin;
// adding the pair that makes 10 first (3+4+7, 8+7+2, 16+3+4); the larger number first
// (8+24 copied by digit flights as 24+8, 7+18 as 18+7); the numbers that make 12 and their
// swapped twins; and six sums placed around a central 14.
#include <initializer_list>
#include <iterator>
#include <utility>

#include "sumroom/board/board_globals.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/lessons/lesson_steps.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/shell/sound_clips.h"

namespace {

// Builds a long board lesson almost wholly at compile time: helpers turn numbers and line texts
// into steps, and kSteps strings them together for RunLessonScript. A spoken sum is a phased step
// whose first clip, text and pointing cell come at once, with further phases adding the next sign
// or number. Texts made by calculation live in the constant tables kPairs and kTwelve, because the
// boards hold pointers into them. A few plain functions are hooked into steps for work at run
// time, such as moving ticks or removing grid lines. Many steps build on lines left by earlier
// ones, so their order matters.
constexpr int8_t  G   = SND_CAT_GENERAL;
constexpr int8_t  L   = SND_CAT_LEARN;
constexpr int16_t CAM = LESSON_GAZE_CAMERA;
constexpr const char* B15 = "               ";
constexpr int16_t PLUS = 223, EQUALS = 215;
// Cells are numbered along the lines, fifteen to a line: Cell(4, 12) is 4 * 15 + 12 = 72. Columns
// run from 0 to 14; nothing checks this, and column 15 would name column 0 of the next line.
constexpr int16_t Cell(int r, int c) { return static_cast<int16_t>(r * 15 + c); }

// The other lines stay null. To wipe a line, a board has to give B15, whose fifteen spaces
// overwrite the old text. Inside the constexpr tables, a line number outside the array stops the
// build.
constexpr LessonBoard Line(int line, const char* text) {
  LessonBoard b = {};
  b.line[line] = text;
  return b;
}
constexpr LessonBoard Lines(std::initializer_list<std::pair<int, const char*>> lines) {
  LessonBoard b = {};
  for (const auto& [line, text] : lines) b.line[line] = text;
  return b;
}
// The hold becomes deadlineIn, the phase's new deadline. Zero means that the phase sets none, and
// Equals relies on that when it chooses how its step ends.
constexpr LessonPhase Say(int16_t clip, int16_t gaze, int16_t point, LessonBoard board = {}, uint32_t hold = 0) {
  return LessonPhase{.clip = clip, .gaze = gaze, .point = point, .board = board, .deadlineIn = hold};
}
// A chain: the first clip on the first tick, then A and B as the voice falls silent; with a
// duration it ends at its deadline (which a phase may move), else with its clips.
constexpr LessonStep Chain(int16_t step, int16_t cell, int16_t clip, LessonBoard board, LessonPhase a,
                           LessonPhase b = {}, int8_t phases = 2, uint32_t duration = 0, int8_t forget = 0) {
  // One cell serves as both gaze and point, so robot and pointer start on the same spot. A
  // duration of 0 selects PHASED_ENDS_CLIPS. Phase b is stored even when phases is 1; the phase
  // count is what leaves it out.
  LessonStep s = {.step = step, .kind = LSTEP_PHASED, .duration = duration, .board = board, .gaze = cell,
                  .point = cell, .forget = forget, .clip = clip, .category = G, .phaseCount = phases,
                  .ends = duration ? PHASED_ENDS_DEADLINE : PHASED_ENDS_CLIPS};
  s.phases[0] = a;
  s.phases[1] = b;
  return s;
}
// '=' said with a ceiling of 10000 ms, then A (and B) said and written.
constexpr LessonStep Equals(int16_t step, int16_t cell, LessonBoard board, LessonPhase a, LessonPhase b = {},
                            int8_t phases = 1, uint32_t duration = 10000) {
  LessonStep s = Chain(step, cell, EQUALS, board, a, b, phases, duration);
  // Chain has already chosen the deadline, because the duration is not zero, so the choice is made
  // again here from the phases. Step 22 has a hold of 2000 in phase a and ends at its deadline;
  // step 65 has no hold and ends with its clips, although it is given 1000 ms.
  s.ends = a.deadlineIn || b.deadlineIn ? PHASED_ENDS_DEADLINE : PHASED_ENDS_CLIPS;
  return s;
}
// A cue step whose phases follow the voice: both cue flags cleared at its deadline.
constexpr LessonStep VoiceCue(LessonStep s) {
  // These three fields replace whatever the caller set, so a step passed in need not name them.
  // The caller still has to supply the duration, which is the first deadline until a phase moves
  // it: step 71 starts with 10000 ms and its phase then sets 2000.
  s.kind = LSTEP_PHASED;
  s.ends = PHASED_ENDS_DEADLINE;
  s.clearsCues = 1;
  return s;
}

// ---- Pairs that make 10 ------------------------------------------------------------------
struct PairTexts {
  // Ten entries let the board line serve as the index; entry 0 is left empty.
  LessonLineText plain[10], ticked[10];  // by line 1..9
};
constexpr PairTexts MakePairTexts() {
  PairTexts t = {};
  for (int line = 1; line <= 9; ++line) {
    const int a = 10 - line;
    const char text[] = {' ', static_cast<char>('0' + a), '+', static_cast<char>('0' + line), '=', '1', '0', 0};
    t.plain[line] = LessonLineFrom(0, text);
    t.ticked[line] = t.plain[line];
    // The sum fills columns 0 to 6, so the tick, written as ':', goes into the first column after
    // it.
    t.ticked[line].text[7] = ':';
  }
  return t;
}
// Has to be an object with static storage: Pair hands out pointers into it, and the constexpr step
// table could not hold pointers into a temporary.
constexpr PairTexts kPairs = MakePairTexts();
constexpr const char* Pair(int line, int ticked) { return ticked ? kPairs.ticked[line].text : kPairs.plain[line].text; }
// Lines start at 1, so PairBoard(0, 0) ticks nothing. PairBoard(4, 6) ticks 6+4 and 4+6.
constexpr LessonBoard PairBoard(int tickA, int tickB) {
  LessonBoard b = {};
  for (int line = 1; line <= 9; ++line) b.line[line] = Pair(line, line == tickA || line == tickB);
  return b;
}
// The ticks move from the pair a, b to the pair a - 1, b + 1.
template <int A>
void MoveTicks() {
  WriteLessonLine(A, Pair(A, 0));
  WriteLessonLine(10 - A, Pair(10 - A, 0));
  WriteLessonLine(A - 1, Pair(A - 1, 1));
  WriteLessonLine(11 - A, Pair(11 - A, 1));
}

// ---- Three numbers, the pair that makes 10 first ---------------------------------------------
constexpr const char* MARKS = "    [   [      ";
void ShowSixteenPlusThreePlusFour() {
  for (int line = 1; line <= 9; ++line) WriteLessonLine(line, B15);
  WriteLessonLine(4, "   16+3+4=     ");
  WriteLessonLine(5, MARKS);
}
constexpr LessonBoard Question(const char* q) {
  return Lines({{1, B15}, {2, B15}, {3, B15}, {4, q}, {5, MARKS}, {6, B15}, {7, B15}, {8, B15}, {9, B15}});
}

// ---- The larger number first: a question copied digit by digit to line 6 -------------------------
// Flights of the tens and units of the second number to columns 4 and 5 and of the first
// number to column 8; each landing writes the question back, so the digit that flew stays.
constexpr LessonStep CopyFlights(int16_t step, const char* question, const int16_t (&cells)[4]) {
  LessonStep s = {.step = step, .kind = LSTEP_PHASED, .board = Line(4, question), .gaze = cells[0],
                  .point = cells[0], .phaseCount = 3, .ends = PHASED_ENDS_FLIGHTS, .firstFlight = {4, 7, 6, 4},
                  .cells = {{6, 6, '+'}}};
  s.phases[0] = {.gaze = cells[1], .point = cells[1], .board = Line(4, question), .flight = {4, 8, 6, 5}};
  s.phases[1] = {.gaze = cells[2], .point = cells[2], .board = Line(4, question), .flight = {4, 5, 6, 8}};
  // The last phase has no flight: it places the equals sign and moves gaze and point to the fourth
  // cell.
  s.phases[2] = {.gaze = cells[3], .point = cells[3], .board = Line(4, question), .cells = {{6, 9, '='}}};
  return s;
}

// ---- What numbers make 12 ------------------------------------------------------------------
constexpr void PutRight(char* line, int lastColumn, int n) {
  // Right-aligns n so that its units fall in lastColumn: with column 2, 10 fills columns 1 and 2,
  // while 9 fills column 2 and leaves column 1 as it was. It suits 0 to 99; a larger n would give
  // a tens character beyond '9'.
  if (n >= 10) line[lastColumn - 1] = static_cast<char>('0' + n / 10);
  line[lastColumn] = static_cast<char>('0' + n % 10);
}
// x + y = 12 on one line, at its three stages: x, x+, x+y.
struct Twelve {
  LessonLineText stage[3];
};
// One line is built up and copied at each stage, so every stage keeps what the earlier ones wrote.
// For 9 and 3 the stages are "  9   =12", "  9+  =12" and "  9+ 3=12"; the answer is there from
// the start.
constexpr Twelve MakeTwelve(int x, int y) {
  Twelve t = {};
  LessonLineText l = LessonLineFrom(6, "=12");
  PutRight(l.text, 2, x);
  t.stage[0] = l;
  l.text[3] = '+';
  t.stage[1] = l;
  PutRight(l.text, 5, y);
  t.stage[2] = l;
  return t;
}
// The swapped sum y + x beside x + y = : y, y+, y+x.
constexpr Twelve MakeSwapped(int x, int y) {
  // The finished sum x + y fills columns 0 to 6 and "=12" stands in columns 12 to 14, so only the
  // swapped half between them changes. For 8 and 4 the last stage is "  8+ 4= 4+ 8=12". The first
  // stage writes y as a single character in column 8, so y must be below 10; the values in
  // kSwappedX give 4, 3, 2 and 1.
  Twelve t = {};
  LessonLineText l = LessonLineFrom(0, "       ");
  PutRight(l.text, 2, x);
  l.text[3] = '+';
  PutRight(l.text, 5, y);
  l.text[6] = '=';
  l.text[12] = '=';
  l.text[13] = '1';
  l.text[14] = '2';
  l.text[8] = static_cast<char>('0' + y);
  t.stage[0] = l;
  l.text[9] = '+';
  t.stage[1] = l;
  PutRight(l.text, 11, x);
  t.stage[2] = l;
  return t;
}
struct TwelveTable {
  Twelve sums[6], swapped[4];
};
constexpr int kTwelveX[6] = {10, 9, 8, 7, 6, 5};
constexpr int kSwappedX[4] = {8, 9, 10, 11};
constexpr TwelveTable MakeTwelveTable() {
  TwelveTable t = {};
  for (int i = 0; i < 6; ++i) t.sums[i] = MakeTwelve(kTwelveX[i], 12 - kTwelveX[i]);
  for (int i = 0; i < 4; ++i) t.swapped[i] = MakeSwapped(kSwappedX[i], 12 - kSwappedX[i]);
  return t;
}
// Kept as a named constant for the same reason as kPairs: the boards point into its texts.
constexpr TwelveTable kTwelve = MakeTwelveTable();

// Steps 75..80: x + y = 12 on line step - 74.
constexpr LessonStep TwelveSum(int i) {
  const int8_t k = static_cast<int8_t>(i + 1);
  const Twelve& t = kTwelve.sums[i];
  LessonStep s = Chain(static_cast<int16_t>(75 + i), Cell(k, 2), static_cast<int16_t>(kTwelveX[i]),
                       Line(k, t.stage[0].text), Say(PLUS, Cell(k, 3), Cell(k, 3), Line(k, t.stage[1].text)),
                       Say(static_cast<int16_t>(12 - kTwelveX[i]), Cell(k, 5), Cell(k, 5), Line(k, t.stage[2].text),
                           1000),
                       2, 10000);
  // Only the last of the six sums turns the gaze to the camera at its deadline.
  if (i == 5) s.atDeadline = {.gaze = CAM};
  return s;
}
// Steps 84..87: the swapped sum on line 87 - step.
constexpr LessonStep SwappedSum(int i) {
  const int8_t k = static_cast<int8_t>(3 - i);
  const Twelve& t = kTwelve.swapped[i];
  const int x = kSwappedX[i];
  return Chain(static_cast<int16_t>(84 + i), Cell(k, 8), static_cast<int16_t>(12 - x), Line(k, t.stage[0].text),
               Say(PLUS, Cell(k, 9), Cell(k, 9), Line(k, t.stage[1].text)),
               Say(static_cast<int16_t>(x), Cell(k, 11), Cell(k, 11), Line(k, t.stage[2].text), i == 3 ? 1000 : 3000),
               2, 10000);
}
constexpr LessonBoard kTwelveColumns = Lines({{8, B15}, {0, " 11+ 1=     =12"}, {1, " 10+ 2=     =12"},
                                              {2, "  9+ 3=     =12"}, {3, "  8+ 4=     =12"}, {4, "  7+ 5=     =12"},
                                              {5, "  6+ 6=     =12"}});
// Hooked to the cue of step 83, whose lead is 1500 in a step of 3000 ms, so the step is marked
// done there without waiting for its deadline. The clock entry must be the one kScript points to,
// otherwise the flag would belong to another lesson.
void EndStepAtWindow() { g_lessonStepClocks[LESSON_HELPFUL_TIPS].done = 1; }

// ---- What numbers make 14 ------------------------------------------------------------------
struct Fourteen {
  // The cells first and second go with x and y. Both texts are whole lines, because a board
  // replaces the line and not single characters.
  int16_t step, x, y, first, second;
  int8_t  line;
  const char *atFirst, *atSecond;
};
constexpr Fourteen kFourteen[] = {
    {96, 1, 13, Cell(2, 4), Cell(2, 7), 2, "   1+          ", "   1+13        "},
    {97, 12, 2, Cell(9, 11), Cell(9, 13), 9, "         12+   ", "         12+2  "},
    {98, 3, 11, Cell(7, 2), Cell(7, 5), 7, " 3+            ", " 3+11          "},
    {99, 10, 4, Cell(4, 3), Cell(4, 5), 4, " 10+   14   +  ", " 10+4  14   +  "},
    {100, 9, 5, Cell(0, 11), Cell(0, 12), 0, "          9+   ", "          9+5  "},
    {101, 5, 9, Cell(4, 12), Cell(4, 13), 4, " 10+4  14  5+  ", " 10+4  14  5+9 "},
};
constexpr LessonStep FourteenSum(const Fourteen& f) {
  // The text for x already includes the plus, so the middle phase speaks it and brings no board or
  // cell of its own. The last number then sets the deadline to 3000. Step 101, the last of the
  // six, is also the one with forget set and a final gaze to the camera.
  LessonStep s = Chain(f.step, f.first, f.x, Line(f.line, f.atFirst), {.clip = PLUS},
                       Say(f.y, f.second, f.second, Line(f.line, f.atSecond), 3000), 2, 10000, f.step == 101);
  if (f.step == 101) s.atDeadline = {.gaze = CAM};
  return s;
}
constexpr LessonBoard kAroundFourteen = {{"           +   ", B15, "    +          ", B15, "   +   14   +  ", B15, B15,
                                          "  +            ", B15, "           +   "}};
// Undoes the grid preset 7 chosen by step 95. It is hooked to the deadline of step 102, so the
// lines stay while the six sums are on the board.
void NoGridLines() { SetGridLinePreset(0); }
void GoToBoard() { g_robotAnimator.GoToBoardPlacement(); }

constexpr LessonBoard kAllBlank = {{nullptr, B15, B15, B15, B15, B15, B15, B15, B15, B15}};

constexpr LessonStep kSteps[] = {
    {.step = 0, .kind = LSTEP_PREAMBLE_0, .gridPreset = 0, .board = Line(0, "HINTS AND TIPS ")},
    {.step = 1, .waits = 1, .enter = AimLessonArmAtEveryCell},
    {.step = 2, .kind = LSTEP_PREAMBLE_1},
    {.step = 3, .kind = LSTEP_GOTO, .target = 7},
    {.step = 7, .kind = LSTEP_TALK, .duration = 3000, .enter = GoToBoard, .action = ACTION_TALK_GESTURE_C_HEAD_TURNED,
     .firstFrame = 0, .lastFrame = 76, .clip = 3712},
    {.step = 8, .duration = 4000, .waits = 1, .clip = 3714},
    {.step = 9, .duration = 2000, .clip = 854, .category = G},
    // Pairs that make 10.
    {.step = 10, .duration = 1000, .waits = 1, .board = PairBoard(0, 0)},
    {.step = 11, .kind = LSTEP_POINTER_POSE, .duration = 80},
    {.step = 12, .kind = LSTEP_CUE, .duration = 10000, .gaze = CAM, .point = Cell(1, 9), .clip = 855, .category = G,
     .cues = {{.lead = 8000, .point = Cell(2, 9)}, {.lead = 7000, .point = Cell(3, 9)},
              {.lead = 6000, .point = Cell(4, 9)}, {.lead = 5000, .point = Cell(5, 9)},
              {.lead = 4000, .point = Cell(6, 9)}, {.lead = 3000, .point = Cell(7, 9)},
              {.lead = 2000, .point = Cell(8, 9)}, {.lead = 1000, .point = Cell(9, 9)}},
     .cueEveryTick = 1},
    {.step = 13, .duration = 4000, .board = PairBoard(4, 6), .point = Cell(6, 8), .clip = 3716,
     .atDeadline = {.point = Cell(4, 8), .gaze = Cell(4, 9)}},
    {.step = 14, .kind = LSTEP_CUE, .duration = 12000, .board = PairBoard(4, 6), .point = Cell(4, 8), .clip = 3717,
     .cues = {{.lead = 9000, .point = Cell(3, 8), .gaze = Cell(3, 9), .act = MoveTicks<4>},
              {.lead = 6000, .point = Cell(2, 8), .gaze = Cell(2, 9), .act = MoveTicks<3>},
              {.lead = 3000, .point = Cell(1, 8), .gaze = Cell(1, 9), .act = MoveTicks<2>}},
     .atDeadline = {.point = Cell(4, 12), .gaze = CAM}, .cueEveryTick = 1},
    {.step = 15, .duration = 4000, .board = Lines({{1, Pair(1, 0)}, {9, Pair(9, 0)}}), .point = Cell(4, 12),
     .clip = 3718},
    {.step = 16, .kind = LSTEP_GOTO, .target = 20},
    // The pair that makes 10 first: 3 + 4 + 7.
    {.step = 20, .duration = 3000, .board = Question("    3+4+7=     "), .clip = 846, .category = G},
    Chain(21, Cell(6, 4), 3, Line(6, "    3          "), Say(PLUS, Cell(6, 6), Cell(6, 6), Line(6, "    3 +        ")),
          Say(7, Cell(6, 8), Cell(6, 8), Line(6, "    3 + 7      "))),
    Equals(22, Cell(6, 9), Line(6, "    3 + 7=     "), Say(10, Cell(6, 12), Cell(6, 12), Line(6, "    3 + 7=10   "), 2000)),
    Chain(23, Cell(6, 4), 10, Lines({{5, B15}, {6, "   10          "}}),
          Say(PLUS, Cell(6, 5), Cell(6, 5), Line(6, "   10+         ")), Say(4, Cell(6, 6), Cell(6, 6), Line(6, "   10+4        ")),
          2, 0, 1),
    Equals(24, Cell(6, 9), Line(6, "   10+4  =     "),
           Say(14, Cell(4, 12), Cell(4, 12), Lines({{4, "    3+4+7=14   "}, {6, "   10+4  =     "}}), 2000)),
    {.step = 25, .kind = LSTEP_GOTO, .target = 29},
    // 8 + 7 + 2.
    {.step = 29, .duration = 1000, .board = Lines({{4, B15}, {6, B15}}), .gaze = CAM, .point = Cell(4, 12), .clip = 815,
     .category = G},
    {.step = 30, .duration = 2000, .board = Question("    8+7+2=     "), .point = Cell(4, 11), .clip = 858,
     .category = G},
    Chain(31, Cell(6, 4), 8, Line(6, "    8          "), Say(PLUS, Cell(6, 6), Cell(6, 6), Line(6, "    8 +        ")),
          Say(2, Cell(6, 8), Cell(6, 8), Line(6, "    8 + 2      "))),
    Equals(32, Cell(6, 9), Line(6, "    8 + 2=     "), Say(10, Cell(6, 12), Cell(6, 12), Line(6, "    8 + 2=10   "), 3000)),
    Chain(33, Cell(6, 5), 10, Lines({{5, B15}, {6, "   10          "}}),
          Say(PLUS, Cell(6, 6), Cell(6, 6), Line(6, "   10+         ")), Say(7, Cell(6, 7), Cell(6, 7), Line(6, "   10+7        ")),
          2, 0, 1),
    Equals(34, Cell(6, 9), Line(6, "   10+7  =     "),
           Say(17, Cell(4, 12), Cell(4, 12), Lines({{4, "    8+7+2=17   "}, {6, "   10+7  =     "}}), 3000)),
    {.step = 35, .kind = LSTEP_GOTO, .target = 41},
    // 16 + 3 + 4: 6 and 4 make 10.
    {.step = 41, .duration = 3000, .board = Lines({{4, B15}, {6, B15}}), .gaze = CAM, .point = Cell(4, 12), .clip = 814,
     .category = G, .atDeadline = {.act = ShowSixteenPlusThreePlusFour}},
    {.step = 42, .duration = 3800, .point = Cell(4, 11), .clip = 3720},
    Chain(43, Cell(6, 4), 16, Line(6, "   16          "), Say(PLUS, Cell(6, 6), Cell(6, 6), Line(6, "   16 +        ")),
          Say(4, Cell(6, 8), Cell(6, 8), Line(6, "   16 + 4      "))),
    Equals(44, Cell(6, 9), Line(6, "   16 + 4=     "),
           Say(20, Cell(6, 12), Cell(6, 12), Lines({{5, B15}, {6, "   16 + 4=20   "}}), 3000)),
    Chain(45, Cell(6, 4), 20, Line(6, "   20          "), Say(PLUS, Cell(6, 5), Cell(6, 5), Line(6, "   20+         ")),
          Say(3, Cell(6, 6), Cell(6, 6), Line(6, "   20+3        ")), 2, 1000, 1),
    Equals(46, Cell(6, 9), Line(6, "   20+3  =     "),
           Say(23, Cell(4, 12), Cell(4, 12), Lines({{4, "   16+3+4=23   "}, {6, "   20+3  =     "}}), 3000)),
    {.step = 47, .duration = 2000, .gaze = CAM, .point = Cell(4, 13), .clip = 859, .category = G},
    {.step = 48, .kind = LSTEP_GOTO, .target = 50},
    // The larger number first: 8 + 24 as 24 + 8.
    {.step = 50, .duration = 1000, .board = kAllBlank, .gaze = CAM, .point = Cell(4, 12)},
    {.step = 51, .duration = 3600, .point = Cell(7, 11), .clip = 3722},
    {.step = 52, .duration = 3000, .board = Lines({{4, "     8+24=     "}, {5, B15}, {6, B15}}), .point = Cell(4, 9),
     .clip = 846, .category = G},
    {.step = 53, .duration = 2000, .clip = 3724},
    CopyFlights(54, "     8+24=     ", {Cell(6, 5), Cell(6, 6), Cell(6, 8), Cell(4, 9)}),
    Chain(55, Cell(6, 4), 24, {}, Say(PLUS, Cell(6, 6), Cell(6, 6)), Say(8, Cell(6, 8), Cell(6, 8))),
    Equals(56, Cell(6, 9), {}, Say(30, Cell(4, 12), Cell(4, 12)),
           Say(2, Cell(4, 13), Cell(4, 13), Lines({{4, "     8+24=32   "}, {5, B15}, {6, "    24+ 8=     "}}), 3000), 2),
    {.step = 57, .kind = LSTEP_GOTO, .target = 61},
    // 7 + 18 as 18 + 7.
    {.step = 61, .duration = 3000, .board = Lines({{4, "     7+18=     "}, {5, B15}, {6, B15}}), .gaze = CAM,
     .point = Cell(4, 12), .clip = 814, .category = G},
    {.step = 62, .duration = 2000, .point = Cell(4, 12), .clip = 3724},
    CopyFlights(63, "     7+18=     ", {Cell(6, 4), Cell(6, 5), Cell(6, 8), Cell(6, 9)}),
    Chain(64, Cell(6, 4), 18, {}, Say(PLUS, Cell(6, 6), Cell(6, 6)), Say(7, Cell(6, 8), Cell(6, 8), {}, 1000), 2, 10000),
    Equals(65, Cell(6, 9), {},
           Say(25, Cell(4, 12), Cell(4, 12), Lines({{4, "     7+18=25   "}, {5, B15}, {6, "    18+ 7=     "}})), {}, 1,
           1000),
    {.step = 66, .duration = 2000, .gaze = CAM},
    {.step = 67, .duration = 2000, .gaze = CAM, .point = Cell(4, 13), .clip = 850, .category = G},
    {.step = 68, .kind = LSTEP_GOTO, .target = 69},
    // What numbers make 12.
    {.step = 69, .duration = 4000, .board = kAllBlank, .gaze = CAM, .point = Cell(4, 12), .clip = 3726},
    {.step = 70, .duration = 1000, .point = Cell(4, 12), .clip = 858, .category = G},
    VoiceCue(LessonStep{.step = 71, .duration = 10000, .board = Lines({{2, " WHAT NUMBERS  "}, {3, " MAKE 12       "}}),
              .point = Cell(3, 10), .clip = 3728, .phases = {{.clip = 12, .deadlineIn = 2000}}, .phaseCount = 1}),
    {.step = 72, .kind = LSTEP_PHASED, .board = Lines({{2, B15}, {3, B15}}), .clip = 3730, .category = L,
     .phases = {Say(11, Cell(0, 2), Cell(0, 2), Line(0, " 11   =12      "))}, .phaseCount = 1},
    VoiceCue(LessonStep{.step = 73, .duration = 10000, .board = Line(0, " 11+  =12      "), .gaze = Cell(0, 3),
              .point = Cell(0, 3), .clip = PLUS, .category = G,
              .phases = {Say(1, Cell(0, 5), Cell(0, 5), Line(0, " 11+ 1=12      "), 2000)}, .phaseCount = 1}),
    VoiceCue(LessonStep{.step = 74, .duration = 10000, .gaze = CAM, .clip = 3734,
              .phases = {Say(12, Cell(0, 9), Cell(0, 9), {}, 3000)}, .phaseCount = 1}),
    TwelveSum(0), TwelveSum(1), TwelveSum(2), TwelveSum(3), TwelveSum(4), TwelveSum(5),
    {.step = 81, .duration = 8000, .board = Line(8, "  5+7=7+5      "), .gaze = CAM, .point = Cell(8, 10),
     .clip = 3738},
    {.step = 82, .duration = 4000, .gaze = CAM, .point = Cell(8, 8), .clip = 3740},
    {.step = 83, .kind = LSTEP_CUE, .duration = 3000, .board = kTwelveColumns, .point = Cell(0, 7), .clip = 3742,
     .cues = {{.lead = 1500, .point = Cell(5, 7), .gaze = Cell(5, 7), .lineA = 4, .lineB = 6,
               .textA = "  7+ 5= 5+ 7=12", .textB = B15, .act = EndStepAtWindow}},
     .cueBeforeDone = 1},
    SwappedSum(0), SwappedSum(1), SwappedSum(2), SwappedSum(3),
    {.step = 88, .duration = 3000, .gaze = CAM, .point = Cell(4, 13), .clip = 815, .category = G},
    {.step = 89, .kind = LSTEP_GOTO, .target = 94},
    // What numbers make 14.
    VoiceCue(LessonStep{.step = 94, .duration = 10000,
              .board = {{B15, B15, " WHAT NUMBERS  ", " MAKE 14       ", B15, B15, B15, B15, B15, B15}}, .gaze = CAM,
              .point = Cell(4, 9), .clip = 3728,
              .phases = {{.clip = 14, .point = Cell(3, 10), .deadlineIn = 2000}}, .phaseCount = 1}),
    {.step = 95, .duration = 4000, .gridPreset = 7, .board = kAroundFourteen, .point = Cell(4, 10), .clip = 3729},
    FourteenSum(kFourteen[0]), FourteenSum(kFourteen[1]), FourteenSum(kFourteen[2]), FourteenSum(kFourteen[3]),
    FourteenSum(kFourteen[4]), FourteenSum(kFourteen[5]),
    {.step = 102, .duration = 3000, .gaze = CAM, .point = Cell(4, 12), .clip = 857, .category = G,
     .clearAtDeadline = 1, .atDeadline = {.act = NoGridLines}},
    {.step = 103, .kind = LSTEP_GOTO, .target = 125},
    // Pause, leave and end.
    {.step = 125, .duration = 200},
    {.step = 126, .kind = LSTEP_GOTO, .target = 134},
    {.step = 134, .duration = 1000, .clip = 861, .category = G},
    {.step = 135, .kind = LSTEP_LEAVE_1, .duration = 80},
    {.step = 136, .duration = 80, .waits = 1, .action = ACTION_REST_POSE, .force = 1},
    {.step = 137, .kind = LSTEP_LEAVE_3, .duration = 1000},
    {.step = 138, .kind = LSTEP_GOTO, .target = 139},
    {.step = 139, .kind = LSTEP_END},
};

// The step table is constant; the done flag and deadline that change during the lesson are in the
// clock entry named here, which EndStepAtWindow also writes.
constexpr LessonScript kScript = {kSteps, static_cast<int>(std::size(kSteps)),
                                  &g_lessonStepClocks[LESSON_HELPFUL_TIPS], FinishLesson7, REFRESH_BOARD};

}  // namespace

void RunLessonHelpfulTips(float dt) { RunLessonScript(kScript, dt); }

// Lesson 6, using columns: 23+24 laid out in a tens and a units column by digit flights and
// added column by column; 18+37 with the units' ten carried as a small digit under the tens;
// 32+44+22 in columns; then four sums of three numbers worked in a framed memory box, the
// first two added on a working line and the third added to what they made.
#include <iterator>

#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/lessons/lesson_steps.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/shell/sound_clips.h"

namespace {

// Steps default to the learn category (5), so a timed row that plays a general clip has to set
// this itself. Phases default to category 0, which is why Say needs no such argument.
constexpr int8_t  G   = SND_CAT_GENERAL;
constexpr int16_t CAM = LESSON_GAZE_CAMERA;
// Fifteen blanks and the NUL, the full width of a line. An empty string would not do for wiping,
// since a text copied into a line leaves the bytes after its NUL as they were.
constexpr const char* B15 = "               ";
// T stands in column 8 and U in column 9. The worked columns below keep to these: tens in 8, units
// in 9, and the plus sign beside them in 10.
constexpr const char* TU = "        TU     ";
// Clip ids, as all clips here are. A number's clip has the number itself as its id, so 23 or a + b
// can be passed straight in as a clip.
constexpr int16_t PLUS = 223, EQUALS = 215;
// The index used for pointing and gaze, row by row with 15 cells to a row: Cell(3, 2) is 3 * 15 +
// 2 = 47. Flights and written cells take row and column separately instead.
constexpr int16_t Cell(int r, int c) { return static_cast<int16_t>(r * 15 + c); }

constexpr int CARRY_LINE = 3;
constexpr int CARRY_COLUMN = 8;

// Runs as step 0 is entered, so no carry is left from an earlier run, and again at the deadline of
// step 47 once 55 has been said. It writes index 15 too, so a line slot must hold at least 16
// characters.
void BlankCarryLine() {
  for (int c = 0; c < 15; ++c) g_lessonSmallDigitText[CARRY_LINE][c] = ' ';
  g_lessonSmallDigitText[CARRY_LINE][15] = '\0';
}
// Called from the cue of step 39, 2500 ms before its 5800 ms deadline, so about 3300 ms into the
// step. The digit is fixed because 8 + 7 = 15 carries one. It only changes the text: the line's
// flag was set back in step 34.
void WriteCarry() { g_lessonSmallDigitText[CARRY_LINE][CARRY_COLUMN] = '1'; }
// The flag stays set from step 34 until HideCarryLine in step 56, so the line is already on, but
// blank, before the carry is written. Without a board nothing happens.
void ShowCarryLine() {
  if (g_board) g_board->smallDigitLineFlags[CARRY_LINE] = 1;
}
void HideCarryLine() {
  if (g_board) g_board->smallDigitLineFlags[CARRY_LINE] = 0;
}
// Runs as step 10 is entered, ahead of that row's pointing action, because enter comes first in
// the first tick. 149 is 9 * 15 + 14, the last of the 150 board cells.
void GoToBoardWithPointer() {
  g_robotAnimator.GoToBoardPlacement();
  g_robotAnimator.SetPointTargetEnd(149);
}

// Sets all nine lines, so a board built here replaces whatever the previous section left,
// including its working line. A null argument would let the old line show through.
constexpr LessonBoard Lines(const char* l0, const char* l1, const char* l2, const char* l3, const char* l4,
                            const char* l5, const char* l6, const char* l7, const char* l8) {
  return {{l0, l1, l2, l3, l4, l5, l6, l7, l8}};
}
// The other lines stay null and are therefore left alone. This lets a working line change step by
// step while the columns or the question above it stay put.
constexpr LessonBoard Line(int line, const char* text) {
  LessonBoard b = {};
  b.line[line] = text;
  return b;
}
// Leaves deadlineIn at 0, so a phase made here never moves the step's deadline. LESSON_NONE for
// the gaze means the phase gives no new gaze target.
constexpr LessonPhase Say(int16_t clip, int16_t gaze, int16_t point, LessonBoard board = {}) {
  return LessonPhase{.clip = clip, .gaze = gaze, .point = point, .board = board};
}

// A chain of up to three general clips: the first on the first tick, then A and B.
constexpr LessonStep Chain(int16_t step, int16_t gaze, int16_t point, int16_t clip, LessonBoard board,
                           LessonPhase a, LessonPhase b, int8_t phases = 2) {
  // The duration stays 0, since the clips set the length of the step. With phases at 1 the second
  // phase is not counted, so callers pass {} for it.
  LessonStep s = {.step = step, .kind = LSTEP_PHASED, .board = board, .gaze = gaze, .point = point, .clip = clip,
                  .category = G, .phaseCount = phases, .ends = PHASED_ENDS_CLIPS};
  s.phases[0] = a;
  s.phases[1] = b;
  return s;
}
// '=' said with a ceiling of 10000 ms; A says the answer and writes it; the deadline then
// moves to now + hold (0: the step ends with the clips).
constexpr LessonStep Equals(int16_t step, int16_t gaze, int16_t point, LessonBoard board, LessonPhase a,
                            uint32_t hold) {
  // The hold decides both how the step ends and when. With 3000, an answer started 1200 ms into
  // the step moves the deadline to 4200 ms; with 0 the deadline is left alone and the step must
  // end by its clips instead.
  LessonStep s = {.step = step, .kind = LSTEP_PHASED, .duration = 10000, .board = board, .gaze = gaze,
                  .point = point, .clip = EQUALS, .category = G, .phaseCount = 1,
                  .ends = hold ? PHASED_ENDS_DEADLINE : PHASED_ENDS_CLIPS};
  s.phases[0] = a;
  // Replaces any deadlineIn the caller set in the phase. The time counts from the start of the
  // answer clip, not from its end.
  s.phases[0].deadlineIn = hold;
  return s;
}
// A tens number said, then its units (A), then a pause (B moves the deadline).
constexpr LessonStep TensAndUnits(int16_t step, int16_t point, int16_t tens, LessonPhase a, LessonPhase b,
                                  LessonCue atDeadline = {}) {
  // Step 27 says 40, then 7, for 47. B should carry a deadlineIn, because otherwise the step would
  // last until the 10000 ms deadline. The atDeadline action serves step 47, which blanks the carry
  // there.
  LessonStep s = {.step = step, .kind = LSTEP_PHASED, .duration = 10000, .gaze = CAM, .point = point, .clip = tens,
                  .category = G, .atDeadline = atDeadline, .phaseCount = 2, .ends = PHASED_ENDS_DEADLINE,
                  .clearsCues = 1};
  s.phases[0] = a;
  s.phases[1] = b;
  return s;
}
// Glyph flights in turn, the robot looking at and pointing to each flight's target.
constexpr LessonStep Flights(int16_t step, LessonFlight first, LessonPhase next, int16_t grid = LESSON_NONE) {
  const int16_t target = Cell(first.r1, first.c1);
  LessonStep s = {.step = step, .kind = LSTEP_PHASED, .gridPreset = grid, .gaze = target, .point = target,
                  .phaseCount = 1, .ends = PHASED_ENDS_FLIGHTS, .firstFlight = first};
  s.phases[0] = next;
  return s;
}
// In a phase, gaze and pointing come before the flight is started, so the robot has turned its
// attention to the target cell by then.
constexpr LessonPhase FlyOn(LessonFlight f) {
  const int16_t target = Cell(f.r1, f.c1);
  return LessonPhase{.gaze = target, .point = target, .flight = f};
}
// The casts are required, as brace initialization rejects narrowing an int variable to int8_t. The
// row must not be -1, which marks an empty slot.
constexpr LessonCell Put(int r, int c, char ch) {
  return LessonCell{static_cast<int8_t>(r), static_cast<int8_t>(c), ch};
}
constexpr LessonPhase SayAndPut(int16_t clip, int16_t point, LessonCell cell, LessonBoard board = {}) {
  LessonPhase p{.clip = clip, .point = point, .board = board};
  p.cells[0] = cell;
  return p;
}

// ---- The memory sums: a + b + c, worked as ab = a + b, then ab + c = S ----------------------
struct MemorySum {
  // Each value must be a single digit, since it is turned into one character. Both a + b and the
  // total are printed as two digits, so they must lie in 10..99: a sum of 7 would show as 07.
  int8_t a, b, c;
};
// The index into this table is the i passed to all the step builders below. The partial sums are
// 12, 10, 12 and 16, the totals 18, 14, 20 and 22.
constexpr MemorySum kMemory[4] = {{5, 7, 6}, {8, 2, 4}, {3, 9, 8}, {9, 7, 6}};

// The texts of one sum: line 3 from column 2, line 7 from column 4 (a + b) and from column 3
// (ab + c).
struct MemoryTexts {
  // For 5, 7, 6 the last text is 5+7+6=18 in columns 2 to 9. The '?' of the text before it stands
  // in column 8, where the total's first digit goes.
  LessonLineText q[6];   // a, a+, a+b, a+b+, a+b+c=?, a+b+c=S
  LessonLineText w[5];   // a, a+, a+b, a+b=, a+b=ab
  // Starting one column before w puts the units of ab in column 4, where a stood. The plus sign,
  // second number, '=' and result then fall in columns 5, 6, 7 and 8 to 9 for both, so W1 and W3
  // can point to the same cells.
  LessonLineText v[5];   // ab, ab+, ab+c, ab+c=, ab+c=S
};

constexpr MemoryTexts MakeMemoryTexts(const MemorySum& m) {
  const char a = static_cast<char>('0' + m.a), b = static_cast<char>('0' + m.b), c = static_cast<char>('0' + m.c);
  // For 5, 7, 6: ab is 12, giving '1' and '2', and sum is 18, giving '1' and '8'.
  const int ab = m.a + m.b, sum = ab + m.c;
  const char ab1 = static_cast<char>('0' + ab / 10), ab0 = static_cast<char>('0' + ab % 10);
  const char s1 = static_cast<char>('0' + sum / 10), s0 = static_cast<char>('0' + sum % 10);
  // The longest entry has 8 characters, so the zero-filled rest of each 10 ends the text, and
  // LessonLineFrom stops there.
  const char q[6][10] = {{a}, {a, '+'}, {a, '+', b}, {a, '+', b, '+'}, {a, '+', b, '+', c, '=', '?'},
                         {a, '+', b, '+', c, '=', s1, s0}};
  const char w[5][10] = {{a}, {a, '+'}, {a, '+', b}, {a, '+', b, '='}, {a, '+', b, '=', ab1, ab0}};
  const char v[5][10] = {{ab1, ab0}, {ab1, ab0, '+'}, {ab1, ab0, '+', c}, {ab1, ab0, '+', c, '='},
                         {ab1, ab0, '+', c, '=', s1, s0}};
  // Every stage becomes a full line padded with blanks, so a short text also wipes a longer one:
  // v[0] with 12 alone removes 5+7=12.
  MemoryTexts t = {};
  for (int i = 0; i < 6; ++i) t.q[i] = LessonLineFrom(2, q[i]);
  for (int i = 0; i < 5; ++i) t.w[i] = LessonLineFrom(4, w[i]);
  for (int i = 0; i < 5; ++i) t.v[i] = LessonLineFrom(3, v[i]);
  return t;
}

// Wraps the array in a struct because a function cannot return a plain array.
struct MemoryTable {
  MemoryTexts sums[4];
};
constexpr MemoryTable MakeMemoryTable() {
  MemoryTable t = {};
  for (int i = 0; i < 4; ++i) t.sums[i] = MakeMemoryTexts(kMemory[i]);
  return t;
}
// The step rows keep only pointers to these texts. Being at namespace scope, the table lives as
// long as the program, and its addresses are constants that the constexpr rows may hold.
constexpr MemoryTable kMemoryTexts = MakeMemoryTable();

// The question built on line 3.
constexpr LessonStep Q1(int16_t step, int i) {
  const MemoryTexts& t = kMemoryTexts.sums[i];
  return Chain(step, Cell(3, 2), Cell(3, 2), kMemory[i].a, Line(3, t.q[0].text),
               Say(PLUS, Cell(3, 3), Cell(3, 3), Line(3, t.q[1].text)),
               Say(kMemory[i].b, Cell(3, 4), Cell(3, 4), Line(3, t.q[2].text)));
}
constexpr LessonStep Q2(int16_t step, int i) {
  // The second plus sign goes in column 5; then c appears in column 6 together with "=?", while
  // only c is spoken. That makes two clips, hence the phase count of 1.
  const MemoryTexts& t = kMemoryTexts.sums[i];
  return Chain(step, Cell(3, 5), Cell(3, 5), PLUS, Line(3, t.q[3].text),
               Say(kMemory[i].c, CAM, Cell(3, 6), Line(3, t.q[4].text)), {}, 1);
}
constexpr LessonStep M(int16_t step) {
  // Keeps the default learn category for its clip. Cell(3, 4) is where b stands in the question.
  return LessonStep{.step = step, .duration = 2400, .gaze = CAM, .point = Cell(3, 4), .clip = 3653};
}
// a + b on the working line.
constexpr LessonStep W1(int16_t step, int i) {
  const MemoryTexts& t = kMemoryTexts.sums[i];
  // In sum 0 the gaze goes to c in the question, Cell(3, 6), while the arm points to b on the
  // working line. The other sums look where they point.
  LessonPhase b = Say(kMemory[i].b, i == 0 ? Cell(3, 6) : Cell(7, 6), Cell(7, 6), Line(7, t.w[2].text));
  return Chain(step, Cell(7, 4), Cell(7, 4), kMemory[i].a, Line(7, t.w[0].text),
               Say(PLUS, Cell(7, 5), Cell(7, 5), Line(7, t.w[1].text)), b);
}
constexpr LessonStep W2(int16_t step, int i) {
  const MemoryTexts& t = kMemoryTexts.sums[i];
  // The hold of 0 lets the step end with the answer's clip. For sum 0 that clip is 12, and the arm
  // points to column 9, the units of the answer.
  return Equals(step, Cell(7, 7), Cell(7, 7), Line(7, t.w[3].text),
                Say(static_cast<int16_t>(kMemory[i].a + kMemory[i].b), CAM, Cell(7, 9), Line(7, t.w[4].text)), 0);
}
// What a + b made, alone on the working line.
constexpr LessonStep P(int16_t step, int i, uint32_t duration, int16_t point, int16_t clip) {
  // For sum 1 the line goes from 8+2=10 to 10 alone, already in the columns where W3 continues it
  // with the third number. Sum 0 does this in step 89 instead, which also has a cue.
  return LessonStep{.step = step, .duration = duration, .board = Line(7, kMemoryTexts.sums[i].v[0].text), .point = point,
          .clip = clip};
}
// ab + c on the working line.
constexpr LessonStep W3(int16_t step, int i) {
  // Its first text is the one already on the line, so nothing visibly changes until the plus sign
  // is added.
  const MemoryTexts& t = kMemoryTexts.sums[i];
  return Chain(step, Cell(7, 4), Cell(7, 4), static_cast<int16_t>(kMemory[i].a + kMemory[i].b),
               Line(7, t.v[0].text), Say(PLUS, Cell(7, 5), Cell(7, 5), Line(7, t.v[1].text)),
               Say(kMemory[i].c, Cell(7, 6), Cell(7, 6), Line(7, t.v[2].text)));
}
constexpr LessonStep W4(int16_t step, int i) {
  const MemoryTexts& t = kMemoryTexts.sums[i];
  const int16_t sum = static_cast<int16_t>(kMemory[i].a + kMemory[i].b + kMemory[i].c);
  // Written out rather than made by Equals because the pause here is a phase of its own.
  LessonStep s = {.step = step, .kind = LSTEP_PHASED, .duration = 10000, .board = Line(7, t.v[3].text),
                  .gaze = Cell(7, 7), .point = Cell(7, 7), .clip = EQUALS, .category = G, .phaseCount = 2,
                  .ends = PHASED_ENDS_DEADLINE};
  s.phases[0] = Say(sum, CAM, Cell(7, 9), Line(7, t.v[4].text));
  // Runs after the total's clip has fallen silent, so the 3000 ms follow the spoken total; in
  // Equals the hold includes the answer's clip.
  s.phases[1] = {.deadlineIn = 3000};
  return s;
}
// The total into the question; the working line cleared.
constexpr LessonStep R(int16_t step, int i) {
  const MemoryTexts& t = kMemoryTexts.sums[i];
  const int16_t sum = static_cast<int16_t>(kMemory[i].a + kMemory[i].b + kMemory[i].c);
  // One phase says the total, puts it in the question and clears the working line, so the total is
  // never missing from both lines.
  LessonPhase a = {.clip = sum, .point = Cell(3, 10)};
  a.board.line[3] = t.q[5].text;
  a.board.line[7] = B15;
  // Clip 848 takes the place of the tens number and the whole total that of the units. The second
  // phase then leaves 1000 ms before the next step.
  return TensAndUnits(step, Cell(3, 9), 848, a, {.deadlineIn = 1000});
}
// Macros, because one use must expand to several rows of the table. This takes five step numbers
// from first on: MEMORY_SUM(105, 1) fills 105 to 109, and P follows at 110. Sum 0 is written out
// by hand, since its title step 84 comes between Q2 and M.
#define MEMORY_SUM(first, i) Q1(first, i), Q2(first + 1, i), M(first + 2), W1(first + 3, i), W2(first + 4, i)
// Takes three step numbers: MEMORY_TOTAL(111, 1) fills 111 to 113, so the goto after it is 114.
#define MEMORY_TOTAL(first, i) W3(first, i), W4(first + 1, i), R(first + 2, i)

constexpr LessonBoard kColumns2324 = Lines(B15, TU, B15, B15, B15, B15, "   23+24=?     ", B15, B15);
constexpr LessonBoard kColumns1837 = Lines(B15, TU, "        18     ", "        37+    ", B15, B15, B15, B15, B15);
constexpr LessonBoard kColumns324422 = Lines(B15, TU, "        32     ", "        44     ", "        22+    ", B15,
                                             B15, B15, B15);
// Also read by steps 120 and 136: they clear all text on their first tick and put the title back
// at their deadline. Step 104 clears nothing, so there the title simply stays.
constexpr LessonBoard kMemoryTitle = Line(5, "   MEMORY      ");

// Rows must stay in rising step order. A step number without a row finishes the lesson, so each
// gap between sections needs a goto across it, as 28 jumps to 34. Rows without a kind are timed,
// and their clips are of the learn category unless they say otherwise. Within a row the designated
// fields must follow their order in LessonStep. A section relies on what the earlier ones left on
// the board, so inserting or reordering steps means checking which lines and cells are still set.
constexpr LessonStep kSteps[] = {
    {.step = 0, .kind = LSTEP_PREAMBLE_0, .enter = BlankCarryLine, .gridPreset = 0, .board = Line(0, "USING COLUMNS ")},
    {.step = 1, .waits = 1, .enter = AimLessonArmAtEveryCell, .gaze = CAM},
    {.step = 2, .kind = LSTEP_PREAMBLE_1},
    {.step = 3, .kind = LSTEP_GOTO, .target = 10},
    {.step = 10, .duration = 80, .enter = GoToBoardWithPointer, .action = ACTION_POINT_LEFT_ARM},
    // Columns: 23 + 24.
    {.step = 11, .duration = 5000, .gaze = CAM, .point = Cell(5, 12), .clip = 3622},
    {.step = 12, .duration = 5000, .point = Cell(7, 12), .clip = 3624},
    Chain(13, LESSON_NONE, Cell(6, 8), 858, kColumns2324, {.clip = 212}, {}, 1),
    Chain(14, Cell(6, 4), Cell(6, 4), 23, {}, Say(PLUS, Cell(6, 5), Cell(6, 5)), Say(24, Cell(6, 8), Cell(6, 8))),
    {.step = 15, .kind = LSTEP_CUE, .duration = 4000, .gaze = CAM, .point = Cell(1, 9), .clip = 3626,
     .cues = {{.lead = 2000, .point = Cell(1, 8)}}},
    Flights(16, {6, 4, 2, 9}, FlyOn({6, 7, 3, 9})),
    Flights(17, {6, 3, 2, 8}, FlyOn({6, 6, 3, 8})),
    Flights(18, {6, 5, 3, 10}, {.board = Line(6, B15)}, 8),
    {.step = 19, .duration = 3400, .gaze = CAM, .point = Cell(4, 9), .clip = 3625},
    {.step = 20, .duration = 3000, .gaze = CAM, .point = Cell(5, 12), .clip = 3628},
    Chain(21, Cell(2, 9), Cell(2, 9), 3, {}, Say(PLUS, Cell(3, 10), Cell(3, 10)), Say(4, LESSON_NONE, Cell(3, 9))),
    Equals(22, CAM, Cell(4, 10), {}, SayAndPut(7, Cell(4, 9), Put(4, 9, '7')), 3000),
    {.step = 23, .duration = 3500, .gaze = CAM, .point = Cell(2, 8), .clip = 3630},
    Chain(24, Cell(2, 8), Cell(2, 8), 2, {}, Say(PLUS, Cell(3, 8), Cell(3, 10)), Say(2, LESSON_NONE, Cell(3, 8))),
    Equals(25, CAM, Cell(4, 8), {}, SayAndPut(4, Cell(4, 8), Put(4, 8, '4')), 3000),
    {.step = 26, .duration = 2000, .point = Cell(4, 9), .clip = 848, .category = G},
    TensAndUnits(27, Cell(4, 9), 40, {.clip = 7, .point = Cell(4, 10)}, {.point = Cell(4, 10), .deadlineIn = 3500}),
    {.step = 28, .kind = LSTEP_GOTO, .target = 34},
    // Carrying: 18 + 37.
    {.step = 34, .duration = 2000, .enter = ShowCarryLine, .board = kColumns1837, .point = Cell(8, 12), .clip = 815,
     .category = G},
    {.step = 35, .duration = 3000, .gaze = CAM, .point = Cell(5, 12), .clip = 3628},
    Chain(36, Cell(2, 9), Cell(2, 9), 8, Line(7, "  8            "),
          Say(PLUS, Cell(3, 10), Cell(3, 10), Line(7, "  8+           ")),
          Say(7, LESSON_NONE, Cell(3, 9), Line(7, "  8+7          "))),
    Equals(37, CAM, Cell(4, 10), Line(7, "  8+7=         "),
           SayAndPut(15, Cell(4, 9), Put(4, 9, '?'), Line(7, "  8+7=15       ")), 3000),
    {.step = 38, .duration = 2000, .point = Cell(7, 12), .clip = 3634},
    {.step = 39, .kind = LSTEP_CUE, .duration = 5800, .point = Cell(4, 9), .clip = 3636,
     .cues = {{.lead = 2500, .point = Cell(3, 8), .act = WriteCarry}}, .cells = {Put(4, 9, '5')}},
    {.step = 40, .duration = 6000, .point = Cell(7, 12), .clip = 3638},
    {.step = 41, .duration = 2000, .gaze = CAM, .point = Cell(2, 8), .clip = 3640},
    {.step = 42, .duration = 3600, .gaze = CAM, .point = Cell(2, 8), .clip = 3642},
    Chain(43, Cell(2, 8), Cell(2, 8), 1, Line(7, "  1            "),
          Say(PLUS, Cell(3, 8), Cell(3, 10), Line(7, "  1+           ")),
          Say(3, LESSON_NONE, Cell(3, 8), Line(7, "  1+3          "))),
    Chain(44, Cell(3, 10), Cell(3, 10), PLUS, Line(7, "  1+3+         "),
          Say(1, Cell(3, 8), Cell(3, 8), Line(7, "  1+3+1        ")),
          Say(EQUALS, LESSON_NONE, Cell(4, 8), Line(7, "  1+3+1=       "))),
    {.step = 45, .duration = 4000, .board = Line(7, "  1+3+1=5      "), .gaze = CAM, .point = Cell(4, 8), .clip = 5,
     .category = G, .cells = {Put(4, 8, '5')}},
    {.step = 46, .duration = 2000, .point = Cell(4, 9), .clip = 848, .category = G,
     .atDeadline = {.lineA = 7, .textA = B15}},
    TensAndUnits(47, Cell(4, 9), 50, {.clip = 5, .point = Cell(4, 10)}, {.point = Cell(4, 10), .deadlineIn = 5000},
                 {.act = BlankCarryLine}),
    {.step = 48, .kind = LSTEP_GOTO, .target = 56},
    // Three numbers: 32 + 44 + 22.
    {.step = 56, .duration = 2000, .enter = HideCarryLine, .gridPreset = 9, .board = kColumns324422,
     .point = Cell(8, 12), .clip = 815, .category = G},
    {.step = 57, .duration = 3000, .gaze = CAM, .point = Cell(5, 12), .clip = 3628},
    Chain(58, Cell(2, 9), Cell(2, 9), 2, Line(7, "  2            "),
          Say(PLUS, Cell(4, 10), Cell(4, 10), Line(7, "  2+           ")),
          Say(4, Cell(3, 9), Cell(3, 9), Line(7, "  2+4          "))),
    Chain(59, Cell(4, 10), Cell(4, 10), PLUS, Line(7, "  2+4+         "),
          Say(2, Cell(4, 9), Cell(4, 9), Line(7, "  2+4+2        ")),
          Say(EQUALS, CAM, Cell(5, 10), Line(7, "  2+4+2=       "))),
    {.step = 60, .duration = 4000, .board = Line(7, "  2+4+2=8      "), .gaze = CAM, .point = Cell(5, 9), .clip = 8,
     .category = G, .cells = {Put(5, 9, '8')}},
    {.step = 61, .duration = 3000, .clip = 3646},
    {.step = 62, .duration = 3000, .gaze = CAM, .point = Cell(2, 8), .clip = 3640},
    Chain(63, Cell(2, 8), Cell(2, 8), 3, Line(7, "  3            "),
          Say(PLUS, Cell(4, 10), Cell(4, 10), Line(7, "  3+           ")),
          Say(4, Cell(3, 8), Cell(3, 8), Line(7, "  3+4          "))),
    Chain(64, Cell(4, 10), Cell(4, 10), PLUS, Line(7, "  3+4+         "),
          Say(2, Cell(4, 8), Cell(4, 8), Line(7, "  3+4+2        ")),
          Say(EQUALS, CAM, Cell(5, 10), Line(7, "  3+4+2=       "))),
    {.step = 65, .duration = 4000, .board = Line(7, "  3+4+2=9      "), .gaze = CAM, .point = Cell(5, 8), .clip = 9,
     .category = G, .cells = {Put(5, 8, '9')}},
    {.step = 66, .duration = 3000, .point = Cell(5, 10), .clip = 3646},
    {.step = 67, .duration = 2000, .point = Cell(5, 10), .clip = 848, .category = G,
     .atDeadline = {.lineA = 7, .textA = B15}},
    TensAndUnits(68, Cell(5, 9), 90, {.clip = 8, .point = Cell(5, 10)}, {.deadlineIn = 3000}),
    {.step = 69, .kind = LSTEP_GOTO, .target = 80},
    // Memory: 5 + 7 + 6.
    {.step = 80, .duration = 3800, .gridPreset = 0, .clearText = 1, .gaze = CAM, .point = Cell(7, 12), .clip = 3650},
    {.step = 81, .duration = 2000, .point = Cell(3, 8), .clip = 858, .category = G},
    Q1(82, 0), Q2(83, 0),
    {.step = 84, .kind = LSTEP_CUE, .duration = 2000, .gridPreset = 10, .board = kMemoryTitle, .clip = 3652,
     .cues = {{.lead = 1000, .point = Cell(7, 10), .gaze = Cell(7, 10)}}},
    M(85), W1(86, 0), W2(87, 0),
    {.step = 88, .duration = 4000, .point = Cell(7, 10), .clip = 3654},
    {.step = 89, .kind = LSTEP_CUE, .duration = 3000, .board = Line(7, kMemoryTexts.sums[0].v[0].text),
     .point = Cell(0, 14), .clip = 3656, .cues = {{.lead = 1500, .point = Cell(5, 7)}}},
    {.step = 90, .duration = 3600, .point = Cell(7, 4), .clip = 3662},
    MEMORY_TOTAL(91, 0),
    {.step = 94, .duration = 3600, .gaze = CAM, .point = Cell(9, 13), .clip = 3666},
    {.step = 95, .duration = 2000, .point = Cell(8, 12), .clip = 846, .category = G},
    {.step = 96, .kind = LSTEP_GOTO, .target = 104},
    // 8 + 2 + 4: the board of the first sum stays until it is overwritten.
    {.step = 104, .duration = 2000, .point = Cell(3, 12), .clip = 212, .category = G},
    MEMORY_SUM(105, 1), P(110, 1, 3500, Cell(7, 10), 3662), MEMORY_TOTAL(111, 1),
    {.step = 114, .kind = LSTEP_GOTO, .target = 120},
    // 3 + 9 + 8.
    {.step = 120, .duration = 2000, .clearText = 1, .gaze = CAM, .point = Cell(7, 12), .clip = 815, .category = G,
     .atDeadline = {.lineA = 5, .textA = kMemoryTitle.line[5]}},
    {.step = 121, .duration = 2000, .point = Cell(3, 12), .clip = 212, .category = G},
    MEMORY_SUM(122, 2), P(127, 2, 3500, Cell(7, 10), 3662), MEMORY_TOTAL(128, 2),
    {.step = 131, .kind = LSTEP_GOTO, .target = 136},
    // 9 + 7 + 6.
    {.step = 136, .duration = 2000, .clearText = 1, .gaze = CAM, .point = Cell(7, 12), .clip = 814, .category = G,
     .atDeadline = {.lineA = 5, .textA = kMemoryTitle.line[5]}},
    {.step = 137, .duration = 2000, .point = Cell(3, 12), .clip = 212, .category = G},
    MEMORY_SUM(138, 3), P(143, 3, 3500, Cell(7, 10), 3662), MEMORY_TOTAL(144, 3),
    {.step = 147, .kind = LSTEP_GOTO, .target = 152},
    // Leave and end.
    {.step = 152, .duration = 4000, .gridPreset = 0, .clearText = 1, .gaze = CAM, .point = Cell(7, 12), .clip = 866,
     .category = G},
    {.step = 153, .duration = 1000, .clip = 861, .category = G},
    {.step = 154, .kind = LSTEP_LEAVE_1, .duration = 50, .clearText = 1},
    {.step = 155, .kind = LSTEP_LEAVE_2, .duration = 100},
    {.step = 156, .kind = LSTEP_LEAVE_3, .duration = 1000},
    {.step = 157, .kind = LSTEP_GOTO, .target = 158},
    {.step = 158, .kind = LSTEP_END},
};
#undef MEMORY_SUM
#undef MEMORY_TOTAL

// The table is constant; progress is kept in the lesson's clock, which is only pointed to here.
// The small-digit refresh is needed for the carry, as the plain board refresh does not map that
// text.
constexpr LessonScript kScript = {kSteps, static_cast<int>(std::size(kSteps)),
                                  &g_lessonStepClocks[LESSON_USING_COLUMNS], FinishLesson6, REFRESH_SMALL_DIGITS};

}  // namespace

// Advances the lesson by one tick and returns, so it has to be called again on each frame while
// the lesson runs, with that frame's time in seconds.
void RunLessonUsingColumns(float dt) { RunLessonScript(kScript, dt); }

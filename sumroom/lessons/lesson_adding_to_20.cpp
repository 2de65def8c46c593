// Lesson 5, adding to 20: a title, a key menu (1 introduction, 4 easy table, 6 harder
// table, 8 the harder table from its middle), then two addition tables filled sum by sum:
// each sum grows on a top line while the robot says it, its answer is spoken and the
// answer's digit flies from the sum into the cell where the first number's row meets the
// second number's column.
#include <iterator>

#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/lessons/lesson_steps.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/sound_clips.h"

namespace {

constexpr int8_t  G   = SND_CAT_GENERAL;
constexpr int16_t CAM = LESSON_GAZE_CAMERA;
constexpr const char* B15 = "               ";
constexpr int16_t SPOKEN_PLUS = 223, SPOKEN_EQUALS = 215;
constexpr int16_t Cell(int r, int c) { return static_cast<int16_t>(r * 15 + c); }

// The boards; every line is written whole.
constexpr LessonBoard kTitle = {{"  LETS ADD UP  ", "     TO 20     "}};
constexpr LessonBoard kMenu = {{"ADDITION TABLES", "PRESS KEY      ", "1 INTRODUCTION ", B15, "4 EASY TABLE   ",
                                B15, "6 HARDER TABLE ", B15, "8 HARDER TABLE ", "START IN MIDDLE"}};
constexpr LessonBoard kEasyTable = {{B15, B15, B15, B15, B15, "+ 5 6 7 8 910  ", "1              ",
                                     "2              ", "3              ", "4              "}};
constexpr const char* kHarderHeads[8] = {" + 5 6 7 8 910 ", " 4             ", " 5             ",
                                         " 6             ", " 7             ", " 8             ",
                                         " 9             ", "10             "};
constexpr LessonBoard kHarderTable = {{B15, B15, kHarderHeads[0], kHarderHeads[1], kHarderHeads[2], kHarderHeads[3],
                                       kHarderHeads[4], kHarderHeads[5], kHarderHeads[6], kHarderHeads[7]}};
constexpr const char* ROW_OF_4 = " 4 91011121314 ";
constexpr LessonBoard kHarderWithFour = {{B15, B15, kHarderHeads[0], ROW_OF_4, kHarderHeads[2], kHarderHeads[3],
                                          kHarderHeads[4], kHarderHeads[5], kHarderHeads[6], kHarderHeads[7]}};
// The harder table as its first sixteen drilled sums leave it.
constexpr LessonBoard kHarderHalf = {{B15, B15, " + 5 6 7 8 910 ", ROW_OF_4, " 5101112    15 ", " 61112  1415   ",
                                      " 712        17 ", " 8  14  16     ", " 9  15    18   ", "1015  17       "}};

// ---- The drills ------------------------------------------------------------------------
// A sum's line at its five stages: a alone, a+, a+b, a+b=, a+b=c. The easy table uses line 1
// (a in column 3, '+' 4, b in 5-6, '=' 7, answer 8-9), the harder line 0 (a in 3-4, '+' 5,
// b in 6-7, '=' 8, answer 9-10).
struct SumStages {
  char text[5][LESSON_LINE_SLOT];
};

constexpr void PutRight(char* line, int lastColumn, int n) {
  if (n >= 10) line[lastColumn - 1] = static_cast<char>('0' + n / 10);
  line[lastColumn] = static_cast<char>('0' + n % 10);
}

constexpr SumStages MakeStages(int harder, int a, int b) {
  SumStages s = {};
  const int aEnd = harder ? 4 : 3, plus = aEnd + 1, bEnd = plus + 2, equals = bEnd + 1, cEnd = equals + 2;
  for (int stage = 0; stage < 5; ++stage) {
    char* line = s.text[stage];
    for (int c = 0; c < 15; ++c) line[c] = ' ';
    line[15] = '\0';
    PutRight(line, aEnd, a);
    if (stage >= 1) line[plus] = '+';
    if (stage >= 2) PutRight(line, bEnd, b);
    if (stage >= 3) line[equals] = '=';
    if (stage >= 4) PutRight(line, cEnd, a + b);
  }
  return s;
}

// One drilled sum: its say step number, the numbers, and the cell the robot points at once
// the answer has landed.
struct TableSum {
  int16_t step;
  int8_t  a, b;
  int8_t  tr, tc;
};

constexpr TableSum kEasy[] = {
    {22, 1, 5, 6, 2},  {24, 2, 5, 7, 2},  {26, 3, 5, 8, 2},   {28, 4, 5, 9, 2},   {30, 1, 6, 6, 4},
    {32, 1, 7, 6, 7},  {34, 1, 8, 6, 8},  {36, 1, 9, 6, 10},  {38, 1, 10, 6, 12}, {40, 2, 6, 7, 4},
    {42, 3, 6, 8, 4},  {44, 2, 7, 7, 6},  {46, 4, 6, 9, 3},   {48, 3, 7, 8, 6},   {50, 2, 8, 7, 8},
    {52, 4, 7, 9, 6},  {54, 3, 8, 8, 8},  {56, 2, 9, 7, 10},  {58, 4, 8, 9, 8},   {60, 3, 9, 8, 10},
    {62, 2, 10, 7, 12}, {64, 4, 9, 9, 10}, {66, 3, 10, 8, 13}, {68, 4, 10, 9, 13},
};
constexpr TableSum kHarder[] = {
    {83, 5, 5, 4, 3},    {85, 5, 6, 4, 5},    {87, 6, 5, 5, 3},    {89, 7, 5, 6, 3},    {91, 5, 7, 4, 7},
    {93, 6, 6, 5, 5},    {96, 8, 6, 7, 5},    {98, 6, 8, 5, 9},    {100, 10, 7, 9, 7},  {102, 7, 10, 6, 13},
    {104, 6, 9, 5, 11},  {106, 9, 6, 8, 5},   {108, 10, 5, 9, 3},  {110, 5, 10, 4, 13}, {112, 9, 9, 8, 11},
    {114, 8, 8, 7, 9},   {120, 10, 8, 9, 9},  {122, 8, 10, 7, 13}, {124, 6, 7, 5, 7},   {126, 7, 6, 6, 5},
    {128, 9, 7, 8, 7},   {130, 7, 9, 6, 11},  {132, 9, 8, 8, 9},   {134, 8, 9, 7, 11},  {136, 9, 10, 8, 14},
    {138, 10, 9, 9, 11}, {140, 5, 8, 4, 9},   {142, 8, 5, 7, 3},   {144, 7, 8, 6, 9},   {146, 8, 7, 7, 7},
    {148, 7, 7, 6, 7},   {150, 9, 5, 8, 3},   {152, 5, 9, 4, 11},  {154, 10, 6, 9, 5},  {156, 6, 10, 5, 13},
    {158, 10, 10, 9, 13},
};
constexpr int EASY_SUMS = static_cast<int>(std::size(kEasy));
constexpr int HARDER_SUMS = static_cast<int>(std::size(kHarder));

template <int N>
struct StageTable {
  SumStages sums[N];
};
template <int N>
constexpr StageTable<N> MakeStageTable(int harder, const TableSum (&sums)[N]) {
  StageTable<N> t = {};
  for (int i = 0; i < N; ++i) t.sums[i] = MakeStages(harder, sums[i].a, sums[i].b);
  return t;
}
constexpr StageTable<EASY_SUMS> kEasyStages = MakeStageTable(0, kEasy);
constexpr StageTable<HARDER_SUMS> kHarderStages = MakeStageTable(1, kHarder);

constexpr LessonBoard SumLine(int line, const char* text) {
  LessonBoard b = {};
  b.line[line] = text;
  return b;
}

constexpr int Is(const TableSum& d, int a, int b) { return d.a == a && d.b == b; }

// The pointing cells of a drill pair (see the lesson's tables of both tables).
struct PairCells {
  int16_t s1, s2, s3, gazeE, pointE, r;
};
constexpr PairCells EasyCells() { return {Cell(1, 3), Cell(1, 4), Cell(1, 6), Cell(1, 7), Cell(1, 7), Cell(1, 9)}; }
constexpr PairCells HarderCells(const TableSum& d) {
  PairCells p = {Cell(0, 4), Cell(0, 5), Cell(0, 7), Cell(0, 8), Cell(0, 8), Cell(1, 9)};
  if (Is(d, 7, 10) || Is(d, 8, 10)) {
    p.s3 = Cell(0, 6);
    p.gazeE = p.pointE = Cell(0, 7);
  }
  if (Is(d, 8, 6) || Is(d, 6, 9) || Is(d, 5, 10) || Is(d, 6, 7) || Is(d, 7, 9)) p.pointE = Cell(0, 7);
  if (Is(d, 6, 10)) p.r = Cell(1, 11);
  return p;
}

// The say step: the first number, then '+', then the second, each said as it is written.
constexpr LessonStep Say(const TableSum& d, int line, const SumStages& st, const PairCells& p) {
  LessonStep s = {.step = d.step, .kind = LSTEP_PHASED, .board = SumLine(line, st.text[0]), .gaze = p.s1,
                  .point = p.s1, .clip = d.a, .category = G, .phaseCount = 2, .ends = PHASED_ENDS_CLIPS};
  s.phases[0] = {.clip = SPOKEN_PLUS, .point = p.s2, .board = SumLine(line, st.text[1])};
  s.phases[1] = {.clip = d.b, .point = p.s3, .board = SumLine(line, st.text[2])};
  return s;
}

// The answer step: '=' said, the answer written and said, its digit (the tens of a
// two-digit answer) flown into the table; on the landing the sum line gets the digit back,
// a two-digit answer's units are written beside the tens, and the robot points at the
// table cell for 3000 ms.
constexpr LessonStep Answer(const TableSum& d, int harder, const SumStages& st, const PairCells& p) {
  const int line = harder ? 0 : 1;
  const int c = d.a + d.b;
  const int units = harder ? (d.b == 10 ? 13 : 2 * d.b - 7) : (d.b == 10 ? 12 : 2 * (d.b - 4));
  const int row = harder ? d.a - 1 : 5 + d.a;
  const int source = harder ? 9 : (c >= 10 ? 8 : 9);
  const int target = c >= 10 ? units - 1 : units;
  LessonStep s = {.step = static_cast<int16_t>(d.step + 1), .kind = LSTEP_PHASED, .duration = 10000,
                  .board = SumLine(line, st.text[3]), .gaze = p.gazeE, .point = p.pointE, .clip = SPOKEN_EQUALS,
                  .category = G, .phaseCount = 2, .ends = PHASED_ENDS_DEADLINE};
  s.phases[0] = {.clip = static_cast<int16_t>(c), .gaze = CAM, .point = p.r, .board = SumLine(line, st.text[4]),
                 .flight = {static_cast<int8_t>(line), static_cast<int8_t>(source), static_cast<int8_t>(row),
                            static_cast<int8_t>(target)}};
  s.phases[1] = {.point = Cell(d.tr, d.tc), .deadlineIn = 3000};
  s.phases[1].cells[0] = {static_cast<int8_t>(line), static_cast<int8_t>(source), st.text[4][source]};
  if (c >= 10) s.phases[1].cells[1] = {static_cast<int8_t>(row), static_cast<int8_t>(units), static_cast<char>('0' + c % 10)};
  return s;
}

#define EASY(i) Say(kEasy[i], 1, kEasyStages.sums[i], EasyCells()), \
                Answer(kEasy[i], 0, kEasyStages.sums[i], EasyCells())
#define HARDER(i) Say(kHarder[i], 0, kHarderStages.sums[i], HarderCells(kHarder[i])), \
                  Answer(kHarder[i], 1, kHarderStages.sums[i], HarderCells(kHarder[i]))

// ---- The steps -------------------------------------------------------------------------
void PointerPoseEnd() { g_robotAnimator.SetPointTargetEnd(149); }
// A silent pause: learn clips play only under topic 3, so this request plays nothing and
// leaves 1174 in the clip memory.
void SilentPause() { PlayClipIfChanged(1, 1174, SND_CAT_LEARN); }

// The two-clip chain of the introduction: a learn clip, a second one, then a hold.
constexpr LessonStep TwoClips(int16_t step, int16_t p1, int16_t p2, uint32_t hold) {
  LessonStep s = {.step = step, .kind = LSTEP_PHASED, .duration = 10000, .point = p1, .clip = 3534,
                  .phaseCount = 2, .ends = PHASED_ENDS_DEADLINE};
  s.phases[0] = {.clip = 3536, .category = SND_CAT_LEARN, .point = p2};
  s.phases[1] = {.deadlineIn = hold};
  return s;
}

constexpr LessonStep kSteps[] = {
    {.step = 0, .kind = LSTEP_PREAMBLE_0, .gridPreset = 0, .board = kTitle},
    {.step = 1, .kind = LSTEP_PREAMBLE_1},
    {.step = 2, .kind = LSTEP_PREAMBLE_2, .duration = 1000, .action = ACTION_LOOK_AT_TARGET},
    {.step = 3, .kind = LSTEP_GOTO, .target = 5, .action = ACTION_IDLE},
    {.step = 5, .kind = LSTEP_POINTER_POSE, .duration = 100},
    {.step = 6, .duration = 3500, .clip = 3528},
    {.step = 7, .duration = 2000, .board = kMenu, .clip = 824, .category = G},
    {.step = 8, .kind = LSTEP_KEY, .duration = 2000, .enter = PointerPoseEnd, .action = ACTION_POINT_LEFT_ARM,
     .gaze = CAM, .gaze2 = Cell(4, 0), .keys = {{1, 9}, {4, 21}, {6, 76}, {8, 117}}},
    // The introduction: the easy table, then the harder one.
    {.step = 9, .duration = 5000, .gridPreset = 5, .board = kEasyTable, .gaze = CAM, .clip = 3530},
    {.step = 10, .duration = 3200, .gaze = CAM, .clip = 3532},
    TwoClips(11, Cell(7, 0), Cell(5, 8), 1400),
    {.step = 12, .duration = 3200, .point = Cell(1, 8), .clip = 3538},
    {.step = 13, .duration = 5000, .gridPreset = 6, .board = kHarderTable, .gaze = CAM, .clip = 3540},
    TwoClips(14, Cell(6, 0), Cell(2, 8), 2000),
    {.step = 15, .duration = 3000, .point = Cell(1, 9), .clip = 3538},
    {.step = 16, .duration = 6000, .clip = 3552},
    {.step = 17, .kind = LSTEP_GOTO, .target = 21},
    // The easy table.
    {.step = 21, .duration = 3000, .gridPreset = 5, .board = kEasyTable, .clip = 3542},
    EASY(0), EASY(1), EASY(2), EASY(3), EASY(4), EASY(5), EASY(6), EASY(7), EASY(8), EASY(9), EASY(10), EASY(11),
    EASY(12), EASY(13), EASY(14), EASY(15), EASY(16), EASY(17), EASY(18), EASY(19), EASY(20), EASY(21), EASY(22),
    EASY(23),
    {.step = 70, .kind = LSTEP_GOTO, .target = 76},
    // The harder table: the first sixteen sums.
    {.step = 76, .duration = 4300, .gridPreset = 6, .clearText = 1, .gaze = CAM, .clip = 3544},
    {.step = 77, .duration = 2800, .board = kHarderTable, .clip = 3542},
    {.step = 78, .kind = LSTEP_GOTO, .target = 80},
    {.step = 80, .duration = 3500, .clip = 3528},
    {.step = 81, .duration = 4000, .board = kHarderWithFour, .clip = 3554},
    {.step = 82, .duration = 3000, .clip = 823, .category = G},
    HARDER(0), HARDER(1), HARDER(2), HARDER(3), HARDER(4), HARDER(5),
    {.step = 95, .duration = 3000, .gaze = CAM, .clip = 850, .category = G},
    HARDER(6), HARDER(7), HARDER(8), HARDER(9), HARDER(10), HARDER(11), HARDER(12), HARDER(13), HARDER(14),
    HARDER(15),
    {.step = 116, .kind = LSTEP_GOTO, .target = 120},
    // Key 8: the harder table half filled.
    {.step = 117, .duration = 3000, .gridPreset = 6, .clearText = 1, .clip = 3544},
    {.step = 118, .duration = 2700, .board = kHarderHalf, .clip = 3534},
    {.step = 119, .duration = 2500, .clip = 3536},
    // The last twenty sums.
    HARDER(16), HARDER(17), HARDER(18), HARDER(19), HARDER(20), HARDER(21), HARDER(22), HARDER(23), HARDER(24),
    HARDER(25), HARDER(26), HARDER(27), HARDER(28), HARDER(29), HARDER(30), HARDER(31), HARDER(32), HARDER(33),
    HARDER(34), HARDER(35),
    {.step = 160, .kind = LSTEP_GOTO, .target = 188},
    {.step = 188, .duration = 1400, .enter = SilentPause, .gaze = CAM},
    {.step = 189, .duration = 1400, .clip = 803, .category = G},
    {.step = 190, .kind = LSTEP_LEAVE_1, .duration = 50, .clearText = 1},
    {.step = 191, .kind = LSTEP_LEAVE_2, .duration = 100},
    {.step = 192, .kind = LSTEP_LEAVE_3, .duration = 1000},
    // Step 194 has no code: the lesson finishes there.
    {.step = 193, .kind = LSTEP_GOTO, .target = 194},
};
#undef EASY
#undef HARDER

constexpr LessonScript kScript = {kSteps, static_cast<int>(std::size(kSteps)),
                                  &g_lessonStepClocks[LESSON_ADDING_TO_20], FinishLesson5, REFRESH_BOARD};

}  // namespace

void RunLessonAddingTo20(float dt) { RunLessonScript(kScript, dt); }

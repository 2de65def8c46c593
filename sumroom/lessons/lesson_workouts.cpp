// The two workouts (lessons 8 and 9): a key menu (1 introduction, 4 easy drill, 8 hard
// drill, Y to stop), a short introduction, and drills of random sums of two or three
// numbers: the question is shown and said number by number, the pupil types the answer,
// each digit marked with a tick or a cross, then the answer is shown and said. N goes back
// to the menu, Y ends the workout.
#include <array>
#include <cstring>

#include "platform/win32/clock.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/lessons/lesson_steps.h"
#include "sumroom/lessons/sum_question.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/sound_clips.h"

namespace {

constexpr int8_t  G   = SND_CAT_GENERAL;
constexpr int16_t CAM = LESSON_GAZE_CAMERA;
constexpr const char* B15 = "               ";
constexpr int QUESTION_LINE = 4;
constexpr int ANSWER_COLUMN = 10;  // the typed answer and the shown answer start here
constexpr int EQUALS_CELL = 69;    // line 4, column 9
constexpr int BELOW_ANSWER_CELL = 85;
constexpr int KEY_LINES_CELL = 132;  // line 8, column 12, where N and Y are listed
constexpr int QUESTION_LIMIT = 2000;
constexpr int PASSES_BEFORE_END = 2700;
constexpr int ANSWER_SECONDS_DEFAULT = 2;
constexpr int16_t CLIP_PLUS = 223, CLIP_MINUS = 211, CLIP_TIMES = 228, CLIP_EQUALS = 215;
constexpr int16_t MENU = 11, KEYS = 12, INTRO = 21, EASY = 30, HARD = 60, END = 100;

// ---- Boards ----------------------------------------------------------------------------
constexpr LessonBoard Menu(int w, int withKeys) {
  return {{"ADDITION       ", w == 1 ? "WORKOUT USING 2" : "WORKOUT USING 3", "NUMBERS        ", B15,
           "1=INTRODUCTION ", "4=EASY WORKOUT ", "8=HARD WORKOUT ", B15, withKeys ? "Y=KEY TO STOP  " : B15,
           withKeys ? "N=KEY TO MENU  " : B15}};
}
constexpr LessonBoard Introduction(int w) {
  return {{"WORKOUT        ", "INTRODUCTION   ", B15, B15, w == 1 ? "    6+2=8      " : "  3+2+4=9      ", B15, B15,
           B15, "Y KEY TO STOP  ", "N KEY TO MENU  "}};
}
constexpr LessonBoard kDrill = {{B15, B15, B15, B15, B15, B15, B15, B15, "Y=KEY TO STOP  ", "N=KEY TO MENU  "}};

// ---- Step 0's extras and the menu ----------------------------------------------------------
void ClearQuestion(int keepOrderToo) {
  SumQuestion& q = g_sumQuestion;
  q.first = q.middle = q.last = q.result = 0;
  q.questionCount = 0;
  q.firstLeadPlace = q.middleLeadPlace = q.lastLeadPlace = q.resultLeadPlace = 0;
  for (int i = 0; i < SUM_SPOKEN_PARTS; ++i)
    q.firstParts[i] = q.middleParts[i] = q.lastParts[i] = q.resultParts[i] = 0;
  q.firstSaysAnd = q.middleSaysAnd = q.lastSaysAnd = q.resultSaysAnd = 1;
  if (g_userSettings.answerSeconds < 1 || g_userSettings.answerSeconds > 10)
    g_userSettings.answerSeconds = ANSWER_SECONDS_DEFAULT;
  q.resultNegative = 0;
  if (keepOrderToo) q.keepOrder = 0;
}
void FirstStepTwoNumbers() { ClearQuestion(1); }
void FirstStepThreeNumbers() { ClearQuestion(0); }
void PointerPose() { g_robotAnimator.SetPointTargetEnd(149); }
void AwaitKey() { AwaitScriptKey(); }
void CountPass() { ++g_workoutPassCount; }
void StartDrill() {
  SeedSumRandom(static_cast<uint32_t>(platform::CalendarTime()));
  g_sumQuestion.questionLimit = QUESTION_LIMIT;
}

void StartStep(int s, uint32_t duration, LessonTick& t) {
  g_scriptStepStarted[s] = 1;
  g_scriptStepDuration[s] = duration;
  t.clock->deadline = t.now + duration;
}
void ClearCues() {
  g_scriptCuePendingA = 0;
  g_scriptCuePendingB = 0;
}
void StopKeys() {
  StopAwaitingScriptKey();
  ClearScriptKey();
}
int Passed(const LessonTick& t) { return t.now > t.clock->deadline; }

// The menu's key step: 1, 4 or 8 choose, Y ends; after too many passes without a key the
// workout ends by itself.
int RunMenuKeys(const LessonStep& row, int s, LessonTick& t) {
  if (!g_scriptStepStarted[s]) {
    AwaitScriptKey();
    StartStep(s, row.duration, t);
    return 1;
  }
  if (Passed(t)) {
    t.clock->done = 1;
    StopKeys();
  }
  const int key = GetScriptKey();
  for (const LessonKey& k : row.keys) {
    if (k.key < 0 || k.key != key) continue;
    if (key == SCRIPT_KEY_Y) {
      StopKeys();
      t.clock->done = 1;
      ClearCues();
    } else {
      g_workoutPassCount = 0;
      StopKeys();
    }
    return LessonJump(s, k.target, 0, t);
  }
  if (g_workoutPassCount > PASSES_BEFORE_END) {
    StopKeys();
    return LessonJump(s, END, 0, t);
  }
  t.dontWaitForRobot = 1;
  return 1;
}

// ---- The drill -------------------------------------------------------------------------
// row.arg of the question step: three numbers, low and high bound.
constexpr int32_t Bounds(int three, int low, int high) { return three * 10000 + low * 100 + high; }

int RunQuestion(const LessonStep& row, int s, LessonTick& t) {
  SumQuestion& q = g_sumQuestion;
  if (!g_scriptStepStarted[s]) {
    g_scriptStepStarted[s] = 1;
    std::memset(q.questionText, ' ', 14);
    q.questionText[14] = '\0';
    q.operator1 = q.operator2 = '+';
    q.threeNumbers = row.arg / 10000;
    const int low = row.arg / 100 % 100, high = row.arg % 100;
    // A question never repeats both the first and the last number of the one before.
    const int32_t first = q.first, last = q.last;
    do GenerateSumQuestion(q, low, high);
    while (q.first == first && q.last == last);
    if (q.questionCount >= q.questionLimit) {
      t.clock->done = 1;
      ClearCues();
      return LessonJump(s, END, 0, t);
    }
    ++q.questionCount;
    q.answeredRight = 0;
    q.answerTimeMs = g_userSettings.answerSeconds * 1000 + q.resultLeadPlace + 1;
    q.typedColumn = ANSWER_COLUMN;
    q.typedIndex = 0;
    std::memset(q.typedText, 0, SUM_TYPED_TEXT_SIZE);
    PlayClipIfChanged(SND_LEARN_TOPIC, -1, SND_CAT_LEARN);
    ClearScriptKey();
    g_scriptCuePendingA = 1;
    g_scriptCuePendingB = 0;
    q.questionText[15] = '\0';
    char line[LESSON_LINE_SLOT];
    std::memcpy(line, q.questionText, 10);
    std::memset(line + 10, ' ', 5);
    line[15] = '\0';
    WriteLessonLine(QUESTION_LINE, line);
    return 1;
  }
  t.clock->done = 1;
  t.dontWaitForRobot = 1;
  if (g_scriptCuePendingA == 1 && LessonVoiceSilent()) {
    ClearCues();
    if (q.firstLeadPlace < 2) return LessonJump(s, static_cast<int16_t>(s + 2), 0, t);
  }
  return 1;
}

// row.arg of the number steps: which number (0 first, 1 middle, 2 last, 3 result).
struct Spoken {
  const int32_t* parts;
  int32_t        saysAnd;
  int32_t        column;
};
Spoken SpokenNumber(int which) {
  const SumQuestion& q = g_sumQuestion;
  switch (which) {
    case 0: return {q.firstParts, q.firstSaysAnd, q.columns[SUM_COLUMN_FIRST]};
    case 1: return {q.middleParts, q.middleSaysAnd, q.columns[SUM_COLUMN_MIDDLE]};
    case 2: return {q.lastParts, q.lastSaysAnd, q.columns[SUM_COLUMN_LAST]};
    default: return {q.resultParts, q.resultSaysAnd, q.columns[SUM_COLUMN_ANSWER_END]};
  }
}
// One spoken part, the robot pointing at the number's last digit and looking there (or at
// the row's fixed gaze cell).
void SayPart(int32_t clip, int column, int gaze) {
  if (clip == -1) return;
  const int cell = QUESTION_LINE * 15 + column;
  LessonPoint(cell);
  LessonGaze(gaze != LESSON_NONE ? gaze : cell);
  PlayClipIfChanged(SND_LEARN_TOPIC, clip, SND_CAT_GENERAL);
}

// Thousands (with 110 after them) and hundreds.
int RunHighPlaces(const LessonStep& row, int s, LessonTick& t) {
  const Spoken n = SpokenNumber(row.arg);
  if (!g_scriptStepStarted[s]) {
    StartStep(s, 0, t);
    SayPart(n.parts[3], n.column, row.gaze);
    g_scriptCuePendingA = 1;
    g_scriptCuePendingB = 0;
    return 1;
  }
  t.clock->done = 1;
  t.dontWaitForRobot = 1;
  if (g_scriptCuePendingA == 1 && LessonVoiceSilent()) {
    if (n.parts[3] != -1) PlayClipIfChanged(SND_LEARN_TOPIC, SUM_CLIP_THOUSAND, SND_CAT_GENERAL);
    g_scriptCuePendingA = 0;
    g_scriptCuePendingB = 1;
  }
  if (g_scriptCuePendingB == 1 && LessonVoiceSilent()) {
    ClearCues();
    SayPart(n.parts[2], n.column, row.gaze);
  }
  return 1;
}

// The link word, then tens (or the teens) and units; row.gaze and row.gaze2 fix the gaze
// of the tens and of the units part.
int RunLowPlaces(const LessonStep& row, int s, LessonTick& t) {
  const Spoken n = SpokenNumber(row.arg);
  if (!g_scriptStepStarted[s]) {
    StartStep(s, 0, t);
    if (n.saysAnd == 1) PlayClipIfChanged(SND_LEARN_TOPIC, SUM_CLIP_AND, SND_CAT_GENERAL);
    g_scriptCuePendingA = 1;
    g_scriptCuePendingB = 0;
    return 1;
  }
  t.clock->done = 1;
  t.dontWaitForRobot = 1;
  if (g_scriptCuePendingA == 1 && LessonVoiceSilent()) {
    SayPart(n.parts[1], n.column, row.gaze);
    g_scriptCuePendingA = 0;
    g_scriptCuePendingB = 1;
  }
  if (g_scriptCuePendingB == 1 && LessonVoiceSilent()) {
    ClearCues();
    SayPart(n.parts[0], n.column, row.gaze2);
  }
  return 1;
}

// row.arg: 1 for the operator between first and middle (or last), 2 for the second one.
int RunOperator(const LessonStep& row, int s, LessonTick& t) {
  const SumQuestion& q = g_sumQuestion;
  if (!g_scriptStepStarted[s]) {
    StartStep(s, row.duration, t);
    const char op = row.arg == 1 ? q.operator1 : (q.threeNumbers ? q.operator2 : 0);
    const int clip = op == '+' ? CLIP_PLUS : op == '-' ? CLIP_MINUS : op == '*' ? CLIP_TIMES : -1;
    if (clip == -1) PlayClipIfChanged(SND_LEARN_TOPIC, -1, SND_CAT_LEARN);
    else PlayClipIfChanged(SND_LEARN_TOPIC, clip, SND_CAT_GENERAL);
    return 1;
  }
  t.dontWaitForRobot = 1;
  if (!Passed(t)) return 1;
  t.clock->done = 1;
  // row.target: the next number's high places step; its low places step follows it.
  const int lead = row.arg == 1 && q.threeNumbers ? q.middleLeadPlace : q.lastLeadPlace;
  if (lead < 2) return LessonJump(s, static_cast<int16_t>(row.target + 1), 0, t);
  if (row.target != s + 1) return LessonJump(s, row.target, 0, t);
  return 1;
}

// The typed answer: each digit (or the minus sign) written where the next character goes,
// the tick when the whole answer is right, the cross for a wrong digit, which the next key
// then replaces. N goes back to the menu, Y ends the workout.
int RunAnswer(const LessonStep&, int s, LessonTick& t) {
  SumQuestion& q = g_sumQuestion;
  char* line = g_lessonText[QUESTION_LINE];
  if (!g_scriptStepStarted[s]) {
    AwaitScriptKey();
    PlayClipIfChanged(SND_LEARN_TOPIC, CLIP_EQUALS, SND_CAT_GENERAL);
    LessonGaze(EQUALS_CELL);
    LessonPoint(BELOW_ANSWER_CELL);
    StartStep(s, static_cast<uint32_t>(q.answerTimeMs), t);
    return 1;
  }
  t.dontWaitForRobot = 1;
  const int key = GetScriptKey();
  if ((key >= 0 && key <= 9) || key == SCRIPT_KEY_MINUS) {
    const char ch = key == SCRIPT_KEY_MINUS ? '-' : static_cast<char>('0' + key);
    if (q.typedIndex <= q.resultLeadPlace && q.typedIndex < SUM_TYPED_TEXT_SIZE - 1) {
      q.typedText[q.typedIndex] = ch;
      if (q.typedColumn >= 0 && q.typedColumn < 15) line[q.typedColumn] = ch;
      const int mark = q.columns[SUM_COLUMN_MARK];
      if (std::strcmp(q.typedText, q.answerText) == 0) {
        line[mark] = ':';
        q.answeredRight = 1;
      } else if (ch == q.answerText[q.typedIndex]) {
        q.answeredRight = 0;
        if (q.typedIndex < q.resultLeadPlace) {
          ++q.typedIndex;
          ++q.typedColumn;
        }
      } else {
        q.answeredRight = 0;
        if (key != SCRIPT_KEY_MINUS) line[mark] = ';';
      }
    }
    ClearScriptKey();
  } else if (key == SCRIPT_KEY_Y) {
    StopKeys();
    t.clock->done = 1;
    ClearCues();
    return LessonJump(s, END, 0, t);
  } else if (key == SCRIPT_KEY_N) {
    LessonGaze(CAM);
    LessonPoint(KEY_LINES_CELL);
    StopKeys();
    ClearCues();
    // Back to the menu's key lines; done stays set, so that step ends with its clip.
    g_scriptBackJumpTarget[0] = MENU;
    g_scriptBackJumpPending[0] = 1;
    g_scriptStepStarted[s] = 1;
    if (TakeScriptBackJump(0)) {
      t.clock->done = 1;
      t.clock->deadline = 0;
      return 0;
    }
    g_scriptBackJumpPending[0] = 0;
  }
  if (q.answeredRight == 1 || Passed(t)) {
    t.clock->done = 1;
    ClearCues();
    StopKeys();
  }
  return 1;
}

// The answer shown whole, the tick kept or the cross taken away.
int RunAnswerShown(const LessonStep& row, int s, LessonTick& t) {
  const SumQuestion& q = g_sumQuestion;
  char* line = g_lessonText[QUESTION_LINE];
  if (!g_scriptStepStarted[s]) {
    if (q.resultNegative == 1) PlayClipIfChanged(SND_LEARN_TOPIC, CLIP_MINUS, SND_CAT_GENERAL);
    StartStep(s, row.duration, t);
    std::memcpy(line + ANSWER_COLUMN, q.answerText, 4);
    line[q.columns[SUM_COLUMN_MARK]] = q.answeredRight == 1 ? ':' : ' ';
    line[15] = '\0';
    return 1;
  }
  t.dontWaitForRobot = 1;
  if (!LessonVoiceSilent()) return 1;
  if (q.answeredRight == 1) {
    t.clock->done = 1;
    ClearCues();
    StopKeys();
  } else if (Passed(t)) {
    t.clock->done = 1;
  } else {
    return 1;
  }
  if (q.resultLeadPlace < 2) return LessonJump(s, static_cast<int16_t>(s + 2), 0, t);
  return 1;
}

// ---- The tables --------------------------------------------------------------------------
constexpr int WORKOUT_ROWS = 56;
using WorkoutTable = std::array<LessonStep, WORKOUT_ROWS>;

struct Builder {
  WorkoutTable rows = {};
  int n = 0;
  constexpr void Add(LessonStep s) { rows[static_cast<size_t>(n++)] = s; }
};

constexpr LessonStep Custom(int step, LessonStepRun run, int32_t arg, uint32_t duration = 0) {
  return LessonStep{.step = static_cast<int16_t>(step), .kind = LSTEP_CUSTOM, .duration = duration, .run = run,
                    .arg = arg};
}

// One drill from its first step o (30 easy, 60 hard).
constexpr void AddDrill(Builder& b, int w, int hard) {
  const int o = hard ? HARD : EASY;
  const int three = w == 2;
  const int32_t bounds = three ? (hard ? Bounds(1, 1, 11) : Bounds(1, 1, 6)) : (hard ? Bounds(0, 5, 11) : Bounds(0, 1, 5));
  const uint32_t shown = w == 1 && !hard ? 400 : 1000;
  const uint32_t pause = w == 1 && !hard ? 2400 : 2000;
  // In workout 2's hard drill each number's spoken parts look at a fixed cell of line 4.
  const int fixed = three && hard;
  auto number = [&](int step, int which, int16_t tensGaze, int16_t unitsGaze) {
    LessonStep high = Custom(step, RunHighPlaces, which);
    LessonStep low = Custom(step + 1, RunLowPlaces, which);
    if (fixed) {
      low.gaze = tensGaze;
      low.gaze2 = unitsGaze;
    }
    b.Add(high);
    b.Add(low);
  };
  b.Add(LessonStep{.step = static_cast<int16_t>(o), .duration = hard ? 50u : 80u, .enter = StartDrill, .board = kDrill,
         .gaze = CAM});
  b.Add(Custom(o + 1, RunQuestion, bounds));
  number(o + 2, 0, 65, 65);
  LessonStep op1 = Custom(o + 4, RunOperator, 1, 1000);
  op1.target = static_cast<int16_t>(three ? o + 5 : o + 8);
  b.Add(op1);
  number(o + 5, 1, 65, 65);
  LessonStep op2 = Custom(o + 7, RunOperator, 2, 1000);
  op2.target = static_cast<int16_t>(o + 8);
  b.Add(op2);
  number(o + 8, 2, 66, 68);
  b.Add(Custom(o + 10, RunAnswer, 0));
  b.Add(Custom(o + 11, RunAnswerShown, 0, shown));
  number(o + 12, 3, 71, 71);
  b.Add(LessonStep{.step = static_cast<int16_t>(o + 14), .duration = pause, .gaze = CAM});
  b.Add(LessonStep{.step = static_cast<int16_t>(o + 15), .kind = LSTEP_BACK_JUMP, .target = static_cast<int16_t>(o + 1)});
}

constexpr Builder MakeWorkout(int w) {
  Builder b;
  const int16_t sum = w == 1 ? 1 : 2;  // which introduction sum
  b.Add(LessonStep{.step = 0, .kind = LSTEP_PREAMBLE_0, .enter = w == 1 ? FirstStepTwoNumbers : FirstStepThreeNumbers,
         .gridPreset = 0});
  b.Add(LessonStep{.step = 1, .kind = LSTEP_PREAMBLE_1});
  b.Add(LessonStep{.step = 2, .kind = LSTEP_PREAMBLE_2, .duration = 1000, .action = ACTION_LOOK_AT_TARGET});
  b.Add(LessonStep{.step = 3, .kind = LSTEP_GOTO, .target = 9, .action = ACTION_IDLE});
  // The menu.
  b.Add(LessonStep{.step = 9, .duration = 2000, .waits = 1, .action = ACTION_TURN_AND_WALK, .firstFrame = 31, .lastFrame = 45,
         .force = 1, .clip = 820, .category = G});
  b.Add(LessonStep{.step = 10, .duration = w == 1 ? 3500u : 3800u, .enter = PointerPose, .board = Menu(w, 0),
         .action = ACTION_POINT_LEFT_ARM, .gaze = CAM, .clip = static_cast<int16_t>(w == 1 ? 3822 : 3922)});
  b.Add(LessonStep{.step = MENU, .duration = 2500, .enter = AwaitKey, .board = Menu(w, 1), .clip = 824, .category = G});
  LessonStep keys = Custom(KEYS, RunMenuKeys, 0, 3000);
  keys.keys[0] = {1, INTRO};
  keys.keys[1] = {4, EASY};
  keys.keys[2] = {8, HARD};
  keys.keys[3] = {SCRIPT_KEY_Y, END};
  b.Add(keys);
  b.Add(LessonStep{.step = 13, .kind = LSTEP_BACK_JUMP, .target = KEYS, .enter = CountPass});
  // The introduction: the sum, its answer asked for, given and ticked.
  b.Add(LessonStep{.step = INTRO, .duration = 50, .action = ACTION_REST_LEFT_ARM, .force = 1});
  b.Add(LessonStep{.step = 22, .duration = 100, .waits = 1, .action = ACTION_REST_POSE_KEEP_HEADING, .force = 1});
  b.Add(LessonStep{.step = 23, .kind = LSTEP_TALK, .duration = 2000, .board = Introduction(w),
         .action = ACTION_TALK_GESTURE_B_HEAD_TURNED, .firstFrame = 0, .lastFrame = 76, .clip = 890, .category = G});
  LessonStep asked = {.step = 24, .duration = 2000, .waits = 1, .clip = 891, .category = G};
  asked.board.line[QUESTION_LINE] = sum == 1 ? "    6+2=?      " : "  3+2+4=?      ";
  asked.cells[0] = {6, 8, '['};
  b.Add(asked);
  LessonStep given = {.step = 25, .kind = LSTEP_TALK, .duration = 2000, .action = ACTION_TALK_GESTURE_D_HEAD_TURNED,
                      .firstFrame = 0, .lastFrame = 76, .clip = 892, .category = G};
  given.cells[0] = {QUESTION_LINE, 8, sum == 1 ? '8' : '9'};
  given.cells[1] = {6, 8, ' '};
  b.Add(given);
  LessonStep ticked = {.step = 26, .duration = 2000, .waits = 1, .clip = 893, .category = G};
  ticked.cells[0] = {QUESTION_LINE, 9, ':'};
  b.Add(ticked);
  LessonStep keysShown = {.step = 27, .kind = LSTEP_CUE, .duration = 5000, .enter = PointerPose,
                          .action = ACTION_POINT_LEFT_ARM, .clip = 894, .category = G,
                          .cues = {{.lead = 2000, .point = 133, .gaze = CAM}}};
  keysShown.cells[0] = {QUESTION_LINE, 9, ' '};
  b.Add(keysShown);
  b.Add(LessonStep{.step = 28, .duration = 300, .enter = PointerPose, .board = Menu(w, 1), .action = ACTION_POINT_LEFT_ARM,
         .gaze = CAM});
  b.Add(LessonStep{.step = 29, .kind = LSTEP_BACK_JUMP, .target = KEYS});
  AddDrill(b, w, 0);
  AddDrill(b, w, 1);
  // The end.
  b.Add(LessonStep{.step = END, .duration = 300, .clip = static_cast<int16_t>(w == 1 ? 861 : 852), .category = G});
  b.Add(LessonStep{.step = 101, .kind = LSTEP_GOTO, .target = 103});
  b.Add(LessonStep{.step = 103, .kind = LSTEP_LEAVE_1, .duration = 50});
  b.Add(LessonStep{.step = 104, .kind = LSTEP_LEAVE_2, .duration = 100});
  b.Add(LessonStep{.step = 105, .kind = LSTEP_LEAVE_3, .duration = 1000});
  b.Add(LessonStep{.step = 106, .kind = LSTEP_END});
  return b;
}

constexpr Builder kTwoNumbers = MakeWorkout(1);
constexpr Builder kThreeNumbers = MakeWorkout(2);
static_assert(kTwoNumbers.n == WORKOUT_ROWS && kThreeNumbers.n == WORKOUT_ROWS);

constexpr LessonScript kWorkout1 = {kTwoNumbers.rows.data(), WORKOUT_ROWS, &g_lessonStepClocks[LESSON_WORKOUT_1],
                                    FinishLesson8, REFRESH_BOARD};
constexpr LessonScript kWorkout2 = {kThreeNumbers.rows.data(), WORKOUT_ROWS, &g_lessonStepClocks[LESSON_WORKOUT_2],
                                    FinishLesson9, REFRESH_BOARD};

}  // namespace

void RunTwoNumberWorkout() { RunLessonScript(kWorkout1, 0.0f); }
void RunThreeNumberWorkout() { RunLessonScript(kWorkout2, 0.0f); }

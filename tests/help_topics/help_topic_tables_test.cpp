// The help topics' tables: each topic's numbered steps, jumps, clips and content time, the
// texts' bounds and cue order, and the pages as the step's first tick writes them.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_text.h"
#include "sumroom/scripts/help_topic_script.h"
#include "sumroom/scripts/help_topic_steps.h"

namespace {

// One row holds what a topic's tables must yield when a test walks its step numbers upward. The
// lists are compared element by element, so order and repeats count. The gotos list is flat pairs:
// {3, 9, 14, 51} means step 3 jumps to 9 and step 14 jumps to 51.
struct TopicCase {
  const char*           name;
  int                   topic;
  std::vector<int>      steps;      // every number with code
  std::vector<int>      gotos;      // goto step, target, ...
  std::vector<int>      clips;      // help clips in step order
  // Summed from the table's own durations; the lengths of the clips play no part in it.
  uint32_t              contentMs;  // the content steps' durations together
};

// Both ends of a span are included, so {{0, 3}, {9, 14}} gives 0 to 3 and then 9 to 14, ten
// numbers. Spans must be given in ascending order, because the result is compared with steps
// collected in ascending order.
std::vector<int> Range(std::initializer_list<std::pair<int, int>> spans) {
  std::vector<int> out;
  for (auto [a, b] : spans)
    for (int s = a; s <= b; ++s) out.push_back(s);
  return out;
}

// These figures are written out by hand rather than taken from the tables, so a step, jump, clip
// or duration changed in a topic's script has to be changed here as well. GettingStarted has four
// jumps where the other topics have two, and Welcome jumps from step 4 instead of 3.
const TopicCase kTopics[] = {
    {"Contents", 1, Range({{0, 3}, {9, 14}, {51, 53}}), {3, 9, 14, 51}, {3120, 3124, 3122}, 26000},
    {"GettingStarted", 2, Range({{0, 3}, {9, 20}, {30, 37}, {48, 53}}), {3, 9, 20, 30, 37, 48},
     {3218, 3222, 3224, 3226, 3228, 3232, 3008, 3234, 3236, 3238, 3240, 3242, 3244, 3246, 3248, 3252, 3254, 3256,
      3258},
     149000},
    {"HelpMode", 3, Range({{0, 3}, {9, 17}, {51, 53}}), {3, 9, 17, 51}, {3322, 3324, 3004, 3008, 3326, 3328, 3648},
     59000},
    {"LearnMode", 4, Range({{0, 3}, {9, 19}, {51, 53}}), {3, 9, 19, 51},
     {3420, 3012, 3008, 3422, 3424, 3426, 3430, 3336, 3338}, 59000},
    {"KeyboardTest", 5, Range({{0, 3}, {8, 24}, {51, 53}}), {3, 8, 24, 51},
     {3518, 3014, 3008, 3520, 3530, 3032, 3016, 3036, 3522, 3050, 3524, 3528, 3040, 3044, 3046}, 107000},
    {"MouseTest", 6, Range({{0, 3}, {9, 32}, {51, 53}}), {3, 9, 32, 51},
     {3518, 3620, 3622, 3626, 3032, 3630, 3632, 3634, 3636, 3638, 3640, 3642, 3644, 3648, 3522, 3654, 3658, 3660,
      3662, 3664, 3666, 3668},
     190000},
    {"Grid", 7, Range({{0, 3}, {9, 14}, {51, 53}}), {3, 9, 14, 51}, {3720, 3726, 3728, 3044}, 34000},
    {"ExitAndOff", 8, Range({{0, 3}, {9, 13}, {51, 53}}), {3, 9, 13, 51}, {3002, 3010, 3820}, 22000},
    {"MovingAround", 9, Range({{0, 3}, {9, 24}, {51, 53}}), {3, 9, 24, 51},
     {3916, 3028, 3030, 3918, 3920, 3922, 3924, 3926, 3928, 3932, 3052, 3054, 3056, 3820}, 128000},
    {"Welcome", 10, Range({{0, 4}, {8, 12}, {51, 53}}), {4, 8, 12, 51}, {3090, 3091, 3092}, 18000},
};

class HelpTopicTableTest : public ::testing::TestWithParam<TopicCase> {};

TEST_P(HelpTopicTableTest, StepsJumpsClipsAndContentTime) {
  const TopicCase& c = GetParam();
  const HelpTopicScript* t = GetHelpTopicScript(c.topic);
  ASSERT_NE(t, nullptr);

  std::vector<int> steps, gotos, clips;
  uint32_t contentMs = 0;
  // The walk goes ten numbers past the last step, so an entry numbered slightly too high appears
  // in the list and fails the comparison instead of going unnoticed.
  for (int s = 0; s <= HELP_LAST_STEP + 10; ++s) {
    const HelpStep* f;
    const HelpContent* p;
    FindHelpStep(*t, s, &f, &p);
    ASSERT_FALSE(f && p) << "step " << s << " is both a frame step and a page";
    if (!f && !p) continue;
    steps.push_back(s);
    // Both kinds of jump are collected, since either one decides which step follows.
    if (f && (f->kind == HELP_STEP_GOTO || f->kind == HELP_STEP_IDLE_GOTO)) {
      gotos.push_back(s);
      gotos.push_back(f->target);
    }
    if (p) {
      clips.push_back(p->clip);
      contentMs += p->duration;
    }
  }
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(gotos, c.gotos);
  EXPECT_EQ(clips, c.clips);
  EXPECT_EQ(contentMs, c.contentMs);

  // The runner's table: the same numbers with code, nothing at the others.
  const ScriptStep* built = GetHelpTopicSteps(c.topic);
  ASSERT_NE(built, nullptr);
  // The built table is indexed directly by step number, so gaps need entries too: for topic 1,
  // numbers 4 to 8 must hold STEP_NONE.
  for (int s = 0; s < HELP_SCRIPT_STEPS; ++s) {
    const bool hasCode = std::find(c.steps.begin(), c.steps.end(), s) != c.steps.end();
    EXPECT_EQ(built[s].kind != STEP_NONE, hasCode) << "step " << s;
  }
}

// Texts fit a board line; targets are cells; windows come smallest first and inside the step.
TEST_P(HelpTopicTableTest, TextsTargetsAndWindowsAreInBounds) {
  const HelpTopicScript& t = *GetHelpTopicScript(GetParam().topic);
  // A null text passes because it stands for a line the page leaves alone. The messages below
  // stream the text only on failure, when it cannot be null.
  auto fits = [](const char* s) { return !s || std::strlen(s) <= static_cast<size_t>(HELP_LINE_CHARS); };
  for (const char* s : t.titles) EXPECT_TRUE(fits(s)) << s;
  for (const char* s : t.welcome) EXPECT_TRUE(fits(s)) << s;
  for (int i = 0; i < t.contentCount; ++i) {
    const HelpContent& p = t.content[i];
    for (const char* s : p.lines) EXPECT_TRUE(fits(s)) << "step " << p.step << ": " << s;
    // A page either points at no cell or at one numbered 0 to 149.
    EXPECT_TRUE(p.point == HELP_CELL_NONE || (p.point >= 0 && p.point < 150)) << p.step;
    // This stops the test on failure because the loop below uses the count to index the cues.
    ASSERT_LE(p.cueCount, HELP_MAX_CUES);
    // Each cue must lie strictly between zero and the page's duration, and each must exceed the
    // one before it. With a duration of 10000, cues of 2000 and 6000 pass, while 6000 then 2000,
    // or 2000 twice, fail.
    for (int w = 0; w < p.cueCount; ++w) {
      EXPECT_GT(p.cues[w].beforeEnd, 0u) << p.step;
      EXPECT_LT(p.cues[w].beforeEnd, p.duration) << p.step;
      if (w > 0) {
        EXPECT_GT(p.cues[w].beforeEnd, p.cues[w - 1].beforeEnd) << p.step;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpTopicTableTest, ::testing::ValuesIn(kTopics),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the numbers just outside the range; the other tests dereference the script for topics 1
// to 10 without a null check.
TEST(HelpTopicTables, OnlyTopicsOneToTen) {
  EXPECT_EQ(GetHelpTopicScript(0), nullptr);
  EXPECT_EQ(GetHelpTopicScript(11), nullptr);
  EXPECT_EQ(GetHelpTopicSteps(0), nullptr);
  EXPECT_EQ(GetHelpTopicSteps(11), nullptr);
}

// The board after the page's first tick, line by line, blank-padded as the board holds it.
std::vector<std::string> BoardAfter(int topic, int step, const std::vector<std::string>& before) {
  // The board text is global and outlives a test, so every line is set first. The caller must pass
  // at least LESSON_LINES strings.
  for (int k = 0; k < LESSON_LINES; ++k) WriteHelpLine(k, before[k].c_str());
  const HelpStep* f;
  const HelpContent* p;
  FindHelpStep(*GetHelpTopicScript(topic), step, &f, &p);
  std::vector<std::string> out;
  // A step without a page gives an empty list, which cannot equal a ten-line expectation.
  if (!p) return out;
  // A null line keeps what was on the board, while an empty string blanks it.
  for (int k = 0; k < HELP_BOARD_LINES; ++k)
    if (p->lines[k]) WriteHelpLine(k, p->lines[k]);
  // Sixteen characters are taken so that the zero byte after the fifteen visible ones is compared
  // too.
  for (int k = 0; k < LESSON_LINES; ++k) out.emplace_back(g_lessonText[k], 16);
  return out;
}

// Builds the same sixteen characters: "AB" becomes AB, thirteen blanks and a zero byte.
std::string Line(const char* s) {
  std::string out(s);
  out.resize(15, ' ');
  return out + '\0';
}

TEST(HelpTopicPages, ContentsMenuIsWrittenWholeAndLeftForTheNextTwoSteps) {
  const std::vector<std::string> old(10, "OLD");
  const std::vector<std::string> menu = {
      Line("1 CONTENTS"), Line("2 QUICK START"), Line("3 HELP MODE"),    Line("4 LEARN MODE"),
      Line("TEST USING THE"), Line("5   KEYBOARD"), Line("6   MOUSE"), Line("7 THE GRID"),
      Line("8 EXIT AND OFF"), Line("9 MOVING AROUND")};
  EXPECT_EQ(BoardAfter(1, 11, old), menu);
  std::vector<std::string> plain;
  for (const std::string& l : menu) plain.push_back(l.substr(0, 15));
  // The board starts out holding the menu, so an equal result shows that these two pages change
  // none of it.
  EXPECT_EQ(BoardAfter(1, 12, plain), menu);
  EXPECT_EQ(BoardAfter(1, 13, plain), menu);
}

TEST(HelpTopicPages, WelcomeStepsBlankEveryLineTheyDoNotWrite) {
  // Every line starts full, so a line stored as null instead of an empty string would leave its
  // X's showing.
  const std::vector<std::string> full(10, "XXXXXXXXXXXXXXX");
  const std::vector<std::string> sounds = {
      Line(""),          Line("THE HELP SOUNDS"), Line("ARE AVALIABLE"), Line("      IN"), Line(" NUMERAID"),
      Line("      ON"),  Line("  ZEPHYRSTEAD"),   Line(""),              Line(""),         Line("")};
  EXPECT_EQ(BoardAfter(10, 10, full), sounds);
  const std::vector<std::string> keys = {Line(""), Line(""), Line(""), Line(""), Line("PRESS K  FOR"),
                                         Line("KEYBOARD HELP"), Line(""), Line("PRESS H FOR"), Line("GENERAL HELP"),
                                         Line("")};
  EXPECT_EQ(BoardAfter(10, 11, full), keys);
}

TEST(HelpTopicPages, WelcomeBoardKeepsItsLeadingBlanksAndABlankLineSeven) {
  const HelpTopicScript& t = *GetHelpTopicScript(10);
  const char* expected[] = {"    WELCOME",   "     MATH",     "    STUDENT", "      TO", "  SUMSPROUT",
                            "  ADDITION ON", "  ZEPHYRSTEAD", "",            " TOBIAS WENDELL", "   KESTRAVON"};
  for (int k = 0; k < HELP_BOARD_LINES; ++k) {
    ASSERT_NE(t.welcome[k], nullptr) << k;
    EXPECT_STREQ(t.welcome[k], expected[k]) << k;
  }
  // This topic has no title for the first line.
  EXPECT_EQ(t.titles[0], nullptr);
}

// Pages stored with their own spellings, and the one page that writes nothing on lines 0-2.
TEST(HelpTopicPages, StoredSpellingsAndBlankLines) {
  // Texts are matched exactly as stored, doubled blanks included. An empty text here means the
  // page holds an empty string, not null, which the null check below tells apart.
  struct Case { int topic, step, line; const char* text; } cases[] = {
      {6, 23, 6, "ACTIVTE A HELP"}, {3, 16, 6, "ACTIVATE A HELP"}, {2, 16, 0, "PRESS 2 to 9"},
      {2, 17, 0, ""},               {2, 17, 2, ""},                {2, 14, 3, "PRESS THE  L"},
      {9, 11, 4, "UP   =FORWARD"},  {2, 36, 4, "UP   = FORWARD"},  {2, 32, 0, "TO START  A"},
  };
  for (const Case& c : cases) {
    const HelpStep* f;
    const HelpContent* p;
    FindHelpStep(*GetHelpTopicScript(c.topic), c.step, &f, &p);
    ASSERT_NE(p, nullptr) << c.topic << "." << c.step;
    ASSERT_NE(p->lines[c.line], nullptr);
    EXPECT_STREQ(p->lines[c.line], c.text) << c.topic << "." << c.step << " line " << c.line;
  }
}

TEST(HelpTopicPages, WriteHelpLinePadsAndCuts) {
  WriteHelpLine(3, "AB");
  EXPECT_EQ(std::string(g_lessonText[3], 16), Line("AB"));
  // Eighteen characters are cut to the first fifteen, and the sixteenth position must still hold
  // the zero byte.
  WriteHelpLine(3, "0123456789ABCDEFGH");
  EXPECT_EQ(std::string(g_lessonText[3], 16), Line("0123456789ABCDE"));
}

}  // namespace

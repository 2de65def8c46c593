// The workouts' sum generator: spoken parts and clips of numbers, the board line and its
// columns, subtraction's order, the draws and their random source.
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/sum_question.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Parts = std::array<int32_t, SUM_SPOKEN_PARTS>;  // in index order: [0] units .. [3]

// A question as the workouts set it up: 14 blanks and a NUL, '+' and '+'.
SumQuestion Blank(char op1 = '+', char op2 = '+', int32_t three = 0, int32_t keepOrder = 0) {
  // Value-initialising zeroes the numbers, parts and columns, and also text byte 15, which the 14
  // blanks and the NUL below do not reach.
  SumQuestion q{};
  std::memset(q.questionText, ' ', 14);
  q.questionText[14] = '\0';
  q.operator1 = op1;
  q.operator2 = op2;
  q.threeNumbers = three;
  q.keepOrder = keepOrder;
  return q;
}

// Spreads the record over the long argument list of GenerateSumQuestion. A given flag of 1 keeps
// the number already stored in q, while 0 lets it be drawn from low up to but not including high.
// The operators, threeNumbers and keepOrder are read from q, so a test must set them before this
// call.
void Generate(SumQuestion& q, int32_t low, int32_t high, int32_t firstGiven, int32_t middleGiven,
              int32_t lastGiven) {
  GenerateSumQuestion(low, high, &q.first, &q.middle, &q.last, &q.result, &q.firstLeadPlace,
                      &q.middleLeadPlace, &q.lastLeadPlace, &q.resultLeadPlace, &q.firstSaysAnd,
                      &q.middleSaysAnd, &q.lastSaysAnd, &q.resultSaysAnd, &q.resultNegative,
                      q.firstParts, q.middleParts, q.lastParts, q.resultParts, q.questionText,
                      q.answerText, q.operator1, q.operator2, firstGiven, middleGiven, lastGiven,
                      q.threeNumbers, q.columns, q.keepOrder);
}

// Both numbers given.
void Given(SumQuestion& q, int32_t first, int32_t last) {
  q.first = first;
  q.last = last;
  // The bounds 1 and 5 have no effect when both numbers are given. The middle flag has to stay 0:
  // a given middle cuts the numbers to 99, which would spoil cases such as 1234+5678.
  Generate(q, 1, 5, 1, 0, 1);
}

// Three-number form. It does not set threeNumbers, so q must already hold 1 there. Because the
// middle counts as given, numbers above 99 come back as 99.
void Given(SumQuestion& q, int32_t first, int32_t middle, int32_t last) {
  q.first = first;
  q.middle = middle;
  q.last = last;
  Generate(q, 1, 5, 1, 1, 1);
}

// Copied into a std::array because EXPECT_EQ on plain arrays compares addresses, not contents.
Parts Of(const int32_t parts[SUM_SPOKEN_PARTS]) { return {parts[0], parts[1], parts[2], parts[3]}; }

// SpokenNumberClips returns how many entries it wrote, and the vector takes just those, so the
// unset tail of the buffer is not compared.
std::vector<int32_t> Clips(const int32_t parts[SUM_SPOKEN_PARTS], int32_t saysAnd) {
  int32_t clips[SUM_SPOKEN_CLIPS_MAX];
  const int n = SpokenNumberClips(parts, saysAnd, clips);
  return {clips, clips + n};
}

// The board line's 16 bytes as a string, NULs shown as '#'.
std::string Line(const SumQuestion& q) {
  // The explicit length keeps the NULs after the '=' in the string; building it from the pointer
  // alone would stop at the first one.
  std::string s(q.questionText, SUM_QUESTION_TEXT_SIZE);
  for (char& c : s) {
    if (c == '\0') c = '#';
  }
  return s;
}

// The random source is shared global state, so the reset before each test puts it back to seed 1
// and keeps one test's draws from shifting those of the next.
class SumQuestionTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLessonGlobals(); }
};

// --- Spoken parts and the clips said ---------------------------------------------------

struct SpokenCase {
  const char* name;
  int32_t number;
  Parts parts;  // written parts[3] first, as they are said
  // 1 when a thousands or hundreds part is followed by tens or units, as in 105 or 1005; 0 for
  // 2300 and for 47.
  int32_t saysAnd;
  std::vector<int32_t> clips;
};

class SpokenPartsTest : public ::testing::TestWithParam<SpokenCase> {
 protected:
  void SetUp() override { ResetLessonGlobals(); }
};

TEST_P(SpokenPartsTest, NumberIsCutIntoItsClips) {
  const SpokenCase& c = GetParam();
  // The table lists parts from [3] down to [0] while Of returns them from [0] up, so the order is
  // turned round here. 47 is written {-1, -1, 40, 7} and compared as {7, 40, -1, -1}.
  const Parts expected = {c.parts[3], c.parts[2], c.parts[1], c.parts[0]};

  // As the first number and, plus 0, as the result: both go through the same rule.
  SumQuestion q = Blank();
  Given(q, c.number, 0);
  ASSERT_EQ(q.result, c.number);
  EXPECT_EQ(Of(q.firstParts), expected);
  EXPECT_EQ(q.firstSaysAnd, c.saysAnd);
  EXPECT_EQ(Of(q.resultParts), expected);
  EXPECT_EQ(q.resultSaysAnd, c.saysAnd);
  EXPECT_EQ(Clips(q.resultParts, q.resultSaysAnd), c.clips);

  // And as the last number.
  SumQuestion r = Blank();
  Given(r, 0, c.number);
  EXPECT_EQ(Of(r.lastParts), expected);
  EXPECT_EQ(r.lastSaysAnd, c.saysAnd);
}

// A part of -1 is not spoken. 10 to 19 sit whole in the tens part, so 13 has no units, while 0 is
// spoken as units 0. 9999 gives parts 9, 109, 90, 9: clip 110 follows the thousands digit and 226
// goes in before the tens because saysAnd is 1, which makes 9, 110, 109, 226, 90, 9.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SpokenPartsTest,
    ::testing::Values(
        SpokenCase{"n0", 0, {-1, -1, -1, 0}, 0, {0}},
        SpokenCase{"n7", 7, {-1, -1, -1, 7}, 0, {7}},
        SpokenCase{"n10", 10, {-1, -1, 10, -1}, 0, {10}},
        SpokenCase{"n13", 13, {-1, -1, 13, -1}, 0, {13}},
        SpokenCase{"n20", 20, {-1, -1, 20, -1}, 0, {20}},
        SpokenCase{"n47", 47, {-1, -1, 40, 7}, 0, {40, 7}},
        SpokenCase{"n100", 100, {-1, 100, -1, -1}, 0, {100}},
        SpokenCase{"n105", 105, {-1, 100, -1, 5}, 1, {100, 226, 5}},
        SpokenCase{"n250", 250, {-1, 102, 50, -1}, 1, {102, 226, 50}},
        SpokenCase{"n1000", 1000, {1, -1, -1, -1}, 0, {1, 110}},
        SpokenCase{"n1005", 1005, {1, -1, -1, 5}, 1, {1, 110, 226, 5}},
        SpokenCase{"n1015", 1015, {1, -1, 15, -1}, 1, {1, 110, 226, 15}},
        SpokenCase{"n2300", 2300, {2, 103, -1, -1}, 0, {2, 110, 103}},
        SpokenCase{"n9999", 9999, {9, 109, 90, 9}, 1, {9, 110, 109, 226, 90, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SumQuestionTest, MiddleIsSpokenOnlyInThreeNumberQuestions) {
  SumQuestion q = Blank('+', '+', 1);
  Given(q, 5, 47, 7);
  EXPECT_EQ(Of(q.middleParts), (Parts{7, 40, -1, -1}));
  // Places count from 0 at the units, so the leading 4 of 47 stands at place 1.
  EXPECT_EQ(q.middleLeadPlace, 1);

  SumQuestion two = Blank();
  // A value that 5+7 would not produce, so that a write to this field would show.
  two.middleLeadPlace = 3;
  Given(two, 5, 7);
  // The record started with zeros, and 0 is a part that can be spoken, so the generator has to
  // write -1 here itself.
  EXPECT_EQ(Of(two.middleParts), (Parts{-1, -1, -1, -1}));
  EXPECT_EQ(two.middleSaysAnd, 0);
  EXPECT_EQ(two.middleLeadPlace, 3) << "a two-number question leaves the middle's place alone";
}

// --- The board line and its columns -----------------------------------------------------

struct LayoutCase {
  const char* name;
  std::vector<int32_t> numbers;  // two or three
  std::string line;              // '#' for NUL
  // The column of the units digit of the first, middle and last number, then the last column of
  // the answer and the column of the mark after it. The middle's entry is 0 in a two-number
  // question.
  std::array<int32_t, SUM_COLUMN_COUNT> columns;
  const char* answer;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override { ResetLessonGlobals(); }
};

TEST_P(LayoutTest, NumbersStandRightAlignedToTheEqualsSign) {
  const LayoutCase& c = GetParam();
  SumQuestion q = Blank('+', '+', c.numbers.size() == 3 ? 1 : 0);
  if (c.numbers.size() == 3) {
    Given(q, c.numbers[0], c.numbers[1], c.numbers[2]);
  } else {
    Given(q, c.numbers[0], c.numbers[1]);
  }
  EXPECT_EQ(Line(q), c.line);
  EXPECT_EQ((std::array<int32_t, SUM_COLUMN_COUNT>{q.columns[0], q.columns[1], q.columns[2],
                                                   q.columns[3], q.columns[4]}),
            c.columns);
  EXPECT_STREQ(q.answerText, c.answer);
  EXPECT_EQ(q.resultNegative, 0);
}

// The '=' stands at column 9 and the last number ends at column 8, whatever the lengths. In 10+10
// the first number fills columns 4 and 5, the '+' is at 6, and the answer 20 would fill 10 and 11,
// so its end is 11 and the mark goes to 12.
INSTANTIATE_TEST_SUITE_P(
    Questions, LayoutTest,
    ::testing::Values(
        LayoutCase{"p3_4", {3, 4}, "      3+4=######", {6, 0, 8, 10, 11}, "7"},
        LayoutCase{"p10_10", {10, 10}, "    10+10=######", {5, 0, 8, 11, 12}, "20"},
        LayoutCase{"p1234_5678", {1234, 5678}, "1234+5678=######", {3, 0, 8, 13, 14}, "6912"},
        LayoutCase{"p600_500", {600, 500}, "  600+500=######", {4, 0, 8, 13, 14}, "1100"},
        LayoutCase{"p3_2_4", {3, 2, 4}, "    3+2+4=######", {4, 6, 8, 10, 11}, "9"},
        LayoutCase{"p5_10_7", {5, 10, 7}, "   5+10+7=######", {3, 6, 8, 11, 12}, "22"},
        LayoutCase{"p10_10_10", {10, 10, 10}, " 10+10+10=######", {2, 5, 8, 11, 12}, "30"},
        LayoutCase{"p99_99_99", {99, 99, 99}, " 99+99+99=######", {2, 5, 8, 12, 13}, "297"}),
    [](const auto& info) { return std::string(info.param.name); });

// 10+10+10 starts at column 1 and 3+4 at column 6, so without the clearing the start of the old
// question would still stand to the left of the new one.
TEST_F(SumQuestionTest, TwoNumberQuestionClearsWhatALongerOneLeftOfIt) {
  SumQuestion q = Blank('+', '+', 1);
  Given(q, 10, 10, 10);
  q.threeNumbers = 0;
  Given(q, 3, 4);  // no fresh blanks in between
  EXPECT_EQ(Line(q), "      3+4=######");
}

// Unlike the two-number form, this one writes from its first digit on, here column 4, and leaves
// columns 0 to 3 alone. The caller therefore has to supply blanks, as Blank does.
TEST_F(SumQuestionTest, ThreeNumberQuestionKeepsTheCallersCharactersLeftOfIt) {
  SumQuestion q = Blank('+', '+', 1);
  std::memcpy(q.questionText, "abcdefghijklmn", 14);
  Given(q, 3, 2, 4);
  EXPECT_EQ(Line(q), "abcd3+2+4=######");
}

// Numbers the workouts never make must still stay inside the line and the answer.
TEST_F(SumQuestionTest, OversizedNumbersStayInsideTheirBuffers) {
  SumQuestion q = Blank();
  Given(q, 12345, 5678);
  EXPECT_EQ(Line(q), "2345+5678=######") << "the digit left of column 0 is dropped";
  EXPECT_EQ(q.columns[SUM_COLUMN_FIRST], 3);

  SumQuestion big = Blank('*');
  // 100000 * 100000 is 10000000000; less twice 4294967296 that leaves 1410065408, which still fits
  // a positive int32_t.
  Given(big, 100000, 100000);  // wraps in 32 bits without overflowing a signed int
  EXPECT_EQ(big.result, static_cast<int32_t>(static_cast<uint32_t>(1410065408u)));
  EXPECT_EQ(std::strlen(big.answerText), static_cast<size_t>(SUM_ANSWER_TEXT_SIZE - 1));
  // Ten digits from column 10 would end at 19, past the 16-byte line, so the end is held at 13 and
  // the mark at 14.
  EXPECT_EQ(big.columns[SUM_COLUMN_ANSWER_END], 13);
  EXPECT_EQ(big.columns[SUM_COLUMN_MARK], 14);
  EXPECT_EQ(big.resultNegative, 0) << "a long positive answer is not negative";
}

// --- Operators --------------------------------------------------------------------------

struct ArithmeticCase {
  const char* name;
  char op1, op2;
  std::vector<int32_t> numbers;
  int32_t keepOrder;
  std::vector<int32_t> after;  // the numbers as the question shows them
  int32_t result;
  const char* text;  // the characters before the '='
  const char* answer;
  int32_t negative;
  Parts resultParts;  // [3] .. [0]
  int32_t answerEnd, mark;
};

class ArithmeticTest : public ::testing::TestWithParam<ArithmeticCase> {
 protected:
  void SetUp() override { ResetLessonGlobals(); }
};

TEST_P(ArithmeticTest, ResultAndWhatShowsIt) {
  const ArithmeticCase& c = GetParam();
  const bool three = c.numbers.size() == 3;
  SumQuestion q = Blank(c.op1, c.op2, three ? 1 : 0, c.keepOrder);
  // A marker no listed sum gives, which shows whether an operator wrote the result at all. With
  // '/' as the first operator it is still there afterwards.
  q.result = -777;
  if (three) {
    Given(q, c.numbers[0], c.numbers[1], c.numbers[2]);
    EXPECT_EQ((std::vector<int32_t>{q.first, q.middle, q.last}), c.after);
  } else {
    Given(q, c.numbers[0], c.numbers[1]);
    EXPECT_EQ((std::vector<int32_t>{q.first, q.last}), c.after);
  }
  EXPECT_EQ(q.result, c.result);
  // Reading stops at the NUL right after the '=', so the comparison below covers the question
  // without its answer.
  const std::string line(q.questionText);
  EXPECT_EQ(line.substr(line.find_first_not_of(' ')), std::string(c.text) + "=");
  EXPECT_STREQ(q.answerText, c.answer);
  EXPECT_EQ(q.resultNegative, c.negative);
  const Parts parts = {c.resultParts[3], c.resultParts[2], c.resultParts[1], c.resultParts[0]};
  EXPECT_EQ(Of(q.resultParts), parts);
  EXPECT_EQ(q.columns[SUM_COLUMN_ANSWER_END], c.answerEnd);
  EXPECT_EQ(q.columns[SUM_COLUMN_MARK], c.mark);
}

// Without keepOrder a two-number subtraction puts the larger number first, and equal numbers get 1
// added to the first, so 5-5 is asked as 6-5. Three numbers are not reordered: 2-3-4 gives -5.
// Operators apply from left to right, so 2+3*4 is (2+3)*4 = 20, not 14. Parts hold the size
// without the sign, but the '-' takes an answer column: -47 ends at 12 and its mark is at 13.
INSTANTIATE_TEST_SUITE_P(
    Operators, ArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"larger_first", '-', '+', {3, 7}, 0, {7, 3}, 4, "7-3", "4", 0,
                       {-1, -1, -1, 4}, 10, 11},
        ArithmeticCase{"equal_made_one", '-', '+', {5, 5}, 0, {6, 5}, 1, "6-5", "1", 0,
                       {-1, -1, -1, 1}, 10, 11},
        ArithmeticCase{"kept_order_negative", '-', '+', {3, 7}, 1, {3, 7}, -4, "3-7", "-4", 1,
                       {-1, -1, -1, 4}, 11, 12},
        ArithmeticCase{"kept_order_negative_tens", '-', '+', {3, 50}, 1, {3, 50}, -47, "3-50",
                       "-47", 1, {-1, -1, 40, 7}, 12, 13},
        ArithmeticCase{"times", '*', '+', {6, 7}, 0, {6, 7}, 42, "6*7", "42", 0,
                       {-1, -1, 40, 2}, 11, 12},
        ArithmeticCase{"times_then_plus", '*', '+', {2, 3, 4}, 0, {2, 3, 4}, 10, "2*3+4", "10",
                       0, {-1, -1, 10, -1}, 11, 12},
        ArithmeticCase{"plus_then_times", '+', '*', {2, 3, 4}, 0, {2, 3, 4}, 20, "2+3*4", "20",
                       0, {-1, -1, 20, -1}, 11, 12},
        ArithmeticCase{"minus_of_three_kept", '-', '-', {2, 3, 4}, 0, {2, 3, 4}, -5, "2-3-4",
                       "-5", 1, {-1, -1, -1, 5}, 11, 12},
        ArithmeticCase{"unknown_second_adds", '+', '?', {2, 3, 4}, 0, {2, 3, 4}, 9, "2+3?4", "9",
                       0, {-1, -1, -1, 9}, 10, 11},
        ArithmeticCase{"unknown_first_keeps_result", '/', '+', {8, 2}, 0, {8, 2}, -777, "8/2",
                       "-777", 1, {-1, 107, 70, 7}, 13, 14}),
    [](const auto& info) { return std::string(info.param.name); });

// The cut comes before the sum, so the result agrees with the numbers shown: 99 + 7 + 99 = 205.
TEST_F(SumQuestionTest, GivenMiddleCutsEveryNumberTo99) {
  SumQuestion q = Blank('+', '+', 1);
  Given(q, 150, 7, 1000);
  EXPECT_EQ((std::vector<int32_t>{q.first, q.middle, q.last}), (std::vector<int32_t>{99, 7, 99}));
  EXPECT_EQ(q.result, 205);
}

// --- The draws --------------------------------------------------------------------------

TEST_F(SumQuestionTest, RandomSourceIsTheClassicSequenceFromItsSeed) {
  // After a reset the source stands as if seeded with 1.
  EXPECT_EQ(SumRandom(), 41);
  // These are the values the Microsoft C runtime's rand() gives after srand(1). Tests elsewhere
  // depend on seeds giving fixed questions, so a change to the sequence breaks them too.
  EXPECT_EQ(SumRandom(), 18467);
  EXPECT_EQ(SumRandom(), 6334);
  SeedSumRandom(1);
  EXPECT_EQ(SumRandom(), 41);
  SeedSumRandom(0xdeadbeefu);
  // A draw goes through a remainder and then has the low bound added, so a negative one could land
  // below that bound. The seed has its top bit set to try the sign.
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = SumRandom();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}

TEST_F(SumQuestionTest, DrawsComeInTheOrderFirstLastMiddle) {
  SeedSumRandom(12345);
  // The expected draws are taken first, and the same seed then replays them for the generator. The
  // remainder is by 1000 - 3 = 997, so the high bound itself is not drawn.
  const int32_t d0 = SumRandom(), d1 = SumRandom(), d2 = SumRandom();
  SeedSumRandom(12345);
  SumQuestion q = Blank('+', '+', 1);
  Generate(q, 3, 1000, 0, 0, 0);
  EXPECT_EQ(q.first, d0 % 997 + 3);
  EXPECT_EQ(q.last, d1 % 997 + 3);
  EXPECT_EQ(q.middle, d2 % 997 + 3);
  EXPECT_EQ(q.result, q.first + q.middle + q.last);
}

TEST_F(SumQuestionTest, MiddleOfLargeBoundsIsDrawnFrom98) {
  SeedSumRandom(7);
  SumRandom();
  SumRandom();
  const int32_t d2 = SumRandom();
  SeedSumRandom(7);
  SumQuestion q = Blank('+', '+', 1);
  Generate(q, 200, 210, 0, 0, 0);
  // The width of 10 is kept but the start drops from 200 to 98, so the middle lies between 98 and
  // 107. The first two draws are skipped above because they belong to first and last.
  EXPECT_EQ(q.middle, d2 % 10 + 98);
}

TEST_F(SumQuestionTest, GivenNumbersAreKeptAndDrawNothing) {
  SeedSumRandom(99);
  const int32_t d0 = SumRandom();
  SeedSumRandom(99);
  SumQuestion q = Blank();
  // 4 lies outside the bounds 10 to 20, so it cannot have come from a draw.
  q.first = 4;
  Generate(q, 10, 20, 1, 0, 0);
  EXPECT_EQ(q.first, 4);
  EXPECT_EQ(q.last, d0 % 10 + 10) << "last takes the first draw when first is given";
}

// high - low is 0 here, and a plain remainder by it would divide by zero.
TEST_F(SumQuestionTest, EqualBoundsGiveEveryNumberTheLowBound) {
  for (uint32_t seed : {1u, 2u, 77u, 4000000000u}) {
    SeedSumRandom(seed);
    SumQuestion q = Blank('+', '+', 1);
    Generate(q, 6, 6, 0, 0, 0);
    EXPECT_EQ((std::vector<int32_t>{q.first, q.middle, q.last}), (std::vector<int32_t>{6, 6, 6}))
        << "seed " << seed;
    EXPECT_EQ(q.result, 18);
  }
}

TEST_F(SumQuestionTest, WorkoutBoundsStayInsideTheirRange) {
  struct Bounds {
    int32_t low, high, three;
  };
  SeedSumRandom(2026);
  for (Bounds b : {Bounds{1, 5, 0}, Bounds{5, 11, 0}, Bounds{1, 6, 1}, Bounds{1, 11, 1}}) {
    // Indexed by the drawn number itself. The assertions in the loop leave the test before a
    // number outside the bounds could index past the end.
    std::vector<int> seen(b.high, 0);
    // The seed is fixed, so the 1600 questions are the same on each run and the check that every
    // value turns up does not depend on luck.
    for (int i = 0; i < 400; ++i) {
      SumQuestion q = Blank('+', '+', b.three);
      Generate(q, b.low, b.high, 0, 0, 0);
      for (int32_t n : b.three ? std::vector<int32_t>{q.first, q.middle, q.last}
                               : std::vector<int32_t>{q.first, q.last}) {
        ASSERT_GE(n, b.low);
        ASSERT_LT(n, b.high);
        ++seen[n];
      }
    }
    for (int32_t n = b.low; n < b.high; ++n) EXPECT_GT(seen[n], 0) << n << " is never drawn";
  }
}

// The short overload takes its inputs from the record and draws both numbers: 41 % 4 + 1 = 2 and
// 18467 % 4 + 1 = 4, so the answer is 6. It relies on SetUp having just reset the source.
TEST_F(SumQuestionTest, RecordCallUsesTheGlobalQuestionsFieldsAndTheSeededSource) {
  g_sumQuestion = Blank();
  GenerateSumQuestion(g_sumQuestion, 1, 5);  // draws 41 and 18467 after the reset
  EXPECT_EQ(g_sumQuestion.first, 41 % 4 + 1);
  EXPECT_EQ(g_sumQuestion.last, 18467 % 4 + 1);
  EXPECT_EQ(Line(g_sumQuestion), "      2+4=######");
  EXPECT_STREQ(g_sumQuestion.answerText, "6");
  EXPECT_EQ(Clips(g_sumQuestion.resultParts, g_sumQuestion.resultSaysAnd),
            (std::vector<int32_t>{6}));
}

}  // namespace

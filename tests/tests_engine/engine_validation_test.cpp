// Tests that cannot run: each shows its message, registers nothing, stores nothing, and is
// gone two seconds later with the tutor back in the off mode.
#include <functional>

#include "engine_test_support.h"

namespace {

using enginetest::EngineTest;
using enginetest::SumQuestion;

const char* const kBadQuestion[] = {"ERROR READING  ", "QUESTION       "};
const char* const kBadHeader[] = {"ERROR READING  ", "HEADER FILE    "};

struct Case {
  const char*                          name;
  std::function<std::vector<char>()>   file;  // empty: no file at all
  // Pairs of a board line and its full-width text. A line not listed must be blank, and the list
  // must not be empty, since its first entry is checked again after the keys.
  std::vector<std::pair<int, std::string>> lines;
};

// Starts from a question that loads, so the fault under test is the one that change makes. The
// header count of 1 matches the single record, which keeps the count checks out of the way.
std::vector<char> oneQuestion(const std::function<void(QuestionRecord&)>& change) {
  QuestionRecord q = SumQuestion(1, 1);
  change(q);
  return enginetest::FileBytes(1, {q});
}

class EngineValidation : public EngineTest, public ::testing::WithParamInterface<int> {};

// Built on the first call and then kept, so the suite's range and each test's lookup see the same
// list, and references into it stay valid.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"no file", nullptr, {{2, "SORRY NO LESSON"}, {3, "TO LOAD        "}}},
      {"count 0", [] { return enginetest::FileBytes(0, {SumQuestion(1, 1)}); }, {{0, kBadHeader[0]}, {1, kBadHeader[1]}}},
      {"count 21", [] { return enginetest::FileBytes(21, std::vector<QuestionRecord>(21, SumQuestion(1, 1))); },
       {{0, kBadHeader[0]}, {1, kBadHeader[1]}}},
      {"fewer records than the count", [] { return enginetest::FileBytes(3, {SumQuestion(1, 1), SumQuestion(1, 2)}); },
       {{0, "LESS QUESTIONS "}, {1, "THAN STATES IN "}, {2, "HEADER FILE    "}}},
      {"a record cut short",
       [] {
         // Two records are promised and written, then the last byte is dropped. A second record
         // one byte short must count as missing, with the same message as a record that isn't
         // there.
         auto b = enginetest::FileBytes(2, {SumQuestion(1, 1), SumQuestion(1, 2)});
         b.pop_back();
         return b;
       },
       {{0, "LESS QUESTIONS "}, {1, "THAN STATES IN "}, {2, "HEADER FILE    "}}},
      {"a header cut short", [] { return std::vector<char>(20, 0); }, {{2, "SORRY NO LESSON"}, {3, "TO LOAD        "}}},
      {"no answer line", [] { return oneQuestion([](QuestionRecord& q) { q.lineRole[4] = LINE_ROLE_TEXT; }); },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
      {"two answer lines", [] { return oneQuestion([](QuestionRecord& q) { q.lineRole[6] = LINE_ROLE_ANSWER; }); },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
      {"nine extra answer lines",
       [] {
         return oneQuestion([](QuestionRecord& q) {
           for (int n = 0; n < 10; ++n)
             if (n != 4) q.lineRole[n] = LINE_ROLE_EXTRA_ANSWER;
         });
       },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
      {"a line role of 4", [] { return oneQuestion([](QuestionRecord& q) { q.lineRole[7] = 4; }); },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
      {"a corner of 4 on a text line", [] { return oneQuestion([](QuestionRecord& q) { q.smallDigitCorner[0] = 4; }); },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
      {"a direction of 2 on a text line", [] { return oneQuestion([](QuestionRecord& q) { q.lineDirection[1] = 2; }); },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
      {"right to left, last column above 14",
       [] {
         return oneQuestion([](QuestionRecord& q) {
           q.lineDirection[4] = 0;
           q.fieldLastColumn[4] = 15;
         });
       },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
      {"right to left, last column below 0",
       [] {
         // First and last are in order here, -3 before -1, so it is the range that has to be
         // refused and not the order.
         return oneQuestion([](QuestionRecord& q) {
           q.lineDirection[4] = 0;
           q.fieldFirstColumn[4] = -3;
           q.fieldLastColumn[4] = -1;
         });
       },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
      {"right to left, first column above 14",
       [] {
         // Last is raised to 15 as well, because a first column of 15 with a last of 14 or less
         // would also be out of order.
         return oneQuestion([](QuestionRecord& q) {
           q.lineDirection[4] = 0;
           q.fieldFirstColumn[4] = 15;
           q.fieldLastColumn[4] = 15;
         });
       },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
      {"right to left, first after last",
       [] {
         // Both columns lie within 0 to 14, which leaves their order as the only fault.
         return oneQuestion([](QuestionRecord& q) {
           q.lineDirection[4] = 0;
           q.fieldFirstColumn[4] = 9;
           q.fieldLastColumn[4] = 5;
         });
       },
       {{0, kBadQuestion[0]}, {1, kBadQuestion[1]}}},
  };
  return all;
}

TEST_P(EngineValidation, ShowsItsMessageRegistersNothingAndResetsAfterTwoSeconds) {
  const Case& c = cases()[GetParam()];
  SCOPED_TRACE(c.name);
  if (c.file) WriteTest(1, c.file());
  // The load reports an error, yet the state is running: the message holds the board like a test
  // until its two seconds are up.
  EXPECT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_ERROR);
  EXPECT_EQ(g_board->testState, TEST_RUNNING);
  for (int n = 0; n < BOARD_LINES; ++n) {
    std::string expected(BOARD_COLUMNS, ' ');
    for (const auto& [line, text] : c.lines)
      if (line == n) expected = text;
    EXPECT_EQ(Line(n), expected) << "line " << n;
  }
  EXPECT_EQ(g_board->answerLock, 1);
  EXPECT_EQ(g_board->nextReady, 1);
  // Space and Return during the message: nothing is shown, nothing registers.
  g_board->NextQuestion();
  // The lock is opened by hand so that SubmitAnswer is not stopped by it alone; with no question
  // on the board it still must not count anything.
  g_board->answerLock = 0;
  g_board->SubmitAnswer();
  EXPECT_EQ(g_board->rightCount + g_board->wrongCount, 0);
  EXPECT_EQ(Status().substr(STATUS_MARK_FIRST), std::string(10, ' '));
  EXPECT_EQ(Line(c.lines[0].first), c.lines[0].second);

  // The two runs bracket the two seconds: still up after 1990 ms, gone after 2010 ms.
  seam::RunForMs(1990);
  EXPECT_EQ(g_board->testState, TEST_RUNNING);
  seam::RunForMs(20);
  EXPECT_EQ(g_board->testState, TEST_IDLE);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_EQ(Line(0), std::string(BOARD_COLUMNS, ' '));
  EXPECT_EQ(g_board->questions[0], nullptr);
  EXPECT_FALSE(std::filesystem::exists("results.dat"));
}

// The parameter is an index, so a case added to the list is run without a change here. Test names
// carry only that number; the trace gives the case's name.
INSTANTIATE_TEST_SUITE_P(Cases, EngineValidation, ::testing::Range(0, static_cast<int>(cases().size())));

TEST_F(EngineTest, ABadQuestionLaterInTheTestStopsItThere) {
  QuestionRecord bad = SumQuestion(1, 2);
  // The load still starts with this record in the file, because a question's own words are judged
  // when it comes up, not when the file is read.
  bad.lineRole[4] = 4;
  WriteTest(1, {SumQuestion(1, 1), bad});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  // Nothing has been typed, so this first answer is marked wrong; that is the one wrong answer
  // counted at the end.
  g_board->SubmitAnswer();
  g_board->NextQuestion();
  EXPECT_EQ(Line(0), "ERROR READING  ");
  EXPECT_EQ(Line(1), "QUESTION       ");
  g_board->answerLock = 0;  // as the Space action leaves it
  g_board->SubmitAnswer();
  EXPECT_EQ(g_board->wrongCount, 1);  // only the first answer counted
  seam::RunForMs(2010);
  EXPECT_EQ(g_board->testState, TEST_IDLE);
}

TEST_F(EngineTest, AFourthRecordBeyondTheCountIsNeverRead) {
  WriteTest(1, enginetest::FileBytes(3, {SumQuestion(1, 1), SumQuestion(1, 2), SumQuestion(1, 3), SumQuestion(9, 9)}));
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(g_board->questionCount, 3);
  EXPECT_EQ(g_board->questions[3], nullptr);
}

TEST_F(EngineTest, TestFileNamesFollowTopicAndNumber) {
  WriteTest(4, {SumQuestion(2, 5)});
  std::filesystem::create_directories(folder_ / "tests3");
  std::snprintf(g_testFolderPaths[2], TEST_PATH_MAX, "%s", (folder_ / "tests3").c_str());
  // Test 4 is stored as test3004.dat, so the copy named test3009.dat is test 9, and it exists in
  // the third folder only. Loading 9 must therefore work with folder 2 and fail with folder 0.
  std::filesystem::copy_file(folder_ / "tests1" / "test3004.dat", folder_ / "tests3" / "test3009.dat");
  EXPECT_EQ(g_board->LoadTest(4, 0), TEST_LOAD_STARTED);
  g_board->ResetTest();
  EXPECT_EQ(g_board->LoadTest(9, 2), TEST_LOAD_STARTED);
  g_board->ResetTest();
  EXPECT_EQ(g_board->LoadTest(9, 0), TEST_LOAD_ERROR);  // no test3009.dat in tests1
}

}  // namespace

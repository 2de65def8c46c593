// Every generated test file, answered as a pupil would: each question shows, each expected
// answer typed into its field is judged right at once, and the test ends with full marks.
#include <algorithm>

#include "engine_test_support.h"

namespace {

using enginetest::EngineTest;

using GeneratedTests = EngineTest;

TEST_F(GeneratedTests, EveryTestOfEveryFolderRunsToFullMarks) {
  for (int f = 0; f < 3; ++f)
    std::snprintf(g_testFolderPaths[f], TEST_PATH_MAX, "%s/play/tests%d", SUMROOM_BINARY_DIR, f + 1);
  for (int folder = 0; folder < 3; ++folder) {
    for (int t = 1; t <= 9; ++t) {
      SCOPED_TRACE("folder " + std::to_string(folder) + " test " + std::to_string(t));
      ASSERT_EQ(g_board->LoadTest(t, folder), TEST_LOAD_STARTED);
      const int count = g_board->questionCount;
      for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const int line = g_board->answerLines[0];
        ASSERT_GE(line, 0);
        std::string answer = g_board->GetExpectedAnswer(0);
        if (g_lineDirection[line] == 0) std::reverse(answer.begin(), answer.end());  // units first
        EXPECT_EQ(g_board->IsAnswerRight(), 0);
        Type(line, answer.c_str());
        EXPECT_EQ(g_board->IsAnswerRight(), 1) << Line(line);
        EXPECT_EQ(g_board->SubmitAnswer(), i + 1 < count ? 1 : 0);
        if (i + 1 < count) g_board->NextQuestion();
      }
      EXPECT_EQ(g_board->testState, TEST_FINISHED);
      EXPECT_EQ(g_board->rightCount, count);
      g_board->ResetTest();
    }
  }
}

}  // namespace

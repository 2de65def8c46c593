// Test runs driven step by step as the Space and Return actions drive them: board lines,
// status line, marks, clips, timers and the stored result at each step.
#include <algorithm>

#include "engine_test_support.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/sound_engine.h"
#include "tests/shell/app_test_support.h"

namespace {

using enginetest::EngineTest;

// Stands in for the key handler, so that a test can reach the result screen without the
// interaction mode playing a part.
class EngineFlow : public EngineTest {
 protected:
  // The Space action in TEST_FINISHED, in its order.
  void ShowResult() {
    SetGridStyle(0);
    g_board->ClearQuestionScene();
    g_board->ClearAnswerMarks();
    g_board->ShowMessage(BOARD_MSG_FINISHED);
    g_board->testState = TEST_RESULT_SHOWN;
    // Recording comes after the state change and before the first phrase. It reads the counts of
    // the test just run, so it has to happen before EndTest or ResetTest.
    g_board->RecordTestResult(g_testNumber);
    // Step 0 speaks only the opening phrase. The later steps come from timers, so a test must let
    // the virtual clock run to hear them.
    g_board->SpeakScoreStep(0);
  }
};

// The spoken verdict is one of five clips with consecutive ids, and a test cannot know which.
// Exactly one clip must have been asked for, so a second sound fails the check as well.
bool inRange(const std::vector<int>& clips, int first) {
  return clips.size() == 1 && clips[0] >= first && clips[0] < first + 5;
}

TEST_F(EngineFlow, AutomaticTestRightThenWrongEndsWithItsScoreStored) {
  WriteTest(1, {enginetest::SumQuestion(1, 1), enginetest::SumQuestion(2, 1)});
  g_board->SetStatusText(1, 0);
  g_board->SaveAnswerOption();
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(Line(4), "   1 +  1 =    ");
  // The question number stands in columns 1 and 2, the score in 8 and 9, the total in 15 and 16.
  // The score stays blank until an answer has been judged. The marks follow from column 17, one
  // for each board line.
  EXPECT_EQ(Status(), "Q 1SCORE  TOTAL 2          ");
  EXPECT_EQ(Clips(), std::vector<int>{2});  // the question's own clip
  EXPECT_EQ(g_testActive, 1);
  EXPECT_EQ(g_board->IsAnswerRight(), 0);  // nothing typed yet

  Type(4, "2");
  EXPECT_EQ(g_board->IsAnswerRight(), 1);
  EXPECT_EQ(g_board->SubmitAnswer(), 1);
  EXPECT_TRUE(inRange(Clips(), SND_RIGHT_FIRST));
  EXPECT_EQ(Status(), "Q 1SCORE 1TOTAL 2    :     ");
  // The tick stands 28 units right of the field's end cell.
  EXPECT_FLOAT_EQ(g_statusCellPos[STATUS_MARK_FIRST + 4].x, g_boardGrid.cellPos[4 * 15 + 14].x + 28);
  EXPECT_EQ(g_board->nextReady, 1);

  g_board->NextQuestion();
  EXPECT_EQ(Line(4), "   2 +  1 =    ");
  EXPECT_EQ(Status(), "Q 2SCORE 1TOTAL 2          ");  // only the newest mark is shown
  EXPECT_EQ(Clips(), std::vector<int>{2});

  Type(4, "4");
  EXPECT_EQ(g_board->IsAnswerRight(), 0);
  EXPECT_EQ(g_board->SubmitAnswer(), 0);
  EXPECT_TRUE(inRange(Clips(), SND_WRONG_FIRST));
  EXPECT_EQ(Status(), "Q 2SCORE 1TOTAL 2    ;     ");
  // The second question was the last, so judging it finishes the test whether the answer was right
  // or wrong.
  EXPECT_EQ(g_board->testState, TEST_FINISHED);

  ShowResult();
  EXPECT_EQ(Line(0), "WELL DONE      ");
  EXPECT_EQ(Line(3), "BAR TO FINISH  ");
  // Compared as a terminated string, so the text has to end right after the number with no
  // trailing blanks.
  EXPECT_EQ(std::string(g_boardGrid.testText[6]), "QUESTIONS  2");
  EXPECT_EQ(std::string(g_boardGrid.testText[7]), "CORRECT    1");
  EXPECT_EQ(std::string(g_boardGrid.testText[8]), "WRONG      1");
  EXPECT_EQ(Clips(), std::vector<int>{SND_SCORE_INTRO});

  const std::string file = enginetest::FileText("results.dat");
  // The record read below is the last 40 bytes, from 932 to 972. The size has to be checked first,
  // or the copy could run past the end of the string.
  ASSERT_EQ(file.size(), 972u);
  ResultRecord r;
  std::memcpy(&r, file.data() + 932, sizeof r);
  EXPECT_EQ(r.marker, RESULT_RECORD_MARKER);
  // User slot, topic and test number are the values the fixture's SetUp put into the settings and
  // the shell globals.
  EXPECT_EQ(r.userSlot, 3);
  EXPECT_EQ(r.topic, TOPIC_ADDITION);
  EXPECT_EQ(r.testNumber, 1);
  EXPECT_EQ(r.score, 1);
  EXPECT_EQ(r.total, 2);
  EXPECT_EQ(r.folder, 0);
  EXPECT_EQ(r.answerOption, ANSWER_AUTO);
  EXPECT_EQ(r.reserved, 0);

  // Ending the test also switches the interaction mode off and blanks the numbers in the status
  // line. A later test in the same run must set the mode again.
  g_board->EndTest();
  EXPECT_EQ(g_board->testState, TEST_IDLE);
  EXPECT_EQ(g_testActive, 0);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_EQ(Status(), "Q  SCORE  TOTAL            ");
}

TEST_F(EngineFlow, ManualOptionJudgesOnlyOnReturnAndIsRecorded) {
  WriteTest(1, {enginetest::SumQuestion(3, 4)});
  g_board->SetAnswerOption(ANSWER_MANUAL);
  g_board->SaveAnswerOption();
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  Type(4, "7");
  EXPECT_EQ(g_board->IsAnswerRight(), 0);  // even a right answer waits for Return
  // With the manual option the return value is 0 even for a right answer, so it cannot serve as
  // the verdict. The right count holds that.
  EXPECT_EQ(g_board->SubmitAnswer(), 0);
  EXPECT_EQ(g_board->rightCount, 1);
  ShowResult();
  const std::string file = enginetest::FileText("results.dat");
  ResultRecord r;
  std::memcpy(&r, file.data() + 932, sizeof r);
  EXPECT_EQ(r.answerOption, ANSWER_MANUAL);
  EXPECT_EQ(r.score, 1);
}

TEST_F(EngineFlow, ManualSwitchedToAutomaticMidTestIsRecordedAutomatic) {
  WriteTest(1, {enginetest::SumQuestion(3, 4)});
  g_board->SetAnswerOption(ANSWER_MANUAL);
  g_board->SaveAnswerOption();
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  g_board->SetAnswerOption(ANSWER_AUTO);
  EXPECT_EQ(g_board->GetTestAnswerOption(), ANSWER_AUTO);
  // Once the option has been automatic during a test, switching back to manual does not undo it
  // for that test. GetTestAnswerOption is the test's own option, apart from the current setting.
  g_board->SetAnswerOption(ANSWER_MANUAL);
  EXPECT_EQ(g_board->GetTestAnswerOption(), ANSWER_AUTO);
}

TEST_F(EngineFlow, TwoDigitCountsStandInColumnsTenAndEleven) {
  std::vector<QuestionRecord> qs;
  for (int i = 0; i < 12; ++i) qs.push_back(enginetest::SumQuestion(i, 1));
  WriteTest(1, qs);
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(Status().substr(15, 2), "12");
  // Question i asks i + 1, so its answer is i + 1. After the tenth right answer the board moves
  // on, and the status line shows question 11 with score 10. Leaving the twelfth empty makes 11
  // right and 1 wrong.
  for (int i = 0; i < 12; ++i) {
    char answer[4];
    std::snprintf(answer, sizeof answer, "%d", i + 1);
    if (i != 11) Type(4, answer);  // the last one left empty: wrong
    g_board->SubmitAnswer();
    if (i < 11) g_board->NextQuestion();
    if (i == 9) {
      EXPECT_EQ(Status().substr(1, 2), "11");
      EXPECT_EQ(Status().substr(8, 2), "10");
    }
  }
  ShowResult();
  EXPECT_EQ(std::string(g_boardGrid.testText[6]), "QUESTIONS 12");
  EXPECT_EQ(std::string(g_boardGrid.testText[7]), "CORRECT   11");
  EXPECT_EQ(std::string(g_boardGrid.testText[8]), "WRONG      1");
}

TEST_F(EngineFlow, SpokenScoreStepsInOrderEachAfterThePreviousTimer) {
  WriteTest(1, {enginetest::SumQuestion(1, 1), enginetest::SumQuestion(2, 2), enginetest::SumQuestion(3, 3)});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  for (int i = 0; i < 3; ++i) {
    // The answers are 2, 4 and 6. The second is left out, so the score is 2 of 3 and the two
    // spoken numbers differ.
    if (i != 1) Type(4, std::to_string(2 * (i + 1)).c_str());
    g_board->SubmitAnswer();
    if (i < 2) g_board->NextQuestion();
  }
  // Drops the clips of the questions and verdicts, so that the next call returns only what the
  // result screen asks for.
  Clips();
  ShowResult();
  EXPECT_EQ(Clips(), std::vector<int>{SND_SCORE_INTRO});
  // Without a sound device the timers fire at 200, 400 and 600 ms. Checks at 250, 500 and 750 ms
  // therefore each see exactly one new phrase.
  seam::RunForMs(250);
  EXPECT_EQ(Clips(), std::vector<int>{2});  // the right answers
  seam::RunForMs(250);
  EXPECT_EQ(Clips(), std::vector<int>{SND_SCORE_LINK});
  seam::RunForMs(250);
  EXPECT_EQ(Clips(), std::vector<int>{3});  // the questions asked
  // After the fourth phrase the chain must stop, and a further second brings no clip.
  seam::RunForMs(1000);
  EXPECT_EQ(Clips(), std::vector<int>{});
}

// The Space that ends the test may come at any moment of the spoken score, and the next
// test may even be loaded before it is through: the numbers read out stay the finished
// test's. Without a sound device each phrase's timer fires 200 ms after the one before.
TEST_F(EngineFlow, SpokenScoreKeepsTheTestsNumbersWhenSpaceEndsTheTestMidway) {
  struct Case {
    const char* name;
    int spaceAtMs;   // after the final message; -1: no Space
    bool loadAgain;  // the next test loaded right after that Space
  };
  // The phrases start at 0, 200, 400 and 600 ms, so each Space time lies inside a different
  // phrase.
  const Case cases[] = {
      {"no Space", -1, false},
      {"Space during the opening phrase", 100, false},
      {"Space during the right count", 300, false},
      {"Space during the link", 500, false},
      {"Space during the last number", 700, false},
      {"the next test loaded during the opening phrase", 100, true},
  };
  WriteTest(1, {enginetest::SumQuestion(1, 1), enginetest::SumQuestion(2, 2), enginetest::SumQuestion(3, 3)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The Space that ended the previous case switched the mode off, and DoSpaceAction works by the
    // current mode, so it is set anew for each case.
    g_interactionMode = MODE_TEST;
    ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
    Type(4, "2");  // one right of three
    for (int i = 0; i < 3; ++i) {
      g_board->SubmitAnswer();
      if (i < 2) g_board->NextQuestion();
    }
    ASSERT_EQ(g_board->testState, TEST_FINISHED);
    Clips();
    // In TEST_FINISHED this Space shows the result and starts the spoken score. The next one, sent
    // below, ends the test.
    DoSpaceAction();
    ASSERT_EQ(g_board->testState, TEST_RESULT_SHOWN);
    std::vector<int> spoken = Clips();
    if (c.spaceAtMs >= 0) {
      seam::RunForMs(c.spaceAtMs);
      DoSpaceAction();
      EXPECT_EQ(g_board->testState, TEST_IDLE);
      EXPECT_EQ(g_board->GetQuestionIndex(), 0);
      if (c.loadAgain) {
        ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
        // The new test has already cleared the live count, yet the speech must still say 1. The
        // score therefore cannot be read from the board when the phrase is due.
        EXPECT_EQ(g_board->rightCount, 0);
      }
    }
    // Long enough for the three remaining phrases, which need 600 ms at most.
    seam::RunForMs(2000);
    for (int id : Clips())
      if (!c.loadAgain || id != 2) spoken.push_back(id);  // the new question's own clip is 2
    // The expected numbers are 1 and 3, so leaving out clip 2 above cannot hide a wrong order
    // among them.
    EXPECT_EQ(spoken, (std::vector<int>{SND_SCORE_INTRO, 1, SND_SCORE_LINK, 3}));
    // LoadTest refuses while a test is loaded, and some cases end with one still on the board.
    g_board->ResetTest();
  }
}

TEST_F(EngineFlow, RightToLeftFieldIsReversedAndMarkedBesideItsStart) {
  QuestionRecord q = enginetest::SumQuestion(20, 23);
  q.lineRole[4] = LINE_ROLE_TEXT;
  q.lineRole[6] = LINE_ROLE_ANSWER;
  q.lineDirection[6] = 0;
  // Direction 0 counts columns from the right: screen column c is text column 14 - c, so 10
  // becomes 4 and 12 becomes 2. The field's end is again one past its last cell, 5.
  q.fieldFirstColumn[6] = 10;  // screen columns 10..12 are text columns 2..4
  q.fieldLastColumn[6] = 12;
  WriteTest(1, {q});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(g_boardGrid.GetFieldStart(6), 2);
  EXPECT_EQ(g_boardGrid.GetFieldEnd(6), 5);
  // The answer is 20 + 23 = 43. The units go into the lowest text column, so the cells hold 34 and
  // are read backwards for judging.
  Type(6, "34");  // units first
  EXPECT_EQ(g_board->IsAnswerRight(), 1);
  g_board->SubmitAnswer();
  EXPECT_FLOAT_EQ(g_statusCellPos[STATUS_MARK_FIRST + 6].x, g_boardGrid.cellPos[6 * 15 + 2].x + 28);
}

TEST_F(EngineFlow, AnswerTextIsCutAtItsFirstBlank) {
  QuestionRecord q = enginetest::SumQuestion(10, 2);
  q.fieldFirstColumn[4] = 10;
  WriteTest(1, {q, q});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  // The expected answer is 12. Cut at the blank, the text becomes 1, which is wrong, and a blank
  // in the first cell leaves nothing. Blanks after 12 do no harm.
  Type(4, "1 2");  // judged by its first digit alone
  EXPECT_EQ(g_board->CheckAnswerText(), 0);
  std::memcpy(g_boardGrid.testText[4] + 10, " 12", 3);  // a blank first cell: an empty answer
  EXPECT_EQ(g_board->CheckAnswerText(), 0);
  std::memcpy(g_boardGrid.testText[4] + 10, "12 ", 3);
  EXPECT_EQ(g_board->CheckAnswerText(), 1);
}

TEST_F(EngineFlow, FieldColumnsOfLeftToRightLinesAreCorrectedInTheRecord) {
  QuestionRecord wide = enginetest::SumQuestion(1, 2);
  wide.fieldFirstColumn[4] = 5;
  wide.fieldLastColumn[4] = 20;
  QuestionRecord crossed = enginetest::SumQuestion(1, 2);
  crossed.fieldFirstColumn[4] = 8;
  crossed.fieldLastColumn[4] = 6;
  WriteTest(1, {wide, crossed});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(g_boardGrid.GetFieldStart(4), 5);
  // A last column of 20 is brought back to 14, and the end also stops at 14 where last + 1 would
  // give 15. In the crossed record, 8 to 6, the first column drops to 0 and the end is 6 + 1 = 7.
  EXPECT_EQ(g_boardGrid.GetFieldEnd(4), 14);
  EXPECT_EQ(g_board->questions[0]->fieldLastColumn[4], 14);
  // The second question's field reaches the grid only once that question is on the board.
  g_board->SubmitAnswer();
  g_board->NextQuestion();
  EXPECT_EQ(g_boardGrid.GetFieldStart(4), 0);
  EXPECT_EQ(g_boardGrid.GetFieldEnd(4), 7);
}

TEST_F(EngineFlow, ExtraAnswerLineSelectsItsSlotsInLineOrder) {
  QuestionRecord q = enginetest::SumQuestion(18, 37);
  q.lineRole[9] = LINE_ROLE_EXTRA_ANSWER;
  // An extra answer line carries its expected answer in its own text. The literal is filled up to
  // 16 bytes, terminator included, so the copy does not read past it.
  std::memcpy(q.lineText[9], "15\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
  q.lineRole[2] = LINE_ROLE_EXTRA_ANSWER;
  std::memcpy(q.lineText[2], "7\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
  WriteTest(1, {q});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(g_board->extraAnswerLines, 2);
  EXPECT_EQ(g_board->answerLines[0], 4);
  EXPECT_EQ(g_board->answerLines[1], 2);
  EXPECT_EQ(g_board->answerLines[2], 9);
  EXPECT_STREQ(g_board->GetExpectedAnswer(2), "15");
  EXPECT_EQ(Line(2), "               ");  // extra answer lines start blank
}

TEST_F(EngineFlow, RefusedWhileATestIsLoadedOrWithoutATestNumber) {
  WriteTest(1, {enginetest::SumQuestion(1, 1)});
  EXPECT_EQ(g_board->LoadTest(0, 0), TEST_LOAD_REFUSED);
  // Test numbers run from 1 to 9, so 0 and 10 lie just outside on either side. A refused load
  // leaves the question on the board untouched.
  EXPECT_EQ(g_board->LoadTest(10, 0), TEST_LOAD_REFUSED);
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_REFUSED);
  EXPECT_EQ(Line(4), "   1 +  1 =    ");
}

TEST_F(EngineFlow, PendingAutoNextIsKilledByTheResultScreenAndTheReset) {
  WriteTest(1, {enginetest::SumQuestion(1, 1)});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  g_board->SubmitAnswer();
  SetTimer(g_mainWindow, TIMER_AUTO_NEXT, 3000, nullptr);
  ShowResult();  // the pupil's Space came first
  // KillTimer returns FALSE when no such timer exists, which proves that the result screen had
  // already removed it.
  EXPECT_EQ(KillTimer(g_mainWindow, TIMER_AUTO_NEXT), FALSE);
  SetTimer(g_mainWindow, TIMER_AUTO_NEXT, 3000, nullptr);
  SetTimer(g_mainWindow, TIMER_TEST_ERROR, 2000, nullptr);
  g_board->ResetTest();
  EXPECT_EQ(KillTimer(g_mainWindow, TIMER_AUTO_NEXT), FALSE);
  EXPECT_EQ(KillTimer(g_mainWindow, TIMER_TEST_ERROR), FALSE);
}

TEST_F(EngineFlow, StoreResultsOffLeavesNoFile) {
  g_userSettings.storeResults = 0;
  WriteTest(1, {enginetest::SumQuestion(1, 1)});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  g_board->SubmitAnswer();
  ShowResult();
  // Recording is still called and must write nothing. SetUp emptied the scratch folder, so no file
  // from an earlier run can be found here.
  EXPECT_FALSE(std::filesystem::exists("results.dat"));
}

}  // namespace

namespace {

// With the sound engine running, each phrase of the spoken score starts only once the one
// before it has played to its end (every phrase here lasts one second).
TEST_F(EngineFlow, SpokenScoreWaitsForEachPhraseToEnd) {
  ASSERT_EQ(CreateSoundDevice(g_mainWindow), 1);
  // These are the four phrases of this score: opening, 1 right, link, 2 asked. The paths are
  // relative to the scratch folder, which is the current directory.
  for (const char* name : {"waveform\\test\\test0540.wav", "waveform\\test\\test0541.wav",
                           "waveform\\general\\gen0001.wav", "waveform\\general\\gen0002.wav"})
    apptest::WriteSilentWave(name, 22050);
  WriteTest(1, {enginetest::SumQuestion(1, 1), enginetest::SumQuestion(2, 2)});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  Type(4, "2");
  g_board->SubmitAnswer();
  g_board->NextQuestion();
  g_board->SubmitAnswer();
  Clips();
  ShowResult();
  std::vector<std::pair<int, int>> starts = {{SND_SCORE_INTRO, 0}};  // clip, ms
  EXPECT_EQ(Clips(), std::vector<int>{SND_SCORE_INTRO});
  // Time moves in steps of 10 ms, so a start is noted at most one step late. The 20 ms in the
  // upper limit below allows for that, on top of the 200 ms poll.
  for (int ms = 10; ms <= 5000; ms += 10) {
    seam::RunForMs(10);
    for (int id : Clips()) starts.push_back({id, ms});
  }
  const std::vector<int> order = {SND_SCORE_INTRO, 1, SND_SCORE_LINK, 2};
  // The counts must agree before the loop below indexes starts by the length of order.
  ASSERT_EQ(starts.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(starts[i].first, order[i]);
  for (size_t i = 1; i < starts.size(); ++i) {
    const int gap = starts[i].second - starts[i - 1].second;
    EXPECT_GE(gap, 1000) << i;  // not before the phrase before it has ended
    EXPECT_LE(gap, 1000 + 200 + 20) << i;  // and at the next poll after that
  }
  // Every phrase really played on the voice channel.
  int played = 0;
  for (const std::string& line : seam::TraceOf("wave"))
    if (line.rfind("play ", 0) == 0) ++played;
  // At least four and not exactly four, because clips asked for before the result screen may have
  // played too.
  EXPECT_GE(played, 4);
  // The device was created on the main window, which TearDown destroys, so it is closed while the
  // window still exists.
  ShutdownSound();
}

}  // namespace

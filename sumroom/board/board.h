// The board object as the shell uses it: its answer option (kept in the settings), the
// spoken score steps and the test reset that the window timers run. The test engine
// itself comes with the board's own work.
#pragma once

constexpr int ANSWER_AUTO   = 0;
constexpr int ANSWER_MANUAL = 1;

class CBoard {
 public:
  CBoard() = default;
  int  GetAnswerOption() const { return answerOption; }
  void SetAnswerOption(int option) { answerOption = option; }
  // Step n of the spoken score after a test; nothing to speak without a test engine.
  void SpeakScoreStep(int step);
  void ResetTest();

  int answerOption = ANSWER_AUTO;
  int testState = 0;
};

extern CBoard* g_board;

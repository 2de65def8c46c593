#include "sumroom/board/board.h"

void CBoard::SpeakScoreStep(int) {}

void CBoard::ResetTest() { testState = 0; }

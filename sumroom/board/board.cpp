#include "sumroom/board/board.h"

CBoard* g_board = nullptr;

void CBoard::SpeakScoreStep(int) {}

void CBoard::ResetTest() { testState = 0; }

/*
 * Both answer-slot calls ignore their argument and leave all state unchanged.
 */
#include "sumroom/board/pending_tests.h"

void SetLastAnswerSlot(int) {}
void SelectAnswerSlot(int) {}

/*
 * An empty body, so calling HideBoardFigures changes no board state.
 */
#include "sumroom/board/pending_boardtext.h"

void HideBoardFigures() {}

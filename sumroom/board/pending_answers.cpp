#include "sumroom/board/pending_answers.h"

void HandlePanelClick() {}

/*
 * Writes g_mouseMode and nothing else; a panel click has no effect.
 */
#include "sumroom/board/pending_answers.h"

#include "sumroom/room/pending_camera.h"

void HandlePanelClick() {}
void SetLookMouseMode() { g_mouseMode = MOUSE_MODE_LOOK; }
void SetCursorMouseMode() { g_mouseMode = MOUSE_MODE_CURSOR; }

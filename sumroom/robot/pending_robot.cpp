#include "sumroom/robot/pending_robot.h"

D3DVECTOR g_pendingBoardCellPos[PENDING_BOARD_CELLS] = {};

// Replaced by g_boardGrid.cellPos when the board grid's cell layout is built (boardtext).
const D3DVECTOR& BoardCellPosition(int cell) { return g_pendingBoardCellPos[cell]; }

// What the robot reads of subsystems not built yet, each with the least body that lets the
// robot run; the owner's work replaces the body and the robot keeps calling it.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr int PENDING_BOARD_CELLS = 150;

// The world position of board cell line × 15 + column; the board grid's cell layout
// (boardtext) replaces it with its cellPos. Until then the positions are what the table holds.
const D3DVECTOR& BoardCellPosition(int cell);
extern D3DVECTOR g_pendingBoardCellPos[PENDING_BOARD_CELLS];

#include "sumroom/board/board_grid.h"


CBoardGrid::CBoardGrid() = default;

void CBoardGrid::SetRect(const D3DVECTOR& p, const D3DVECTOR& s) {
  boardRect.left = static_cast<int32_t>(p.x);
  boardRect.top = static_cast<int32_t>(p.y + s.y);
  boardRect.right = static_cast<int32_t>(p.x + s.z);
  boardRect.bottom = static_cast<int32_t>(p.y);
}

void CBoardGrid::GetPalettePos(D3DVECTOR& out, int tile) const {
  if (tile >= 0 && tile < PALETTE_TILE_COUNT) out = palettePos[tile];
}

void CBoardGrid::SetAllCursorColumns(int column) {
  for (int& c : cursorColumn) c = column;
}

namespace {
bool isLine(int line) { return line >= 0 && line < BOARD_LINES; }
}  // namespace

int CBoardGrid::GetFieldStart(int line) const { return isLine(line) ? fieldStart[line] : 0; }
int CBoardGrid::GetFieldEnd(int line) const { return isLine(line) ? fieldEnd[line] : 0; }
int CBoardGrid::GetCursorColumn(int line) const { return isLine(line) ? cursorColumn[line] : 0; }

void CBoardGrid::SetFieldStart(int line, int column) {
  if (isLine(line)) fieldStart[line] = column;
}

void CBoardGrid::SetFieldEnd(int line, int column) {
  if (isLine(line)) fieldEnd[line] = column;
}

void CBoardGrid::SetCursorColumn(int line, int column) {
  if (isLine(line)) cursorColumn[line] = column;
}

void CBoardGrid::SetAllFieldStarts(int column) {
  for (int32_t& c : fieldStart) c = column;
}

void CBoardGrid::SetAllFieldEnds(int column) {
  for (int32_t& c : fieldEnd) c = column;
}

int CBoardGrid::GetPointFlag(int line) const { return isLine(line) ? pointFlag[line] : 0; }
int CBoardGrid::GetMinusFlag(int line) const { return isLine(line) ? minusFlag[line] : 0; }

void CBoardGrid::SetPointFlag(int flag, int line) {
  if (isLine(line)) pointFlag[line] = flag;
}

void CBoardGrid::SetMinusFlag(int flag, int line) {
  if (isLine(line)) minusFlag[line] = flag;
}

void CBoardGrid::SetAllPointFlags(int flag) {
  for (int32_t& f : pointFlag) f = flag;
}

void CBoardGrid::SetAllMinusFlags(int flag) {
  for (int32_t& f : minusFlag) f = flag;
}

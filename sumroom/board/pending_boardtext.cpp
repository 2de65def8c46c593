#include "sumroom/board/pending_boardtext.h"

#include "sumroom/room/room_box.h"

namespace {

struct BoxPlace {
  int       kind;
  D3DVECTOR position, size;
};

const BoxPlace kBoxes[] = {
    {ROOM_BOX_DOOR, {-70, 0, -100}, {80, 800, 550}},
    {ROOM_BOX_SCREEN, {700, 1010, 2308}, {1000, 460, 10}},
    {ROOM_BOX_BOARD, {850, 230, 2390}, {1, 540, 700}},
    {ROOM_BOX_PANEL, {840, 400, 2310}, {720, 186, 10}},
};

const BoxPlace* find(int kind) {
  for (const BoxPlace& b : kBoxes)
    if (b.kind == kind) return &b;
  return nullptr;
}

}  // namespace

D3DVECTOR GetRoomBoxPosition(int kind) {
  const BoxPlace* b = find(kind);
  return b ? b->position : D3DVECTOR{};
}

D3DVECTOR GetRoomBoxSize(int kind) {
  const BoxPlace* b = find(kind);
  return b ? b->size : D3DVECTOR{};
}

PanelHitRect g_panelHitRects[18] = {};

void HideBoardFigures() {}

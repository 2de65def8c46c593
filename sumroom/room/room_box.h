// The room's textured boxes as the tour events use them: the door slides open and shut.
// Geometry, materials and drawing come with the room's own work.
#pragma once

constexpr int ROOM_BOX_COUNT    = 39;
constexpr int ROOM_BOX_DOOR     = 0;
constexpr int ROOM_BOX_SCREEN   = 3;
constexpr int ROOM_BOX_FAR_WALL = 5;
constexpr int ROOM_BOX_BOARD    = 32;

class CRoomBox {
 public:
  CRoomBox() = default;
  virtual ~CRoomBox();
  void StartSlide();
  // Also clears the pending tour event.
  void StopSlide();

  int sliding = 0;
};

extern CRoomBox* g_roomBoxes[ROOM_BOX_COUNT];

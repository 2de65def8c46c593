#include "sumroom/room/room_box.h"

#include "sumroom/robot/robot_action.h"

CRoomBox::~CRoomBox() = default;

void CRoomBox::StartSlide() { sliding = 1; }

void CRoomBox::StopSlide() {
  sliding = 0;
  SetPendingTourEvent(0);
}

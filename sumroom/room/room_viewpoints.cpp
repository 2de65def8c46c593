/*
 * Places the board cursor, the camera views, the robot, the furniture and the answer markers,
 * mostly relative to the board box, and works out the Earth's first turn from the local time zone.
 * The two set-up functions read the board box, the board grid and two panel buttons, so these need
 * their final places and sizes before the calls. A missing box or button counts as zeros. The
 * results go into globals that the room's update and render use afterwards.
 */
#include "sumroom/room/room_viewpoints.h"

#include "platform/win32/clock.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_text.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/pending_room.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/shell/panel_lights.h"

namespace {

constexpr float VIEW_PI = 3.1415927f;
constexpr float EYE_HEIGHT = 500.0f;
constexpr float ROBOT_NORMAL_SCALE = 14.0f;
constexpr float ROBOT_COLLISION_HALF_SIZE = 100.0f;

// Camera presets on the board's centre line: distance in front of the board box.
// Presets 12 and 13 stand at absolute places and are set apart.
struct LinePreset {
  // Both slots are included. The four rows together fill slots 0 to 11 without a gap.
  int   firstSlot, lastSlot;
  float distance;
};
const LinePreset kLinePresets[] = {
    {0, 0, 806.0f},   // the board view
    {1, 1, 966.0f},   // the keyboard guide, 160 further back
    {2, 2, 806.0f},   // help
    {3, 11, 796.0f},  // further views, 10 nearer
};

// The joint slots set to rest before the robot is first posed: upper body, neck, both arms.
constexpr int kRestJoints[] = {1, 2, 4, 5, 6, 7, 8, 9};

// Without a board box this gives the origin, and whatever is placed relative to the board then
// lands around the origin.
D3DVECTOR BoardPosition() {
  D3DVECTOR p{};
  if (g_roomBoxes[ROOM_BOX_BOARD]) g_roomBoxes[ROOM_BOX_BOARD]->GetPosition(&p);
  return p;
}

D3DVECTOR BoardRotation() {
  D3DVECTOR r{};
  if (g_roomBoxes[ROOM_BOX_BOARD]) g_roomBoxes[ROOM_BOX_BOARD]->GetRotation(&r);
  return r;
}

float ButtonWidth(int index) {
  D3DVECTOR s{};
  if (g_panelButtons[index]) g_panelButtons[index]->GetSize(&s);
  return s.x;
}

}  // namespace

void SetUpBoardView() {
  const D3DVECTOR b = BoardPosition();
  const int L = g_boardGrid.GetLeft(), R = g_boardGrid.GetRight();
  const int T = g_boardGrid.GetTop(), Bt = g_boardGrid.GetBottom();
  const int W = R - L, H = T - Bt;
  g_cursorX = L + W / 2;
  g_cursorY = T - H / 2;
  // L + W is R and T - H is Bt, so this is the grid's lower right corner, 18 nearer the viewer
  // than the board box.
  g_boardGrid.cursorPos = {static_cast<float>(L + W), static_cast<float>(T - H), b.z - 18.0f};
  // The cursor may leave the grid sideways far enough to reach the buttons: with L = 300 and a
  // button 120 wide the limit is 300 - 140 = 160.
  g_cursorMinX = static_cast<int>(static_cast<float>(L) - (ButtonWidth(PANEL_BUTTON_TOPIC_1) + 20.0f));
  g_cursorMaxX = static_cast<int>(static_cast<float>(R) + (ButtonWidth(PANEL_BUTTON_TEST) + 20.0f));
  g_cursorMinY = Bt + 24;
  g_cursorMaxY = T;
}

void SetUpRoomViewpoints() {
  const D3DVECTOR b = BoardPosition();
  const D3DVECTOR rb = BoardRotation();
  const float W = static_cast<float>(g_boardGrid.GetWidth());
  // The box's position is its left edge, so half the grid's width leads to the centre line: 200
  // and a width of 800 give 600.
  const float cx = b.x + W / 2;
  // The views take the board's tilt but a yaw of 0, which looks along +z; they stand at a smaller
  // z than the board and so face it.
  const D3DVECTOR facing = {rb.x, 0.0f, rb.z};

  if (g_camera) {
    g_camera->savedView = {{cx, EYE_HEIGHT, b.z - 806.0f}, facing};
    for (const LinePreset& p : kLinePresets)
      for (int slot = p.firstSlot; slot <= p.lastSlot; ++slot)
        g_camera->presetViews[slot] = {{cx, EYE_HEIGHT, b.z - p.distance}, facing};
    g_camera->presetViews[12] = {{500.0f, EYE_HEIGHT, 590.0f}, {rb.x, VIEW_PI, 0.0f}};
    g_camera->presetViews[13] = {{1440.0f, EYE_HEIGHT, 350.0f}, {rb.x, 3.0f * VIEW_PI / 2.0f, 0.0f}};
  }

  const RobotPlacement home = {{cx + 570.0f, 5.0f, b.z - 166.0f}, {0.0f, VIEW_PI, 0.0f}};
  g_robotPosition = home.position;
  g_robotOrientation = home.orientation;
  g_robotHomePlacement = home;
  g_robotCollisionHalfSize = ROBOT_COLLISION_HALF_SIZE;
  g_robotScale = ROBOT_NORMAL_SCALE;
  // The pose and the applied angles are cleared together so that they agree at the start; joints
  // outside the list keep their values.
  for (int j : kRestJoints) g_robotPose[j] = g_robotAppliedAngles[j] = {0.0f, 0.0f, 0.0f};
  g_robotSavedPlacement = home;
  // Every preset first gets the home placement, so the special one for slot 3 must be set after
  // this loop.
  for (RobotPlacement& p : g_robotPresetPlacements) p = home;
  g_robotPresetPlacements[3] = {{574.0f, 16.0f, 1120.0f}, {0.0f, VIEW_PI / 4.0f, 0.0f}};
  g_robotBoardPlacement = {{cx + 290.0f, 5.0f, b.z - 220.0f}, {0.0f, 0.0f, 0.0f}};

  g_table1Position = {b.x + 1080.0f, 0.0f, b.z - 450.0f};
  // Placed from the first table's position, which must therefore be set first; moving that table
  // takes the computer along.
  g_computerPosition = {g_table1Position.x + 220.0f, 276.0f, g_table1Position.z + 130.0f};
  g_table2Position = {b.x - 400.0f, 0.0f, b.z - 460.0f};
  for (D3DVECTOR& m : g_answerMarkerPos) m = b;
  g_testNumber = 1;

  SetLinearGlyphCount(0);
  SetCounterCount(0);
  ApplyColourSchemeSetting();
}

float EarthAngleAt(std::time_t t) {
  const float step = 6.2831855f / 24.0f;
  const std::tm utc = platform::UtcTime(t);
  const std::tm local = platform::LocalTime(t);
  // Whole days between the two dates (at most one apart), so the year's end counts as a day.
  int days = local.tm_yday - utc.tm_yday;
  if (local.tm_year != utc.tm_year) days = local.tm_year > utc.tm_year ? 1 : -1;
  // Hours by which local time is ahead of UTC. With 23:00 UTC and 01:00 local on the next day, d
  // is 24 + 1 - 23 = 2, so n is 6 and the angle 90 degrees.
  const int d = days * 24 + local.tm_hour - utc.tm_hour;
  int n;
  if (d == 0) n = 4;
  else if (d >= 1) n = d + 4;
  else if (d >= -5) n = d + 5;
  else if (d >= -12) n = 30 + d;  // -6 -> 24 ... -12 -> 18
  else n = 24;
  return static_cast<float>(n) * step;
}

// Overwrites whatever turn SkyStep has made so far, so it belongs at load, before the updates
// start.
void ComputeEarthAngle() { g_earthAngle = EarthAngleAt(platform::CalendarTime()); }

// The room's 39 textured boxes: walls, floor, ceiling, skirting, door, charts, the board with
// its frame, the screen in front of the board and the text panel's backing. Built once by
// load stage 1 (BuildRoom); moved by the room update, drawn by the room render; the camera,
// the board layout, the control panel and the scripts read their placements.
#pragma once

#include "platform/d3d/d3d.h"

constexpr int ROOM_BOX_COUNT      = 39;
constexpr int ROOM_BOX_DOOR       = 0;
constexpr int ROOM_BOX_SCREEN     = 3;
constexpr int ROOM_BOX_LIFT       = 4;
constexpr int ROOM_BOX_FAR_WALL   = 5;
constexpr int ROOM_BOX_NEAR_WALL  = 7;
constexpr int ROOM_BOX_CHART      = 20;
constexpr int ROOM_BOX_SIDE_CHART = 21;
constexpr int ROOM_BOX_CUBE       = 22;
constexpr int ROOM_BOX_CUBOID     = 23;
constexpr int ROOM_BOX_BOARD      = 32;
constexpr int ROOM_BOX_PANEL      = 38;

constexpr int   ROOM_BOX_VERTICES = 24;     // six faces of four, each a triangle strip
constexpr float DOOR_SLIDE_MAX    = 433.0f;
constexpr float DOOR_SLIDE_SPEED  = 280.0f;  // units a second
constexpr float SCREEN_SPEED      = 160.0f;
constexpr float SCREEN_LOW_Y      = 280.0f;
constexpr float SCREEN_HIGH_Y     = 1010.0f;

class CRoomBox {
 public:
  // Builds the 24 vertices from corner to corner + size with the kind's texture repeat;
  // the two vectors after size are not used. Placement comes with the first Place.
  CRoomBox(const D3DVECTOR& corner, const D3DVECTOR& size, const D3DVECTOR& unused1,
           const D3DVECTOR& unused2, int kind);
  virtual ~CRoomBox();
  CRoomBox(const CRoomBox&) = delete;
  CRoomBox& operator=(const CRoomBox&) = delete;

  // placementMatrix := RX · RZ · RY · T(position).
  void Place(const D3DVECTOR& position, const D3DVECTOR& rotation);
  // placementMatrix := RZ · RY · T(position); rotation.x is stored, not applied.
  void PlaceWithoutXTurn(const D3DVECTOR& position, const D3DVECTOR& rotation);
  D3DVECTOR* GetPosition(D3DVECTOR* out) const;
  D3DVECTOR* GetRotation(D3DVECTOR* out) const;
  D3DVECTOR* GetSize(D3DVECTOR* out) const;
  // Vertex k (0..3) of every face gets (tuk, tvk).
  void SetFaceUVs(float tu0, float tu1, float tu2, float tu3, float tv0, float tv1, float tv2, float tv3);
  void SetDiffuse(float r, float g, float b, float a);
  void SetAmbient(float r, float g, float b, float a);
  void SetSpecular(float r, float g, float b, float a, float power);

  // The door: starts to open unless already sliding.
  void StartSlide();
  // The door: shut at once and the pending tour event cleared, unless already shut.
  void StopSlide();
  // The screen: unless already moving that way.
  void StartLowering();
  // Also clears the text panel and puts it back on the board.
  void StartRaising();
  // A lift request to floor n (0..18) with a carry mode.
  void SetLiftTarget(int n, int carryMode);

  // One frame's motion (door, screen) and the drawing matrix.
  void Update(float dt);
  // Draws the six faces with the texture the caller set on stage 0; returns 1.
  int  Render(LPDIRECT3DDEVICE7 device, float dt);

  D3DVECTOR    position{};
  D3DVECTOR    rotation{};
  D3DMATRIX    placementMatrix;
  D3DMATRIX    drawingMatrix;
  int          kind = 0;
  int          sliding = 0;
  float        slideDistance = 0.0f;
  int          screenRaising = 0;
  int          screenLowering = 0;
  float        screenY = 0.0f;
  float        screenLowY = 0.0f;
  float        screenHighY = 0.0f;
  int          liftUp = 0;
  int          liftDown = 0;
  float        floorSpacing = 50.0f;
  float        liftTarget = 0.0f;
  int          floor = 0;
  int          topFloor = 18;
  int          bottomFloor = 0;
  int          carryMode = 0;
  D3DVERTEX*   vertices = nullptr;
  D3DMATERIAL7 material{};
  D3DVECTOR    size{};
};

extern CRoomBox* g_roomBoxes[ROOM_BOX_COUNT];

// Position and size of room box kind: the built box's, or the room table's placement while
// the box does not exist yet (the board text lays out cells before the room is built).
D3DVECTOR GetRoomBoxPosition(int kind);
D3DVECTOR GetRoomBoxSize(int kind);

// Sets the board rectangle and creates the 39 boxes; 1, or 0 with "Room not created".
int  BuildRoom();
// Draws the room's walls, floor, ceiling, door, charts, pictures and screen.
void RenderRoom(float dt);

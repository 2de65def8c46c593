/*
 * Builds the room out of 39 textured boxes and draws them. Tables give each box its size, place
 * and turn, and group boxes by texture. BuildRoom comes first: it makes each mesh with one corner
 * at the origin, and placementMatrix carries it to its place. After that the Start and Stop calls
 * only set motion flags, Update turns these into drawingMatrix, and RenderRoom sets a texture and
 * renders the boxes that use it. Render resets drawingMatrix afterwards, so kinds 0 to 3 need an
 * Update before each draw.
 */
#include "sumroom/room/room_box.h"

#include <new>

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_texture.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/room/pending_room.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"

namespace {

constexpr int FACE_VERTICES = 4;
constexpr int FACE_COUNT = 6;
// The faces in the order they are drawn.
constexpr int kDrawOrder[FACE_COUNT] = {1, 0, 2, 3, 4, 5};

// How often the image is laid along a face: 0.2 shows a fifth of it, 4.2 shows it four times and a
// bit more.
struct Repeat {
  float u, v;
};

// Texture repeat across (U) and up (V) each face, by kind.
Repeat KindRepeat(int kind) {
  // Kinds 0 to 38 each have a case, so the default serves only a kind outside the room table. The
  // repeat fixes the tile size: the floor, 2400 units with a repeat of 10, gets tiles of 240
  // units.
  switch (kind) {
    case 0: case 6: case 13: case 21: case 22: case 23:
    case 32: case 33: case 34: case 35: case 36: case 37: case 38: return {1, 1};
    case 1: case 2: return {8, 1};
    case 3: return {1, 0.363f};
    case 4: return {0.2f, 0.2f};
    case 5: return {4.2f, 2};
    case 7: return {8, 4};
    case 8: return {4, 2};
    case 9: case 10: case 11: case 12: return {2, 0.2f};
    case 14: case 15: case 27: case 30: case 31: return {1, 0.2f};
    case 16: return {0.6f, 0.4f};
    case 17: return {0.1f, 18};
    case 18: return {6, 6};
    case 19: return {10, 10};
    case 20: return {0.5f, 0.5f};
    case 24: case 25: case 26: return {0.2f, 1};
    case 28: case 29: return {0.4f, 1};
    default: return {8, 8};
  }
}

D3DVERTEX Vertex(float x, float y, float z, float nx, float ny, float nz, float tu, float tv) {
  return D3DVERTEX{x, y, z, nx, ny, nz, tu, tv};
}

// The placement table of BuildRoom: size, position and rotation of each box, index = kind.
struct BoxRow {
  D3DVECTOR size;
  // Where the mesh's origin corner goes, not the box's centre: the floor at (0, 0, 0) covers 0 to
  // 2400 in x and z.
  D3DVECTOR position;
  // Radians. The turn is about the origin corner, so that corner stays at position.
  D3DVECTOR rotation;
};

// The board rectangle the room is laid out around.
constexpr float BOARD_LEFT = 850.0f;
constexpr float BOARD_TOP = 770.0f;
constexpr float BOARD_BOTTOM = 230.0f;
// Width and height must agree with the edges above: 770 - 230 = 540. Row 32 and BuildRoom start
// from the centre (1200, 500) instead, and 1200 - 700 / 2 gives the same left edge, 850.
constexpr float BOARD_WIDTH = 700.0f;
constexpr float BOARD_HEIGHT = 540.0f;
constexpr float ROOM_PI = 3.1415927f;

// The row number is the kind, so moving a row also means changing KindRepeat, the pass lists and
// the ROOM_BOX constants. The screen runs from x 700 to 1700, 150 past the board on both sides.
// Row 32 is thin in x and long in z; its quarter turn about Y lays the 700 units along x.
const BoxRow kRoomBoxes[ROOM_BOX_COUNT] = {
    {{80, 800, 550}, {-70, 0, -100}, {}},                     // 0 door
    {{260, 150, 10}, {80, 280, 2170}, {}},                     // 1 drawer front
    {{260, 150, 10}, {340, 280, 2170}, {}},                    // 2 drawer front
    {{1000, 460, 10}, {BOARD_LEFT - 150, 1010, 2308}, {}},     // 3 screen
    {{120, 10, 200}, {60, 20, 1823}, {}},                      // 4 lift
    {{2400, 1000, 10}, {0, 0, 2400}, {}},                      // 5 far wall
    {{80, 1000, 700}, {2400, 0, 0}, {}},                       // 6 right wall, first part
    {{2400, 1000, 10}, {0, 0, 0}, {}},                         // 7 near wall
    {{80, 1000, 1950}, {-70, 0, 450}, {}},                     // 8 left wall beside the door
    {{2400, 70, 6}, {0, 0, 2392}, {}},                         // 9 skirting, far wall
    {{6, 70, 2400}, {2388, 0, 0}, {}},                         // 10 skirting, right wall
    {{2400, 70, 6}, {0, 0, 8}, {}},                            // 11 skirting, near wall
    {{6, 70, 1950}, {8, 0, 450}, {}},                          // 12 skirting, left wall
    {{80, 1000, 700}, {2400, 0, 1700}, {}},                    // 13 right wall, second part
    {{80, 200, 1000}, {2400, 0, 700}, {}},                     // 14 under the window
    {{80, 200, 1000}, {2400, 800, 700}, {}},                   // 15 over the window
    {{80, 200, 450}, {-70, 800, 0}, {}},                       // 16 over the door
    {{60, 900, 200}, {5, 10, 1823}, {}},                       // 17 lift shaft
    {{2400, 10, 2400}, {0, 1000, 0}, {}},                      // 18 ceiling
    {{2400, 10, 2400}, {0, 0, 0}, {}},                         // 19 floor
    {{400, 400, 0.1f}, {300, 330, 12}, {}},                    // 20 times-table chart
    {{0.1f, 512, 512}, {12, 230, 700}, {}},                    // 21 chart on the left wall
    {{100, 100, 100}, {270, 275, 2030}, {}},                   // 22 cube shape
    {{120, 80, 40}, {450, 275, 2030}, {}},                     // 23 cuboid shape
    {{80, 585, 15}, {2400, 215, 700}, {}},                     // 24 window post
    {{80, 585, 15}, {2400, 215, 1685}, {}},                    // 25 window post
    {{20, 585, 20}, {2425, 215, 1200}, {}},                    // 26 window mullion
    {{15, 15, 485}, {2425, 580, 715}, {}},                     // 27 window transom
    {{40, 810, 40}, {810, 0, 2380}, {}},                       // 28 board frame, left post
    {{40, 810, 40}, {1549, 0, 2380}, {}},                      // 29 board frame, right post
    {{BOARD_WIDTH, 40, 40}, {BOARD_LEFT, BOARD_TOP, 2380}, {}},               // 30 top rail
    {{BOARD_WIDTH, 20, 70}, {BOARD_LEFT, BOARD_BOTTOM - 20, 2350}, {-0.3f, 0, 0}},  // 31 ledge
    {{1, BOARD_HEIGHT, BOARD_WIDTH},
     {1200 - BOARD_WIDTH / 2, 500 - BOARD_HEIGHT / 2, 2390}, {0, ROOM_PI / 2, 0}},  // 32 board
    {{400, 400, 0.1f}, {1700, 330, 12}, {}},                   // 33 picture, near wall
    {{400, 400, 0.1f}, {1800, 380, 2392}, {}},                 // 34 picture, far wall
    {{400, 400, 0.1f}, {200, 400, 2392}, {}},                  // 35 picture, far wall
    {{0.1f, 400, 400}, {2390, 380, 1840}, {}},                 // 36 picture, right wall
    {{512, 512, 0.1f}, {950, 260, 12}, {}},                    // 37 number chart
    {{720, 186, 10}, {840, 400, 2310}, {}},                    // 38 text panel backing
};

// What RenderRoom draws: one texture, then its boxes in order (-1 ends the list).
struct RoomPass {
  const char* texture;
  // Room for four boxes and the closing -1; a longer list needs a larger array, since RenderRoom
  // stops only at a negative entry.
  int         boxes[5];
};
// Boxes with the same image share a pass, so the texture is set once for them. The times-table
// chart is not listed, as RenderRoom picks its image at run time.
const RoomPass kRoomPasses[] = {
    {"floor1.bmp", {19, -1}},
    {"wallside1.bmp", {7, 8, 16, -1}},
    {"num1to25.bmp", {5, 21, -1}},
    {"robotextra2.bmp", {13, 6, -1}},
    {"ceiling.bmp", {18, -1}},
    {"whitegray.bmp", {9, 10, 11, 12, -1}},
    {"door.bmp", {0, -1}},
    {"board.bmp", {ROOM_BOX_PANEL, -1}},  // only while the text panel shows
    {"keyboard.bmp", {3, -1}},
    {"mat1.bmp", {33, -1}},
    {"scrnshot1.bmp", {34, -1}},
    {"mat3.bmp", {35, -1}},
    {"company.bmp", {36, -1}},
    {"num1to100.bmp", {37, -1}},
};

// Turns first and translates last, so the box turns about its own corner and not about the room's
// origin. out is both a factor and the result of each product, so MultiplyMatrices has to work
// with the two being the same matrix.
void PlacementMatrix(D3DMATRIX* out, const D3DVECTOR& p, const D3DVECTOR& r, bool xTurn) {
  D3DMATRIX m, t;
  MakeIdentityMatrix(out);
  if (xTurn) MakeRotationX(out, r.x);
  MakeRotationZ(&m, r.z);
  MultiplyMatrices(out, out, &m);
  MakeRotationY(&m, r.y);
  MultiplyMatrices(out, out, &m);
  MakeTranslationMatrix(&t, p.x, p.y, p.z);
  MultiplyMatrices(out, out, &t);
}

void SetTexture(const char* name) {
  if (g_d3dDevice) g_d3dDevice->SetTexture(0, GetNamedTextureSurface(name));
}

}  // namespace

// Each face has its own four vertices, because a corner shared by three faces needs three normals
// and three texture positions. If the allocation fails, vertices stays null, which BuildRoom
// checks for.
CRoomBox::CRoomBox(const D3DVECTOR& c, const D3DVECTOR& s, const D3DVECTOR&, const D3DVECTOR&, int k)
    : kind(k), size(s) {
  MakeIdentityMatrix(&placementMatrix);
  MakeIdentityMatrix(&drawingMatrix);
  // Only the screen gets travel limits; in the other kinds both stay 0 and Update does not read
  // them.
  if (kind == ROOM_BOX_SCREEN) {
    screenLowY = SCREEN_LOW_Y;
    screenHighY = SCREEN_HIGH_Y;
  }
  vertices = new (std::nothrow) D3DVERTEX[ROOM_BOX_VERTICES];
  if (!vertices) return;
  const float x0 = c.x, y0 = c.y, z0 = c.z;
  const float x1 = c.x + s.x, y1 = c.y + s.y, z1 = c.z + s.z;
  const Repeat r = KindRepeat(kind);
  const float U = r.u, V = r.v;
  struct Face {
    float nx, ny, nz;
    D3DVECTOR corner[FACE_VERTICES];
  };
  // Corners go low, high, low, high along the face, which makes a two-triangle strip. Seen from
  // outside the box the first triangle runs clockwise, the front side under Direct3D's default
  // culling, so the order must be kept.
  const Face faces[FACE_COUNT] = {
      {0, 0, -1, {{x0, y0, z0}, {x0, y1, z0}, {x1, y0, z0}, {x1, y1, z0}}},
      {1, 0, 0, {{x1, y0, z0}, {x1, y1, z0}, {x1, y0, z1}, {x1, y1, z1}}},
      {0, 0, 1, {{x1, y0, z1}, {x1, y1, z1}, {x0, y0, z1}, {x0, y1, z1}}},
      {-1, 0, 0, {{x0, y0, z1}, {x0, y1, z1}, {x0, y0, z0}, {x0, y1, z0}}},
      {0, 1, 0, {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z0}, {x1, y1, z1}}},
      {0, -1, 0, {{x0, y0, z1}, {x0, y0, z0}, {x1, y0, z1}, {x1, y0, z0}}},
  };
  // v is 0 at the second and fourth corners, so the top of the image lies on the upper edge of a
  // side face.
  const float tu[FACE_VERTICES] = {0, 0, U, U};
  const float tv[FACE_VERTICES] = {V, 0, V, 0};
  for (int f = 0; f < FACE_COUNT; ++f)
    for (int k2 = 0; k2 < FACE_VERTICES; ++k2) {
      const D3DVECTOR& p = faces[f].corner[k2];
      vertices[f * FACE_VERTICES + k2] =
          Vertex(p.x, p.y, p.z, faces[f].nx, faces[f].ny, faces[f].nz, tu[k2], tv[k2]);
    }
}

// The box owns its vertices, which is why copying is deleted. delete[] accepts the null left by a
// failed allocation.
CRoomBox::~CRoomBox() { delete[] vertices; }

void CRoomBox::Place(const D3DVECTOR& p, const D3DVECTOR& r) {
  position = p;
  rotation = r;
  // The screen moves by screenY alone, so placing it also sets where its travel starts;
  // PlaceWithoutXTurn leaves screenY as it was.
  screenY = p.y;
  PlacementMatrix(&placementMatrix, p, r, true);
}

void CRoomBox::PlaceWithoutXTurn(const D3DVECTOR& p, const D3DVECTOR& r) {
  position = p;
  rotation = r;
  PlacementMatrix(&placementMatrix, p, r, false);
}

D3DVECTOR* CRoomBox::GetPosition(D3DVECTOR* out) const {
  *out = position;
  return out;
}

D3DVECTOR* CRoomBox::GetRotation(D3DVECTOR* out) const {
  *out = rotation;
  return out;
}

D3DVECTOR* CRoomBox::GetSize(D3DVECTOR* out) const {
  *out = size;
  return out;
}

// Replaces the repeat the constructor chose. One upright copy of the image on each side face is tu
// 0, 0, 1, 1 with tv 1, 0, 1, 0.
void CRoomBox::SetFaceUVs(float tu0, float tu1, float tu2, float tu3, float tv0, float tv1, float tv2, float tv3) {
  if (!vertices) return;
  const float tu[FACE_VERTICES] = {tu0, tu1, tu2, tu3};
  const float tv[FACE_VERTICES] = {tv0, tv1, tv2, tv3};
  for (int f = 0; f < FACE_COUNT; ++f)
    for (int k = 0; k < FACE_VERTICES; ++k) {
      vertices[f * FACE_VERTICES + k].tu = tu[k];
      vertices[f * FACE_VERTICES + k].tv = tv[k];
    }
}

void CRoomBox::SetDiffuse(float r, float g, float b, float a) { material.diffuse = {r, g, b, a}; }
void CRoomBox::SetAmbient(float r, float g, float b, float a) { material.ambient = {r, g, b, a}; }

void CRoomBox::SetSpecular(float r, float g, float b, float a, float power) {
  material.specular = {r, g, b, a};
  material.power = power;
}

void CRoomBox::StartSlide() {
  // sliding stays 1 once the door is fully open, so a repeated call does not start the slide again
  // from shut.
  if (sliding == 1) return;
  sliding = 1;
  slideDistance = 0.0f;
}

void CRoomBox::StopSlide() {
  if (sliding == 0) return;
  sliding = 0;
  // Reached only when the door was open, so a further call on a shut door leaves a newer pending
  // event alone.
  SetPendingTourEvent(0);
  slideDistance = 0.0f;
}

void CRoomBox::StartLowering() {
  if (screenLowering == 1) return;
  screenLowering = 1;
  // At most one of the two flags is set; a change of direction goes on from the current screenY.
  screenRaising = 0;
}

void CRoomBox::StartRaising() {
  if (screenRaising == 1) return;
  // The text panel is dealt with before the screen starts to move, and only on the call that
  // starts the raising.
  ClearTextPanel();
  PlaceTextPanel(PANEL_ON_BOARD);
  screenRaising = 1;
  screenLowering = 0;
}

// n is compared with the last floor accepted, because floor is set to the request at once and not
// on arrival. While a direction flag is set, a further request the same way is refused, but one
// the other way is taken.
void CRoomBox::SetLiftTarget(int n, int mode) {
  if (n == floor) {
    liftUp = liftDown = 0;
    return;
  }
  if (n > floor) {
    if (n > topFloor || liftUp == 1) return;
    liftDown = 0;
    liftUp = 1;
  } else {
    if (n < bottomFloor || liftDown == 1) return;
    liftDown = 1;
    liftUp = 0;
  }
  // With the default spacing of 50, floor 0 gives 10, floor 3 gives 160 and floor 18 gives 910.
  // The shaft box runs from y 10 to 910 as well.
  liftTarget = static_cast<float>(n) * floorSpacing + 10.0f;
  carryMode = mode;
  floor = n;
}

void CRoomBox::Update(float dt) {
  switch (kind) {
    case ROOM_BOX_DOOR:
      if (sliding == 1) {
        if (slideDistance >= DOOR_SLIDE_MAX) {
          slideDistance = DOOR_SLIDE_MAX;
        } else {
          slideDistance += DOOR_SLIDE_SPEED * dt;
          if (slideDistance > DOOR_SLIDE_MAX) slideDistance = DOOR_SLIDE_MAX;
        }
        // The door opens towards lower z. Shut it covers z -100 to 450; at the limit of 433 it
        // covers -533 to 17, after about 1.5 seconds. It stays there until StopSlide, since
        // sliding is not cleared here.
        MakeTranslationMatrix(&drawingMatrix, position.x, position.y, position.z - slideDistance);
      } else {
        drawingMatrix = placementMatrix;
      }
      break;
    case ROOM_BOX_SCREEN:
      // The limit is tested before the step, so the last step may pass it; the next frame clamps.
      if (screenRaising == 1) {
        if (screenY >= screenHighY) {
          screenRaising = screenLowering = 0;
          screenY = screenHighY;
        } else {
          screenY += SCREEN_SPEED * dt;
        }
      } else if (screenLowering == 1) {
        // For example, with dt 0.05 a step is 8 units: from 1010 the screen reaches 282, then 274,
        // and the next frame sets it to 280 and clears both flags.
        if (screenY <= screenLowY) {
          screenRaising = screenLowering = 0;
          screenY = screenLowY;
        } else {
          screenY -= SCREEN_SPEED * dt;
        }
      }
      // position.y is not changed by the travel, so GetRoomBoxPosition still gives the height
      // where the screen was placed.
      MakeTranslationMatrix(&drawingMatrix, position.x, screenY, position.z);
      break;
    case 1:
    case 2:
      MakeTranslationMatrix(&drawingMatrix, position.x, position.y, position.z);
      break;
    case ROOM_BOX_LIFT:
      break;
    default:
      drawingMatrix = placementMatrix;
      break;
  }
}

int CRoomBox::Render(LPDIRECT3DDEVICE7 device, float) {
  // Kinds above the lift stand still, so they take their placement here and draw correctly without
  // an Update.
  if (kind > ROOM_BOX_LIFT) drawingMatrix = placementMatrix;
  if (!device) return 1;
  device->SetMaterial(&material);
  device->SetTransform(D3DTRANSFORMSTATE_WORLD, &drawingMatrix);
  if (vertices)
    for (int f : kDrawOrder)
      device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, vertices + f * FACE_VERTICES, FACE_VERTICES, 0);
  // A moving box is drawn where its update put it, once; without an update it is at the origin.
  MakeIdentityMatrix(&drawingMatrix);
  // The device's world matrix is left as the identity, so whatever is drawn next must set its own.
  device->SetTransform(D3DTRANSFORMSTATE_WORLD, &drawingMatrix);
  return 1;
}

D3DVECTOR GetRoomBoxPosition(int kind) {
  if (kind < 0 || kind >= ROOM_BOX_COUNT) return {};
  // A built box answers with its current placement, which Place may have changed since the table
  // was read. A kind out of range gives a zero vector.
  if (g_roomBoxes[kind]) return g_roomBoxes[kind]->position;
  return kRoomBoxes[kind].position;
}

D3DVECTOR GetRoomBoxSize(int kind) {
  if (kind < 0 || kind >= ROOM_BOX_COUNT) return {};
  if (g_roomBoxes[kind]) return g_roomBoxes[kind]->size;
  return kRoomBoxes[kind].size;
}

// Makes all the boxes before placing any, so a failure returns 0 with nothing newly placed. Boxes
// already made stay in g_roomBoxes. Calling it again keeps them and resets their material and
// placement, which also sends the screen back to y 1010.
int BuildRoom() {
  g_boardGrid.SetRect({1200 - BOARD_WIDTH / 2, 500 - BOARD_HEIGHT / 2, 2392}, {1, BOARD_HEIGHT, BOARD_WIDTH});
  for (int i = 0; i < ROOM_BOX_COUNT; ++i) {
    if (!g_roomBoxes[i])
      g_roomBoxes[i] = new (std::nothrow) CRoomBox({0, 0, 0}, kRoomBoxes[i].size, {0, 0, 0}, {1, 1, 1}, i);
    // Two allocations can fail without an exception: the box itself and the vertices inside it.
    // After this loop the boxes can be used without a null test.
    if (!g_roomBoxes[i] || !g_roomBoxes[i]->vertices) {
      g_errorText = "Room not created";
      return 0;
    }
  }
  for (int i = 0; i < ROOM_BOX_COUNT; ++i) {
    CRoomBox* box = g_roomBoxes[i];
    box->SetAmbient(1, 1, 1, 1);
    box->SetDiffuse(0.7f, 0.7f, 0.7f, 1);
    box->SetSpecular(1, 1, 1, 1, 80);
    box->Place(kRoomBoxes[i].position, kRoomBoxes[i].rotation);
  }
  return 1;
}

void RenderRoom(float dt) {
  for (const RoomPass& pass : kRoomPasses) {
    // Only the first entry is tested, so the panel's box must stay at the head of its own pass.
    if (pass.boxes[0] == ROOM_BOX_PANEL && g_panelVisible != 1) continue;
    SetTexture(pass.texture);
    for (int i = 0; pass.boxes[i] >= 0; ++i)
      if (g_roomBoxes[pass.boxes[i]]) g_roomBoxes[pass.boxes[i]]->Render(g_d3dDevice, dt);
  }
  // Any group other than 1 or 2 gets the first chart.
  const char* chart = g_colourSchemeGroup == 1 ? "timestable2.bmp"
                      : g_colourSchemeGroup == 2 ? "timestable3.bmp"
                                                 : "timestable1.bmp";
  SetTexture(chart);
  if (g_roomBoxes[ROOM_BOX_CHART]) g_roomBoxes[ROOM_BOX_CHART]->Render(g_d3dDevice, dt);
}

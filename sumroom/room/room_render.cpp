// The room's per-frame render (room_frame.h).
#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/glyph_passes.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/pending_room.h"
#include "sumroom/room/question_shapes.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/room/sphere_mesh.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/panel_lights.h"

namespace {

constexpr float TWO_PI = 6.2831855f;
constexpr int BOARD_FRAME_BOXES[] = {28, 29, 30, 31};

D3DMATRIX Identity() {
  D3DMATRIX m;
  MakeIdentityMatrix(&m);
  return m;
}

void SetWorld(const D3DMATRIX& m) {
  D3DMATRIX copy = m;
  g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &copy);
}

void SetTexture(const char* name) { g_d3dDevice->SetTexture(0, GetNamedTextureSurface(name)); }

void LightOn(int n) {
  if (g_lightUsable[n] != 1) return;
  g_d3dDevice->LightEnable(static_cast<DWORD>(n), TRUE);
  g_d3dDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
}

void LightOff(int n) {
  if (g_lightUsable[n] != 1) return;
  g_d3dDevice->LightEnable(static_cast<DWORD>(n), FALSE);
  g_d3dDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
}

// Draws a model under world, then leaves world (a global the update rewrites) at identity.
void DrawModel(CModelFile* model, D3DMATRIX& world) {
  SetWorld(world);
  model->Render(g_d3dDevice);
  world = Identity();
  SetWorld(world);
}

void DrawModelOnce(CModelFile* model, const D3DMATRIX& world) {
  D3DMATRIX m = world;
  DrawModel(model, m);
}

void DrawSphere(SphereMesh* mesh) {
  g_d3dDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, mesh->vertices,
                                    static_cast<DWORD>(mesh->vertexCount), mesh->indices,
                                    static_cast<DWORD>(mesh->indexCount), 0);
}

void Draw(D3DPRIMITIVETYPE type, D3DVERTEX* vertices, int count) {
  g_d3dDevice->DrawPrimitive(type, D3DFVF_VERTEX, vertices, static_cast<DWORD>(count), 0);
}

// RY(a) [· RX(b)] [· S(s)] · T(p).
D3DMATRIX Placed(float yaw, float pitch, float scale, const D3DVECTOR& p) {
  D3DMATRIX out, m;
  MakeRotationY(&out, yaw);
  if (pitch != 0.0f) {
    MakeRotationX(&m, pitch);
    MultiplyMatrices(&out, &out, &m);
  }
  if (scale != 1.0f) {
    MakeScaleMatrix(&m, scale, scale, scale);
    MultiplyMatrices(&out, &out, &m);
  }
  MakeTranslationMatrix(&m, p.x, p.y, p.z);
  MultiplyMatrices(&out, &out, &m);
  return out;
}

float TurnStep() { return g_camera ? g_camera->turnStep : 0.0f; }

// Spin angles fall by f·s a frame and wrap from near 0 to 2π.
void SpinStep(float& angle, float f, float d) {
  const float s = TurnStep();
  if (angle > -d) {
    angle -= f * s;
    if (angle < d) angle = TWO_PI;
  } else {
    angle = TWO_PI - f * s;
  }
}

bool ShapeShown(int type) { return g_shapeShown[type - SHAPE_FIRST] != 0; }

void DrawRoomBoxShape(int type, int box, const char* texture) {
  if (!ShapeShown(type) || !g_roomBoxes[box]) return;
  SetTexture(texture);
  g_roomBoxes[box]->Render(g_d3dDevice, 0);
}

void DrawTurnedShape(int type, ShapePlacement& s, const char* texture, D3DVERTEX* vertices, int count) {
  if (!ShapeShown(type)) return;
  SpinStep(s.angles.y, 0.3f, 0.08f);
  SetTexture(texture);
  SetWorld(Placed(s.angles.y, s.angles.x, 55.0f, s.position));
  Draw(D3DPT_TRIANGLEFAN, vertices, count);
}

void DrawQuestionShapes() {
  DrawRoomBoxShape(SHAPE_CUBE, ROOM_BOX_CUBE, "num1to25.bmp");
  DrawRoomBoxShape(SHAPE_CUBOID, ROOM_BOX_CUBOID, "mat3.bmp");
  DrawTurnedShape(SHAPE_CONE, g_conePlacement, "mat10.bmp", g_coneVertices, CONE_VERTICES);
  DrawTurnedShape(SHAPE_SQUARE_PYRAMID, g_squarePyramidPlacement, "mat7.bmp", g_squarePyramidVertices,
                  SQUARE_PYRAMID_VERTICES);
  DrawTurnedShape(SHAPE_TRIANGULAR_PYRAMID, g_triangularPyramidPlacement, "mat10.bmp",
                  g_triangularPyramidVertices, TRIANGULAR_PYRAMID_VERTICES);
  if (ShapeShown(SHAPE_SPHERE) && g_ballMesh) {
    SetTexture("num1to100.bmp");
    SpinStep(g_sphereSpin, 0.05f, 0.01f);
    SetWorld(Placed(g_sphereSpin, 0, 1, g_sphereShapePos));
    DrawSphere(g_ballMesh);
  }
  if (ShapeShown(SHAPE_CYLINDER)) {
    SpinStep(g_cylinderShapeSpin, 0.05f, 0.01f);
    SetTexture("num1to100.bmp");
    // S(60) · RY(spin) · T(position)
    D3DMATRIX w, m;
    MakeScaleMatrix(&w, 60, 60, 60);
    MakeRotationY(&m, g_cylinderShapeSpin);
    MultiplyMatrices(&w, &w, &m);
    MakeTranslationMatrix(&m, g_cylinderShapePos.x, g_cylinderShapePos.y, g_cylinderShapePos.z);
    MultiplyMatrices(&w, &w, &m);
    SetWorld(w);
    Draw(D3DPT_TRIANGLESTRIP, g_shapeCylinderVertices, CYLINDER_VERTICES);
  }
}

void DrawCounters() {
  if (!g_pennyModel) return;
  const float s = TurnStep();
  for (int i = 0; i < GetCounterCount() && i < COUNTER_OBJECT_COUNT; ++i) {
    float& a = g_counterAngles[i].y;
    if (i == GetActiveCounter()) {
      if (a < TWO_PI - 0.001f) {
        a += s;
        if (a > TWO_PI) a = TWO_PI;
      } else {
        a = s;
      }
    }
    DrawModelOnce(g_pennyModel, Placed(a, 0, 1, g_counterPos[i]));
  }
}

bool outsideAlwaysDrawn = false;

// Stars, earth and moon lie outside the room and cost a screen of pixels each frame, but
// the walls hide them in most views, the board's among them. They are left out only where
// that is certain: the eye is inside the room and every ray of the view leaves it through
// the inside face of the far or the near wall, each one whole box drawn in every frame, so
// whatever lies beyond could not show in a single pixel.
bool IsOutsideInView(const D3DMATRIX& v) {
  if (outsideAlwaysDrawn) return true;
  D3DMATRIX p;
  if (FAILED(g_d3dDevice->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &p))) return true;
  // Only a plain perspective, depth along view z, tells its corner rays this simply.
  if (p._34 != 1.0f || p._44 != 0.0f || p._12 != 0 || p._21 != 0 || p._31 != 0 || p._32 != 0 || p._14 != 0 ||
      p._24 != 0 || !(p._11 > 0) || !(p._22 > 0) || p._33 == 1.0f || !(p._33 > 0))
    return true;
  const float nearZ = -p._43 / p._33, farZ = p._43 / (1.0f - p._33);
  // The eye, and a view direction in world space: the view's rotation turned back.
  const D3DVECTOR eye = {-(v._41 * v._11 + v._42 * v._12 + v._43 * v._13),
                         -(v._41 * v._21 + v._42 * v._22 + v._43 * v._23),
                         -(v._41 * v._31 + v._42 * v._32 + v._43 * v._33)};
  auto toWorld = [&](float x, float y, float z) {
    return D3DVECTOR{x * v._11 + y * v._12 + z * v._13, x * v._21 + y * v._22 + z * v._23,
                     x * v._31 + y * v._32 + z * v._33};
  };
  // The room inside its walls, floor and ceiling.
  const D3DVECTOR farWall = GetRoomBoxPosition(ROOM_BOX_FAR_WALL), wallSize = GetRoomBoxSize(ROOM_BOX_FAR_WALL);
  const D3DVECTOR nearWall = GetRoomBoxPosition(ROOM_BOX_NEAR_WALL), nearSize = GetRoomBoxSize(ROOM_BOX_NEAR_WALL);
  const float x0 = farWall.x, x1 = farWall.x + wallSize.x, y0 = farWall.y, y1 = farWall.y + wallSize.y;
  const float zNear = nearWall.z + nearSize.z, zFar = farWall.z;
  if (!(nearWall.x <= x0 && nearWall.x + nearSize.x >= x1 && nearWall.y <= y0 && nearWall.y + nearSize.y >= y1))
    return true;
  if (!(eye.x > x0 && eye.x < x1 && eye.y > y0 && eye.y < y1 && eye.z > zNear && eye.z < zFar)) return true;
  for (const float wallZ : {zFar, zNear}) {
    int through = 0;
    for (int c = 0; c < 4; ++c) {
      const D3DVECTOR d = toWorld((c & 1 ? 1.0f : -1.0f) / p._11, (c & 2 ? 1.0f : -1.0f) / p._22, 1.0f);
      if (d.z == 0) break;
      const float s = (wallZ - eye.z) / d.z;  // the view depth where the ray meets the wall
      const float hx = eye.x + s * d.x, hy = eye.y + s * d.y;
      if (!(s > nearZ && s < farZ && hx >= x0 && hx <= x1 && hy >= y0 && hy <= y1)) break;
      ++through;
    }
    if (through == 4) return false;  // the wall's face holds the whole view: rays between corners too
  }
  return true;
}

// The light-0 group's draws after the room itself.
void DrawLightZeroGroup(float dt, bool outside) {
  RenderRoom(dt);
  if (g_starsMesh && outside) {
    SetTexture("stars.bmp");
    SetWorld(g_starsWorld);
    DrawSphere(g_starsMesh);
  }
  for (int i = 0; i < WALL_CYLINDER_COUNT; ++i) {
    SetTexture("robotextra2.bmp");
    SetWorld(g_wallCylinderWorld[i]);
    Draw(D3DPT_TRIANGLESTRIP, g_wallCylinderVertices[i], CYLINDER_VERTICES);
  }
  if (AreBoardFiguresShown() == 1) {
    UpdateFigureMatrix();
    g_d3dDevice->SetTexture(0, nullptr);
    SetWorld(g_figureMatrix);
    int count = 2 * GetFigureLineCount();
    if (count > FIGURE_LINE_VERTEX_COUNT) count = FIGURE_LINE_VERTEX_COUNT;
    Draw(D3DPT_LINELIST, g_figureLineVertices, count);
  }
  RenderGridLines();
  if (AreAngleSectorsShown() == 1)
    for (int i = 0; i < SECTOR_COUNT; ++i) {
      if (!g_sectorShown[i]) continue;
      SetTexture("cake.bmp");
      SetWorld(Placed(0, 0, 1, g_sectorPos[i]));
      Draw(D3DPT_TRIANGLEFAN, g_sectorVertices[i], GetAngleSectorVertexCount(i));
    }
  if (g_computerModel) DrawModel(g_computerModel, g_computerWorld);
  if (g_tableModel) {
    DrawModel(g_tableModel, g_table1World);
    DrawModel(g_tableModel, g_table2World);
  }
  if (g_keyboardCursorModel && g_testActive == 1) DrawModel(g_keyboardCursorModel, g_keyboardCursorWorld);
  const int mode = GetInteractionMode();
  if (mode == MODE_TEST) RenderTestBoardGlyphs();
  if ((mode == MODE_TEST || mode == MODE_LEARN) && AreQuestionShapesShown() == 1) DrawQuestionShapes();
  if (mode == MODE_LEARN || mode == MODE_HELP) RenderLessonGlyphs();
  Render3DCursor();
  if (g_panelVisible == 1) RenderPanelGlyphs();
}

// The lesson objects of the topic; false for a state that is no topic.
bool DrawTopicObjects() {
  const int state = GetAppState();
  if (!IsTopicState(state)) return false;
  if (state != TOPIC_ADDITION) return true;
  if (GetInteractionMode() != MODE_LEARN || g_lessonActive != 1) return true;
  if (g_scalesModel && GetLessonNumber() == LESSON_EQUALS_SIGN) {
    PlaceScalesForDrawing();
    DrawModel(g_scalesModel, g_scalesWorld);
  }
  DrawCounters();
  return true;
}

}  // namespace

void DrawOutsideAlways(bool on) { outsideAlwaysDrawn = on; }

void RenderRoomScene(float dt) {
  if (!g_d3dDevice) return;
  D3DMATRIX view = Identity();
  if (g_camera) {
    g_camera->UpdateView(&view, dt);
    g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_VIEW, &view);
  }
  for (IDirectDrawSurface7* s : {g_primarySurface, g_backBuffer, g_zBuffer})
    if (s && s->IsLost() == DDERR_SURFACELOST) s->Restore();
  g_d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  if (SUCCEEDED(g_d3dDevice->BeginScene())) {
    // The robot, clock and scales are scaled in their top frame and in their world matrix;
    // normalised normals light them as they would be lit unscaled.
    g_d3dDevice->SetRenderState(D3DRENDERSTATE_NORMALIZENORMALS, TRUE);
    const bool outside = IsOutsideInView(view);
    LightOn(1);
    if (g_earthMesh && outside) {
      SetTexture("earth.bmp");
      SetWorld(g_earthWorld);
      DrawSphere(g_earthMesh);
    }
    if (g_moonMesh && outside) {
      SetTexture("moon.bmp");
      SetWorld(g_moonWorld);
      DrawSphere(g_moonMesh);
    }
    LightOff(1);

    LightOn(2);
    if (g_robotModel) DrawModel(g_robotModel, g_robotWorld);
    if (g_clockModel) DrawModel(g_clockModel, g_clockWorld);
    SetTexture("board.bmp");
    if (g_roomBoxes[ROOM_BOX_BOARD]) g_roomBoxes[ROOM_BOX_BOARD]->Render(g_d3dDevice, dt);
    SetTexture("door.bmp");
    for (int i : BOARD_FRAME_BOXES)
      if (g_roomBoxes[i]) g_roomBoxes[i]->Render(g_d3dDevice, dt);
    RenderControlPanel(dt);
    LightOff(2);

    LightOn(0);
    DrawLightZeroGroup(dt, outside);
    if (!DrawTopicObjects()) {
      LightOff(0);
      g_errorText = "Bad Render case";
      g_d3dDevice->EndScene();
      return;
    }
    LightOff(0);
    g_d3dDevice->EndScene();
  }
  if (g_primarySurface) g_primarySurface->Flip(nullptr, DDFLIP_WAIT);
}

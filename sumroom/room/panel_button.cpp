/*
 * Builds, places and draws the buttons beside the board. CreatePanelButtons registers the textures
 * and makes the cubes, LayoutControlPanel then gives them their real places and writes the hit
 * rectangles, and RenderControlPanel draws from the matrices stored there. Fixed tables give each
 * button its texture, atlas row and position. Lighting a button changes two things: the texture
 * cell on its front face and the matrix it is drawn with.
 */
#include "sumroom/room/panel_button.h"

#include <new>

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_texture.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/panel_lights.h"

namespace {

constexpr int FACE_VERTICES = 4;
constexpr int FACE_COUNT = 6;
constexpr int ATLAS_ROWS = 4;
constexpr int NO_ROW = -1;
// Equal to PANEL_BUTTON_SIZE, so the unrotated cubes of a column stand edge to edge.
constexpr float ROW_PITCH = 60.0f;
constexpr const char* BACK_TEXTURE = "cntlback.bmp";

// Atlas texture and fixed row of each button; topic buttons take their row from the mode.
struct ButtonFace {
  const char* texture;
  int         row;
};
// Indexed by button number, like kButtonSlots below; both tables must keep the order of the
// PANEL_BUTTON constants. Buttons 0 to 8 are the topic buttons.
const ButtonFace kButtonFaces[PANEL_BUTTON_COUNT] = {
    {"cntl0.bmp", NO_ROW}, {"cntl1.bmp", NO_ROW}, {"cntl2.bmp", NO_ROW},  {"cntl3.bmp", NO_ROW},
    {"cntl4.bmp", NO_ROW}, {"cntl5.bmp", NO_ROW}, {"cntl6.bmp", NO_ROW},  {"cntl7.bmp", NO_ROW},
    {"cntl8.bmp", NO_ROW}, {"cntl9.bmp", 0},      {"cntl9.bmp", 1},       {"cntl9.bmp", 2},
    {"cntl9.bmp", 3},      {"cntl10.bmp", 0},     {"cntl10.bmp", 1},      {"cntl10.bmp", 2},
    {"cntl11.bmp", 0},     {"cntl10.bmp", 3},
};

// The row of a topic button in a mode; NO_ROW where the mode has none.
int TopicRow(int mode) {
  switch (mode) {
    case MODE_OFF: return 0;
    case MODE_TEST: return 1;
    case MODE_LEARN: return 2;
    case MODE_HELP: return 3;
    default: return NO_ROW;
  }
}

// Where each button stands: column (0 left, 1 right) and row from the bottom, and the
// hit rectangle's x range relative to the column.
struct ButtonSlot {
  int column, row, xMin, xMax;
};
// The last two rows are not in height order: button 16 stands in row 8 and button 17 below it in
// row 7.
const ButtonSlot kButtonSlots[PANEL_BUTTON_COUNT] = {
    {0, 0, 0, 80},  {0, 1, 20, 80}, {0, 2, 20, 80}, {0, 3, 20, 80}, {0, 4, 20, 80}, {0, 5, 20, 80},
    {0, 6, 20, 75}, {0, 7, 15, 75}, {0, 8, 15, 75}, {1, 0, 0, 80},  {1, 1, 20, 80}, {1, 2, 20, 80},
    {1, 3, 20, 80}, {1, 4, 20, 80}, {1, 5, 20, 80}, {1, 6, 20, 80}, {1, 8, 20, 80}, {1, 7, 20, 80},
};
constexpr float LEFT_COLUMN_OFFSET = -100.0f;  // from the board's left
constexpr float RIGHT_COLUMN_GAP = 38.0f;      // from the board's right
constexpr float PANEL_Z_OFFSET = 50.0f;
// Measured from the button's y, these make a rectangle 52 units high on a pitch of 60, so an
// 8-unit gap separates neighbouring rows.
constexpr int HIT_TOP = 36;
constexpr int HIT_BOTTOM = 16;

// The turns come before the translation, so the cube turns about its own origin and not about the
// room's. Each product has out as both source and destination, which MultiplyMatrices must allow.
void PlacedMatrix(D3DMATRIX* out, const D3DVECTOR& p, const D3DVECTOR& a) {
  D3DMATRIX m;
  MakeRotationX(out, a.x);
  MakeRotationZ(&m, a.z);
  MultiplyMatrices(out, out, &m);
  MakeRotationY(&m, a.y);
  MultiplyMatrices(out, out, &m);
  MakeTranslationMatrix(&m, p.x, p.y, p.z);
  MultiplyMatrices(out, out, &m);
}

void SetTexture(const char* name) {
  if (g_d3dDevice) g_d3dDevice->SetTexture(0, GetNamedTextureSurface(name));
}

}  // namespace

const char* PanelButtonTexture(int index) {
  if (index < 0 || index >= PANEL_BUTTON_COUNT) return kButtonFaces[0].texture;
  return kButtonFaces[index].texture;
}

CPanelButton::CPanelButton(const D3DVECTOR& c, const D3DVECTOR& s, float, float, float, float, float, float,
                           int i)
    : size(s) {
  MakeIdentityMatrix(&upMatrix);
  MakeIdentityMatrix(&pressedMatrix);
  // A failed allocation leaves vertices null; CreatePanelButtons reports it, and Render and
  // SelectFrontCell return early on it.
  vertices = new (std::nothrow) D3DVERTEX[PANEL_BUTTON_VERTICES];
  if (vertices) {
    const float x0 = c.x, y0 = c.y, z0 = c.z;
    const float x1 = c.x + s.x, y1 = c.y + s.y, z1 = c.z + s.z;
    struct Face {
      float nx, ny, nz;
      D3DVECTOR corner[FACE_VERTICES];
    };
    // Each face has its own four vertices, so edges keep flat normals. The corners run bottom,
    // top, bottom, top, which draws as a two-triangle strip and matches tu and tv below. Entry 1,
    // facing +x, is PANEL_FRONT_FACE.
    const Face faces[FACE_COUNT] = {
        {0, 0, -1, {{x0, y0, z0}, {x0, y1, z0}, {x1, y0, z0}, {x1, y1, z0}}},
        {1, 0, 0, {{x1, y0, z0}, {x1, y1, z0}, {x1, y0, z1}, {x1, y1, z1}}},
        {0, 0, 1, {{x1, y0, z1}, {x1, y1, z1}, {x0, y0, z1}, {x0, y1, z1}}},
        {-1, 0, 0, {{x0, y0, z1}, {x0, y1, z1}, {x0, y0, z0}, {x0, y1, z0}}},
        {0, 1, 0, {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z0}, {x1, y1, z1}}},
        {0, -1, 0, {{x0, y0, z1}, {x0, y0, z0}, {x1, y0, z1}, {x1, y0, z0}}},
    };
    const float tu[FACE_VERTICES] = {0, 0, 1, 1};
    const float tv[FACE_VERTICES] = {1, 0, 1, 0};
    for (int f = 0; f < FACE_COUNT; ++f)
      for (int k = 0; k < FACE_VERTICES; ++k) {
        const D3DVECTOR& p = faces[f].corner[k];
        vertices[f * FACE_VERTICES + k] = {p.x, p.y, p.z, faces[f].nx, faces[f].ny, faces[f].nz, tu[k], tv[k]};
      }
  }
  lit = 0;
  // The index and lit state must be set before the cell is chosen, because SelectFrontCell reads
  // both.
  SetIndex(i);
  SelectFrontCell();
}

CPanelButton::~CPanelButton() { delete[] vertices; }

void CPanelButton::SetIndex(int i) { index = (i >= 0 && i < PANEL_BUTTON_COUNT) ? i : 0; }

void CPanelButton::SetLit(int on) {
  lit = on;
  SelectFrontCell();
}

void CPanelButton::SelectFrontCell() {
  // A topic button's row depends on the mode at this moment, so after a mode change its front
  // stays as it was until SetLit is called again.
  const int row = kButtonFaces[index].row != NO_ROW ? kButtonFaces[index].row : TopicRow(GetInteractionMode());
  if (row == NO_ROW || !vertices) return;
  // The atlas has two columns, unlit on the left and lit on the right, and four rows. Button 11
  // has row 2, so when lit it shows u 0.5 to 1 and v 0.5 to 0.75.
  const float a = lit ? 0.5f : 0.0f;
  const float top = static_cast<float>(row) / ATLAS_ROWS;
  const float bottom = static_cast<float>(row + 1) / ATLAS_ROWS;
  const float u[FACE_VERTICES] = {a, a, a + 0.5f, a + 0.5f};
  const float v[FACE_VERTICES] = {bottom, top, bottom, top};
  D3DVERTEX* front = vertices + PANEL_FRONT_FACE * FACE_VERTICES;
  for (int k = 0; k < FACE_VERTICES; ++k) {
    front[k].tu = u[k];
    front[k].tv = v[k];
  }
}

D3DVECTOR* CPanelButton::GetSize(D3DVECTOR* out) const {
  *out = size;
  return out;
}

void CPanelButton::SetPlacement(LPDIRECT3DDEVICE7, const D3DVECTOR& p, const D3DVECTOR& a, const D3DVECTOR& press) {
  position = p;
  PlacedMatrix(&upMatrix, p, a);
  // The press is subtracted: an offset of (0, 0, -10) puts the pressed button 10 units further
  // along +z.
  PlacedMatrix(&pressedMatrix, {p.x - press.x, p.y - press.y, p.z - press.z}, a);
}

void CPanelButton::SetDiffuse(float r, float g, float b, float a) { material.diffuse = {r, g, b, a}; }
void CPanelButton::SetAmbient(float r, float g, float b, float a) { material.ambient = {r, g, b, a}; }

void CPanelButton::SetSpecular(float r, float g, float b, float a, float power) {
  material.specular = {r, g, b, a};
  material.power = power;
}

void CPanelButton::ApplyMaterial(LPDIRECT3DDEVICE7 device) {
  if (device) device->SetMaterial(&material);
}

void CPanelButton::Render(LPDIRECT3DDEVICE7 device) {
  if (!device || !vertices) return;
  // The pressed place needs lit to be exactly 1, whereas SelectFrontCell takes any nonzero value
  // as lit.
  device->SetTransform(D3DTRANSFORMSTATE_WORLD, lit == 1 ? &pressedMatrix : &upMatrix);
  // The front goes first, while the caller's texture is still selected; the next call replaces it
  // for the other faces.
  device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, vertices + PANEL_FRONT_FACE * FACE_VERTICES,
                        FACE_VERTICES, 0);
  device->SetTexture(0, GetNamedTextureSurface(BACK_TEXTURE));
  for (int f : {0, 2, 3, 4, 5})
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, vertices + f * FACE_VERTICES, FACE_VERTICES, 0);
  D3DMATRIX identity;
  MakeIdentityMatrix(&identity);
  // The world matrix is device state, so it is reset to keep this button's place from moving
  // whatever is drawn next.
  device->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
}

int CreatePanelButtons() {
  int r = RegisterControlTextures();
  if (r != 1) return r;
  for (int i = 0; i < PANEL_BUTTON_COUNT; ++i) {
    // Existing buttons are kept when this runs again, but they get the provisional placement
    // below, so LayoutControlPanel has to follow.
    if (!g_panelButtons[i])
      g_panelButtons[i] = new (std::nothrow)
          CPanelButton({0, 0, 0}, {PANEL_BUTTON_SIZE, PANEL_BUTTON_SIZE, PANEL_BUTTON_SIZE}, 0, 0, 0, 0, 0, 0, i);
    if (!g_panelButtons[i] || !g_panelButtons[i]->vertices) {
      g_errorText = "Controls not created";
      return 0;
    }
    CPanelButton* b = g_panelButtons[i];
    b->SetAmbient(1, 1, 1, 1);
    b->SetDiffuse(0.7f, 0.7f, 0.7f, 1);
    b->SetSpecular(1, 1, 1, 1, 80);
    // Provisional: the panel is laid out beside the board before the room is first drawn.
    b->SetPlacement(g_d3dDevice, {0, 0, 0}, {0, 0, 0}, {0, 0, -10});
    // This sets the material on the device at creation; Render does not apply it and draws with
    // whatever material is current.
    b->ApplyMaterial(g_d3dDevice);
  }
  return 1;
}

void LayoutControlPanel(const D3DVECTOR& p, const D3DVECTOR& r) {
  const float width = static_cast<float>(g_boardGrid.GetWidth());
  const float columnX[2] = {p.x + LEFT_COLUMN_OFFSET, p.x + width + RIGHT_COLUMN_GAP};
  for (int i = 0; i < PANEL_BUTTON_COUNT; ++i) {
    const ButtonSlot& s = kButtonSlots[i];
    const float x = columnX[s.column];
    const float y = p.y + ROW_PITCH * static_cast<float>(s.row);
    if (g_panelButtons[i]) g_panelButtons[i]->SetPlacement(g_d3dDevice, {x, y, p.z + PANEL_Z_OFFSET}, r, {0, 0, -10});
    const int c = static_cast<int>(x);
    const int ry = static_cast<int>(y);
    // Only the position enters here, not the rotation r. With the board at 0, 0 and 400 wide,
    // button 13 stands at x 438, y 240, and its rectangle runs from x 458 to 518 and y 224 to 276.
    g_panelHitRects[i] = {c + s.xMin, ry + HIT_TOP, c + s.xMax, ry - HIT_BOTTOM};
  }
}

void RenderControlPanel(float) {
  for (int i = 0; i < PANEL_BUTTON_COUNT; ++i) {
    if (!g_panelButtons[i]) continue;
    // Needed before each button, because Render leaves the back texture selected.
    SetTexture(kButtonFaces[i].texture);
    g_panelButtons[i]->Render(g_d3dDevice);
  }
}

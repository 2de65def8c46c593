// The control panel: 18 push-buttons in two columns beside the board, each a 60-unit cube
// whose front shows one cell of its atlas bitmap (a lit button the lit column, pushed 10
// units into the wall). Load stage 2 creates them, stage 5 lays them out with the hit
// rectangles the mouse is tested against, the room render draws them; the shell lights them.
#pragma once

#include "platform/d3d/d3d.h"

constexpr int PANEL_BUTTON_COUNT         = 18;
constexpr int PANEL_BUTTON_TOPIC_1       = 0;
constexpr int PANEL_BUTTON_ANCHOR_VIEW   = 9;
constexpr int PANEL_BUTTON_MODES_OFF     = 10;
constexpr int PANEL_BUTTON_HELP          = 11;
constexpr int PANEL_BUTTON_LEARN         = 12;
constexpr int PANEL_BUTTON_TEST          = 13;
constexpr int PANEL_BUTTON_RETURN        = 14;
constexpr int PANEL_BUTTON_SPACE         = 15;
constexpr int PANEL_BUTTON_INSERT        = 16;
constexpr int PANEL_BUTTON_MANUAL_ANSWER = 17;

constexpr int   PANEL_BUTTON_VERTICES = 24;
constexpr float PANEL_BUTTON_SIZE     = 60.0f;
constexpr int   PANEL_FRONT_FACE      = 1;

class CPanelButton {
 public:
  // corner and size as 3 floats each; the six floats after them are not used.
  CPanelButton(const D3DVECTOR& corner, const D3DVECTOR& size, float, float, float, float, float, float,
               int index);
  virtual ~CPanelButton();
  CPanelButton(const CPanelButton&) = delete;
  CPanelButton& operator=(const CPanelButton&) = delete;

  // index := i when i < 18, else 0.
  void SetIndex(int i);
  int  GetIndex() const { return index; }
  // Stores lit, then shows the front cell of the current mode and lit state.
  void SetLit(int on);
  int  IsLit() const { return lit; }
  D3DVECTOR* GetSize(D3DVECTOR* out) const;
  // Builds the up matrix RX·RZ·RY·T(position) and the pressed one at position + pressOffset.
  void SetPlacement(LPDIRECT3DDEVICE7 device, const D3DVECTOR& position, const D3DVECTOR& angles,
                    const D3DVECTOR& pressOffset);
  void SetDiffuse(float r, float g, float b, float a);
  void SetAmbient(float r, float g, float b, float a);
  void SetSpecular(float r, float g, float b, float a, float power);
  void ApplyMaterial(LPDIRECT3DDEVICE7 device);
  // Front face with the caller's texture, the other five with "cntlback.bmp".
  void Render(LPDIRECT3DDEVICE7 device);

  D3DVECTOR    position{};
  int          lit = 0;
  int          index = 0;
  D3DMATRIX    upMatrix;
  D3DMATRIX    pressedMatrix;
  D3DVERTEX*   vertices = nullptr;
  D3DMATERIAL7 material{};
  D3DVECTOR    size{};

 private:
  void SelectFrontCell();
};

// Hit rectangle of a button in the cursor plane.
struct PanelHitRect {
  int xMin, yMax, xMax, yMin;
};

extern CPanelButton* g_panelButtons[PANEL_BUTTON_COUNT];
extern PanelHitRect  g_panelHitRects[PANEL_BUTTON_COUNT];

// Registers the control textures and creates the 18 buttons; 1, or 0 with g_errorText set.
int  CreatePanelButtons();
// Places the two columns beside the board box and writes the hit rectangles.
void LayoutControlPanel(const D3DVECTOR& boardPosition, const D3DVECTOR& boardRotation);
// Draws the 18 buttons, each with its atlas texture.
void RenderControlPanel(float dt);
// The atlas bitmap of a button.
const char* PanelButtonTexture(int index);

// The control panel's 18 buttons as the shell lights them. Geometry, textures and hit
// rectangles come with the panel's own work.
#pragma once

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

class CPanelButton {
 public:
  CPanelButton() = default;
  virtual ~CPanelButton();
  void SetLit(bool on) { lit = on ? 1 : 0; }
  int  lit = 0;
};

extern CPanelButton* g_panelButtons[PANEL_BUTTON_COUNT];

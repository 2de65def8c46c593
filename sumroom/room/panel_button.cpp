#include "sumroom/room/panel_button.h"

CPanelButton* g_panelButtons[PANEL_BUTTON_COUNT];

CPanelButton::~CPanelButton() = default;

#include "sumroom/room/panel_button.h"

CPanelButton::~CPanelButton() = default;

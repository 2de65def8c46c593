// A tutor started in-process and run to the room, for the tests of the interaction modes,
// the panel and the key dispatch: input passes every 5 virtual ms with the timers between
// them, keys and buttons through the seam, and the panel's state read back.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "platform/kit/kit_model.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/shell/timers.h"
#include "sumroom/shell/winmain.h"

namespace modestest {

constexpr int PASS_MS = 5;

// Distinct camera presets, so that each flight's target names its slot.
inline D3DVECTOR presetPosition(int slot) { return D3DVECTOR{1000.0f + slot, 500.0f, 1200.0f + slot}; }
inline D3DVECTOR presetAngles(int slot) { return D3DVECTOR{0.0f, 0.1f * slot, 0.0f}; }

class ModesTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    seam::d3d::SetCard({});
    seam::d3d::UseNullRenderer();
    apptest::WriteSilentWave("waveform\\general\\gen0874.wav", 22050);
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
    ASSERT_TRUE(apptest::RunToIntro());
    ASSERT_NE(g_board, nullptr);
    ASSERT_NE(g_camera, nullptr);
  }
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }

  // The scene as the room's entry leaves it, with distinct camera presets.
  void checkScene() {
    for (int i = 0; i < PANEL_BUTTON_COUNT; ++i) ASSERT_NE(g_panelButtons[i], nullptr) << i;
    for (int box : {ROOM_BOX_FAR_WALL, ROOM_BOX_CHART}) ASSERT_NE(g_roomBoxes[box], nullptr) << box;
    for (int digit = 0; digit < 12; ++digit) ASSERT_NE(g_symbolModels[digit], nullptr) << digit;
    ASSERT_LT(g_panelHitRects[0].xMin, g_panelHitRects[0].xMax);
    for (int slot = 0; slot < CAMERA_PRESET_COUNT; ++slot)
      g_camera->presetViews[slot] = CameraView{presetPosition(slot), presetAngles(slot)};
  }

  // The room after the intro and its tour, in the free room (where the welcome board's end
  // leaves it) or the mode given.
  void toRoom(int mode = MODE_OFF) {
    ASSERT_EQ(FinishIntro(1, TOPIC_ADDITION), 1);
    StartCameraTour(0, 0, 0, TOPIC_ADDITION, TOUR_ROUTE_ENTRY, 0);
    checkScene();
    SetInteractionMode(mode);
    UpdatePanelLights();
    passes(200);  // past the key gate of the last key
  }

  // Input passes for ms of virtual time, with the timers due in between and the camera's
  // flight stepped as the room's frames would step it.
  void passes(int ms) {
    for (int t = 0; t < ms; t += PASS_MS) {
      seam::RunForMs(PASS_MS, PASS_MS);
      ProcessInput(GetAppState());
      if (g_camera && g_camera->flying) g_camera->StepFlight(nullptr, PASS_MS / 1000.0f);
    }
  }
  // Passes until the camera's flight has arrived (at most 3 s).
  void settle() {
    for (int t = 0; t < 3000 && g_camera->flying; t += PASS_MS) passes(PASS_MS);
  }
  // A key held for holdMs, then released and left for afterMs.
  void tap(unsigned char dik, int holdMs = 30, int afterMs = 200) {
    seam::KeyDown(dik);
    passes(holdMs);
    seam::KeyUp(dik);
    passes(afterMs);
  }
  // A left click at the centre of a button's hit rectangle.
  void clickButton(int button) {
    const PanelHitRect& r = g_panelHitRects[button];
    clickAt((r.xMin + r.xMax) / 2, (r.yMax + r.yMin) / 2);
  }
  void clickAt(int x, int y) {
    g_cursorX = x;
    g_cursorY = y;
    seam::MouseButton(0, true);
    passes(PASS_MS);
    seam::MouseButton(0, false);
    passes(50);
  }
  void rightClick() {
    seam::MouseButton(1, true);
    passes(PASS_MS);
    seam::MouseButton(1, false);
    passes(50);
  }


 public:
  static bool lit(int button) { return g_panelButtons[button] && g_panelButtons[button]->IsLit() == 1; }
  // The lit buttons among first..last, as a list of indices.
  static std::vector<int> litAmong(int first, int last) {
    std::vector<int> out;
    for (int b = first; b <= last; ++b)
      if (lit(b)) out.push_back(b);
    return out;
  }
  static std::vector<int> litTopics() { return litAmong(PANEL_BUTTON_TOPIC_1, PANEL_BUTTON_TOPIC_1 + 8); }
  static std::vector<int> litModeButtons() { return litAmong(PANEL_BUTTON_MODES_OFF, PANEL_BUTTON_TEST); }
  static const D3DMATERIAL7& farWall() { return g_roomBoxes[ROOM_BOX_FAR_WALL]->material; }
  // The texture coordinates of corner k, as every face of the chart box has them.
  static std::array<float, 4> chartU() { return corners(&D3DVERTEX::tu); }
  static std::array<float, 4> chartV() { return corners(&D3DVERTEX::tv); }
  static std::array<float, 4> corners(float D3DVERTEX::*field) {
    std::array<float, 4> out{};
    for (int k = 0; k < 4; ++k) out[k] = g_roomBoxes[ROOM_BOX_CHART]->vertices[k].*field;
    return out;
  }
  static void unlightAll() {
    for (CPanelButton* b : g_panelButtons)
      if (b) b->SetLit(0);
  }
};

}  // namespace modestest

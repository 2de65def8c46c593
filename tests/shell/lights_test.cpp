// The lights: the capability rule, the start values, the preset tables, the reset and
// the ambient-only fallback, on a device opened through the seam's simulated card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/kit/kit_device.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/winmain.h"
#include "sumroom/shell/shell_globals.h"

namespace {

const HWND kWindow = reinterpret_cast<HWND>(static_cast<intptr_t>(0x5151));
constexpr float MAX = D3DLIGHT_RANGE_MAX;

// The members that vary between presets are listed here; ExpectLight checks the others, such as
// alpha and the cone angles, against 0.
struct Expected {
  D3DLIGHTTYPE type;
  D3DVECTOR vector;  // position of a point light, direction of a directional one
  float diffuse[3], ambient[3], specular[3];
  float range, falloff, attenuation0;
};

// Reads the light back from the device, so a value that did not get that far fails here. When the
// read fails, the ASSERT leaves just this helper and the calling test runs on.
void ExpectLight(DWORD index, const Expected& e) {
  D3DLIGHT7 l{};
  ASSERT_EQ(g_d3dDevice->GetLight(index, &l), D3D_OK);
  EXPECT_EQ(l.dltType, e.type);
  // One vector matters for each type: the direction for a directional light, the position for a
  // point light. The other must be exactly 0, which catches a direction left behind in a slot that
  // changed its type.
  const D3DVECTOR& v = e.type == D3DLIGHT_DIRECTIONAL ? l.dvDirection : l.dvPosition;
  const D3DVECTOR& zero = e.type == D3DLIGHT_DIRECTIONAL ? l.dvPosition : l.dvDirection;
  EXPECT_FLOAT_EQ(v.x, e.vector.x);
  EXPECT_FLOAT_EQ(v.y, e.vector.y);
  EXPECT_FLOAT_EQ(v.z, e.vector.z);
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
  const D3DCOLORVALUE* colours[3] = {&l.dcvDiffuse, &l.dcvAmbient, &l.dcvSpecular};
  const float* want[3] = {e.diffuse, e.ambient, e.specular};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(colours[i]->r, want[i][0]) << "colour " << i;
    EXPECT_FLOAT_EQ(colours[i]->g, want[i][1]) << "colour " << i;
    EXPECT_FLOAT_EQ(colours[i]->b, want[i][2]) << "colour " << i;
    EXPECT_EQ(colours[i]->a, 0.0f) << "colour " << i;
  }
  EXPECT_FLOAT_EQ(l.dvRange, e.range);
  EXPECT_FLOAT_EQ(l.dvFalloff, e.falloff);
  EXPECT_FLOAT_EQ(l.dvAttenuation0, e.attenuation0);
  EXPECT_EQ(l.dvAttenuation1, 0.0f);
  EXPECT_EQ(l.dvAttenuation2, 0.0f);
  EXPECT_EQ(l.dvTheta, 0.0f);
  EXPECT_EQ(l.dvPhi, 0.0f);
}

BOOL Enabled(DWORD index) {
  // -1 is neither TRUE nor FALSE, so a call that fails without writing cannot pass for an enabled
  // or a disabled light.
  BOOL on = -1;
  EXPECT_EQ(g_d3dDevice->GetLightEnable(index, &on), D3D_OK);
  return on;
}

DWORD RenderState(D3DRENDERSTATETYPE s) {
  DWORD v = 0;
  g_d3dDevice->GetRenderState(s, &v);
  return v;
}

// Builds a grey light from one number per colour: Directional(d, 0.4f, 0.7f) expects 0.4 in r, g
// and b of diffuse and 0.7 in those of ambient.
Expected Directional(D3DVECTOR dir, float diffuse, float ambient) {
  return {D3DLIGHT_DIRECTIONAL, dir, {diffuse, diffuse, diffuse}, {ambient, ambient, ambient}, {1, 1, 1}, 0, 0, 0};
}

const Expected kPoint0 = {D3DLIGHT_POINT, {-1000, 500, -2500}, {0.6f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f},
                          {11, 11, 11}, MAX, 0, 0.5f};

class LightsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ResetShellGlobals();
  }
  // Works after a start that stopped half way, as each pointer is tested before use. The z-buffer
  // is detached while both surfaces still exist, and the device goes before the Direct3D and
  // DirectDraw objects it was built from.
  void TearDown() override {
    if (g_zBuffer && g_backBuffer) g_backBuffer->DeleteAttachedSurface(0, g_zBuffer);
    if (g_d3dDevice) g_d3dDevice->Release();
    if (g_direct3D) g_direct3D->Release();
    if (g_primarySurface) g_primarySurface->Release();
    if (g_directDraw) g_directDraw->Release();
    // Clearing the pointers lets TearDown run twice: the looping tests call it by hand after each
    // case, and gtest calls it again at the end, when nothing may be released a second time.
    g_zBuffer = g_primarySurface = g_backBuffer = nullptr;
    g_d3dDevice = nullptr;
    g_direct3D = nullptr;
    g_directDraw = nullptr;
    FreeDeviceList();
    g_deviceInfo = nullptr;
  }
  // The device as start-up builds it, then InitLights.
  void Start(const seam::d3d::Card& card = seam::d3d::Card{}) {
    // The card must be described before the devices are enumerated. Each later step uses what the
    // one before it left in the globals: the device list, the chosen device, the display, then the
    // 3D device.
    seam::d3d::SetCard(card);
    ASSERT_EQ(EnumerateDevices(nullptr), S_OK);
    ASSERT_EQ(SelectDefaultDevice(&g_deviceInfo, 0), S_OK);
    ASSERT_EQ(CreateDisplay(kWindow), DISPLAY_OK);
    ASSERT_EQ(CreateD3DDevice(), 1) << g_errorText;
    ASSERT_EQ(InitLights(), 1);
  }
  // No light is usable, yet lighting is switched on, because Direct3D applies the ambient render
  // state only while lighting is on. 0xffcccccc is an opaque grey: 0xcc is 204 of 255, or 0.8.
  void ExpectAmbientOnly() {
    EXPECT_EQ(g_ambientOnly, 1);
    for (int u : g_lightUsable) EXPECT_EQ(u, 0);
    EXPECT_EQ(RenderState(D3DRENDERSTATE_LIGHTING), static_cast<DWORD>(TRUE));
    EXPECT_EQ(RenderState(D3DRENDERSTATE_AMBIENT), 0xffccccccu);
  }
};

// Calls the rule directly, with no device open. The lights are usable when the card has both
// kinds, at least three can be active and lightsOff is 0: a count of 3 passes, 2 does not.
TEST_F(LightsTest, CapabilityRule) {
  const DWORD both = D3DVTXPCAPS_DIRECTIONALLIGHTS | D3DVTXPCAPS_POSITIONALLIGHTS;
  struct Case {
    DWORD maxLights, caps;
    int lightsOff, ambientOnly, usable;
  } cases[] = {
      {8, both, 0, 0, 1}, {3, both, 0, 0, 1}, {2, both, 0, 1, 0}, {0, both, 0, 1, 0},
      {8, D3DVTXPCAPS_DIRECTIONALLIGHTS, 0, 1, 0}, {8, D3DVTXPCAPS_POSITIONALLIGHTS, 0, 1, 0}, {8, both, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxLights << " lights, caps " << c.caps << ", lightsOff " << c.lightsOff);
    D3DDEVICEDESC7 desc{};
    desc.dwMaxActiveLights = c.maxLights;
    desc.dwVertexProcessingCaps = c.caps;
    SetLightCapabilities(desc, c.lightsOff);
    EXPECT_EQ(g_maxActiveLights, c.maxLights);
    EXPECT_EQ(g_ambientOnly, c.ambientOnly);
    for (int u : g_lightUsable) EXPECT_EQ(u, c.usable);
  }
}

// InitLights fills three slots and turns none on. Slot 0 holds a point light at this stage;
// SetDirectionalLightPreset later makes it a directional one.
TEST_F(LightsTest, InitLightsSetsThreePointLightsDisabled) {
  Start();
  EXPECT_EQ(g_ambientOnly, 0);
  ExpectLight(0, {D3DLIGHT_POINT, {150, 200, 5000}, {8, 12, 14}, {0.4f, 0.4f, 0.4f}, {12, 12, 12}, MAX, 0, 1});
  ExpectLight(1, {D3DLIGHT_POINT, {1000, 200, 5000}, {14, 8, 4}, {0.1f, 0.2f, 0.2f}, {2, 2, 2}, MAX, 1, 1});
  ExpectLight(2, {D3DLIGHT_POINT, {-5000, 1500, 3000}, {1, 1, 1}, {0.6f, 0.6f, 0.6f}, {15, 6, 5}, MAX, 0, 1});
  for (DWORD i = 0; i < 3; ++i) EXPECT_EQ(Enabled(i), FALSE);
  EXPECT_EQ(RenderState(D3DRENDERSTATE_LIGHTING), static_cast<DWORD>(FALSE)) << "lighting stays off";
}

TEST_F(LightsTest, DeviceWithoutPositionalLightsOrLightsOffGivesAmbientOnly) {
  seam::d3d::Card noPositional;
  noPositional.vertexProcessingCaps = D3DVTXPCAPS_DIRECTIONALLIGHTS;
  seam::d3d::Card twoLights;
  twoLights.maxActiveLights = 2;
  for (const auto& [name, card, lightsOff] :
       {std::tuple{"no positional lights", noPositional, 0}, std::tuple{"two lights", twoLights, 0},
        std::tuple{"lightsOff", seam::d3d::Card{}, 1}}) {
    SCOPED_TRACE(name);
    SetUp();
    // Has to be set before Start, because the fallback is decided during start-up.
    g_userSettings.lightsOff = lightsOff;
    Start(card);
    ExpectAmbientOnly();
    // In the fallback these three calls must not reach the device: lights 0 and 2 still cannot be
    // read, and the recorded presets stay 0 although preset 1 was asked for.
    SetDirectionalLightPreset(1, 1);
    SetPointLightPreset(1, 1);
    ResetLights();
    D3DLIGHT7 l{};
    EXPECT_NE(g_d3dDevice->GetLight(0, &l), D3D_OK) << "no light was ever set";
    EXPECT_NE(g_d3dDevice->GetLight(2, &l), D3D_OK);
    EXPECT_EQ(g_lightPreset0, 0);
    EXPECT_EQ(g_lightPreset2, 0);
    TearDown();
  }
}

TEST_F(LightsTest, DirectionalPresets) {
  struct Case {
    int preset;
    Expected light;
    // The number g_lightPreset0 must hold afterwards. Requests 7 and -1 are recorded as 0, yet
    // they give full white 1.0 where preset 0 itself gives 0.9.
    int recorded;
  } cases[] = {
      {0, Directional({-0.3f, -1.0f, -0.3f}, 0.9f, 0.9f), 0}, {1, Directional({-1.4f, 0.5f, 0.7f}, 0.4f, 0.7f), 1},
      {2, Directional({-1.4f, 0.5f, -0.8f}, 0.4f, 0.6f), 2},  {3, Directional({0.5f, 1.3f, 0.5f}, 0.6f, 0.7f), 3},
      {4, Directional({-0.3f, 0.3f, 0.8f}, 0.4f, 0.8f), 4},   {5, Directional({0.0f, -1.0f, 1.0f}, 0.8f, 1.5f), 5},
      {7, Directional({-0.3f, -1.0f, -0.3f}, 1.0f, 1.0f), 0}, {-1, Directional({-0.3f, -1.0f, -0.3f}, 1.0f, 1.0f), 0},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    // No case records 9, so an expected 0 proves that the call wrote the number.
    g_lightPreset0 = 9;
    SetDirectionalLightPreset(c.preset, 1);
    ExpectLight(0, c.light);
    EXPECT_EQ(Enabled(0), TRUE);
    EXPECT_EQ(g_lightPreset0, c.recorded);
  }
  // The loop ended with preset -1 and the light on, so this call has to change both the values and
  // the enable.
  SetDirectionalLightPreset(3, 0);
  EXPECT_EQ(Enabled(0), FALSE) << "on 0 sets the values and leaves the light off";
  ExpectLight(0, cases[3].light);
  EXPECT_EQ(g_ambientOnly, 0);
}

// Numbers without a preset of their own, here 4 and 12, give preset 0 in values and in number. The
// directional light differs: its fallback is brighter than its preset 0.
TEST_F(LightsTest, PointPresets) {
  struct Case {
    int preset;
    Expected light;
    int recorded;
  } cases[] = {
      {0, kPoint0, 0},
      {1, {D3DLIGHT_POINT, {1000, 500, 2390}, {14.4f, 14.4f, 14.4f}, {0.6f, 0.6f, 0.6f}, {11, 11, 11}, MAX, 1, 1}, 1},
      {2, {D3DLIGHT_POINT, {40, 500, 2300}, {14.4f, 14.4f, 14.4f}, {0.6f, 0.6f, 0.6f}, {11, 11, 11}, MAX, 1, 1}, 2},
      {3, {D3DLIGHT_POINT, {1200, 800, 1800}, {-14, 8, 4}, {1.1f, 1, 1}, {0, 0, 0}, 3000, 1, 1}, 3},
      {4, kPoint0, 0},
      {5, {D3DLIGHT_POINT, {394, 320, 1900}, {1, 1, 1}, {2, 2, 2}, {11, 11, 11}, MAX, 1, 1}, 5},
      {12, kPoint0, 0},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    g_lightPreset2 = 9;
    SetPointLightPreset(c.preset, 1);
    ExpectLight(2, c.light);
    EXPECT_EQ(Enabled(2), TRUE);
    EXPECT_EQ(g_lightPreset2, c.recorded);
  }
  SetPointLightPreset(1, 0);
  EXPECT_EQ(Enabled(2), FALSE);
}

TEST_F(LightsTest, ResetLightsRestoresWhiteLightZeroAndPointPresetZero) {
  Start();
  SetDirectionalLightPreset(4, 1);
  SetPointLightPreset(1, 1);
  ResetLights();
  ExpectLight(0, Directional({-0.3f, -1.0f, -0.3f}, 1.0f, 1.0f));
  EXPECT_EQ(Enabled(0), FALSE);
  // Light 2 gets preset 0's members but keeps its falloff (1.0 from preset 1) and its enable.
  Expected light2 = kPoint0;
  light2.falloff = 1.0f;
  ExpectLight(2, light2);
  EXPECT_EQ(Enabled(2), TRUE);
  // The reset leaves the recorded numbers alone, so they now name the last presets asked for and
  // not the values in the device.
  EXPECT_EQ(g_lightPreset0, 4);
  EXPECT_EQ(g_lightPreset2, 1);
}

TEST_F(LightsTest, FailingLightCallsSwitchToAmbientOnly) {
  struct Case {
    const char* name;
    const char* operation;
    void (*call)();
  } cases[] = {
      {"InitLights SetLight", "IDirect3DDevice7::SetLight", [] { InitLights(); }},
      {"directional GetLight", "IDirect3DDevice7::GetLight", [] { SetDirectionalLightPreset(1, 1); }},
      {"directional SetLight", "IDirect3DDevice7::SetLight", [] { SetDirectionalLightPreset(1, 1); }},
      {"point GetLight", "IDirect3DDevice7::GetLight", [] { SetPointLightPreset(1, 1); }},
      {"point SetLight", "IDirect3DDevice7::SetLight", [] { SetPointLightPreset(1, 1); }},
      {"reset SetLight of light 0", "IDirect3DDevice7::SetLight", [] { ResetLights(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Start();
    // Armed after Start so that start-up itself succeeds; the failure then meets the first call of
    // that name made by c.call().
    seam::FailCall(c.operation, D3DERR_LIGHT_SET_FAILED);
    c.call();
    ExpectAmbientOnly();
    // The number is compared with whatever the failed call left. No case asks for preset 2, so a
    // preset that still worked would show.
    const int recorded = g_lightPreset0;
    SetDirectionalLightPreset(2, 1);
    EXPECT_EQ(g_lightPreset0, recorded) << "presets do nothing afterwards";
    TearDown();
  }
}

// An armed failure is spent on one call, which lets the test pick the light by the order of the
// reads: light 0 first, then light 2.
TEST_F(LightsTest, ResetLightsFailingGetLightOnlyMarksThatLight) {
  Start();
  SetPointLightPreset(1, 1);
  seam::FailCall("IDirect3DDevice7::GetLight", DDERR_GENERIC);  // light 0's read
  ResetLights();
  EXPECT_EQ(g_ambientOnly, 0);
  EXPECT_EQ(g_lightUsable[0], 0);
  EXPECT_EQ(g_lightUsable[2], 1);
  Expected light2 = kPoint0;
  light2.falloff = 1.0f;
  ExpectLight(2, light2);

  // Light 0 is marked unusable by now and is skipped, so the first read of this reset is light
  // 2's.
  seam::FailCall("IDirect3DDevice7::GetLight", DDERR_GENERIC);  // now light 2's read
  ResetLights();
  EXPECT_EQ(g_lightUsable[2], 0);
  EXPECT_EQ(g_lightUsable[1], 1);
  EXPECT_EQ(g_ambientOnly, 0);

  seam::FailCall("IDirect3DDevice7::SetLight", DDERR_GENERIC);
  // Without this the reset would skip light 2, marked unusable above, and the armed failure would
  // not be met.
  g_lightUsable[2] = 1;
  ResetLights();  // light 2's SetLight failing is ignored
  EXPECT_EQ(g_ambientOnly, 0);
  EXPECT_EQ(g_lightUsable[2], 1);
}

}  // namespace

// The lights (lights.h): the capability rule, the start values and the preset tables.
#include "sumroom/shell/lights.h"

#include "sumroom/shell/display.h"

namespace {

constexpr DWORD MIN_ACTIVE_LIGHTS = 3;
constexpr DWORD DIRECTIONAL_LIGHT = 0;
constexpr DWORD POINT_PRESET_LIGHT = 2;

struct Rgb {
  float r, g, b;
};

struct PointLightValues {
  D3DVECTOR position;
  Rgb       diffuse, ambient, specular;
  float     range, falloff, attenuation0;
};

struct DirectionalPreset {
  D3DVECTOR direction;
  float     diffuse, ambient;  // r = g = b
  // The number kept in g_lightPreset0. The fallback record also gives 0, so a 0 there means preset
  // 0 or a number outside the table.
  int       recorded;
};

struct PointPreset {
  PointLightValues values;
  int              recorded;
};

// The largest range Direct3D accepts, in effect no limit on the light's reach.
constexpr float MAX = D3DLIGHT_RANGE_MAX;

// Start values of lights 0, 1 and 2; all three are point lights until a preset is chosen.
const PointLightValues kInitialLights[LIGHT_COUNT] = {
    {{150, 200, 5000}, {8.0f, 12.0f, 14.0f}, {0.4f, 0.4f, 0.4f}, {12.0f, 12.0f, 12.0f}, MAX, 0.0f, 1.0f},
    {{1000, 200, 5000}, {14.0f, 8.0f, 4.0f}, {0.1f, 0.2f, 0.2f}, {2.0f, 2.0f, 2.0f}, MAX, 1.0f, 1.0f},
    {{-5000, 1500, 3000}, {1.0f, 1.0f, 1.0f}, {0.6f, 0.6f, 0.6f}, {15.0f, 6.0f, 5.0f}, MAX, 0.0f, 1.0f},
};

// Indexed by preset number, so the order of the rows matters. The directions are not unit vectors;
// Direct3D needs only a length above zero.
const DirectionalPreset kDirectionalPresets[] = {
    {{-0.3f, -1.0f, -0.3f}, 0.9f, 0.9f, 0},
    {{-1.4f, 0.5f, 0.7f}, 0.4f, 0.7f, 1},
    {{-1.4f, 0.5f, -0.8f}, 0.4f, 0.6f, 2},
    {{0.5f, 1.3f, 0.5f}, 0.6f, 0.7f, 3},
    {{-0.3f, 0.3f, 0.8f}, 0.4f, 0.8f, 4},
    {{0.0f, -1.0f, 1.0f}, 0.8f, 1.5f, 5},
};
// Any other preset number, and the light ResetLights restores.
const DirectionalPreset kDirectionalOther = {{-0.3f, -1.0f, -0.3f}, 1.0f, 1.0f, 0};
constexpr Rgb DIRECTIONAL_SPECULAR = {1.0f, 1.0f, 1.0f};

// Also indexed by preset number. Row 4 repeats row 0 and records 0; removing it would move preset
// 5 out of its place.
const PointPreset kPointPresets[] = {
    {{{-1000, 500, -2500}, {0.6f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f}, {11.0f, 11.0f, 11.0f}, MAX, 0.0f, 0.5f}, 0},
    {{{1000, 500, 2390}, {14.4f, 14.4f, 14.4f}, {0.6f, 0.6f, 0.6f}, {11.0f, 11.0f, 11.0f}, MAX, 1.0f, 1.0f}, 1},
    {{{40, 500, 2300}, {14.4f, 14.4f, 14.4f}, {0.6f, 0.6f, 0.6f}, {11.0f, 11.0f, 11.0f}, MAX, 1.0f, 1.0f}, 2},
    {{{1200, 800, 1800}, {-14.0f, 8.0f, 4.0f}, {1.1f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 3000.0f, 1.0f, 1.0f}, 3},
    {{{-1000, 500, -2500}, {0.6f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f}, {11.0f, 11.0f, 11.0f}, MAX, 0.0f, 0.5f}, 0},
    {{{394, 320, 1900}, {1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}, {11.0f, 11.0f, 11.0f}, MAX, 1.0f, 1.0f}, 5},
};
constexpr int POINT_PRESET_DEFAULT = 0;  // 4 and any other number

// Leaves alpha alone: it stays 0 in a freshly zeroed light, and in ResetLights it keeps the value
// read from the device.
void SetRgb(D3DCOLORVALUE& c, const Rgb& v) {
  c.r = v.r;
  c.g = v.g;
  c.b = v.b;
}

// A point light from an all-zero record: members the values do not name stay 0.
D3DLIGHT7 PointLight(const PointLightValues& v) {
  D3DLIGHT7 l{};
  l.dltType = D3DLIGHT_POINT;
  l.dvPosition = v.position;
  SetRgb(l.dcvDiffuse, v.diffuse);
  SetRgb(l.dcvAmbient, v.ambient);
  SetRgb(l.dcvSpecular, v.specular);
  l.dvRange = v.range;
  l.dvFalloff = v.falloff;
  // With the linear and quadratic terms left at 0, the light is scaled by 1 / attenuation0 at
  // every distance within range. The 0.5 of point preset 0 doubles it, so a diffuse of 0.6 acts as
  // 1.2.
  l.dvAttenuation0 = v.attenuation0;
  return l;
}

// One number serves for red, green and blue, so these lights have no tint. Position, range and
// attenuation stay 0, as Direct3D ignores them for a directional light.
D3DLIGHT7 DirectionalLight(const DirectionalPreset& p) {
  D3DLIGHT7 l{};
  l.dltType = D3DLIGHT_DIRECTIONAL;
  l.dvDirection = p.direction;
  SetRgb(l.dcvDiffuse, {p.diffuse, p.diffuse, p.diffuse});
  SetRgb(l.dcvAmbient, {p.ambient, p.ambient, p.ambient});
  SetRgb(l.dcvSpecular, DIRECTIONAL_SPECULAR);
  return l;
}

const DirectionalPreset& DirectionalPresetOf(int preset) {
  const int count = static_cast<int>(sizeof kDirectionalPresets / sizeof kDirectionalPresets[0]);
  // Six rows make 0 to 5 valid. Both -1 and 6 get the fallback, which shares preset 0's direction
  // but has 1.0 in place of 0.9.
  return preset >= 0 && preset < count ? kDirectionalPresets[preset] : kDirectionalOther;
}

const PointPreset& PointPresetOf(int preset) {
  const int count = static_cast<int>(sizeof kPointPresets / sizeof kPointPresets[0]);
  return kPointPresets[preset >= 0 && preset < count ? preset : POINT_PRESET_DEFAULT];
}

// Covers the device pointer as well, so the preset functions can use g_d3dDevice once this has
// returned true.
bool Usable(DWORD light) { return g_ambientOnly == 0 && g_lightUsable[light] == 1 && g_d3dDevice; }

}  // namespace

// Decides for all lights alike, usable or not. It must run before InitLights, which acts on the
// flags set here.
void SetLightCapabilities(const D3DDEVICEDESC7& caps, int lightsOff) {
  g_maxActiveLights = caps.dwMaxActiveLights;
  if (g_maxActiveLights == 0 || lightsOff == 1) {
    g_ambientOnly = 1;
    for (int& usable : g_lightUsable) usable = 0;
    return;
  }
  g_ambientOnly = 0;
  const DWORD needed = D3DVTXPCAPS_DIRECTIONALLIGHTS | D3DVTXPCAPS_POSITIONALLIGHTS;
  // Both kinds are needed because light 0 becomes directional while light 2 stays a point light. A
  // device with both bits and 8 active lights passes; one with 2 fails and gets ambient light
  // only, although g_maxActiveLights stays 2.
  const bool capable = (caps.dwVertexProcessingCaps & needed) == needed && g_maxActiveLights >= MIN_ACTIVE_LIGHTS;
  for (int& usable : g_lightUsable) usable = capable ? 1 : 0;
  if (!capable) g_ambientOnly = 1;
}

// The common fallback when a light cannot be set. The flags change even without a device, so that
// Usable refuses later preset calls.
void UseAmbientLightOnly() {
  if (g_d3dDevice) {
    // Lighting has to be on, because Direct3D applies the ambient render state only while it
    // lights the vertices.
    g_d3dDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    g_d3dDevice->SetRenderState(D3DRENDERSTATE_AMBIENT, AMBIENT_ONLY_COLOUR);
  }
  for (int& usable : g_lightUsable) usable = 0;
  g_ambientOnly = 1;
}

// Returns 1 on every path: trouble with the lights leads to ambient light, not to a failed start.
int InitLights() {
  if (g_ambientOnly == 1 || g_maxActiveLights == 0 || !g_d3dDevice) {
    UseAmbientLightOnly();
    return 1;
  }
  for (DWORD i = 0; i < LIGHT_COUNT; ++i) {
    if (g_lightUsable[i] != 1) continue;
    D3DLIGHT7 light = PointLight(kInitialLights[i]);
    if (FAILED(g_d3dDevice->SetLight(i, &light))) {
      UseAmbientLightOnly();
      return 1;
    }
    // The start values are loaded, but the light stays off for now.
    g_d3dDevice->LightEnable(i, FALSE);
  }
  return 1;
}

void SetDirectionalLightPreset(int preset, int on) {
  if (!Usable(DIRECTIONAL_LIGHT)) return;
  D3DLIGHT7 scratch{};
  // The values read are not used; the call only tests that the device answers for this light
  // before anything is changed.
  if (FAILED(g_d3dDevice->GetLight(DIRECTIONAL_LIGHT, &scratch))) {
    UseAmbientLightOnly();
    return;
  }
  const DirectionalPreset& p = DirectionalPresetOf(preset);
  D3DLIGHT7 light = DirectionalLight(p);
  g_lightPreset0 = p.recorded;
  if (FAILED(g_d3dDevice->SetLight(DIRECTIONAL_LIGHT, &light))) {
    UseAmbientLightOnly();
    return;
  }
  // With on at 0 the preset is still loaded and recorded, and the light is switched off.
  g_d3dDevice->LightEnable(DIRECTIONAL_LIGHT, on != 0 ? TRUE : FALSE);
}

void SetPointLightPreset(int preset, int on) {
  if (!Usable(POINT_PRESET_LIGHT)) return;
  D3DLIGHT7 scratch{};
  if (FAILED(g_d3dDevice->GetLight(POINT_PRESET_LIGHT, &scratch))) {
    UseAmbientLightOnly();
    return;
  }
  const PointPreset& p = PointPresetOf(preset);
  D3DLIGHT7 light = PointLight(p.values);
  g_lightPreset2 = p.recorded;
  if (FAILED(g_d3dDevice->SetLight(POINT_PRESET_LIGHT, &light))) {
    UseAmbientLightOnly();
    return;
  }
  g_d3dDevice->LightEnable(POINT_PRESET_LIGHT, on != 0 ? TRUE : FALSE);
}

// Milder than the preset functions when GetLight fails: only the flag of that one light is
// cleared, and the other stays in use.
void ResetLights() {
  if (g_ambientOnly != 0 || !g_d3dDevice) return;
  if (g_lightUsable[DIRECTIONAL_LIGHT] == 1) {
    D3DLIGHT7 scratch{};
    if (FAILED(g_d3dDevice->GetLight(DIRECTIONAL_LIGHT, &scratch))) {
      g_lightUsable[DIRECTIONAL_LIGHT] = 0;
    } else {
      D3DLIGHT7 light = DirectionalLight(kDirectionalOther);
      if (FAILED(g_d3dDevice->SetLight(DIRECTIONAL_LIGHT, &light)))
        UseAmbientLightOnly();  // clears light 2's flag too
      else
        g_d3dDevice->LightEnable(DIRECTIONAL_LIGHT, FALSE);
    }
  }
  if (g_lightUsable[POINT_PRESET_LIGHT] == 1) {
    D3DLIGHT7 light{};
    if (FAILED(g_d3dDevice->GetLight(POINT_PRESET_LIGHT, &light))) {
      g_lightUsable[POINT_PRESET_LIGHT] = 0;
      return;
    }
    // Only the preset's members change; the rest stays as light 2 had it, and so does its enable.
    const PointLightValues& v = kPointPresets[POINT_PRESET_DEFAULT].values;
    light.dltType = D3DLIGHT_POINT;
    light.dvPosition = v.position;
    SetRgb(light.dcvDiffuse, v.diffuse);
    SetRgb(light.dcvAmbient, v.ambient);
    SetRgb(light.dcvSpecular, v.specular);
    // Falloff is not among the members written, so light 2 keeps its last one: after preset 1 that
    // is 1, not the 0 of row 0.
    light.dvRange = v.range;
    light.dvAttenuation0 = v.attenuation0;
    g_d3dDevice->SetLight(POINT_PRESET_LIGHT, &light);
  }
}

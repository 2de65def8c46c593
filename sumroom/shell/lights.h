// The tutor's three lights: light 0 (main, directional once a preset is chosen), light 1
// (a point light set at start-up) and light 2 (a point light with presets), or ambient
// light alone for the whole run when the device cannot light or a light call fails.
// The capability rule runs in CreateD3DDevice; scripts and modes call the presets.
#pragma once

#include "platform/d3d/d3d7.h"

constexpr int LIGHT_COUNT = 3;

extern DWORD g_maxActiveLights;         // the device's dwMaxActiveLights
extern int   g_ambientOnly;             // 1: the ambient render state lights everything
extern int   g_lightUsable[LIGHT_COUNT];
extern int   g_lightPreset0;            // preset last applied to light 0 (0 to 5)
extern int   g_lightPreset2;            // preset last applied to light 2 (0 to 5)

// Ambient light of the fallback: opaque grey, 0.8 on each channel.
constexpr D3DCOLOR AMBIENT_ONLY_COLOUR = 0xffcccccc;

// Sets g_maxActiveLights, g_ambientOnly and g_lightUsable from the device caps and lightsOff.
void SetLightCapabilities(const D3DDEVICEDESC7& caps, int lightsOff);
// Gives the three lights their start values, all disabled; always returns 1.
int  InitLights();
// Lighting on with the grey ambient colour; no light is used again in this run.
void UseAmbientLightOnly();
// Light 0 as directional preset 0..5 (any other: white from above), enabled when on is not 0.
void SetDirectionalLightPreset(int preset, int on);
// Light 2 as point preset 0..5 (4 and any other: preset 0), enabled when on is not 0.
void SetPointLightPreset(int preset, int on);
// Light 0 back to white and disabled, light 2 to point preset 0; presets keep their numbers.
void ResetLights();

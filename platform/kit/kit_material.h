// The kit's material helper for the renderers that set a plain colour before drawing
// (the intro scene, the room): diffuse and ambient of one colour, everything else 0.
#pragma once

#include "platform/d3d/d3d.h"

inline void FillMaterial(D3DMATERIAL7& material, float r, float g, float b, float a = 1.0f) {
  material = D3DMATERIAL7{};
  material.diffuse = {r, g, b, a};
  material.ambient = {r, g, b, a};
}

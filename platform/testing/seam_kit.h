// The test seam of the model kit and the resource table: resources a test supplies, the
// named-texture manager's registrations, and a clean slate between tests. Failure points
// for seam::FailCall: "DirectXFileCreate", "LoadNamedTexture", "UploadNamedTexture".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/kit_texture_hooks.h"

namespace seam::kit {

// Adds a model or bitmap resource that takes precedence over the generated table.
void AddModelResource(int id, std::vector<uint8_t> bytes);
void AddBitmapResource(const std::string& name, std::vector<uint8_t> bytes);
// Forgets the resources added above (the generated table stays) and un-hides every entry.
void ResetResources();

// The named textures in registration order, and a way to drop them all.
std::vector<platform::kit::TextureInfo> Textures();
void ResetTextures();

// A 24-bit BMP file image of width x height filled with one colour (0xRRGGBB).
std::vector<uint8_t> SolidBmp(uint32_t width, uint32_t height, uint32_t rgb);

}  // namespace seam::kit

// What the test seam reads and resets of the named-texture manager (platform/testing only).
#pragma once

#include <string>
#include <vector>

#include "platform/win32/win_types.h"

namespace platform::kit {

struct TextureInfo {
  std::string name;
  DWORD       stage = 0;
  DWORD       flags = 0;
  DWORD       width = 0, height = 0;
  bool        uploaded = false;
  DWORD       surfaceBits = 0;  // bits per pixel of the surface when uploaded
  bool        imageHeld = false;  // its decoded image is kept (a file's; never a resource's)
};

std::vector<TextureInfo> TextureList();  // in registration order
void RemoveAllTextures();

}  // namespace platform::kit

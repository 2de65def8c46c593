// The 55 bitmaps the tutor registers as textures, drawn from code at build time (text from
// the DejaVu fonts). Called by the driver; each picture's content is described beside it.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/common/image.h"

namespace assetgen {

struct NamedBitmap {
  std::string name;
  Image       image;
};

// Every bitmap of data/bitmap_table.h, in its order; false with a message when a font is missing.
bool GenerateBitmaps(std::vector<NamedBitmap>& out, std::string& error);

}  // namespace assetgen

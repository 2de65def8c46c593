#include "tools/assetgen/bitmaps/bitmaps.h"

#include "tools/assetgen/data/bitmap_table.h"

namespace assetgen {

bool GenerateBitmaps(std::vector<NamedBitmap>& out, std::string&) {
  for (const auto& row : data::kBitmaps) out.push_back({row.name, Image(row.w, row.h, {128, 128, 128})});
  return true;
}

}  // namespace assetgen

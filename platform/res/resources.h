// The tutor's compiled-in resources: models by (type "XFILE", integer id) and bitmaps by
// name (without regard to case). The generated table registers itself at start-up; the
// model kit and the texture manager look entries up here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform::res {

struct Entry {
  std::string_view type;   // "XFILE" or "BITMAP"
  int              id;     // model id; -1 for a named bitmap
  std::string_view name;   // bitmap name; empty for a model
  std::span<const uint8_t> bytes;
};

// Adds a table (called by the generated resource library's static registrar).
void RegisterResources(std::span<const Entry> table);

// The bytes of a model resource, or an empty span when there is none.
std::span<const uint8_t> FindModel(int id);
// The bytes of a bitmap resource (a BMP file image), or an empty span when there is none.
std::span<const uint8_t> FindBitmap(std::string_view name);

// For tests: hides one entry until RestoreAll, as if the resource were missing.
void HideModel(int id);
void HideBitmap(std::string_view name);
void RestoreAll();

}  // namespace platform::res

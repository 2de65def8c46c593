// Fuzz entry for the texture manager's BMP reader: any bytes are read or refused cleanly.
#include <cstdint>
#include <cstdlib>

#include "platform/kit/kit_bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto img = platform::kit::ReadBmp({data, size});
  if (img && img->pixels.size() != size_t(img->width) * img->height) std::abort();
  return 0;
}

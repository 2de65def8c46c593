// Fuzz entry for the .x reader: any bytes must be read or refused without a fault, and a
// scene that was read must survive a binary write and re-read unchanged in shape.
#include <cstdint>
#include <cstdlib>

#include "platform/xfile/x_reader.h"
#include "platform/xfile/x_writer.h"

namespace {

size_t CountFrames(const xfile::Frame& f, size_t& meshes) {
  size_t n = 1;
  meshes += f.meshes.size();
  for (const auto& c : f.children) n += CountFrames(*c, meshes);
  return n;
}

size_t Shape(const xfile::Scene& s, size_t& meshes) {
  size_t frames = 0;
  meshes = s.meshes.size();
  for (const auto& f : s.frames) frames += CountFrames(*f, meshes);
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  xfile::Scene scene;
  if (!xfile::Read({data, size}, scene).ok()) return 0;
  std::vector<uint8_t> again = xfile::WriteBinary(scene);
  xfile::Scene back;
  if (!xfile::Read(again, back).ok()) std::abort();
  size_t m1 = 0, m2 = 0;
  if (Shape(scene, m1) != Shape(back, m2) || m1 != m2) std::abort();
  return 0;
}

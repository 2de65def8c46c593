// Writes an xfile::Scene as a DirectX .x file, text ("xof 0302txt 0064") or binary
// ("xof 0303bin 0032"). Used by the content generator and by the reader's round-trip tests;
// the same scene always gives the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/xfile/x_scene.h"

namespace xfile {

// Names (frames, meshes, materials) are written as they stand: give identifiers
// ([A-Za-z_][A-Za-z0-9_-]*) or empty. A texture name must not contain '"'. A scene whose
// frames nest deeper than the reader takes (kMaxFrameDepth) gives no bytes at all.
std::vector<uint8_t> WriteText(const Scene& scene);
std::vector<uint8_t> WriteBinary(const Scene& scene);

}  // namespace xfile

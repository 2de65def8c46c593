// Shared pieces of the room's model builders: frame-tree construction, one mesh per frame
// filled from geom shapes, the materials the models use. Used by the files of room/ only.
#pragma once

#include <memory>
#include <string>

#include "platform/xfile/x_scene.h"
#include "tools/assetgen/geom/shape.h"

namespace assetgen::room {

using namespace assetgen::geom;

// Adds a child frame with matrix m and returns it.
xfile::Frame& AddFrame(xfile::Frame& parent, const std::string& name, const Mat& m = xfile::kIdentity);
// Adds a top-level frame to the scene and returns it.
xfile::Frame& AddFrame(xfile::Scene& scene, const std::string& name, const Mat& m = xfile::kIdentity);
// Pours a shape into the frame's own mesh (created on first use, named after the frame).
void AddPart(xfile::Frame& frame, const Shape& s, const xfile::Material& material);

// Materials: a texture (white face colour), optionally glowing.
inline xfile::Material Tex(const char* name) { return MakeMaterial(name); }
inline xfile::Material Glow(const char* name, float e) { return MakeMaterial(name, {1, 1, 1, 1}, {e, e, e}); }

// A box-like solid from eight corners ordered as Box's: index bit 0 picks x (lo/hi), bit 1
// y, bit 2 z. Faces may be any convex quads (tapered cases, wedges).
Shape Hexahedron(const V3 (&c)[8]);

}  // namespace assetgen::room

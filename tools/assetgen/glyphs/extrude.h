// Solid flat-fronted shapes for the glyph-family models: contours (any orientation, holes
// found by nesting) extruded along z with an optional bevel round the front face.
#pragma once

#include <string>
#include <vector>

#include "platform/xfile/x_scene.h"
#include "tools/assetgen/common/font.h"

namespace assetgen {

struct ExtrudeOptions {
  double zFront = -0.10;       // the front face, facing -z
  double zBack = 0.0;          // where the side walls end
  double bevel = 0.0;          // inset of the front face and depth of the bevel; 0: square edge
  int    bevelSteps = 1;       // segments of the bevel's rounded profile
  bool   backFace = false;     // close the shape at zBack
  double smoothDegrees = 0.0;  // side corners flatter than this share their normal
  // Texture projection u = (x - u0) * uScale, v = (v0 - y) * vScale.
  double u0 = -0.225, uScale = 1 / 0.45, v0 = 0.30, vScale = 1 / 0.6;
};

// Appends the solid to mesh (material index `material`); false when a face cannot be
// triangulated.
bool ExtrudeShape(const std::vector<Contour>& contours, const ExtrudeOptions& options, uint32_t material,
                  xfile::Mesh& mesh);

// A circle (counter-clockwise, first point on +x) and a rounded rectangle, as contours.
Contour CircleContour(double cx, double cy, double r, int segments);
Contour RoundedRect(double x0, double y0, double x1, double y1, double radius, int cornerSegments);

// Bounding box of a mesh's positions.
struct Box3 { xfile::Vec3 min, max; };
Box3 MeshBox(const xfile::Mesh& mesh);

}  // namespace assetgen

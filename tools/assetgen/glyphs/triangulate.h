// Triangulation of a flat shape with holes (ear clipping after bridging the holes into the
// outline), for the faces of the extruded glyphs and the other flat-fronted models.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/assetgen/common/font.h"

namespace assetgen {

using Triangle = std::array<uint32_t, 3>;

// Contour area, positive when counter-clockwise (y up).
double SignedArea(const Contour& c);
bool   PointInContour(const Contour& c, Point2 p);

// `outer` counter-clockwise, each hole clockwise and inside it. Triangles index the points of
// outer, then of each hole in turn, and are counter-clockwise. False when no triangulation
// covering the shape was found.
bool Triangulate(const Contour& outer, const std::vector<Contour>& holes, std::vector<Triangle>& out);

}  // namespace assetgen

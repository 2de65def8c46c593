/*
 * Builds the meshes of the question shapes and the angle sectors, and keeps their places and shown
 * flags in the room's globals. BuildQuestionShapeMeshes does the start-up work: the fixed solids
 * first, then a range, a mesh and a place for each sector. A sector's range must be set before its
 * mesh is built, since the mesh is made from the stored start and end. Showing and hiding only
 * change flags, with one summary flag for the shapes and another for the sectors.
 */
#include "sumroom/room/question_shapes.h"

#include <algorithm>
#include <cmath>

#include "sumroom/room/room_box.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/panel_lights.h"

namespace {

constexpr float SHAPE_PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
constexpr float DEG = 0.017453292f;
constexpr int CYLINDER_STEPS = 24;
constexpr float APEX_Y = 1.5f;

D3DVECTOR Normalized(float x, float y, float z) {
  const float len = std::sqrt(x * x + y * y + z * z);
  // A zero vector has no direction; it is returned as zero to avoid a division by zero.
  if (len == 0.0f) return {0, 0, 0};
  return {x / len, y / len, z / len};
}

int SectorIndex(int i) {
  // The limit follows the current mode, so an index can mean its own sector in one mode and sector
  // 0 in another.
  const int limit = GetInteractionMode() == MODE_TEST ? SECTOR_TEST_COUNT : SECTOR_COUNT;
  return (i < 0 || i >= limit) ? 0 : i;
}

// A range of more than 360 degrees is allowed by the range rules but no fan holds it.
int ClampedCount(int count) { return std::min(count, SECTOR_VERTICES); }

// A fan round an apex over m rim steps; tuOf gives each rim vertex's u.
template <typename TuOf>
void BuildFan(D3DVERTEX* v, int m, TuOf tuOf) {
  v[0] = {0, APEX_Y, 0, 0, 1, 0, 1, 1};
  // The loop includes k = m, which repeats the first rim point to close the fan with its own u. A
  // fan therefore fills m + 2 vertices, which is why callers pass their vertex count less 2.
  for (int k = 0; k <= m; ++k) {
    const float a = 2.0f * SHAPE_PI * static_cast<float>(k) / static_cast<float>(m);
    const D3DVECTOR n = Normalized(std::sin(a), 0.5f, std::cos(a));
    v[k + 1] = {std::sin(a), -APEX_Y, std::cos(a), n.x, n.y, n.z, tuOf(k, a), (1.0f - -APEX_Y) / 2.0f};
  }
}

}  // namespace

void BuildCylinderMesh(D3DVERTEX* v, float length, float r, int full, float a0, float su, float sv) {
  // A length near zero would give a flat mesh, so it becomes 1.
  if (length < 0.1f) length = 1.0f;
  const float hTop = length / 2, hBottom = -length / 2;
  const float start = full == 1 ? 0.0f : a0;
  // 24 steps have 23 gaps between them, so dividing by 23 lands the last step exactly on the end
  // of the full or half turn. A half cylinder starts at a0; a full one ignores it.
  const float step = full == 1 ? TWO_PI / 23.0f : SHAPE_PI / 23.0f;
  for (int k = 0; k < CYLINDER_STEPS; ++k) {
    const float a = start + step * static_cast<float>(k);
    const D3DVECTOR n = Normalized(std::sin(a), 0, std::cos(a));
    const float tu = (1.0f - static_cast<float>(k) / 23.0f) * su;
    // The height is multiplied by r as well, so length is the true height only when r is 1.
    v[2 * k] = {r * std::sin(a), r * hTop, r * std::cos(a), n.x, n.y, n.z, tu, (1.0f - hTop) * sv / 2};
    v[2 * k + 1] = {r * std::sin(a), r * hBottom, r * std::cos(a), n.x, n.y, n.z, tu, (1.0f - hBottom) * sv / 2};
  }
  // The first pair is repeated after the 48 rim vertices, so the array must hold at least 50. In a
  // half cylinder this pair leads back across the open side.
  v[48] = v[0];
  v[48].tu = -v[48].tu;
  v[49] = v[1];
  v[49].tu = -v[49].tu;
}

void BuildQuestionShapeMeshes() {
  BuildFan(g_coneVertices, CONE_VERTICES - 2, [](int, float a) { return (1.0f - std::sin(a)) * 0.2f; });
  // The u falls from 1 to 0 in quarters, which fits four rim steps; the triangular pyramid below
  // does the same in thirds.
  BuildFan(g_squarePyramidVertices, SQUARE_PYRAMID_VERTICES - 2,
           [](int k, float) { return 1.0f - static_cast<float>(k) / 4.0f; });
  BuildFan(g_triangularPyramidVertices, TRIANGULAR_PYRAMID_VERTICES - 2,
           [](int k, float) { return 1.0f - static_cast<float>(k) / 3.0f; });

  // The first half cylinder sweeps 90 to 270 degrees, the side with negative z, and the second
  // covers the opposite side.
  BuildCylinderMesh(g_wallCylinderVertices[0], 20, 1, 0, SHAPE_PI / 2, 0.2f, 0.2f);
  BuildCylinderMesh(g_wallCylinderVertices[1], 20, 1, 0, 4.712389f, 0.2f, 0.2f);
  BuildCylinderMesh(g_wallCylinderVertices[2], 20, 1, 1, 0, 0.2f, 0.2f);
  BuildCylinderMesh(g_wallCylinderVertices[3], 20, 1, 1, 0, 0.2f, 0.2f);
  BuildCylinderMesh(g_shapeCylinderVertices, 2.6f, 1, 1, 0, 1, 1);

  struct Range { int size, start, end; };
  const Range ranges[SECTOR_COUNT] = {{90, 20, 110},  {150, 20, 170}, {180, 0, 180}, {270, 22, 292},
                                      {180, 180, 360}, {180, 90, 270}, {45, 0, 45},   {60, 120, 180}};
  for (int i = 0; i < SECTOR_COUNT; ++i) SetAngleSectorRange(i, ranges[i].size, ranges[i].start, ranges[i].end);
  for (int i = 0; i < SECTOR_COUNT; ++i) BuildAngleSectorMesh(g_sectorVertices[i], &g_sectorPos[i], i, 30);
  for (int i = 0; i < SECTOR_COUNT; ++i) PlaceAngleSector(50.0f * i, 50.0f * i, i);
}

void PlaceQuestionShape(int type, float x, float y, float z, float a, float b, float c) {
  switch (type) {
    case SHAPE_CYLINDER:
      // Just the middle angle is kept for the cylinder, and the sphere below takes no angle at
      // all.
      g_cylinderShapePos = {x, y, z};
      g_cylinderShapeSpin = b;
      break;
    case SHAPE_SPHERE: g_sphereShapePos = {x, y - 28, z}; break;
    case SHAPE_CUBE:
    case SHAPE_CUBOID: {
      CRoomBox* box = g_roomBoxes[type == SHAPE_CUBE ? ROOM_BOX_CUBE : ROOM_BOX_CUBOID];
      if (box) box->PlaceWithoutXTurn({x, y, z}, {a, b, c});
      break;
    }
    case SHAPE_CONE: g_conePlacement = {{x, y, z}, {a, b, c}}; break;
    case SHAPE_TRIANGULAR_PYRAMID: g_triangularPyramidPlacement = {{x, y, z}, {a, b, c}}; break;
    case SHAPE_SQUARE_PYRAMID: g_squarePyramidPlacement = {{x, y, z}, {a, b, c}}; break;
    default: break;
  }
}

void ShowQuestionShape(int type) {
  // A type below the first shape is a request to hide them all, while one past the last is
  // ignored.
  if (type < SHAPE_FIRST) {
    HideQuestionShapes();
    return;
  }
  if (type >= SHAPE_FIRST + SHAPE_TYPE_COUNT) return;
  // Shapes already shown stay shown, so a caller wanting a single shape calls HideQuestionShapes
  // first.
  g_shapeShown[type - SHAPE_FIRST] = 1;
  g_anyShapeShown = 1;
}

void HideQuestionShapes() {
  for (int& s : g_shapeShown) s = 0;
  g_anyShapeShown = 0;
}

int AreQuestionShapesShown() { return g_anyShapeShown; }

void SetAngleSectorRange(int i, int size, int start, int end) {
  i = SectorIndex(i);
  // The size argument is only checked and then recomputed from start and end, but a size outside 1
  // to 360 still turns the sector into a full circle.
  if (size < 1 || size > 360 || start < 0 || start > 718 || end < 0 || end > 718) {
    size = 360;
    start = 0;
    end = 360;
  }
  if (end < start) std::swap(start, end);
  size = end - start;
  // The count is the centre plus one vertex for each degree, both ends included: 20 to 110 has
  // size 90 and 92 vertices.
  g_sectorCount[i] = ClampedCount(size + 2);
  g_sectorStart[i] = start;
  g_sectorEnd[i] = end;
}

void PlaceAngleSector(float dx, float dy, int i) {
  i = SectorIndex(i);
  D3DVECTOR p{};
  if (g_roomBoxes[ROOM_BOX_BOARD]) g_roomBoxes[ROOM_BOX_BOARD]->GetPosition(&p);
  // Together with the step in SetAngleSectorPosition, sector 0 ends up 12 units in front of the
  // board's position and sector 3 ends up 15.
  SetAngleSectorPosition(p.x + dx, p.y + dy, p.z - 10, i);
}

void SetAngleSectorPosition(float x, float y, float z, int i) {
  i = SectorIndex(i);
  // Each sector a little nearer the viewer than the one before, so none fights for depth.
  g_sectorPos[i] = {x, y, z - static_cast<float>(i + 2)};
}

void BuildAngleSectorMesh(D3DVERTEX* v, const D3DVECTOR*, int i, float radius) {
  i = SectorIndex(i);
  int start = g_sectorStart[i], end = g_sectorEnd[i];
  if (end < start) std::swap(start, end);
  // SetAngleSectorRange accepts a range such as 0 to 700, so the full-circle limit is applied here
  // and stored back.
  if (end - start > 360) {
    SetAngleSectorRange(i, 360, 0, 360);
    start = g_sectorStart[i];
    end = g_sectorEnd[i];
  }
  // Equal ends would leave nothing to see, so the sector is widened to 3 degrees: 50 to 50 becomes
  // 50 to 53. A start above 363 goes back to 0.
  if (start == end) {
    if (start < 0 || start > 363) start = 0;
    SetAngleSectorRange(i, 3, start, start + 3);
    start = g_sectorStart[i];
    end = g_sectorEnd[i];
  }
  g_sectorCount[i] = ClampedCount(end - start + 2);
  v[0] = {0, 0, 0, 0, 0, -1, 1, 1};
  int k = 1;
  // The rim runs from end down to start, which is clockwise for a viewer on the negative z side,
  // the side the normals lean towards.
  for (int d = end; d >= start && k < SECTOR_VERTICES; --d) {
    const float a = static_cast<float>(d) * DEG;
    const D3DVECTOR n = Normalized(std::cos(a), std::sin(a), -1);
    v[k++] = {radius * std::cos(a), radius * std::sin(a), 0, n.x, n.y, n.z, (1.0f - std::cos(a)) * 0.2f,
              (1.0f - std::sin(a)) / 2.0f};
  }
  // The unused tail is filled with the centre, so no rim points of an earlier, wider sector
  // remain.
  for (; k < SECTOR_VERTICES; ++k) v[k] = v[0];
}

void ShowAngleSector(int i) {
  // Unlike the setters, this ignores a bad index instead of turning it into 0, and its limit does
  // not depend on the mode.
  if (i < 0 || i >= SECTOR_COUNT) return;
  g_sectorShown[i] = 1;
  g_anySectorShown = 1;
}

void HideAngleSectors() {
  for (int& s : g_sectorShown) s = 0;
  g_anySectorShown = 0;
}

int AreAngleSectorsShown() { return g_anySectorShown; }
int GetAngleSectorVertexCount(int i) { return g_sectorCount[SectorIndex(i)]; }
int GetAngleSectorStart(int i) { return g_sectorStart[SectorIndex(i)]; }
int GetAngleSectorEnd(int i) { return g_sectorEnd[SectorIndex(i)]; }

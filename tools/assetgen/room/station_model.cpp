// The space station (124, loaded at scale 400): a hub along y with an open docking bay at
// its +y end, a ring joined by four spokes, and solar wings on a mast at the far end. The
// bay stays clear round the y axis, where the intro camera ends, facing the door marking
// on its end wall.
#include <cmath>

#include "tools/assetgen/room/room_models.h"
#include "tools/assetgen/room/room_parts.h"

namespace assetgen::room {
namespace {

const xfile::Material kHull = Tex("Sstation.bmp");
const xfile::Material kPlates = Tex("robotextra2.bmp");
const xfile::Material kDark = Tex("robotextra.bmp");
const xfile::Material kDoor = Tex("door.bmp");
const xfile::Material kLight = Tex("yellow.bmp");
const xfile::Material kGold = Tex("gold.bmp");

constexpr float kBayRadius = 0.62f, kBayFloorY = -0.5f, kHubTopY = 1.4f;

}  // namespace

xfile::Scene BuildStation() {
  xfile::Scene scene;
  xfile::Frame& root = AddFrame(scene, "station");

  // Hub: outside of the hull, then round the bay mouth and down its wall to the end wall.
  const ProfilePoint hull[] = {{0, -1.55f}, {0.55f, -1.55f}, {0.9f, -1.4f}, {1.0f, -1.25f}, {1.0f, 1.25f}, {0.95f, kHubTopY}};
  Shape hub = Lathe(hull, 48);
  ScaleUv(hub, 4, 1);
  AddPart(root, hub, kHull);
  const ProfilePoint mouth[] = {{0.95f, kHubTopY}, {kBayRadius + 0.03f, kHubTopY}, {kBayRadius, kHubTopY - 0.04f}};
  AddPart(root, Lathe(mouth, 48), kDark);
  const ProfilePoint bay[] = {{kBayRadius, kHubTopY - 0.04f}, {kBayRadius, kBayFloorY}, {0, kBayFloorY}};
  Shape bayWall = Lathe(bay, 48);
  ScaleUv(bayWall, 6, 2);
  AddPart(root, bayWall, kPlates);
  // Door marking on the end wall, its top towards +z, seen from the bay mouth with +x on
  // the right.
  const float doorY = kBayFloorY + 0.004f;
  Shape door;
  door.AddFlatQuad({-0.42f, doorY, 0.14f}, {0.22f, doorY, 0.14f}, {0.22f, doorY, -0.34f}, {-0.42f, doorY, -0.34f});
  AddPart(root, door, kDoor);
  // A dark frame round the door and a sill under it.
  const float fy0 = kBayFloorY, fy1 = kBayFloorY + 0.009f, w = 0.025f;  // stays below the channel (y -0.49)
  AddPart(root, Box({-0.42f - w, fy0, 0.14f}, {0.22f + w, fy1, 0.14f + w}), kDark);
  AddPart(root, Box({-0.42f - w, fy0, -0.34f - w}, {0.22f + w, fy1, -0.34f}), kDark);
  AddPart(root, Box({-0.42f - w, fy0, -0.34f}, {-0.42f, fy1, 0.14f}), kDark);
  AddPart(root, Box({0.22f, fy0, -0.34f}, {0.22f + w, fy1, 0.14f}), kDark);
  // Rows of lamps round the bay wall.
  for (float y : {0.0f, 0.55f, 1.1f})
    for (int i = 0; i < 8; ++i) {
      float a = 2 * kPi * (i + 0.5f) / 8;
      Shape lamp = Box({-0.035f, -0.02f, kBayRadius - 0.025f}, {0.035f, 0.02f, kBayRadius + 0.01f});
      AddPart(root, Transform(lamp, Mul(Translate(0, y, 0), RotY(a))), kLight);
    }
  // Collar round the bay mouth.
  AddPart(root, Transform(Torus(0.85f, 0.07f, 48, 10), Translate(0, kHubTopY, 0)), kGold);

  // Ring and spokes in the plane y = 0.
  Shape ring = Torus(3.0f, 0.4f, 96, 16);
  ScaleUv(ring, 12, 1);
  AddPart(root, ring, kHull);
  for (int i = 0; i < 4; ++i) {
    Shape spoke = Transform(Cylinder(0.14f, 0.95f, 2.65f, 16), Mul(RotX(kPi / 2), RotY(kPi / 4 + i * kPi / 2)));
    AddPart(root, spoke, kHull);
  }
  for (int i = 0; i < 16; ++i) {  // beacons on the ring
    float a = 2 * kPi * i / 16;
    AddPart(root, Transform(Sphere(0.05f, 10, 6), Translate(3.0f * std::sin(a), 0.4f, 3.0f * std::cos(a))), kLight);
  }

  // Mast and solar wings beyond the far end.
  AddPart(root, Cylinder(0.12f, -2.6f, -1.5f, 16), kDark);
  AddPart(root, Transform(Cylinder(0.05f, -3.6f, 3.6f, 12), Mul(RotZ(-kPi / 2), Translate(0, -2.2f, 0))), kDark);
  for (float side : {-1.0f, 1.0f}) {
    float x0 = side * 1.1f, x1 = side * 3.6f;
    Shape wing = Box({std::min(x0, x1), -2.215f, -0.6f}, {std::max(x0, x1), -2.185f, 0.6f});
    ScaleUv(wing, 3, 1);
    AddPart(root, wing, kPlates);
  }
  return scene;
}

}  // namespace assetgen::room

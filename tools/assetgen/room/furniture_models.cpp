// The table (172, scale 500), the computer that stands on it (171, scale 140) and the penny
// used as the balance's weights (189, scale 100). Each is one identity frame holding its
// mesh, origin where the room places it: the floor, the base centre, the coin's bottom.
#include <cmath>

#include "tools/assetgen/room/room_models.h"
#include "tools/assetgen/room/room_parts.h"

namespace assetgen::room {

xfile::Scene BuildTable() {
  const xfile::Material wood = Tex("table.bmp"), legs = Tex("feet.bmp");  // rubber feet only
  xfile::Scene scene;
  xfile::Frame& root = AddFrame(scene, "table");
  const float x0 = -0.85f, x1 = 0.45f, z0 = 0.07f, z1 = 0.71f, top = TABLE_TOP_Y, slab = 0.035f;
  Shape board = Box({x0, top - slab, z0}, {x1, top, z1});
  ScaleUv(board, 2, 1);
  AddPart(root, board, wood);
  // Four square legs set in from the edge, and apron rails between them set back from the
  // legs' outer faces. Every joint is buried: rails end inside the legs, legs and rails
  // reach up into the top and the legs down into their rubber feet, so no two faces share
  // a plane.
  const float in = 0.05f, leg = 0.05f, rail = 0.06f, t = 0.02f, setBack = 0.012f, bury = 0.006f;
  const float ry0 = top - slab - rail, ry1 = top - slab + bury;
  const float lx0 = x0 + in, lx1 = x1 - in, lz0 = z0 + in, lz1 = z1 - in;  // the legs' outer faces
  AddPart(root, Box({lx0 + leg - bury, ry0, lz0 + setBack}, {lx1 - leg + bury, ry1, lz0 + setBack + t}), wood);
  AddPart(root, Box({lx0 + leg - bury, ry0, lz1 - setBack - t}, {lx1 - leg + bury, ry1, lz1 - setBack}), wood);
  AddPart(root, Box({lx0 + setBack, ry0, lz0 + leg - bury}, {lx0 + setBack + t, ry1, lz1 - leg + bury}), wood);
  AddPart(root, Box({lx1 - setBack - t, ry0, lz0 + leg - bury}, {lx1 - setBack, ry1, lz1 - leg + bury}), wood);
  const float foot = 0.012f;
  for (float lx : {lx0, lx1 - leg})
    for (float lz : {lz0, lz1 - leg}) {
      Shape post = Box({lx, foot - bury, lz}, {lx + leg, ry1, lz + leg});
      ScaleUv(post, 0.15f, 1);  // a narrow strip of the top's grain, running up the leg
      AddPart(root, post, wood);
      AddPart(root, Box({lx - 0.004f, 0, lz - 0.004f}, {lx + leg + 0.004f, foot, lz + leg + 0.004f}), legs);
    }
  return scene;
}

xfile::Scene BuildComputer() {
  const xfile::Material casing = Tex("whitegray.bmp"), screen = Tex("scrnshot1.bmp");
  const xfile::Material dark = Tex("robotextra.bmp"), led = Tex("green.bmp");
  xfile::Scene scene;
  xfile::Frame& root = AddFrame(scene, "computer");
  // Desktop case with a drive slot and a lamp on its front (local -z).
  AddPart(root, BeveledBox({-0.48f, 0, -0.46f}, {0.48f, 0.3f, 0.46f}, 0.02f), casing);
  AddPart(root, Box({0.08f, 0.13f, -0.47f}, {0.4f, 0.16f, -0.455f}), dark);
  AddPart(root, Box({-0.4f, 0.06f, -0.468f}, {-0.36f, 0.08f, -0.455f}), led);
  // Swivel foot and the monitor: a bezel box facing -z and a tapered tube behind it.
  const ProfilePoint foot[] = {{0, 0.3f}, {0.26f, 0.3f}, {0.24f, 0.33f}, {0.14f, 0.36f}, {0.14f, 0.4f}, {0, 0.4f}};
  AddPart(root, Lathe(foot, 32), casing);
  const float by0 = 0.4f, by1 = 1.38f, bz0 = -0.44f, bz1 = 0.0f;
  AddPart(root, BeveledBox({-0.46f, by0, bz0}, {0.46f, by1, bz1}, 0.03f), casing);
  const V3 tube[8] = {{-0.42f, by0 + 0.02f, bz1}, {0.42f, by0 + 0.02f, bz1}, {-0.42f, by1 - 0.04f, bz1},
                      {0.42f, by1 - 0.04f, bz1},  {-0.26f, 0.5f, 0.45f},     {0.26f, 0.5f, 0.45f},
                      {-0.26f, 1.18f, 0.45f},     {0.26f, 1.18f, 0.45f}};
  AddPart(root, Hexahedron(tube), casing);
  // The screen on the bezel front: u left to right and v top down for a viewer in front.
  const float sz = bz0 - 0.002f, sx = 0.37f, sy0 = 0.55f, sy1 = 1.245f;
  Shape glass;
  glass.AddFlatQuad({-sx, sy1, sz}, {sx, sy1, sz}, {sx, sy0, sz}, {-sx, sy0, sz});
  AddPart(root, glass, screen);
  AddPart(root, Box({-0.4f, 0.47f, bz0 - 0.012f}, {0.4f, 0.52f, bz0 - 0.001f}), dark);
  return scene;
}

xfile::Scene BuildPenny() {
  // Copper in plain colours: a bright rim and star on a darker field.
  const xfile::Material copper = MakeMaterial("", {0.85f, 0.5f, 0.28f, 1});
  const xfile::Material field = MakeMaterial("", {0.55f, 0.28f, 0.15f, 1});
  xfile::Scene scene;
  xfile::Frame& root = AddFrame(scene, "penny");
  // The coin with a raised rim round a sunken field, and a raised star, so the spin shows.
  const float r = 0.18f, h = 0.05f, fieldY = 0.038f;
  const ProfilePoint rim[] = {{0, 0}, {r - 0.006f, 0}, {r, 0.006f}, {r, h - 0.006f}, {r - 0.006f, h},
                              {r - 0.025f, h}, {r - 0.032f, fieldY}};
  AddPart(root, Lathe(rim, 48), copper);
  const ProfilePoint face[] = {{r - 0.032f, fieldY}, {0, fieldY}};
  AddPart(root, Lathe(face, 48), field);
  // The star: its outline on the field, its top face smaller and at the rim's height, the
  // sloping sides between them the bevel that catches the light.
  constexpr int kPoints = 10;
  const float top = h, base = fieldY - 0.002f, shrink = 0.72f;
  V3 outer[kPoints], inner[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    float a = kPi * i / 5, rr = i % 2 ? 0.048f : 0.11f;
    outer[i] = {rr * std::sin(a), base, rr * std::cos(a)};
    inner[i] = {outer[i].x * shrink, top, outer[i].z * shrink};
  }
  Shape star;
  for (int i = 0; i < kPoints; ++i) {
    const int j = (i + 1) % kPoints;
    star.AddFlatQuad(outer[i], outer[j], inner[j], inner[i]);
    star.AddFlatTriangle({0, top, 0}, inner[i], inner[j]);
  }
  AddPart(root, star, copper);
  return scene;
}

}  // namespace assetgen::room

// The table (172, scale 500), the computer that stands on it (171, scale 140) and the penny
// used as the balance's weights (189, scale 100). Each is one identity frame holding its
// mesh, origin where the room places it: the floor, the base centre, the coin's bottom.
#include <cmath>

#include "tools/assetgen/room/room_models.h"
#include "tools/assetgen/room/room_parts.h"

namespace assetgen::room {

xfile::Scene BuildTable() {
  const xfile::Material wood = Tex("table.bmp"), legs = Tex("feet.bmp");
  xfile::Scene scene;
  xfile::Frame& root = AddFrame(scene, "table");
  const float x0 = -0.85f, x1 = 0.45f, z0 = 0.07f, z1 = 0.71f, top = TABLE_TOP_Y, slab = 0.035f;
  Shape board = Box({x0, top - slab, z0}, {x1, top, z1});
  ScaleUv(board, 2, 1);
  AddPart(root, board, wood);
  // Apron rails under the top, set in from the edge, and four square legs inside them.
  const float in = 0.05f, rail = 0.06f, t = 0.02f;
  const float ry0 = top - slab - rail, ry1 = top - slab;
  AddPart(root, Box({x0 + in, ry0, z0 + in}, {x1 - in, ry1, z0 + in + t}), wood);
  AddPart(root, Box({x0 + in, ry0, z1 - in - t}, {x1 - in, ry1, z1 - in}), wood);
  AddPart(root, Box({x0 + in, ry0, z0 + in + t}, {x0 + in + t, ry1, z1 - in - t}), wood);
  AddPart(root, Box({x1 - in - t, ry0, z0 + in + t}, {x1 - in, ry1, z1 - in - t}), wood);
  const float leg = 0.05f;
  for (float lx : {x0 + in, x1 - in - leg})
    for (float lz : {z0 + in, z1 - in - leg}) {
      AddPart(root, Box({lx, 0.012f, lz}, {lx + leg, ry1, lz + leg}), legs);
      AddPart(root, Box({lx - 0.004f, 0, lz - 0.004f}, {lx + leg + 0.004f, 0.012f, lz + leg + 0.004f}), legs);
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
  const xfile::Material gold = Tex("gold.bmp");
  xfile::Scene scene;
  xfile::Frame& root = AddFrame(scene, "penny");
  // The coin with a raised rim round a sunken field, and a raised star, so the spin shows.
  const float r = 0.18f, h = 0.05f, field = 0.042f;
  const ProfilePoint coin[] = {{0, 0}, {r - 0.006f, 0}, {r, 0.006f}, {r, h - 0.006f}, {r - 0.006f, h},
                               {r - 0.025f, h}, {r - 0.032f, field}, {0, field}};
  AddPart(root, Lathe(coin, 48), gold);
  std::vector<P2> star;
  for (int i = 0; i < 10; ++i) {
    float a = kPi * i / 5, rr = i % 2 ? 0.045f : 0.105f;
    star.push_back({rr * std::sin(a), rr * std::cos(a)});
  }
  // Drawn in x-y and lifted onto the top: paper y goes to +z, depth to -y.
  AddPart(root, Transform(Extrude(star, {}, -h, -field + 0.001f), RotX(kPi / 2)), gold);
  return scene;
}

}  // namespace assetgen::room

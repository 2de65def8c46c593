// The gl renderer's GL buffers and view culling, seen from the pictures they give: arrays
// the caller changes in place are drawn as they are now, and a draw is only skipped when
// nothing of it could reach the screen.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/testing/seam_d3d.h"
#include "tests/d3d/d3d_test_support.h"

namespace {

using d3dtest::At;
using d3dtest::Rect;

class GlBuffers : public d3dtest::GlPlainDisplayTest {
 protected:

  // One frame: a black clear, the draws, a flip; the picture read back.
  template <typename Draws>
  seam::d3d::BackBuffer frame(Draws draws) {
    EXPECT_EQ(d->device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    EXPECT_EQ(d->device->BeginScene(), D3D_OK);
    draws(d->device);
    EXPECT_EQ(d->device->EndScene(), D3D_OK);
    EXPECT_EQ(d->primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    seam::d3d::BackBuffer bb;
    EXPECT_TRUE(seam::d3d::ReadBackBuffer(bb));
    return bb;
  }
  static bool White(const seam::d3d::BackBuffer& bb, int x, int y) {
    const auto p = bb.At(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  }
  static bool Black(const seam::d3d::BackBuffer& bb, int x, int y) {
    const auto p = bb.At(x, y);
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  }
};

// The same array drawn frame after frame is sent once; changed in place it is drawn as it
// is now, whether it changes once, every frame for a while, or settles again.
TEST_F(GlBuffers, AnArrayChangedInPlaceIsDrawnAsItIsNow) {
  D3DVERTEX quad[4];
  auto draw = [&](IDirect3DDevice7* dev) {
    EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, quad, 4, 0), D3D_OK);
  };
  Rect(quad, 40, 40, 280, 440);  // left half
  auto bb = frame(draw);
  EXPECT_TRUE(White(bb, 160, 240));
  EXPECT_TRUE(Black(bb, 480, 240));
  const auto sent = seam::d3d::GetCounts().bufferUploads;
  EXPECT_GE(sent, 1u);
  for (int i = 0; i < 3; ++i) frame(draw);
  EXPECT_EQ(seam::d3d::GetCounts().bufferUploads, sent) << "unchanged bytes are not sent again";

  // Moved once, then every frame (more often than a buffer is worth), then left alone.
  for (int i = 0; i < 12; ++i) {
    const bool right = i % 2 == 0 || i >= 9;
    if (right) Rect(quad, 360, 40, 600, 440);
    else Rect(quad, 40, 40, 280, 440);
    bb = frame(draw);
    EXPECT_EQ(White(bb, 480, 240), right) << "frame " << i;
    EXPECT_EQ(White(bb, 160, 240), !right) << "frame " << i;
  }
  // Only a colour-free change of a texture coordinate: still the current bytes.
  quad[0].tu = 0.5f;
  bb = frame(draw);
  EXPECT_TRUE(White(bb, 480, 240));
}

// Indices changed in place over unchanged vertices pick the triangles they name now.
TEST_F(GlBuffers, IndicesChangedInPlaceAreDrawnAsTheyAreNow) {
  D3DVERTEX v[6] = {At(40, 40, 100), At(280, 40, 100), At(40, 440, 100),
                    At(360, 40, 100), At(600, 40, 100), At(360, 440, 100)};
  WORD indices[3] = {0, 1, 2};
  auto draw = [&](IDirect3DDevice7* dev) {
    EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, v, 6, indices, 3, 0), D3D_OK);
  };
  for (int i = 0; i < 8; ++i) {
    const bool right = i % 3 == 1;
    for (WORD k = 0; k < 3; ++k) indices[k] = static_cast<WORD>(k + (right ? 3 : 0));
    const auto bb = frame(draw);
    EXPECT_EQ(White(bb, 400, 100), right) << "frame " << i;
    EXPECT_EQ(White(bb, 80, 100), !right) << "frame " << i;
  }
}

// Culling skips only what no pixel can show: a quad whose corners all lie outside the view
// but that covers it, triangles across each edge and the near plane are drawn; what lies
// wholly beside, behind or beyond the view is skipped; the world matrix moves the bounds.
TEST_F(GlBuffers, OnlyDrawsWhollyOutsideTheViewAreSkipped) {
  struct Case {
    const char* what;
    std::vector<D3DVERTEX> triangles;  // a list
    std::array<int, 2> seen;           // a pixel it must colour, or {-1, -1}
  };
  auto tri = [](D3DVERTEX a, D3DVERTEX b, D3DVERTEX c) { return std::vector<D3DVERTEX>{a, b, c}; };
  auto wide = [](float z) {
    return std::vector<D3DVERTEX>{At(-2000, -2000, z), At(2640, -2000, z), At(-2000, 2480, z),
                                  At(2640, -2000, z), At(2640, 2480, z), At(-2000, 2480, z)};
  };
  const Case cases[] = {
      {"covering the view, every corner outside", wide(100), {320, 240}},
      {"across the left edge", tri(At(-200, 100, 100), At(40, 100, 100), At(-200, 300, 100)), {10, 120}},
      {"across the right edge", tri(At(600, 100, 100), At(900, 100, 100), At(900, 300, 100)), {635, 120}},
      {"across the top edge", tri(At(300, -200, 100), At(400, -200, 100), At(300, 40, 100)), {305, 5}},
      {"across the bottom edge", tri(At(300, 470, 100), At(500, 470, 100), At(300, 700, 100)), {320, 476}},
      {"across the top left corner, every vertex outside",
       tri(At(-300, 400, 100), At(400, -300, 100), At(-300, -300, 100)), {20, 20}},
      {"from before the near plane to behind the eye",
       tri(At(300, 200, 50), At(340, 200, 50), {0, 0, -50, 0, 0, -1, 0, 0}), {320, 160}},
      {"wholly left", tri(At(-900, 100, 100), At(-300, 100, 100), At(-900, 300, 100)), {-1, -1}},
      {"wholly below", tri(At(100, 600, 100), At(400, 600, 100), At(100, 900, 100)), {-1, -1}},
      {"wholly behind the eye", tri({-50, -50, -100, 0, 0, -1, 0, 0}, {50, -50, -100, 0, 0, -1, 0, 0},
                                    {0, 50, -100, 0, 0, -1, 0, 0}), {-1, -1}},
      {"wholly beyond the far plane", wide(20000), {-1, -1}},
  };
  for (const Case& c : cases) {
    std::vector<D3DVERTEX> v = c.triangles;
    seam::d3d::ResetCounts();
    const auto bb = frame([&](IDirect3DDevice7* dev) {
      EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, v.data(), static_cast<DWORD>(v.size()), 0),
                D3D_OK);
    });
    const bool expectSeen = c.seen[0] >= 0;
    EXPECT_EQ(seam::d3d::GetCounts().culledDraws, expectSeen ? 0u : 1u) << c.what;
    if (expectSeen) {
      EXPECT_TRUE(White(bb, c.seen[0], c.seen[1])) << c.what;
    }
  }

  // One array, moved out of the view and back by the world matrix.
  D3DVERTEX quad[4];
  Rect(quad, 200, 150, 440, 330);
  for (float dx : {0.0f, 1000.0f, 0.0f}) {
    D3DMATRIX world{};
    world._11 = world._22 = world._33 = world._44 = 1;
    world._41 = dx;
    seam::d3d::ResetCounts();
    const auto bb = frame([&](IDirect3DDevice7* dev) {
      dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
      EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, quad, 4, 0), D3D_OK);
    });
    EXPECT_EQ(White(bb, 320, 240), dx == 0.0f) << dx;
    EXPECT_EQ(seam::d3d::GetCounts().culledDraws, dx == 0.0f ? 0u : 1u) << dx;
  }
}

}  // namespace

// The gl renderer draws opaque depth-tested draws nearest first where that cannot change a
// pixel: each scene is drawn in the order it came and reordered, the pictures must be the
// same, and the draws that may move do while the ones that could tie or show through stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/d3d/d3d_internal.h"
#include "platform/d3d/d3d_layer.h"
#include "platform/kit/kit_projection.h"
#include "platform/testing/seam_d3d.h"
#include "tests/d3d/d3d_test_support.h"

namespace {

using d3dtest::At;

// A coloured quad over the screen rectangle at depth z (or from zl at the left edge to zr at
// the right), drawn unlit.
struct Quad {
  float x1, y1, x2, y2, zl, zr;
  D3DCOLOR colour;
  bool blended = false;  // alpha-blended, half through
  DWORD zfunc = D3DCMP_LESSEQUAL;
};

class GlDrawOrder : public d3dtest::GlPlainDisplayTest {
 protected:

  // One frame of the quads in order; the picture and the steps the draws were moved by.
  std::pair<std::vector<uint8_t>, uint64_t> Frame(const std::vector<Quad>& quads, bool reorder) {
    platform::d3d::SetDrawReorder(reorder);
    platform::d3d::SetFrameReuse(false);
    seam::d3d::ResetCounts();
    IDirect3DDevice7* dev = d->device;
    EXPECT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0), D3D_OK);
    EXPECT_EQ(dev->BeginScene(), D3D_OK);
    std::vector<std::array<D3DLVERTEX, 4>> arrays(quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      const Quad& q = quads[i];
      const D3DVERTEX corners[4] = {At(q.x1, q.y1, q.zl), At(q.x2, q.y1, q.zr), At(q.x1, q.y2, q.zl),
                                    At(q.x2, q.y2, q.zr)};
      for (int k = 0; k < 4; ++k) {
        arrays[i][k] = D3DLVERTEX{};
        arrays[i][k].x = corners[k].x;
        arrays[i][k].y = corners[k].y;
        arrays[i][k].z = corners[k].z;
        arrays[i][k].color = q.blended ? (q.colour & 0x00ffffff) | 0x80000000 : q.colour;
      }
      dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, q.blended);
      dev->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
      dev->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
      dev->SetRenderState(D3DRENDERSTATE_ZFUNC, q.zfunc);
      EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_LVERTEX, arrays[i].data(), 4, 0), D3D_OK);
    }
    dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    dev->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    EXPECT_EQ(dev->EndScene(), D3D_OK);
    EXPECT_EQ(d->primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    seam::d3d::BackBuffer bb;
    EXPECT_TRUE(seam::d3d::ReadBackBuffer(bb));
    return {bb.rgba, seam::d3d::GetCounts().movedDraws};
  }
};

constexpr D3DCOLOR kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;

TEST_F(GlDrawOrder, NearDrawsGoFirstOnlyWhereNoPixelCanTell) {
  struct Case {
    const char* what;
    std::vector<Quad> quads;
    uint64_t moved;  // steps the reordered frame moved draws by
  };
  const Case cases[] = {
      {"a near quad after a far one goes first",
       {{40, 40, 600, 440, 500, 500, kRed}, {200, 100, 400, 300, 100, 100, kGreen}},
       1},
      {"and past every far one it overlaps",
       {{40, 40, 600, 440, 500, 500, kRed}, {100, 60, 500, 400, 300, 300, kBlue}, {200, 100, 400, 300, 100, 100, kGreen}},
       3},
      {"quads in one plane keep their order: the later one wins the ties",
       {{40, 40, 400, 300, 200, 200, kRed}, {200, 100, 600, 440, 200, 200, kGreen}},
       0},
      {"so they do with less than: the earlier one wins",
       {{40, 40, 400, 300, 200, 200, kRed, false, D3DCMP_LESS}, {200, 100, 600, 440, 200, 200, kGreen, false, D3DCMP_LESS}},
       0},
      {"a quad reaching another's depth at its edge keeps its place: they tie there",
       {{40, 40, 600, 440, 200, 200, kRed}, {100, 100, 400, 380, 150, 200, kGreen}},
       0},
      {"a quad crossing another keeps its place",
       {{40, 40, 600, 440, 200, 200, kRed}, {100, 100, 540, 380, 100, 400, kGreen}},
       0},
      {"nor does a near quad pass a blended one, which shows what lies under it",
       {{40, 40, 600, 440, 500, 500, kRed}, {100, 60, 500, 400, 300, 300, kBlue, true}, {200, 100, 400, 300, 100, 100, kWhite}},
       0},
      {"but past quads it cannot touch it goes",
       {{40, 40, 200, 200, 100, 100, kRed}, {300, 300, 600, 440, 50, 50, kGreen}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto given = Frame(c.quads, false);
    const auto near = Frame(c.quads, true);
    EXPECT_EQ(given.second, 0u);
    EXPECT_TRUE(near.first == given.first) << "the pictures differ";
    EXPECT_EQ(near.second, c.moved);
  }
}

// Two extents that share pixels tie unless a gap wider than the depth buffer's steps and
// the rounding of their corners parts them.
TEST(DrawnInEitherOrder, RectanglesApartOrDepthsApart) {
  using platform::d3d::DrawnInEitherOrder;
  using platform::d3d::Extent;
  auto at = [](float x0, float x1, float z0, float z1) { return Extent{x0, 0, x1, 100, z0, z1, true}; };
  struct Case {
    Extent a, b;
    bool free;
  };
  const Case cases[] = {
      {at(0, 100, 0.5f, 0.6f), at(200, 300, 0.5f, 0.6f), true},           // side by side
      {at(0, 100, 0.5f, 0.6f), at(100.5f, 300, 0.5f, 0.6f), false},       // within a pixel
      {at(0, 100, 0.5f, 0.6f), at(50, 300, 0.7f, 0.8f), true},            // one behind the other
      {at(0, 100, 0.5f, 0.6f), at(50, 300, 0.6f, 0.8f), false},           // touching depths
      {at(0, 100, 0.5f, 0.6f), at(50, 300, 0.600005f, 0.8f), false},      // closer than the gap
      {at(0, 100, 0.5f, 0.6f), at(50, 300, 0.55f, 0.8f), false},          // overlapping depths
      {at(0, 100, 0.5f, 0.6f), Extent{}, false},                          // one not known
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnInEitherOrder(c.a, c.b), c.free) << c.b.x0 << " " << c.b.z0;
    EXPECT_EQ(DrawnInEitherOrder(c.b, c.a), c.free) << c.b.x0 << " " << c.b.z0;
  }
}

// A box's extent holds the pixels and depths its corners reach; a corner behind the eye
// leaves it unknown.
TEST(ExtentOf, TheCornersImagesOrNothing) {
  using platform::d3d::Bounds;
  using platform::d3d::ExtentOf;
  D3DMATRIX proj;
  ASSERT_EQ(MakeProjectionMatrix(proj, 0.8f, 0.75f, 10.0f, 10000.0f), S_OK);
  const D3DVIEWPORT7 viewport{0, 0, 640, 480, 0.0f, 1.0f};
  const D3DVERTEX a = At(100, 50, 100), b = At(300, 200, 200);
  Bounds box;
  box.lo[0] = std::min(a.x, b.x), box.hi[0] = std::max(a.x, b.x);
  box.lo[1] = std::min(a.y, b.y), box.hi[1] = std::max(a.y, b.y);
  box.lo[2] = 100, box.hi[2] = 200;
  box.valid = true;
  const auto e = ExtentOf(box, proj, viewport);
  ASSERT_TRUE(e.known);
  // The box's near face reaches from pixel 100, 50 to the corner its far face puts at 300, 200.
  EXPECT_LE(e.x0, 100.01f);
  EXPECT_GE(e.x1, 299.99f);
  EXPECT_LE(e.y0, 50.01f);
  EXPECT_GE(e.y1, 199.99f);
  const float q = 10000.0f / (10000.0f - 10.0f);
  EXPECT_NEAR(e.z0, q * (1 - 10.0f / 100), 1e-6);
  EXPECT_NEAR(e.z1, q * (1 - 10.0f / 200), 1e-6);
  box.lo[2] = -5;
  EXPECT_FALSE(ExtentOf(box, proj, viewport).known);
}

}  // namespace

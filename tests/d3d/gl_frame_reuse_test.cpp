// The gl renderer shows a frame that equals the last one in every clear and draw again
// without drawing it: what a changed input of any kind gives is drawn, and looks as it
// would have without the reuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "tests/d3d/d3d_test_support.h"

namespace {

using d3dtest::At;
using d3dtest::Rect;

D3DMATRIX Identity() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1;
  return m;
}

// Everything the scene's frame is drawn from; each case changes one thing.
struct Scene {
  D3DCOLOR clearColour = 0;
  D3DMATRIX world = Identity();
  D3DMATRIX view = Identity();
  D3DVIEWPORT7 viewport{0, 0, 640, 480, 0.0f, 1.0f};
  D3DMATERIAL7 material{};
  D3DLIGHT7 light{};
  BOOL lightOn = TRUE;
  DWORD ambient = 0;
  DWORD colourOp = D3DTOP_MODULATE;
  D3DVERTEX quad[4];       // textured, lit
  D3DVERTEX shared[4];     // one array drawn twice a frame, rewritten between the draws
  D3DVERTEX strip[6];      // drawn with indices
  WORD indices[3] = {0, 1, 2};
  bool extraDraw = false;  // a fourth draw
  D3DTLVERTEX screen[4];   // transformed vertices, coloured

  Scene() {
    material.diffuse = {1, 1, 1, 1};
    material.ambient = {1, 1, 1, 1};
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {0.5f, 0.5f, 0.5f, 1};
    light.dvDirection = {0, 0, 1};
    Rect(quad, 40, 40, 300, 300);
    strip[0] = At(340, 40, 100);
    strip[1] = At(600, 40, 100);
    strip[2] = At(340, 200, 100);
    strip[3] = At(600, 200, 100);
    strip[4] = At(340, 300, 100);
    strip[5] = At(600, 300, 100);
    const float corners[4][2] = {{500, 400}, {620, 400}, {500, 470}, {620, 470}};
    for (int i = 0; i < 4; ++i) {
      screen[i] = D3DTLVERTEX{};
      screen[i].sx = corners[i][0];
      screen[i].sy = corners[i][1];
      screen[i].rhw = 1;
      screen[i].color = 0xff00ff00;
    }
  }
};

class GlFrameReuse : public d3dtest::GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    d = std::make_unique<d3dtest::Display>();
    ASSERT_EQ(d->Open(), D3D_OK);
    texture = d3dtest::MakeTextureSurface(d->dd, 8, 8, 16, 0xf800, 0x07e0, 0x001f, 0);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(d3dtest::FillTexels(texture, 0xffe0), D3D_OK);  // yellow
  }
  void TearDown() override {
    platform::d3d::SetFrameReuse(true);
    if (texture) texture->Release();
    d.reset();
    GlWindowTest::TearDown();
  }

  void Draw(const Scene& s) {
    IDirect3DDevice7* dev = d->device;
    dev->SetViewport(const_cast<D3DVIEWPORT7*>(&s.viewport));
    EXPECT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, s.clearColour, 1.0f, 0), D3D_OK);
    EXPECT_EQ(dev->BeginScene(), D3D_OK);
    dev->SetTransform(D3DTRANSFORMSTATE_VIEW, const_cast<D3DMATRIX*>(&s.view));
    dev->SetTransform(D3DTRANSFORMSTATE_WORLD, const_cast<D3DMATRIX*>(&s.world));
    dev->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    dev->SetRenderState(D3DRENDERSTATE_AMBIENT, s.ambient);
    dev->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    dev->SetMaterial(const_cast<D3DMATERIAL7*>(&s.material));
    dev->SetLight(0, const_cast<D3DLIGHT7*>(&s.light));
    dev->LightEnable(0, s.lightOn);
    dev->SetTexture(0, texture);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, s.colourOp);
    EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, const_cast<D3DVERTEX*>(s.quad), 4, 0), D3D_OK);
    dev->SetTexture(0, nullptr);
    EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, const_cast<D3DVERTEX*>(s.strip), 6,
                                        const_cast<WORD*>(s.indices), 3, 0),
              D3D_OK);
    // One array, drawn at two places: its bytes at each draw count, not at the flip.
    Rect(shared_, 40, 340, 140, 440);
    EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, shared_, 4, 0), D3D_OK);
    Rect(shared_, 180, 340, 280, 440);
    EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, shared_, 4, 0), D3D_OK);
    if (s.extraDraw) {
      D3DVERTEX extra[4];
      Rect(extra, 320, 340, 420, 440);
      EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, extra, 4, 0), D3D_OK);
    }
    dev->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
    EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, const_cast<D3DTLVERTEX*>(s.screen), 4, 0),
              D3D_OK);
    EXPECT_EQ(dev->EndScene(), D3D_OK);
  }

  // One frame drawn and flipped; the picture on show read back.
  std::vector<uint8_t> Frame(const Scene& s) {
    Draw(s);
    EXPECT_EQ(d->primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    seam::d3d::BackBuffer bb;
    EXPECT_TRUE(seam::d3d::ReadBackBuffer(bb));
    return bb.rgba;
  }

  uint64_t Reused() { return seam::d3d::GetCounts().reusedFrames; }

  std::unique_ptr<d3dtest::Display> d;
  IDirectDrawSurface7* texture = nullptr;
  D3DVERTEX shared_[4];
};

TEST_F(GlFrameReuse, AnUnchangedFrameIsShownAgainUndrawn) {
  Scene s;
  // The array drawn twice a frame in two places changes at every draw; once the renderer
  // has stopped keeping it in a GL buffer, its bytes are the same frame after frame.
  for (int i = 0; i < 4; ++i) Frame(s);
  const auto first = Frame(s);
  seam::d3d::ResetCounts();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(s), first) << "frame " << i;
  EXPECT_EQ(Reused(), 3u);
  // The picture holds both places of the shared array.
  seam::d3d::BackBuffer bb;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  EXPECT_GT(bb.At(90, 390)[0], 0);
  EXPECT_GT(bb.At(230, 390)[0], 0);

  platform::d3d::SetFrameReuse(false);
  EXPECT_EQ(Frame(s), first);
  EXPECT_EQ(Reused(), 3u) << "with reuse off every frame is drawn";
  platform::d3d::SetFrameReuse(true);
  EXPECT_EQ(Frame(s), first);
  EXPECT_EQ(Reused(), 4u);

  // The window uncovered: its picture may be gone, the next frame is drawn.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&exposed);
  EXPECT_EQ(Frame(s), first);
  EXPECT_EQ(Reused(), 4u);
  EXPECT_EQ(Frame(s), first);
  EXPECT_EQ(Reused(), 5u);
}

// Each input a frame is drawn from, changed alone, gives a frame that is drawn and looks
// as a frame drawn without any reuse does; put back, the first picture comes back.
TEST_F(GlFrameReuse, AFrameWithAnyInputChangedIsDrawn) {
  struct Case {
    const char* what;
    std::function<void(Scene&, IDirectDrawSurface7*)> change;
  };
  const Case cases[] = {
      {"clear colour", [](Scene& s, IDirectDrawSurface7*) { s.clearColour = 0xff202080; }},
      {"world matrix", [](Scene& s, IDirectDrawSurface7*) { s.world._41 = 5; }},
      {"view matrix", [](Scene& s, IDirectDrawSurface7*) { s.view._42 = -4; }},
      {"viewport", [](Scene& s, IDirectDrawSurface7*) { s.viewport.dwWidth = 600; }},
      {"material", [](Scene& s, IDirectDrawSurface7*) { s.material.diffuse = {1, 0, 0, 1}; }},
      {"light direction", [](Scene& s, IDirectDrawSurface7*) { s.light.dvDirection = {0.7f, 0, 0.7f}; }},
      {"light switched off", [](Scene& s, IDirectDrawSurface7*) { s.lightOn = FALSE; }},
      {"render state", [](Scene& s, IDirectDrawSurface7*) { s.ambient = 0xff606060; }},
      {"texture stage state", [](Scene& s, IDirectDrawSurface7*) { s.colourOp = D3DTOP_SELECTARG2; }},
      {"vertex bytes in place", [](Scene& s, IDirectDrawSurface7*) { s.quad[3] = At(300, 320, 100); }},
      {"index bytes in place", [](Scene& s, IDirectDrawSurface7*) { s.indices[0] = 4; }},
      {"transformed vertices", [](Scene& s, IDirectDrawSurface7*) { s.screen[0].color = 0xffff0000; }},
      {"one draw more", [](Scene& s, IDirectDrawSurface7*) { s.extraDraw = true; }},
      {"texture pixels", [](Scene&, IDirectDrawSurface7* t) { ASSERT_EQ(d3dtest::FillTexels(t, 0x001f), D3D_OK); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    ASSERT_EQ(d3dtest::FillTexels(texture, 0xffe0), D3D_OK);
    for (int i = 0; i < 4; ++i) Frame(s);
    const auto before = Frame(s);
    seam::d3d::ResetCounts();
    c.change(s, texture);
    const auto changed = Frame(s);
    EXPECT_EQ(Reused(), 0u) << "a changed frame is drawn";
    EXPECT_NE(changed, before) << "the change shows";
    platform::d3d::SetFrameReuse(false);
    EXPECT_EQ(Frame(s), changed) << "as drawn without reuse";
    platform::d3d::SetFrameReuse(true);
    // Unchanged now: shown again.
    seam::d3d::ResetCounts();
    EXPECT_EQ(Frame(s), changed);
    EXPECT_EQ(Reused(), 1u);
  }
}

// The back buffer read in the middle of a frame that so far equals the last one holds
// what was drawn so far; the frame then goes on and is shown.
TEST_F(GlFrameReuse, ReadingTheBackBufferMidFrameDrawsWhatCameSoFar) {
  Scene s;
  for (int i = 0; i < 4; ++i) Frame(s);
  const auto full = Frame(s);
  IDirect3DDevice7* dev = d->device;
  EXPECT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff404040, 1.0f, 0), D3D_OK);
  seam::d3d::BackBuffer bb;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  EXPECT_EQ(bb.At(320, 240)[0], 0x40);
  // The rest of a frame that is again the first one.
  Frame(s);
  EXPECT_EQ(Frame(s), full);
}

}  // namespace

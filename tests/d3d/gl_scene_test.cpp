// The scene test: a lit, textured, depth-tested scene drawn through the layer, checked
// pixel by pixel with the gl renderer (llvmpipe, offscreen) and run again through null.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "tests/d3d/d3d_test_support.h"

namespace {

constexpr float kFov = 0.8f, kAspect = 0.75f;

// The world point at depth z that the default projection puts on screen pixel (sx, sy).
D3DVERTEX At(float sx, float sy, float z, float nz, float tu = 0, float tv = 0) {
  const float cot = std::cos(kFov / 2) / std::sin(kFov / 2);
  D3DVERTEX v{};
  v.x = (sx / 320.0f - 1.0f) * z / (kAspect * cot);
  v.y = (1.0f - sy / 240.0f) * z / cot;
  v.z = z;
  v.nz = nz;
  v.tu = tu;
  v.tv = tv;
  return v;
}

D3DMATERIAL7 Material(float r, float g, float b) {
  D3DMATERIAL7 m{};
  m.diffuse = {r, g, b, 1};
  m.ambient = {r, g, b, 1};
  return m;
}

// Draws the scene and flips; every call must succeed.
void DrawScene(d3dtest::Display& d, IDirectDrawSurface7* texture) {
  IDirect3DDevice7* dev = d.device;
  D3DMATRIX identity{};
  identity._11 = identity._22 = identity._33 = identity._44 = 1;
  ASSERT_EQ(dev->SetTransform(D3DTRANSFORMSTATE_VIEW, &identity), D3D_OK);
  ASSERT_EQ(dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity), D3D_OK);
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE), D3D_OK);
  ASSERT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  ASSERT_EQ(dev->BeginScene(), D3D_OK);

  // A light shining away from the eye: faces whose normal points at the eye are lit.
  D3DLIGHT7 light{};
  light.dltType = D3DLIGHT_DIRECTIONAL;
  light.dcvDiffuse = {1, 1, 1, 0};
  light.dvDirection = {0, 0, 1};
  ASSERT_EQ(dev->SetLight(0, &light), D3D_OK);
  ASSERT_EQ(dev->LightEnable(0, TRUE), D3D_OK);
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE), D3D_OK);
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xff404040), D3D_OK);
  D3DMATERIAL7 orange = Material(1.0f, 0.5f, 0.25f);
  ASSERT_EQ(dev->SetMaterial(&orange), D3D_OK);
  ASSERT_EQ(dev->SetTexture(0, nullptr), D3D_OK);

  // Near and lit first, then far and facing away, overlapping it: the depth test keeps near.
  D3DVERTEX nearTri[3] = {At(40, 60, 100, -1), At(280, 60, 100, -1), At(40, 300, 100, -1)};
  D3DVERTEX farTri[3] = {At(120, 100, 200, 1), At(300, 100, 200, 1), At(300, 320, 200, 1)};
  ASSERT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, nearTri, 3, 0), D3D_OK);
  ASSERT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, farTri, 3, 0), D3D_OK);

  // Counter-clockwise on screen: culled by the default mode, drawn without culling.
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE), D3D_OK);
  D3DVERTEX culled[3] = {At(400, 20, 100, -1), At(400, 100, 100, -1), At(600, 20, 100, -1)};
  D3DVERTEX kept[3] = {At(400, 120, 100, -1), At(400, 200, 100, -1), At(600, 120, 100, -1)};
  ASSERT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, culled, 3, 0), D3D_OK);
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE), D3D_OK);
  ASSERT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, kept, 3, 0), D3D_OK);
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW), D3D_OK);

  // The textured quad, v 0 along its top edge, as an indexed strip.
  ASSERT_EQ(dev->SetTexture(0, texture), D3D_OK);
  ASSERT_EQ(dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT), D3D_OK);
  ASSERT_EQ(dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_POINT), D3D_OK);
  D3DVERTEX quad[4] = {At(400, 260, 100, -1, 0, 0), At(600, 260, 100, -1, 1, 0), At(400, 460, 100, -1, 0, 1),
                       At(600, 460, 100, -1, 1, 1)};
  WORD strip[4] = {0, 1, 2, 3};
  ASSERT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, quad, 4, strip, 4, 0), D3D_OK);

  // A line list without texture: white, as unlit vertices without colour are.
  ASSERT_EQ(dev->SetTexture(0, nullptr), D3D_OK);
  D3DVERTEX lines[4] = {At(40, 400, 100, -1), At(300, 400, 100, -1), At(40, 440, 100, -1), At(300, 440, 100, -1)};
  ASSERT_EQ(dev->DrawPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, lines, 4, 0), D3D_OK);

  ASSERT_EQ(dev->EndScene(), D3D_OK);
  ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
}

// Rows red, green, blue, white from the top, in 565.
std::vector<WORD> StripedTexels() {
  std::vector<WORD> px;
  for (WORD colour : {WORD{0xf800}, WORD{0x07e0}, WORD{0x001f}, WORD{0xffff}})
    for (int x = 0; x < 4; ++x) px.push_back(colour);
  return px;
}

int Brightness(const std::array<uint8_t, 4>& p) { return p[0] + p[1] + p[2]; }

using GlScene = d3dtest::GlWindowTest;

TEST_F(GlScene, DrawsDepthLightTextureCullingAndLines) {
  seam::d3d::BackBuffer bb;
  {
    d3dtest::Display d;
    ASSERT_EQ(d.Open(), D3D_OK);
    IDirectDrawSurface7* texture = d3dtest::MakeTexture16(d.dd, 4, 4, 0xf800, 0x07e0, 0x001f, 0, StripedTexels());
    ASSERT_NE(texture, nullptr);
    DrawScene(d, texture);
    ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
    const std::string png = std::string(SUMROOM_BINARY_DIR) + "/d3d_gl_scene.png";
    EXPECT_TRUE(platform::d3d::SaveScreenshot(png));
    EXPECT_EQ(seam::TraceOf("screenshot"), std::vector<std::string>{png});
    texture->Release();
    EXPECT_EQ(seam::d3d::GetCounts().liveGlTextures, 0u) << "releasing a texture frees its GL texture";
  }
  ASSERT_EQ(bb.width, 640);
  ASSERT_EQ(bb.height, 480);

  const auto nearOnly = bb.At(60, 80), overlap = bb.At(150, 110), farOnly = bb.At(280, 200);
  // Orange (1, 0.5, 0.25) under ambient 0.25 plus a full diffuse light, and under ambient alone.
  EXPECT_NEAR(nearOnly[0], 255, 2) << "lit face";
  EXPECT_NEAR(nearOnly[1], 159, 3);
  EXPECT_NEAR(nearOnly[2], 80, 3);
  EXPECT_NEAR(farOnly[0], 64, 3) << "unlit face";
  EXPECT_NEAR(farOnly[1], 32, 3);
  EXPECT_NEAR(farOnly[2], 16, 3);
  EXPECT_EQ(overlap, nearOnly) << "the nearer triangle wins where they overlap";
  EXPECT_LT(Brightness(farOnly), Brightness(nearOnly) / 2) << "the unlit face only gets ambient";

  EXPECT_EQ(Brightness(bb.At(420, 40)), 0) << "counter-clockwise triangle culled";
  EXPECT_EQ(Brightness(bb.At(420, 140)), 765) << "the same triangle drawn without culling";

  const auto top = bb.At(500, 270), second = bb.At(500, 335), third = bb.At(500, 385), bottom = bb.At(500, 450);
  EXPECT_EQ(top, (std::array<uint8_t, 4>{255, 0, 0, 255})) << "texture's top row at v 0";
  EXPECT_EQ(second, (std::array<uint8_t, 4>{0, 255, 0, 255}));
  EXPECT_EQ(third, (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(bottom, (std::array<uint8_t, 4>{255, 255, 255, 255}));

  int line = 0;
  for (int y = 398; y <= 402; ++y) line = std::max(line, Brightness(bb.At(150, y)));
  EXPECT_EQ(line, 765) << "line list drawn white";
  EXPECT_EQ(Brightness(bb.At(150, 420)), 0) << "nothing between the lines";
  EXPECT_EQ(Brightness(bb.At(630, 10)), 0) << "cleared to black";
}

// Lights are given in world space: with the camera turned round, a light shining along
// world -z lights a face whose world normal is +z, wherever the eye looks from.
TEST_F(GlScene, LightsStayInWorldSpaceUnderTheView) {
  d3dtest::Display d;
  ASSERT_EQ(d.Open(), D3D_OK);
  IDirect3DDevice7* dev = d.device;
  D3DMATRIX turned{};  // a half turn about y
  turned._11 = -1;
  turned._22 = 1;
  turned._33 = -1;
  turned._44 = 1;
  D3DMATRIX identity{};
  identity._11 = identity._22 = identity._33 = identity._44 = 1;
  dev->SetTransform(D3DTRANSFORMSTATE_VIEW, &turned);
  dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
  D3DLIGHT7 light{};
  light.dltType = D3DLIGHT_DIRECTIONAL;
  light.dcvDiffuse = {1, 1, 1, 0};
  light.dvDirection = {0, 0, -1};
  ASSERT_EQ(dev->SetLight(3, &light), D3D_OK);
  ASSERT_EQ(dev->LightEnable(3, TRUE), D3D_OK);
  D3DMATERIAL7 white = Material(1, 1, 1);
  dev->SetMaterial(&white);
  dev->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
  // Placed through the view's inverse: the half turn negates x and z.
  D3DVERTEX tri[3] = {At(200, 100, 100, -1), At(440, 100, 100, -1), At(200, 380, 100, -1)};
  for (D3DVERTEX& v : tri) {
    v.x = -v.x;
    v.z = -v.z;
    v.nz = 1;
  }
  ASSERT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  ASSERT_EQ(dev->BeginScene(), D3D_OK);
  ASSERT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, tri, 3, 0), D3D_OK);
  ASSERT_EQ(dev->EndScene(), D3D_OK);
  seam::d3d::BackBuffer bb;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  EXPECT_EQ(bb.At(240, 140), (std::array<uint8_t, 4>{255, 255, 255, 255})) << "lit by the world-space light";
}

// Draws one after another in a frame are each lit by their own material, lights and view,
// also where the draw before asked for the same lighting under another view.
TEST_F(GlScene, EachDrawIsLitAsItAsks) {
  d3dtest::Display d;
  ASSERT_EQ(d.Open(), D3D_OK);
  IDirect3DDevice7* dev = d.device;
  D3DMATRIX identity{};
  identity._11 = identity._22 = identity._33 = identity._44 = 1;
  D3DMATRIX turned = identity;  // a half turn about y
  turned._11 = turned._33 = -1;
  dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
  dev->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
  D3DLIGHT7 light{};
  light.dltType = D3DLIGHT_DIRECTIONAL;
  light.dcvDiffuse = {1, 1, 1, 0};
  light.dvDirection = {0, 0, 1};
  D3DLIGHT7 dim = light;
  dim.dcvDiffuse = {0.5f, 0.5f, 0.5f, 0};
  // Quads side by side, each facing the eye under the view it is drawn with.
  auto quad = [&](float x1, float x2, bool underTurn, D3DVERTEX* v) {
    const float xs[4] = {x1, x2, x1, x2}, ys[4] = {100, 100, 380, 380};
    for (int i = 0; i < 4; ++i) {
      v[i] = At(xs[i], ys[i], 100, -1);
      if (underTurn) v[i].x = -v[i].x, v[i].z = -v[i].z, v[i].nz = 1;
    }
  };
  D3DVERTEX a[4], b[4], c[4], e[4], f[4];
  quad(20, 120, false, a);
  quad(140, 240, false, b);
  quad(260, 360, false, c);
  quad(380, 480, false, e);
  quad(500, 600, true, f);
  const D3DMATERIAL7 red = Material(1, 0, 0), green = Material(0, 1, 0);
  struct Step {
    const D3DMATERIAL7* material;
    const D3DLIGHT7* light;
    const D3DMATRIX* view;
    D3DVERTEX* vertices;
  };
  const Step steps[] = {{&red, &light, &identity, a},  {&green, &light, &identity, b}, {&red, &light, &identity, c},
                        {&red, &dim, &identity, e},    {&red, &dim, &turned, f}};
  ASSERT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  ASSERT_EQ(dev->BeginScene(), D3D_OK);
  for (const Step& st : steps) {
    dev->SetMaterial(const_cast<D3DMATERIAL7*>(st.material));
    dev->SetLight(0, const_cast<D3DLIGHT7*>(st.light));
    dev->LightEnable(0, TRUE);
    dev->SetTransform(D3DTRANSFORMSTATE_VIEW, const_cast<D3DMATRIX*>(st.view));
    ASSERT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_VERTEX, st.vertices, 4, 0), D3D_OK);
  }
  ASSERT_EQ(dev->EndScene(), D3D_OK);
  seam::d3d::BackBuffer bb;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  using Px = std::array<uint8_t, 4>;
  EXPECT_EQ(bb.At(70, 240), (Px{255, 0, 0, 255}));
  EXPECT_EQ(bb.At(190, 240), (Px{0, 255, 0, 255}));
  EXPECT_EQ(bb.At(310, 240), (Px{255, 0, 0, 255})) << "the first lighting again";
  EXPECT_NEAR(bb.At(430, 240)[0], 128, 1) << "the dimmer light";
  // The light shines along +z in the world: under the half turn it lights faces turned away
  // from the eye, so this quad, which faces the eye, gets none of it.
  EXPECT_EQ(bb.At(550, 240), (Px{0, 0, 0, 255})) << "the light placed under this draw's view";
}

// A hidden GL window as the tutor's own windows are made (24-bit depth, double buffered).
SDL_Window* TutorLikeWindow(int width, int height) {
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* w = SDL_CreateWindow("gl test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GL_ResetAttributes();
  return w;
}

// What the window shows (its front buffer, or its only one), top row first.
std::vector<uint8_t> Shown(int width, int height) {
  auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
  GLint doubleBuffered = 0, framebuffer = 0, readBuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  bind(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
  glReadBuffer(doubleBuffered ? GL_FRONT : GL_BACK);
  std::vector<uint8_t> upsideDown(static_cast<size_t>(width) * height * 4), out(upsideDown.size());
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
  bind(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));  // as the renderer left it
  if (framebuffer == 0) glReadBuffer(static_cast<GLenum>(readBuffer));
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(upsideDown.data() + static_cast<size_t>(height - 1 - y) * row, row, out.data() + y * row);
  return out;
}

// The scene drawn into a window of the mode's size goes straight into the window; forced
// offscreen it goes through a framebuffer of its own. Both must give the same picture, on
// screen and read back, and reading back gives the last frame drawn, shown or not yet shown.
TEST_F(GlScene, StraightIntoTheWindowAndOffscreenGiveTheSamePicture) {
  SDL_Window* window = TutorLikeWindow(640, 480);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  seam::d3d::UseGlRenderer(window);
  auto drawn = [&](bool offscreen, std::vector<uint8_t>& shown) {
    if (offscreen) setenv("SUMROOM_GL_OFFSCREEN", "1", 1);
    seam::d3d::BackBuffer bb;
    {
      d3dtest::Display d;
      EXPECT_EQ(d.Open(), D3D_OK);
      IDirectDrawSurface7* texture = d3dtest::MakeTexture16(d.dd, 4, 4, 0xf800, 0x07e0, 0x001f, 0, StripedTexels());
      DrawScene(d, texture);
      EXPECT_TRUE(seam::d3d::ReadBackBuffer(bb));
      shown = Shown(640, 480);
      d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff204060, 1.0f, 0);
      seam::d3d::BackBuffer pending;
      EXPECT_TRUE(seam::d3d::ReadBackBuffer(pending));
      EXPECT_EQ(pending.At(630, 10), (std::array<uint8_t, 4>{0x20, 0x40, 0x60, 255})) << "drawn, not shown";
      d.primary->Flip(nullptr, DDFLIP_WAIT);
      EXPECT_TRUE(seam::d3d::ReadBackBuffer(pending));
      EXPECT_EQ(pending.At(10, 470), (std::array<uint8_t, 4>{0x20, 0x40, 0x60, 255})) << "shown";
      texture->Release();
    }
    unsetenv("SUMROOM_GL_OFFSCREEN");
    const auto trace = seam::TraceOf("d3d");
    const bool straight = std::any_of(trace.begin(), trace.end(), [](const std::string& l) {
      return l.find("drawing into the window") != std::string::npos;
    });
    EXPECT_EQ(straight, !offscreen);
    seam::d3d::Reset();
    seam::Reset();
    seam::d3d::UseGlRenderer(window);
    return bb;
  };
  std::vector<uint8_t> shownDirect, shownOffscreen;
  const seam::d3d::BackBuffer direct = drawn(false, shownDirect), offscreen = drawn(true, shownOffscreen);
  SDL_DestroyWindow(window);
  ASSERT_EQ(direct.rgba.size(), 640u * 480u * 4u);
  // Colour only: the window has no alpha channel (as the back buffer of the display modes
  // has none), the framebuffer object keeps what the fragments wrote.
  auto differences = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (i % 4 != 3 && a[i] != b[i]) ++n;
    return a.size() == b.size() ? n : a.size() + b.size();
  };
  EXPECT_EQ(differences(direct.rgba, offscreen.rgba), 0u) << "the two paths drew different pictures";
  EXPECT_EQ(differences(shownDirect, direct.rgba), 0u) << "the window shows what is read back";
  EXPECT_EQ(differences(shownOffscreen, offscreen.rgba), 0u);
  EXPECT_NEAR(Brightness(direct.At(60, 80)), 255 + 159 + 80, 8) << "the scene is there";
}

// A window larger than the mode: the picture is scaled into it with its aspect kept, and the
// bars beside it are black.
TEST_F(GlScene, SmallerModeIsScaledIntoTheWindowWithBlackBars) {
  SDL_Window* wide = TutorLikeWindow(800, 480);
  ASSERT_NE(wide, nullptr) << SDL_GetError();
  seam::d3d::UseGlRenderer(wide);
  std::vector<uint8_t> shown;
  {
    d3dtest::Display d;
    ASSERT_EQ(d.Open(), D3D_OK);
    for (int frame = 0; frame < 2; ++frame) {  // both buffers of the window get their bars
      ASSERT_EQ(d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xffffffff, 1.0f, 0), D3D_OK);
      ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    }
    shown = Shown(800, 480);
  }
  SDL_DestroyWindow(wide);
  auto at = [&](int x, int y) { return shown[(static_cast<size_t>(y) * 800 + x) * 4]; };
  EXPECT_EQ(at(40, 240), 0) << "left bar";
  EXPECT_EQ(at(760, 240), 0) << "right bar";
  EXPECT_EQ(at(400, 240), 255) << "the picture in the middle";
  EXPECT_EQ(at(85, 5), 255) << "its left edge";
}

TEST(NullScene, SameSceneRunsWithoutGlContext) {
  seam::Reset();
  {
    d3dtest::Display d;
    ASSERT_EQ(d.Open(), D3D_OK);
    IDirectDrawSurface7* texture = d3dtest::MakeTexture16(d.dd, 4, 4, 0xf800, 0x07e0, 0x001f, 0, StripedTexels());
    ASSERT_NE(texture, nullptr);
    DrawScene(d, texture);
    texture->Release();
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    seam::d3d::BackBuffer bb;
    EXPECT_FALSE(seam::d3d::ReadBackBuffer(bb));
    EXPECT_FALSE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/d3d_null.png"));
  }
  const seam::d3d::Counts c = seam::d3d::GetCounts();
  EXPECT_EQ(c.draws, 6u);
  EXPECT_EQ(c.vertices, 3u + 3 + 3 + 3 + 4 + 4);
  EXPECT_EQ(c.clears, 1u);
  EXPECT_EQ(c.flips, 1u);
  EXPECT_EQ(c.beginScenes, 1u);
  EXPECT_EQ(c.endScenes, 1u);
  EXPECT_EQ(c.liveSurfaces, 0u) << "every surface freed with the DirectDraw object";
}

}  // namespace

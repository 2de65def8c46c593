// The pose shots drawn as the tutor draws them: each model written in its file format,
// loaded from the resource table by the model kit, its frames turned through ModelFrame
// matrices with the kit's rotations, rendered by the gl renderer (offscreen) and read back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "platform/d3d/d3d_layer.h"
#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "platform/res/content_ids.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_kit.h"
#include "platform/win32/window.h"
#include "platform/xfile/x_writer.h"
#include "tests/d3d/d3d_test_support.h"
#include "tests/room_models/pose_shots.h"
#include "tools/assetgen/generators.h"

using namespace roomtest;

namespace {

// A byte copy, so both types must hold their sixteen floats in the same order; the assertion
// checks only that the sizes agree.
D3DMATRIX ToD3D(const Mat& m) {
  D3DMATRIX d;
  static_assert(sizeof d == sizeof m);
  std::memcpy(&d, m.data(), sizeof d);
  return d;
}

// Any axis letter other than 'x' or 'y' turns about z.
void Rotation(D3DMATRIX* out, char axis, float a) {
  if (axis == 'x') MakeRotationX(out, a);
  else if (axis == 'y') MakeRotationY(out, a);
  else MakeRotationZ(out, a);
}

// Poses through the kit: FindFrame (case ignored), GetMatrix rewritten with MultiplyMatrices.
class KitPoser : public Poser {
 public:
  // Keeps a reference, so the model has to outlive the poser. DrawShot makes a new poser for each
  // item while that item's model is alive.
  explicit KitPoser(CModelFile& m) : model_(m) {}
  // Combines the turns in the order z, x, y, whatever the order of the arguments, and then
  // multiplies the result into the frame's present matrix. It adds to that matrix instead of
  // replacing it, so a second call on the same frame builds on the first.
  void PutPose(const char* f, float x, float y, float z) override {
    D3DMATRIX rz, rx, ry, p;
    MakeRotationZ(&rz, z);
    MakeRotationX(&rx, x);
    MakeRotationY(&ry, y);
    MultiplyMatrices(&p, &rz, &rx);
    // The output is also the first input here, as it is an input in the other multiplications into
    // a frame; MultiplyMatrices has to allow that.
    MultiplyMatrices(&p, &p, &ry);
    if (D3DMATRIX* m = Matrix(f)) MultiplyMatrices(m, &p, m);
  }
  // Differs from TurnBefore only in operand order, which matters because matrix products do not
  // commute: one order swings the frame's offset round with the turn, the other turns the axes and
  // leaves the offset in place.
  void TurnAfter(const char* f, char axis, float a) override {
    D3DMATRIX r;
    Rotation(&r, axis, a);
    if (D3DMATRIX* m = Matrix(f)) MultiplyMatrices(m, m, &r);
  }
  void TurnBefore(const char* f, char axis, float a) override {
    D3DMATRIX r;
    Rotation(&r, axis, a);
    if (D3DMATRIX* m = Matrix(f)) MultiplyMatrices(m, &r, m);
  }
  // Overwrites the root's matrix, so it has to come before any turn of the root, which it would
  // otherwise wipe out.
  void SetRootScale(float k) override {
    if (D3DMATRIX* m = Matrix(FRAME_SCENE_ROOT)) MakeScaleMatrix(m, k, k, k);
  }

 private:
  // An unknown name is recorded as a non-fatal failure and gives null, which the callers skip. The
  // pose runs on, so one run reports every missing frame.
  D3DMATRIX* Matrix(const char* name) {
    ModelFrame* f = model_.FindFrame(name);
    if (!f) ADD_FAILURE() << "no frame " << name;
    return f ? f->GetMatrix() : nullptr;
  }
  CModelFile& model_;
};

// A file that cannot be opened gives an empty vector, which SetUp takes as the sign to use a plain
// colour.
std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RoomPosesGl : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body but still runs TearDown, which is why the window
  // pointer starts null and is tested there.
  void SetUp() override {
    seam::Reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("room poses", 0, 0, SHOT_W, SHOT_H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    seam::d3d::UseGlRenderer(window_);

    // The models in the format their ids need, and the bitmaps they name.
    std::vector<assetgen::GeneratedModel> models;
    assetgen::BuildRoomModels(models);
    for (const auto& m : models)
      seam::kit::AddModelResource(m.id, m.textFormat ? xfile::WriteText(m.scene) : xfile::WriteBinary(m.scene));
    for (const char* name : {"robotbody.bmp", "robotextra.bmp", "robotextra2.bmp", "gold.bmp", "yellow.bmp", "feet.bmp",
                             "red.bmp", "whitegray.bmp", "Sstation.bmp", "door.bmp", "table.bmp", "scrnshot1.bmp", "green.bmp"}) {
      auto bytes = ReadAll(TextureDir() / name);
      // Without the bitmap on disk, an 8 x 8 tile in a like colour takes its place under the same
      // name. The channels are packed as 0xRRGGBB, so 255, 128, 0 becomes 0xff8000.
      if (bytes.empty()) {
        auto c = LikeColour(name);
        bytes = seam::kit::SolidBmp(8, 8, uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
      }
      seam::kit::AddBitmapResource(name, std::move(bytes));
    }
  }
  void TearDown() override {
    // The renderer was given this window, so it is reset while the window still exists.
    seam::d3d::Reset();
    seam::kit::ResetResources();
    seam::kit::ResetTextures();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window_ = nullptr;
};

// Draws one shot and reads the picture back.
void DrawShot(d3dtest::Display& d, const Shot& shot, Picture& out) {
  IDirect3DDevice7* dev = d.device;
  D3DMATRIX proj;
  // The aspect is height over width, the inverse of the usual ratio.
  MakeProjectionMatrix(proj, shot.fov, float(SHOT_H) / SHOT_W, 10.0f, 20000.0f);
  ASSERT_EQ(dev->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj), D3D_OK);
  // A left-handed camera: z runs from eye to target, x is up cross z, and y completes the set.
  // Looking along +z gives x (1, 0, 0) and y (0, 1, 0). The view may not be straight up or down,
  // where the cross product vanishes.
  V3 z = assetgen::geom::Normalize(shot.at - shot.eye), x = assetgen::geom::Normalize(assetgen::geom::Cross({0, 1, 0}, z));
  V3 y = assetgen::geom::Cross(z, x);
  using assetgen::geom::Dot;
  // The axes stand in the columns, which inverts the camera's rotation, and the last row brings
  // the eye to the origin. An eye at (0, 0, -5) looking along +z gives a last row of 0, 0, 5, so
  // the world's origin lies 5 ahead.
  D3DMATRIX view = ToD3D({x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -Dot(x, shot.eye), -Dot(y, shot.eye), -Dot(z, shot.eye), 1});
  ASSERT_EQ(dev->SetTransform(D3DTRANSFORMSTATE_VIEW, &view), D3D_OK);
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE), D3D_OK);
  const DWORD clear = 0xff000000u | DWORD(shot.clear[0]) << 16 | DWORD(shot.clear[1]) << 8 | shot.clear[2];
  ASSERT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clear, 1.0f, 0), D3D_OK);
  ASSERT_EQ(dev->BeginScene(), D3D_OK);
  // The light from over the viewer's left shoulder, as the software renders have it.
  V3 toLight = assetgen::geom::Normalize(x * -0.5f + y * 0.8f - z * 0.9f);
  D3DLIGHT7 light{};
  light.dltType = D3DLIGHT_DIRECTIONAL;
  light.dcvDiffuse = {0.75f, 0.75f, 0.75f, 0};
  // Direct3D wants the direction in which the light travels, hence the vector towards the light
  // negated.
  light.dvDirection = {-toLight.x, -toLight.y, -toLight.z};
  ASSERT_EQ(dev->SetLight(0, &light), D3D_OK);
  ASSERT_EQ(dev->LightEnable(0, TRUE), D3D_OK);
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE), D3D_OK);
  // 0x59 is 89 of 255, about 0.35 a channel, on top of the 0.75 diffuse light.
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xff595959), D3D_OK);
  // The posed models are drawn at k² times their size, which shrinks transformed normals.
  ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_NORMALIZENORMALS, TRUE), D3D_OK);

  // Holds the models until the function returns, so none is freed before the scene is finished and
  // read back.
  std::vector<std::unique_ptr<CModelFile>> models;
  for (const ShotItem& item : shot.items) {
    auto m = std::make_unique<CModelFile>();
    DXFILELOADRESOURCE r{nullptr, MAKEINTRESOURCE(item.id), "XFILE"};
    ASSERT_EQ(m->LoadFromResource(&r), S_OK) << "model " << item.id;
    // Zero means no scaling at load. The scale goes in before the pose, so the pose works on the
    // scaled model.
    if (item.loadScale) m->Scale(item.loadScale);
    ASSERT_EQ(UploadAllTextures(dev), S_OK);
    KitPoser poser(*m);
    if (item.pose) item.pose(poser);
    D3DMATRIX world = ToD3D(item.world);
    ASSERT_EQ(dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &world), D3D_OK);
    ASSERT_EQ(m->Render(dev), S_OK);
    models.push_back(std::move(m));
  }
  ASSERT_EQ(dev->EndScene(), D3D_OK);
  ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  seam::d3d::BackBuffer bb;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  ASSERT_EQ(bb.width, SHOT_W);
  out.w = bb.width, out.h = bb.height;
  out.rgb.resize(size_t(out.w) * out.h * 3);
  // Drops alpha: pixel 2 is read from byte 8 and written to byte 6.
  for (size_t i = 0; i < size_t(out.w) * out.h; ++i)
    for (int c = 0; c < 3; ++c) out.rgb[i * 3 + c] = bb.rgba[i * 4 + c];
  // Not fatal, so a picture that cannot be saved is reported and its pixels are still checked.
  EXPECT_TRUE(platform::d3d::SaveScreenshot((PoseDir() / ("gl_" + shot.name + ".png")).string()));
}

}  // namespace

TEST_F(RoomPosesGl, EveryShotShowsWhatItShould) {
  d3dtest::Display d;
  ASSERT_EQ(d.Open(SHOT_W, SHOT_H), D3D_OK);
  std::map<std::string, Picture> done;
  for (const Shot& shot : PoseShots()) {
    SCOPED_TRACE(shot.name);
    Picture p;
    DrawShot(d, shot, p);
    // A fatal assertion in DrawShot only leaves DrawShot, so the loop has to stop here or the
    // checks would run on an unfilled picture.
    if (HasFatalFailure()) return;
    // The shot to compare with must come earlier in the list, since at() throws for a name not yet
    // drawn.
    const Picture* other = shot.compareWith.empty() ? nullptr : &done.at(shot.compareWith);
    if (shot.check) shot.check(p, other);
    // Stored after the check, because the move empties p.
    done[shot.name] = std::move(p);
  }
}

// Contact sheets of the generated content, drawn through the gl renderer and the model kit
// as the tutor draws them: every glyph-family model at its slot's scale, high detail left and
// low detail right in each cell; and the control-button atlases with the button back.
// Writes assetgen_glyph_sheet.png and assetgen_button_sheet.png into the build folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/d3d/d3d_layer.h"
#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "platform/res/content_ids.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_kit.h"
#include "platform/win32/window.h"

namespace {

namespace fs = std::filesystem;

// Draws generated models and bitmaps into a 1024 x 768 back buffer, saves the picture as a PNG and
// then tests pixels of it. SetUp registers the resource files first and then builds the window,
// surfaces, device, camera and light; the tests load by resource id or bitmap name, so that order
// matters. Each test draws between BeginScene and EndScene and reads the back buffer afterwards,
// without a flip. The pixel tests ask only for coarse signs such as a cell that is not empty, and
// the PNG is left for a person to judge.
constexpr int kWidth = 1024, kHeight = 768;
// Alpha, red, green, blue from the top byte down. Differs spells out the same red, green and blue,
// so the two must change together.
constexpr uint32_t kClear = 0xFF203040;

// A file that cannot be opened gives an empty vector and no error, so the failure shows up later,
// when the resource is loaded.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A 1024 x 768 device on a hidden window, with the generated bitmaps and models supplied
// as resources.
class SheetTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves this method at once; gtest then skips the test body but still runs
  // TearDown, which is why the members start as null and are tested there.
  void SetUp() override {
    res_ = fs::path(SUMROOM_BINARY_DIR) / "resources";
    seam::Reset();
    for (const auto& e : fs::directory_iterator(res_ / "bitmap")) seam::kit::AddBitmapResource(e.path().filename().string(), ReadAll(e.path()));
    // The file's stem becomes the resource id, so 125.x would be registered as 125. A stem that
    // does not start with a number makes std::stoi throw.
    for (const auto& e : fs::directory_iterator(res_ / "xfile")) seam::kit::AddModelResource(std::stoi(e.path().stem().string()), ReadAll(e.path()));

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    window_ = SDL_CreateWindow("sheet", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr);
    // The renderer is tied to the window before any DirectDraw object exists, and TearDown undoes
    // this before it destroys the window.
    seam::d3d::UseGlRenderer(window_);
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd_), IID_IDirectDraw7, nullptr), DD_OK);
    ASSERT_EQ(dd_->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    ASSERT_EQ(dd_->SetDisplayMode(kWidth, kHeight, 32, 0, 0), DD_OK);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    d.dwBackBufferCount = 1;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    ASSERT_EQ(dd_->CreateSurface(&d, &primary_, nullptr), DD_OK);
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    ASSERT_EQ(primary_->GetAttachedSurface(&caps, &back_), DD_OK);
    ASSERT_EQ(dd_->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&d3d_)), DD_OK);
    // The depth buffer has the size of the back buffer and is attached to it before CreateDevice,
    // because a Direct3D 7 device takes up the depth buffer found on its render target at
    // creation.
    DDSURFACEDESC2 z{};
    z.dwSize = sizeof z;
    z.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    z.dwWidth = kWidth;
    z.dwHeight = kHeight;
    z.ddsCaps.dwCaps = DDSCAPS_ZBUFFER;
    z.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    z.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER;
    z.ddpfPixelFormat.dwZBufferBitDepth = 16;
    z.ddpfPixelFormat.dwZBitMask = 0xFFFF;
    ASSERT_EQ(dd_->CreateSurface(&z, &zbuf_, nullptr), DD_OK);
    ASSERT_EQ(back_->AddAttachedSurface(zbuf_), DD_OK);
    ASSERT_EQ(d3d_->CreateDevice(IID_IDirect3DHALDevice, back_, &dev_), D3D_OK);

    // The view that Wx and Wy invert: kScale pixels to a unit, with world (0, 0) in the middle of
    // the picture. A test that calls Project with other values cannot use those two helpers.
    Project(kScale, 0, 0);
    D3DLIGHT7 light{};
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {1, 1, 1, 1};
    light.dcvAmbient = {0.3f, 0.3f, 0.3f, 1};
    // The light travels right, down and away from the viewer, so surfaces facing -z, towards the
    // viewer, are lit.
    light.dvDirection = {0.45f, -0.5f, 1};
    dev_->SetLight(0, &light);
    dev_->LightEnable(0, TRUE);
    dev_->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFF404040);
    dev_->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    D3DVIEWPORT7 vp{0, 0, kWidth, kHeight, 0, 1};
    dev_->SetViewport(&vp);
  }

  // Runs after a failed SetUp too, hence the null tests. The textures and the device go before the
  // surfaces, the depth buffer is detached before its own release, and the window is destroyed
  // last because the renderer draws through it.
  void TearDown() override {
    seam::kit::ResetTextures();
    seam::kit::ResetResources();
    if (dev_) dev_->Release();
    if (d3d_) d3d_->Release();
    if (back_) back_->DeleteAttachedSurface(0, nullptr);
    if (zbuf_) zbuf_->Release();
    if (back_) back_->Release();
    if (primary_) primary_->Release();
    if (dd_) dd_->Release();
    seam::d3d::Reset();
    if (window_) SDL_DestroyWindow(window_);
  }

  // One world unit is `scale` pixels; an orthographic view along +z centred on (cx, cy).
  void Project(float scale, float cx, float cy) {
    // At scale 1.9 the picture is 1024 / 1.9 = 538.9 units wide, and 2 / w maps that to -1..1. The
    // view adds 500 to z and the projection divides by 10000, so world z from -500 to 9500 lands
    // in the depth range 0..1. There is no perspective: z decides what hides what, never the size.
    D3DMATRIX view, proj;
    MakeTranslationMatrix(&view, -cx, -cy, 500);
    const float w = kWidth / scale, h = kHeight / scale;
    proj = D3DMATRIX{2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1.0f / 10000, 0, 0, 0, 0, 1};
    dev_->SetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    dev_->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj);
  }

  // World position of a pixel.
  static float Wx(float px) { return (px - kWidth / 2.f) / kScale; }
  // Pixel rows count downwards and world y upwards, hence the swapped subtraction: row 0 is y 384
  // / 1.9 = 202.1.
  static float Wy(float py) { return (kHeight / 2.f - py) / kScale; }

  // Tells whether the box holds at least one pixel that is not the clear colour; x1 and y1 are
  // exclusive. It stops at the first such pixel, so it proves that something was drawn there, not
  // what.
  static bool Differs(const seam::d3d::BackBuffer& bb, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        auto p = bb.At(x, y);
        if (p[0] != 0x20 || p[1] != 0x30 || p[2] != 0x40) return true;
      }
    return false;
  }

  // Pixels per world unit in the SetUp view. A glyph 0.6 high loaded at 60 is 36 units, about 68
  // pixels, which fits a sheet row of 109.
  static constexpr float kScale = 1.9f;
  fs::path res_;
  SDL_Window* window_ = nullptr;
  IDirectDraw7* dd_ = nullptr;
  IDirectDrawSurface7 *primary_ = nullptr, *back_ = nullptr, *zbuf_ = nullptr;
  IDirect3D7* d3d_ = nullptr;
  IDirect3DDevice7* dev_ = nullptr;
};

// One cell of the glyph sheet. A low of 0 makes the drawing loop place a single model in the
// middle of the cell in place of a pair.
struct SheetEntry {
  int   high, low;  // low 0: one model only
  float scale;      // the slot's load scale
};

// Letters, digits, signs, counters, then the point and the two cursors, in sheet order.
std::vector<SheetEntry> GlyphSheet() {
  // The order here fixes each model's cell. The sheet has 8 x 7 = 56 cells, so a list longer than
  // that would run off the bottom of the picture.
  std::vector<SheetEntry> e;
  for (int i = 0; i < LETTER_A_M_COUNT + LETTER_N_Z_COUNT; ++i) e.push_back({LetterModelId(i, 0), LetterModelId(i, 1), 60});
  for (int d = 0; d < DIGIT_MODEL_COUNT; ++d) e.push_back({DigitModelId(d, 0), DigitModelId(d, 1), 60});
  for (ModelIdPair p : {IDX_PLUS, IDX_TIMES, IDX_DIVIDE, IDX_EQUALS, IDX_MINUS, IDX_QUESTION_MARK, IDX_TICK, IDX_CROSS,
                        IDX_COMMA, IDX_GREATER, IDX_LESS, IDX_APOSTROPHE, IDX_BOARD_PENNY})
    e.push_back({p.high, p.low, 60});
  for (ModelIdPair p : {IDX_COUNTER, IDX_COUNTER2}) e.push_back({p.high, p.low, 15});
  // The point's mesh is tiny: its right edge at 0.00058 comes to about 3.5 units at this scale, or
  // 6.6 pixels from the centre.
  e.push_back({IDX_BLANK, 0, 6000});
  e.push_back({IDX_POINTER_CURSOR, 0, 60});
  e.push_back({IDX_KEYBOARD_CURSOR, 0, 40});
  return e;
}


TEST_F(SheetTest, EveryGlyphModelAtBothDetailLevels) {
  // Owns the loaded models until the test ends. Since the vector holds pointers, the addresses
  // that load hands out stay valid when it grows.
  std::vector<std::unique_ptr<CModelFile>> models;
  auto load = [&](int id, float scale) -> CModelFile* {
    models.push_back(std::make_unique<CModelFile>());
    DXFILELOADRESOURCE r{nullptr, MAKEINTRESOURCE(id), "XFILE"};
    EXPECT_EQ(models.back()->LoadFromResource(&r), S_OK) << id;
    models.back()->Scale(scale);
    return models.back().get();
  };
  ASSERT_EQ(dev_->BeginScene(), D3D_OK);
  ASSERT_EQ(dev_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0), D3D_OK);
  ASSERT_EQ(UploadAllTextures(dev_), S_OK);
  // Cells are 128 x 109 pixels after integer division. Entry 9, for example, is column 1, row 1,
  // with its centre at (192, 163).
  constexpr int kCols = 8, kCellW = kWidth / kCols, kCellH = kHeight / 7;
  std::vector<std::array<int, 4>> cells;  // pixel boxes that must show a model
  const std::vector<SheetEntry> sheet = GlyphSheet();
  for (size_t i = 0; i < sheet.size(); ++i) {
    const SheetEntry& e = sheet[i];
    const int cx = int(i % kCols) * kCellW + kCellW / 2, cy = int(i / kCols) * kCellH + kCellH / 2;
    for (int side = 0; side < (e.low ? 2 : 1); ++side) {
      CModelFile* m = load(side ? e.low : e.high, e.scale);
      // Repeated after each load, since the upload ahead of the loop ran when no model had been
      // loaded yet.
      ASSERT_EQ(UploadAllTextures(dev_), S_OK);
      // In the first cell, centred on x 64, a gap of 28 puts the pair at 36 and 92, and their test
      // boxes 11..61 and 67..117 stay apart. With 38 the boxes are 1..51 and 77..127, still inside
      // the 128 pixel cell.
      const float gap = e.scale == 15 ? 38.f : 28.f;  // the counters are wider
      const float px = e.low ? cx + (side ? gap : -gap) : float(cx);
      // Turned a little, so that the depth and the bevel show.
      D3DMATRIX ry, rx, t, a, world;
      MakeRotationY(&ry, 0.45f);
      MakeRotationX(&rx, -0.30f);
      // The keyboard cursor is set 18 units, about 34 pixels, lower than the others; its test box
      // below stays centred on the cell.
      MakeTranslationMatrix(&t, Wx(px), Wy(float(cy)) - (e.high == IDX_KEYBOARD_CURSOR ? 18 : 0), 0);
      // The turns come first and the move last, so that the model turns about its own origin and
      // not about the middle of the sheet.
      MultiplyMatrices(&a, &ry, &rx);
      MultiplyMatrices(&world, &a, &t);
      dev_->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
      ASSERT_EQ(m->Render(dev_), S_OK);
      cells.push_back({int(px) - 25, cy - 40, int(px) + 25, cy + 40});
    }
  }
  ASSERT_EQ(dev_->EndScene(), D3D_OK);
  seam::d3d::BackBuffer bb;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/assetgen_glyph_sheet.png"));
  // The index counts drawn models, not sheet entries. Among the pairs at the start, cell 5 is the
  // low detail model of entry 2.
  for (size_t i = 0; i < cells.size(); ++i)
    EXPECT_TRUE(Differs(bb, cells[i][0], cells[i][1], cells[i][2], cells[i][3])) << "cell " << i << " is empty";
}

TEST_F(SheetTest, ControlButtonAtlasesAndTheButtonBack) {
  std::vector<std::string> names;
  for (int i = 0; i <= 11; ++i) names.push_back("cntl" + std::to_string(i) + ".bmp");
  names.push_back("cntlback.bmp");
  for (const std::string& n : names) ASSERT_EQ(LoadNamedTexture(n.c_str(), 0, 8), S_OK) << n;
  ASSERT_EQ(UploadAllTextures(dev_), S_OK);
  // Without lighting the texture's colours arrive unshaded, which the colour limits at the end
  // rely on.
  dev_->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
  D3DMATRIX identity;
  MakeTranslationMatrix(&identity, 0, 0, 0);
  dev_->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
  ASSERT_EQ(dev_->BeginScene(), D3D_OK);
  ASSERT_EQ(dev_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0), D3D_OK);
  // Atlases at half size (128 x 256 pixels) in two rows of seven; the back last.
  std::vector<std::array<int, 4>> boxes;
  for (size_t i = 0; i < names.size(); ++i) {
    // The twelve atlases take indices 0 to 11, so 12 is the back. It lands in column 5 of the
    // second row, at pixel (736, 304), and is drawn 64 x 64.
    const bool back = i == 12;
    const int x0 = int(i % 7) * 144 + 16, y0 = int(i / 7) * 288 + 16;
    const int x1 = x0 + (back ? 64 : 128), y1 = y0 + (back ? 64 : 256);
    // Going from pixels to world and back through the SetUp view makes the quad cover the chosen
    // pixel box, so the same box can be used to pick samples below.
    const float l = Wx(float(x0)), r = Wx(float(x1)), top = Wy(float(y0)), bottom = Wy(float(y1));
    // Two triangles, clockwise as seen by the viewer; v 0 at the top.
    D3DVERTEX v[6] = {
        {l, bottom, 0, 0, 0, -1, 0, 1}, {l, top, 0, 0, 0, -1, 0, 0},    {r, bottom, 0, 0, 0, -1, 1, 1},
        {r, bottom, 0, 0, 0, -1, 1, 1}, {l, top, 0, 0, 0, -1, 0, 0},    {r, top, 0, 0, 0, -1, 1, 0},
    };
    ASSERT_EQ(dev_->SetTexture(0, GetNamedTextureSurface(names[i].c_str())), D3D_OK) << names[i];
    ASSERT_EQ(dev_->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, v, 6, 0), D3D_OK);
    boxes.push_back({x0, y0, x1, y1});
  }
  // Unbinds the last texture, so that the device no longer holds it when TearDown resets the
  // textures.
  dev_->SetTexture(0, nullptr);
  ASSERT_EQ(dev_->EndScene(), D3D_OK);
  seam::d3d::BackBuffer bb;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/assetgen_button_sheet.png"));
  // Every atlas shows its lit column (yellow) and its unlit column (dark) where they belong.
  for (size_t i = 0; i + 1 < boxes.size(); ++i) {
    // At half size the left column is x 0..63 and the right one 64..127, so offsets 8 and 72 hit
    // the same spot in each. The loop stops one short of the end because the back has no such
    // columns.
    auto unlit = bb.At(boxes[i][0] + 8, boxes[i][1] + 40), lit = bb.At(boxes[i][0] + 72, boxes[i][1] + 40);
    EXPECT_LT(int(unlit[0]) + unlit[1] + unlit[2], 300) << names[i];
    EXPECT_GT(int(lit[0]) + lit[1], 350) << names[i];
    EXPECT_GT(lit[0], lit[2]) << names[i] << ": the lit face is yellow";
  }
}

// The board as the tutor lays it out, about as large as on an 800 x 600 screen: chalk glyphs
// in 42 x 45 cells in front of board.bmp, high detail in the upper lines and the same text at
// low detail below. Writes assetgen_board_sample.png.
TEST_F(SheetTest, BoardTextIsReadableInItsCells) {
  // Centres the view on the middle of the board, (850 + 1550) / 2 = 1200 and (230 + 770) / 2 =
  // 500. The 700 x 540 unit board then covers 770 x 594 pixels.
  Project(1.1f, 1200, 500);
  ASSERT_EQ(LoadNamedTexture("board.bmp", 0, 8), S_OK);
  std::vector<std::unique_ptr<CModelFile>> models;
  // Lets a repeated character reuse its model. The pointers belong to the vector above. The key
  // tells scale 60 from other scales but not those from each other, so one id must not be asked
  // for at both 15 and 6000.
  std::map<std::pair<int, bool>, CModelFile*> byId;
  auto model = [&](int high, int low, bool hi, float scale) {
    const int id = hi ? high : low;
    auto it = byId.find({id, scale == 60});
    if (it != byId.end()) return it->second;
    models.push_back(std::make_unique<CModelFile>());
    DXFILELOADRESOURCE r{nullptr, MAKEINTRESOURCE(id), "XFILE"};
    EXPECT_EQ(models.back()->LoadFromResource(&r), S_OK) << id;
    models.back()->Scale(scale);
    return byId[{id, scale == 60}] = models.back().get();
  };
  // The character mapping of the board text.
  auto glyph = [&](char c, bool hi) -> CModelFile* {
    auto pair = [&](ModelIdPair p, float scale) { return model(p.high, p.low, hi, scale); };
    if (c >= 'A' && c <= 'Z') return model(LetterModelId(c - 'A', 0), LetterModelId(c - 'A', 1), hi, 60);
    if (c >= '0' && c <= '9') return model(DigitModelId(c - '0', 0), DigitModelId(c - '0', 1), hi, 60);
    switch (c) {
      case '+': return pair(IDX_PLUS, 60);
      case '*': return pair(IDX_TIMES, 60);
      case '/': return pair(IDX_DIVIDE, 60);
      case '=': return pair(IDX_EQUALS, 60);
      case '-': return pair(IDX_MINUS, 60);
      case '?': return pair(IDX_QUESTION_MARK, 60);
      // Some characters stand in for signs: a colon draws the tick, a semicolon the cross, and the
      // brackets and carets further down the counters.
      case ':': return pair(IDX_TICK, 60);
      case ';': return pair(IDX_CROSS, 60);
      case ',': return pair(IDX_COMMA, 60);
      case '>': return pair(IDX_GREATER, 60);
      case '<': return pair(IDX_LESS, 60);
      case '`': return pair(IDX_APOSTROPHE, 60);
      case '~': return pair(IDX_BOARD_PENNY, 60);
      case ']': return pair(IDX_COUNTER, 15);
      case '^': return pair(IDX_COUNTER2, 15);
      case '.': return model(IDX_BLANK, IDX_BLANK, hi, 6000);
      // A space ends up here. The drawing loop skips the null but still moves on one column, so
      // spaces keep their width.
      default: return nullptr;
    }
  };
  // The longest lines have 15 characters, so the last cell is centred at x 900 + 42 * 14 = 1488,
  // inside the board's right edge at 1550.
  const char* lines[] = {"   3 +  4 =  7", "WHAT IS 4 + 3 ?", "12.5 * 2 / 5", "A<B, C>D :; ~`", "]]] ^^ ? 10-2=8"};
  ASSERT_EQ(dev_->BeginScene(), D3D_OK);
  ASSERT_EQ(dev_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0), D3D_OK);
  ASSERT_EQ(UploadAllTextures(dev_), S_OK);
  D3DMATRIX world;
  MakeTranslationMatrix(&world, 0, 0, 0);
  dev_->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
  dev_->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
  {  // The board face, 850..1550 x 230..770 at z 2389.
    const float l = 850, r = 1550, b = 230, t = 770, z = 2389;
    D3DVERTEX v[6] = {{l, b, z, 0, 0, -1, 0, 1}, {l, t, z, 0, 0, -1, 0, 0}, {r, b, z, 0, 0, -1, 1, 1},
                      {r, b, z, 0, 0, -1, 1, 1}, {l, t, z, 0, 0, -1, 0, 0}, {r, t, z, 0, 0, -1, 1, 0}};
    ASSERT_EQ(dev_->SetTexture(0, GetNamedTextureSurface("board.bmp")), D3D_OK);
    ASSERT_EQ(dev_->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, v, 6, 0), D3D_OK);
    // Keeps the board's texture from staying bound while the glyphs are drawn.
    dev_->SetTexture(0, nullptr);
  }
  dev_->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
  for (int half = 0; half < 2; ++half)
    for (int n = 0; n < 5; ++n)
      for (int c = 0; lines[n][c]; ++c) {
        CModelFile* m = glyph(lines[n][c], half == 0);
        if (!m) continue;
        ASSERT_EQ(UploadAllTextures(dev_), S_OK);
        // Low detail lines start five rows down; the last row, 9, is at y 745 - 405 = 340, still
        // on the board. The z of 2382 is 7 units in front of the board's 2389, about 46 steps of
        // the 16-bit depth buffer.
        MakeTranslationMatrix(&world, 900.f + 42 * c, 745.f - 45 * (n + 5 * half), 2388 - 6);
        dev_->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
        ASSERT_EQ(m->Render(dev_), S_OK);
      }
  ASSERT_EQ(dev_->EndScene(), D3D_OK);
  EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/assetgen_board_sample.png"));
  seam::d3d::BackBuffer bb;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  // The chalk of the first line's "3" (cell 3) is light against the dark board.
  const int px = int(kWidth / 2 + (900 + 42 * 3 - 1200) * 1.1f), py = int(kHeight / 2 - (745 - 500) * 1.1f);
  // The cell centre works out at pixel (320, 114). The strokes may miss that exact pixel, so one
  // light pixel anywhere in the 17 x 25 box around it is enough.
  bool chalk = false;
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -8; dx <= 8; ++dx) {
      auto p = bb.At(px + dx, py + dy);
      chalk = chalk || (p[0] > 150 && p[1] > 150);
    }
  EXPECT_TRUE(chalk);
}

}  // namespace

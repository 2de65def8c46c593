// The tutor's model slots and texture lists: which resource each slot loads at which scale,
// where a loader stops, and the texts its failures leave.
#include <gtest/gtest.h>

#include "tests/d3d/d3d_test_support.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d/d3d.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "platform/res/content_ids.h"
#include "platform/res/resources.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_kit.h"
#include "platform/win32/messages.h"
#include "platform/xfile/x_writer.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/shell_globals.h"

// Stand-in while the display's device is not linked in; the real definition wins when it is.
__attribute__((weak)) LPDIRECT3DDEVICE7 g_d3dDevice = nullptr;

// The close requests posted (WM_CLOSE in the queue) since SetUp, counted from the queue so
// that the count holds whichever parts of the tutor the test program links.
int g_closeRequests = 0;
// Empties the thread's message queue, dropping every other message as well, and adds the closes
// found to a running total. Calling it again does not count a request twice.
int CloseRequests() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.message == WM_CLOSE) ++g_closeRequests;
  return g_closeRequests;
}

namespace {

// The order matters: the tests below compare these names one by one with the registered list.
const char* const kRestoreNames[] = {
    "whitegray.bmp", "robotextra.bmp", "robotextra2.bmp", "yellow.bmp", "door.bmp",
    "robotbody.bmp", "gold.bmp", "wallside1.bmp", "red.bmp", "cake.bmp", "ceiling.bmp",
    "charcolour.bmp", "table.bmp", "feet.bmp",
};

// A unit square whose materials name the given textures.
std::vector<uint8_t> SquareModel(std::vector<std::string> textures = {}) {
  xfile::Scene s;
  auto f = std::make_unique<xfile::Frame>();
  f->name = "glyph";
  xfile::Mesh m;
  // The square is exactly 1 high and stands on y = 0, so after loading its highest y equals the
  // scale that the loader applied.
  m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
  m.faces = {{0, 1, 2}, {1, 3, 2}};
  m.texCoords = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  for (const auto& t : textures) {
    xfile::Material mat;
    mat.faceColor = {1, 1, 1, 1};
    mat.textureFilename = t;
    m.materials.push_back(mat);
  }
  // Both faces use material 0; further materials serve only to name more textures. Without
  // textures there are no materials, so the indices are cleared rather than left pointing at a
  // material that does not exist.
  m.faceMaterials.assign(m.faces.size(), 0);
  if (textures.empty()) m.faceMaterials.clear();
  f->meshes.push_back(m);
  s.frames.push_back(std::move(f));
  return xfile::WriteBinary(s);
}

// Gives the highest y of the model's vertices, which for SquareModel is its scale: 60 for a model
// loaded at 60. The model must be loaded, since the glyph frame is used without a check.
float Extent(CModelFile* model) {
  float top = 0;
  for (auto& mesh : model->FindFrame("glyph")->Meshes())
    for (auto& g : mesh.groups)
      for (auto& b : g.batches)
        for (auto& v : b.vertices) top = std::max(top, v.y);
  return top;
}

// A pointer alone does not prove success: a failed load leaves a model object without a root in
// its slot.
bool Loaded(CModelFile* m) { return m && m->GetRoot(); }

// Gives each test a full set of loadable models and an open display. A test then hides one
// resource, or makes one call fail, so that the failure it sees has a single cause.
class ModelResources : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ResetShellGlobals();
    g_closeRequests = 0;
    SetModelDetailLevel(1);
    // Every model id gets the same square, so tests tell slots apart by scale, by error text and
    // by which id was hidden, not by shape.
    for (int id = IDX_FIRST; id <= IDX_LAST; ++id) seam::kit::AddModelResource(id, SquareModel());
    ASSERT_EQ(display_.Open(), D3D_OK);
    dd_ = display_.dd;
    device_ = display_.device;
    savedDevice_ = g_d3dDevice;
    g_d3dDevice = device_;
  }
  void TearDown() override {
    // The models go first, while the global device is still the one they were loaded with. The
    // saved device is put back only after the textures and resources have been reset.
    FreeModelSlots();
    seam::kit::ResetTextures();
    seam::kit::ResetResources();
    g_d3dDevice = savedDevice_;
    g_errorText = nullptr;
  }
  void AddBitmaps(const char* const* names, size_t n) {
    for (size_t i = 0; i < n; ++i) seam::kit::AddBitmapResource(names[i], seam::kit::SolidBmp(8, 8, 0x808080));
  }

  d3dtest::Display display_;  // released after TearDown, in the tutor's order
  IDirectDraw7*     dd_ = nullptr;
  IDirect3DDevice7* device_ = nullptr;
  IDirect3DDevice7*    savedDevice_ = nullptr;
};

TEST_F(ModelResources, LetterLoaderStopsAtTheMissingLetterWithItsText) {
  // 'Q' - 'A' is 16, so the letters at indices 0 to 15 load before the loader reaches the hidden
  // one. The second argument 0 picks the high detail id that LoadLetterModels reads; the low
  // loaders read the id for 1.
  platform::res::HideModel(LetterModelId('Q' - 'A', 0));
  // The loaders return 2 for a failure and 1 for success, so a plain test for nonzero would not
  // tell them apart.
  EXPECT_EQ(LoadLetterModels(60), 2);
  EXPECT_STREQ(g_errorText, "Unable to load Q letter ");
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(Loaded(g_letterModels[i])) << char('A' + i);
  ASSERT_NE(g_letterModels[16], nullptr);
  EXPECT_EQ(g_letterModels[16]->GetRoot(), nullptr);  // the empty model stays in the slot
  for (int i = 17; i < LETTER_MODEL_COUNT; ++i) EXPECT_EQ(g_letterModels[i], nullptr) << i;
}

TEST_F(ModelResources, SymbolLoaderStopsAtTheMissingDigitWithItsText) {
  platform::res::HideModel(DigitModelId(6, 0));
  EXPECT_EQ(LoadSymbolModels(60), 2);
  EXPECT_STREQ(g_errorText, "Unable to load number 6 X file");
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Loaded(g_symbolModels[i]));
  EXPECT_FALSE(Loaded(g_symbolModels[6]));
  // Slots after the failing one stay null, which shows that the loader returns at the first
  // failure instead of going on to the other symbols.
  for (int i = 7; i < SYMBOL_MODEL_COUNT; ++i) EXPECT_EQ(g_symbolModels[i], nullptr) << i;
}

TEST_F(ModelResources, EachSetSlotHasItsOwnText) {
  struct Row { int (*loader)(float); int hiddenId; const char* text; };
  // Each row hides one id and runs a loader that needs it. The texts are compared exactly, so
  // their double and trailing spaces count. IDX_BLANK has no high and low pair and is read by the
  // letter loader as well as the low small digit loader.
  const Row rows[] = {
      {LoadLetterModels, LetterModelId(0, 0), "Unable to load A letter "},
      {LoadLetterModelsLow, LetterModelId(25, 1), "Unable to load Z letter "},
      {LoadLetterModels, IDX_BLANK, "Unable to load Blank X file"},
      {LoadSymbolModels, IDX_PLUS.high, "Unable to load add sign X file"},
      {LoadSymbolModels, IDX_TIMES.high, "Unable to load multiplication sign X file"},
      {LoadSymbolModels, IDX_DIVIDE.high, "Unable to load divide sign X file"},
      {LoadSymbolModels, IDX_EQUALS.high, "Unable to load equal sign  X file"},
      {LoadSymbolModels, IDX_MINUS.high, "Unable to load minus  X file"},
      {LoadSymbolModelsLow, IDX_MINUS.low, "Unable to load minus  X file"},
      {LoadSymbolModelsLow, DigitModelId(9, 1), "Unable to load number 9 X file"},
      {LoadSmallDigitModels, DigitModelId(0, 0), "Unable to load number 0 X file"},
      {LoadSmallDigitModelsLow, IDX_BLANK, "Unable to load Blank X file"},
  };
  for (const Row& r : rows) {
    // Slots, hidden ids and text are all put back before each row. Otherwise a loader could stop
    // at the id hidden by the row before, or the text of that row could pass for the new one.
    FreeModelSlots();
    platform::res::RestoreAll();
    platform::res::HideModel(r.hiddenId);
    g_errorText = nullptr;
    EXPECT_EQ(r.loader(60), 2) << r.text;
    EXPECT_STREQ(g_errorText, r.text);
  }
}

TEST_F(ModelResources, SymbolOrderPutsMinusAfterTheOtherSigns) {
  platform::res::HideModel(IDX_MINUS.high);  // minus fails after plus..equals have loaded
  EXPECT_EQ(LoadSymbolModels(60), 2);
  for (int slot : {SYMBOL_POINT, SYMBOL_PLUS, SYMBOL_TIMES, SYMBOL_DIVIDE, SYMBOL_EQUALS})
    EXPECT_TRUE(Loaded(g_symbolModels[slot])) << slot;
  // The blank is still null when minus fails, so it comes after minus in the loading order.
  EXPECT_EQ(g_symbolModels[SYMBOL_BLANK], nullptr);
}

TEST_F(ModelResources, SameResourceInTwoSlotsGivesIndependentScaledModels) {
  ASSERT_EQ(LoadSymbolModels(60), 1);
  ASSERT_EQ(LoadSmallDigitModels(20), 1);
  ASSERT_EQ(LoadLetterModels(60), 1);
  // Digit 7 comes from one resource but fills two slots at 60 and 20. Were the model shared, the
  // two scales could not both hold.
  EXPECT_NE(g_symbolModels[7], g_smallDigitModels[7]);
  EXPECT_EQ(Extent(g_symbolModels[7]), 60.0f);
  EXPECT_EQ(Extent(g_smallDigitModels[7]), 20.0f);
  // Not every model takes the scale passed in: the point comes out at 6000 for a request of 60,
  // and the small digits' blank at 100 for a request of 20. The other two blanks keep the 60 they
  // were asked for.
  EXPECT_EQ(Extent(g_symbolModels[SYMBOL_POINT]), 6000.0f);
  EXPECT_EQ(Extent(g_symbolModels[SYMBOL_BLANK]), 60.0f);
  EXPECT_EQ(Extent(g_smallDigitModels[SMALL_DIGIT_BLANK]), 100.0f);
  EXPECT_EQ(Extent(g_letterModels[LETTER_BLANK]), 60.0f);
}

TEST_F(ModelResources, SingleSlotsUseTheDetailLevelTheirScaleAndTheirText) {
  struct Row { int slot; ModelIdPair ids; float extent; const char* text; };
  // Wraps a model that has one resource for both detail levels, so that it can share the row type
  // with the models that have two.
  constexpr auto both = [](int id) { return ModelIdPair{id, id}; };
  const Row rows[] = {
      {SLOT_STATION, both(IDX_STATION), 400, "Unable to load Space Station"},
      {SLOT_TICK, IDX_TICK, 60, "Unable To load tick X file"},
      {SLOT_CROSS, IDX_CROSS, 60, "Unable To load cross X file"},
      {SLOT_QUESTION_MARK, IDX_QUESTION_MARK, 60, "Unable To load Question mark X file"},
      {SLOT_ROBOT, both(IDX_ROBOT), 1, "Unable To load robot"},
      {SLOT_CURSOR, both(IDX_POINTER_CURSOR), 60, "Unable to load cursor X file"},
      {SLOT_TABLE, both(IDX_TABLE), 500, "Unable to load Table X file"},
      {SLOT_CLOCK, both(IDX_CLOCK), 1, "Unable To load Clock X file"},
      {SLOT_COMPUTER, both(IDX_COMPUTER), 140, "Unable To load computer X file"},
      {SLOT_KEYBOARD_CURSOR, both(IDX_KEYBOARD_CURSOR), 40, "Unable to load Keyboard cursor X file"},
      {SLOT_COUNTER, IDX_COUNTER, 15, "Unable To load Counter X file"},
      {SLOT_COUNTER2, IDX_COUNTER2, 15, "Unable To load Counter 2 X file"},
      {SLOT_COMMA, IDX_COMMA, 60, "Unable To load Comma  X file"},
      {SLOT_GREATER, IDX_GREATER, 60, "Unable To load Greater than X file"},
      {SLOT_LESS, IDX_LESS, 60, "Unable To load Less than X file"},
      {SLOT_BOARD_PENNY, IDX_BOARD_PENNY, 60, "Unable to load Board penny X file"},
      {SLOT_APOSTROPHE, IDX_APOSTROPHE, 60, "Unable to load Apost X file"},
      {SLOT_PENNY, both(IDX_PENNY), 100, "Unable To load Penny X file"},
      {SLOT_SCALES, both(IDX_SCALES), 1, "Unable To load Scales X file"},
  };
  // Indexed by the row's slot number, so the order here has to follow the SLOT_ constants. A slot
  // added to one and not the other would make the test look at the wrong model.
  CModelFile** slots[] = {
      &g_stationModel, &g_tickModel, &g_crossModel, &g_questionMarkModel, &g_robotModel,
      &g_cursorModel, &g_tableModel, &g_clockModel, &g_computerModel, &g_keyboardCursorModel,
      &g_counterModel, &g_counter2Model, &g_commaModel, &g_greaterModel, &g_lessModel,
      &g_boardPennyModel, &g_apostropheModel, &g_pennyModel, &g_scalesModel,
  };
  for (const Row& r : rows) {
    // Each slot is tried at both detail levels, first loading and then failing. Detail 1 must read
    // the high id and detail 0 the low one.
    for (int detail : {1, 0}) {
      FreeModelSlots();
      platform::res::RestoreAll();
      SetModelDetailLevel(detail);
      int used = detail ? r.ids.high : r.ids.low;
      int other = detail ? r.ids.low : r.ids.high;
      // With the other id hidden, a loader that picked the wrong detail level would fail here.
      // Where both ids are the same this is skipped, as it would hide the very model being loaded.
      if (other != used) platform::res::HideModel(other);  // the other id is never read
      ASSERT_EQ(LoadModelSlot(r.slot), 1) << r.text;
      CModelFile* m = *slots[r.slot];
      ASSERT_TRUE(Loaded(m)) << r.text;
      EXPECT_EQ(Extent(m), r.extent) << r.text;
      platform::res::HideModel(used);
      // The slots are emptied again so that the second load starts without the model that has just
      // succeeded, and the text is cleared so that it must come from this failure.
      FreeModelSlots();
      g_errorText = nullptr;
      EXPECT_EQ(LoadModelSlot(r.slot), 2);
      EXPECT_STREQ(g_errorText, r.text);
    }
  }
}

TEST_F(ModelResources, EveryTextureResultHasItsText) {
  // Four codes have a text of their own, and the rest share the general one. Running out of video
  // memory therefore reads as a plain load failure, unlike E_OUTOFMEMORY.
  const struct { HRESULT result; const char* text; } rows[] = {
      {E_OUTOFMEMORY, "Not emough memory for textures  "},
      {E_INVALIDARG, "Bad Texture file Param"},
      {E_FAIL, "Unable to load a texture"},
      {DDERR_NOTFOUND, "Texture not in list"},
      {DDERR_INVALIDPIXELFORMAT, "Invalid pixel format for texture"},
      {DDERR_OUTOFVIDEOMEMORY, "Unable to load a texture"},
      {S_FALSE, "Unable to load a texture"},  // not 0 is a failure too
  };
  for (const auto& r : rows) {
    EXPECT_STREQ(TextureErrorText(r.result), r.text);
    seam::kit::ResetTextures();
    g_errorText = nullptr;
    // The third call fails, so two names are registered before the list stops and the code is
    // turned into its text.
    seam::FailCall("LoadNamedTexture", r.result, 3);
    EXPECT_EQ(RegisterStationTextures(), 0);
    EXPECT_STREQ(g_errorText, r.text);
    EXPECT_EQ(seam::kit::Textures().size(), 2u);  // stopped at the third name
  }
}

TEST_F(ModelResources, ListsRegisterSixteenBitAndUploadAsTheySay) {
  const char* const control[] = {"cntl0.bmp", "cntl1.bmp", "cntl2.bmp", "cntl3.bmp", "cntl4.bmp",
                                 "cntl5.bmp", "cntl6.bmp", "cntl7.bmp", "cntl8.bmp", "cntl9.bmp",
                                 "cntl10.bmp", "cntl11.bmp", "cntlback.bmp"};
  AddBitmaps(control, std::size(control));
  // The hidden bitmap is the twelfth of thirteen names: eleven are registered before it, and
  // cntlback.bmp is never reached although it exists.
  platform::res::HideBitmap("cntl11.bmp");
  EXPECT_EQ(RegisterControlTextures(), 0);
  EXPECT_STREQ(g_errorText, "Unable to load a texture");
  auto list = seam::kit::Textures();
  ASSERT_EQ(list.size(), 11u);
  for (const auto& t : list) {
    EXPECT_EQ(t.flags, TEXTURE_16BIT) << t.name;
    EXPECT_TRUE(t.uploaded) << t.name;  // each right after its registration
    EXPECT_EQ(t.surfaceBits, 16u);
  }
  // The station list registers only; the stage uploads afterwards.
  seam::kit::ResetTextures();
  const char* const station[] = {"door.bmp", "whitegray.bmp", "robotbody.bmp", "robotextra.bmp",
                                 "robotextra2.bmp", "gold.bmp", "Sstation.bmp", "charcolour.bmp",
                                 "moon.bmp", "stars.bmp", "earth.bmp", "yellow.bmp", "company.bmp",
                                 "scrnshot1.bmp"};
  AddBitmaps(station, std::size(station));
  EXPECT_EQ(RegisterStationTextures(), 1);
  list = seam::kit::Textures();
  ASSERT_EQ(list.size(), 14u);
  EXPECT_EQ(list[6].name, "Sstation.bmp");
  for (const auto& t : list) EXPECT_FALSE(t.uploaded) << t.name;
}

TEST_F(ModelResources, DeletingTheStationAndRestoringBringsBackItsFourteenTextures) {
  AddBitmaps(kRestoreNames, std::size(kRestoreNames));
  seam::kit::AddBitmapResource("Sstation.bmp", seam::kit::SolidBmp(8, 8, 0));
  seam::kit::AddBitmapResource("stars.bmp", seam::kit::SolidBmp(8, 8, 0));
  std::vector<std::string> named(std::begin(kRestoreNames), std::end(kRestoreNames));
  named.push_back("Sstation.bmp");
  // Replaces the plain square for the station with one whose materials name fifteen textures: the
  // fourteen that are restored later and Sstation.bmp.
  seam::kit::AddModelResource(IDX_STATION, SquareModel(named));
  // Registered apart from the model, to show that deleting the station removes only textures the
  // model brought in. With the model's fifteen this makes the sixteen expected below.
  ASSERT_EQ(LoadNamedTexture("stars.bmp", 0, TEXTURE_16BIT), S_OK);
  ASSERT_EQ(LoadModelSlot(SLOT_STATION), 1);
  EXPECT_EQ(seam::kit::Textures().size(), 16u);
  for (const auto& t : seam::kit::Textures()) EXPECT_TRUE(t.uploaded) << t.name;  // the step's upload

  // Takes the model's textures out of the list together with the model, which leaves stars.bmp
  // alone.
  DeleteStationModel();
  EXPECT_EQ(g_stationModel, nullptr);
  auto left = seam::kit::Textures();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, "stars.bmp");

  ReloadRobotRoomTextures(TOPIC_ADDITION);
  EXPECT_EQ(CloseRequests(), 0);
  auto list = seam::kit::Textures();
  // The surviving stars.bmp plus the fourteen restored names. Sstation.bmp does not come back,
  // because the restore list does not name it.
  ASSERT_EQ(list.size(), 15u);
  for (size_t i = 0; i < std::size(kRestoreNames); ++i) {
    // Shifted by one because stars.bmp still holds the first place and the restored names are
    // appended after it.
    EXPECT_EQ(list[i + 1].name, kRestoreNames[i]);
    EXPECT_EQ(list[i + 1].flags, TEXTURE_16BIT);
    EXPECT_TRUE(list[i + 1].uploaded);
  }
}

TEST_F(ModelResources, AFailedReloadKeepsTheListsText) {
  AddBitmaps(kRestoreNames, std::size(kRestoreNames));
  // Fails the second upload. The list registers a name and uploads it before going on, so the
  // second name is already registered when its upload fails, and two textures remain.
  seam::FailCall("UploadNamedTexture", DDERR_INVALIDPIXELFORMAT, 2);
  ReloadRobotRoomTextures(TOPIC_ADDITION);
  EXPECT_STREQ(g_errorText, "Invalid pixel format for texture");
  EXPECT_EQ(seam::kit::Textures().size(), 2u);
  // A failed reload asks the tutor to close by posting one WM_CLOSE; the successful reload in the
  // test before posts none.
  EXPECT_EQ(CloseRequests(), 1);
}

// Each list's names in order, all 16-bit, and which of them the list itself uploads; a name
// that cannot be registered stops the list before any later name or the upload after it.
TEST_F(ModelResources, EachListRegistersItsNamesInOrderAndUploadsAsItSays) {
  const std::vector<std::string> station = {
      "door.bmp", "whitegray.bmp", "robotbody.bmp", "robotextra.bmp", "robotextra2.bmp",
      "gold.bmp", "Sstation.bmp", "charcolour.bmp", "moon.bmp", "stars.bmp", "earth.bmp",
      "yellow.bmp", "company.bmp", "scrnshot1.bmp"};
  const std::vector<std::string> room = {
      "num1to25.bmp", "num1to100.bmp", "board.bmp", "ceiling.bmp", "keyboard.bmp", "door.bmp",
      "curtains.bmp", "mat1.bmp", "mat2.bmp", "mat3.bmp", "mat4.bmp", "mat5.bmp", "mat6.bmp",
      "mat7.bmp", "mat8.bmp", "mat9.bmp", "mat0.bmp", "mat10.bmp", "red.bmp", "cake.bmp",
      "blue.bmp", "table.bmp", "feet.bmp", "green.bmp", "floor1.bmp", "wallside1.bmp",
      "timestable1.bmp", "timestable2.bmp", "timestable3.bmp"};
  const std::vector<std::string> restore(std::begin(kRestoreNames), std::end(kRestoreNames));
  const std::vector<std::string> control = {
      "cntl0.bmp", "cntl1.bmp", "cntl2.bmp", "cntl3.bmp", "cntl4.bmp", "cntl5.bmp", "cntl6.bmp",
      "cntl7.bmp", "cntl8.bmp", "cntl9.bmp", "cntl10.bmp", "cntl11.bmp", "cntlback.bmp"};
  // Pairs each list function with its expected names. The names are held by pointer, so the
  // vectors above must outlive the table.
  const struct {
    int (*list)();
    const std::vector<std::string>* names;
    bool uploads;
  } rows[] = {
      {RegisterStationTextures, &station, false},
      {RegisterRoomTextures, &room, true},
      {RestoreRobotRoomTextures, &restore, true},
      {RegisterControlTextures, &control, true},
  };
  for (const auto& r : rows) {
    const auto& names = *r.names;
    const std::string& last = names.back();
    // Several lists share names such as door.bmp and gold.bmp. Clearing the resources for each row
    // leaves a list only the bitmaps added for it, so it cannot lean on those of an earlier row.
    seam::kit::ResetResources();
    for (const auto& n : names) seam::kit::AddBitmapResource(n, seam::kit::SolidBmp(8, 8, 0x808080));
    seam::kit::ResetTextures();
    EXPECT_EQ(r.list(), 1) << last;
    auto list = seam::kit::Textures();
    ASSERT_EQ(list.size(), names.size()) << last;
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(list[i].name, names[i]) << i;
      EXPECT_EQ(list[i].flags, TEXTURE_16BIT) << names[i];
      EXPECT_EQ(list[i].uploaded, r.uploads) << names[i];
    }
    // Hiding the last name is the latest point at which registration can fail, so all the names
    // before it must be there and the count is one short.
    platform::res::HideBitmap(last);
    seam::kit::ResetTextures();
    g_errorText = nullptr;
    EXPECT_EQ(r.list(), 0) << last;
    EXPECT_STREQ(g_errorText, "Unable to load a texture");
    list = seam::kit::Textures();
    ASSERT_EQ(list.size(), names.size() - 1) << last;
    // The room list uploads everything in one go at its end, so a failure at the last name leaves
    // nothing uploaded. The lists that upload name by name would already have uploaded the earlier
    // ones, which is why only this list is checked.
    if (r.list == RegisterRoomTextures) {  // its one upload comes after the last name
      for (const auto& t : list) EXPECT_FALSE(t.uploaded) << t.name;
    }
  }
}

}  // namespace

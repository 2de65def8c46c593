// The compiled-in resource table: every model id the tutor loads is there and builds a
// frame tree, every bitmap is found under any case and reads as a picture.
#include <gtest/gtest.h>

#include "platform/kit/kit_bmp.h"
#include "platform/kit/kit_model.h"
#include "platform/res/content_ids.h"
#include "platform/res/resources.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_kit.h"
#include "platform/win32/window.h"

namespace {

TEST(KitResources, EveryModelIdLoadsAndNoOtherExists) {
  seam::Reset();
  int loaded = 0;
  for (int id = 100; id < 260; ++id) {
    bool present = !platform::res::FindModel(id).empty();
    EXPECT_EQ(present, IsModelId(id)) << id;
    if (!present) continue;
    CModelFile model;
    DXFILELOADRESOURCE r{nullptr, MAKEINTRESOURCE(id), "XFILE"};
    EXPECT_EQ(model.LoadFromResource(&r), S_OK) << id;
    EXPECT_NE(model.GetRoot(), nullptr) << id;
    loaded += model.GetRoot() != nullptr;
  }
  EXPECT_EQ(loaded, 112);  // the content list's count, kept apart from the id table it checks
  seam::kit::ResetTextures();
}

TEST(KitResources, BitmapsAreFoundWithoutRegardToCaseAndRead) {
  seam::kit::ResetResources();
  for (const char* name : {"Sstation.bmp", "SSTATION.BMP", "sstation.bmp", "floor1.bmp", "FLOOR1.BMP",
                           "cntlback.bmp", "charcolour.bmp"}) {
    auto bytes = platform::res::FindBitmap(name);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(platform::kit::ReadBmp(bytes)) << name;
  }
  EXPECT_TRUE(platform::res::FindBitmap("floor1").empty());
  EXPECT_TRUE(platform::res::FindBitmap("").empty());
  platform::res::HideBitmap("FLOOR1.bmp");
  EXPECT_TRUE(platform::res::FindBitmap("floor1.bmp").empty());
  platform::res::HideModel(IDX_BLANK);
  EXPECT_TRUE(platform::res::FindModel(IDX_BLANK).empty());
  platform::res::RestoreAll();
  EXPECT_FALSE(platform::res::FindBitmap("floor1.bmp").empty());
  EXPECT_FALSE(platform::res::FindModel(IDX_BLANK).empty());
}

}  // namespace

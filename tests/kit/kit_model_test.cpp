// CModelFile: loading from the resource table, the frame tree, FindFrame, Scale, Render and
// the textures the destructor takes away.
#include <gtest/gtest.h>

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "platform/testing/seam.h"
#include "platform/res/resources.h"
#include "platform/testing/seam_kit.h"
#include "platform/win32/window.h"
#include "platform/xfile/x_writer.h"
#include "tests/support/recording_device.h"

namespace {

std::unique_ptr<xfile::Frame> MakeFrame(const char* name, float tx = 0) {
  auto f = std::make_unique<xfile::Frame>();
  f->name = name;
  // Element 12 starts the fourth row, so it is the x translation that GetMatrix later shows as
  // _41.
  f->transform[12] = tx;
  return f;
}

// Builds a square of two triangles that share the edge between corners 1 and 2. With a size of 2
// its far corner is (2, 2, 0). All corners use the single normal.
xfile::Mesh Triangle(float size, std::vector<std::string> textures = {}) {
  xfile::Mesh m;
  m.positions = {{0, 0, 0}, {0, size, 0}, {size, 0, 0}, {size, size, 0}};
  m.faces = {{0, 1, 2}, {1, 3, 2}};
  m.normals = {{0, 0, -1}};
  m.normalFaces = {{0, 0, 0}, {0, 0, 0}};
  m.texCoords = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  for (size_t i = 0; i < textures.size(); ++i) {
    xfile::Material mat;
    mat.faceColor = {1, 1, 1, 1};
    mat.textureFilename = textures[i];
    m.materials.push_back(mat);
  }
  // Face 0 takes the first material and face 1 the second. With one material or none the list
  // stays empty.
  if (m.materials.size() > 1) m.faceMaterials = {0, 1};
  return m;
}

// Root "body" (translated by 100) holding a mesh and the children "Arm" > "hand", then a
// second top-level frame "HAND".
xfile::Scene Robotish(std::vector<std::string> textures = {}) {
  xfile::Scene s;
  auto body = MakeFrame("body", 100);
  body->meshes.push_back(Triangle(2, textures));
  auto arm = MakeFrame("Arm", 10);
  auto hand = MakeFrame("hand", 1);
  hand->meshes.push_back(Triangle(1));
  arm->children.push_back(std::move(hand));
  body->children.push_back(std::move(arm));
  // The frame is moved into the scene last, because body is empty afterwards and could take no
  // more children.
  s.frames.push_back(std::move(body));
  s.frames.push_back(MakeFrame("HAND", 7));
  return s;
}

HRESULT Load(CModelFile& model, int id) {
  // The null module means the running program; the id and the type "XFILE" pick the entry that
  // AddModelResource put in the table.
  DXFILELOADRESOURCE r{nullptr, MAKEINTRESOURCE(id), "XFILE"};
  return model.LoadFromResource(&r);
}

// The resource and texture tables outlive a single test, so TearDown empties them. Without that, a
// later test could find a model or texture it never added.
class KitModel : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
  }
  void TearDown() override {
    seam::kit::ResetResources();
    seam::kit::ResetTextures();
  }
};

TEST_F(KitModel, LoadsATreeUnderTheLoadersRoot) {
  seam::kit::AddModelResource(9001, xfile::WriteBinary(Robotish()));
  CModelFile model;
  EXPECT_EQ(model.GetRoot(), nullptr);
  ASSERT_EQ(Load(model, 9001), S_OK);
  ModelFrame* root = model.GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->GetName(), "D3DFile_Root");
  // The file has two top-level frames, so the loader places both under a root of its own, and the
  // frames keep their file order there.
  ASSERT_EQ(root->Children().size(), 2u);
  EXPECT_STREQ(root->Children()[0]->GetName(), "body");
  EXPECT_EQ(root->Children()[0]->GetMatrix()->_41, 100.0f);
  EXPECT_STREQ(root->Children()[1]->GetName(), "HAND");
}

TEST_F(KitModel, TextAndBinaryResourcesGiveTheSameTree) {
  seam::kit::AddModelResource(9001, xfile::WriteBinary(Robotish()));
  seam::kit::AddModelResource(9002, xfile::WriteText(Robotish()));
  CModelFile a, b;
  ASSERT_EQ(Load(a, 9001), S_OK);
  ASSERT_EQ(Load(b, 9002), S_OK);
  ModelFrame* ha = a.FindFrame("hand");
  ModelFrame* hb = b.FindFrame("hand");
  ASSERT_TRUE(ha && hb);
  EXPECT_EQ(ha->GetMatrix()->_41, hb->GetMatrix()->_41);
  ASSERT_EQ(ha->Meshes().size(), 1u);
  ASSERT_EQ(hb->Meshes().size(), 1u);
  // The hand has one mesh without materials, so its vertices sit in the first batch of the first
  // group.
  const auto& va = ha->Meshes()[0].groups[0].batches[0].vertices;
  const auto& vb = hb->Meshes()[0].groups[0].batches[0].vertices;
  ASSERT_EQ(va.size(), vb.size());
  for (size_t i = 0; i < va.size(); ++i) EXPECT_EQ(va[i].y, vb[i].y);
}

TEST_F(KitModel, FindFrameIgnoresCaseAndTakesTheFirstDepthFirst) {
  seam::kit::AddModelResource(9001, xfile::WriteBinary(Robotish()));
  CModelFile model;
  ASSERT_EQ(Load(model, 9001), S_OK);
  // "hand" deep under the first frame comes before the later top-level "HAND".
  for (const char* name : {"hand", "HAND", "HaNd"}) {
    ModelFrame* f = model.FindFrame(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_STREQ(f->GetName(), "hand") << name;
  }
  EXPECT_STREQ(model.FindFrame("ARM")->GetName(), "Arm");
  EXPECT_EQ(model.FindFrame("leg"), nullptr);
  // A name has to match in full; a leading part of it is not enough.
  EXPECT_EQ(model.FindFrame("han"), nullptr);
  CModelFile empty;
  // A model that was never loaded has no root, and the search must answer null instead of walking
  // it.
  EXPECT_EQ(empty.FindFrame("hand"), nullptr);
}

TEST_F(KitModel, ScaleMultipliesVerticesOnceAndLeavesFrameMatrices) {
  seam::kit::AddModelResource(9001, xfile::WriteBinary(Robotish()));
  CModelFile model;
  ASSERT_EQ(Load(model, 9001), S_OK);
  model.Scale(60);
  ModelFrame* body = model.FindFrame("body");
  // Scale leaves the distances between frames alone: 100 stays 100 and does not become 6000.
  EXPECT_EQ(body->GetMatrix()->_41, 100.0f);
  EXPECT_EQ(model.FindFrame("Arm")->GetMatrix()->_41, 10.0f);
  float maxY = 0;
  for (const auto& v : body->Meshes()[0].groups[0].batches[0].vertices) maxY = std::max(maxY, v.y);
  EXPECT_EQ(maxY, 120.0f);  // 2 x 60, shared vertices not scaled twice
  float handMax = 0;
  for (const auto& v : model.FindFrame("hand")->Meshes()[0].groups[0].batches[0].vertices)
    handMax = std::max(handMax, v.x);
  // The hand's mesh is 1 wide, so 1 x 60 shows that nested frames are reached as well, once each.
  EXPECT_EQ(handMax, 60.0f);
}

TEST_F(KitModel, RenderAppliesFrameMatricesBeforeTheWorldAndRestoresState) {
  seam::kit::AddModelResource(9001, xfile::WriteBinary(Robotish()));
  CModelFile model;
  ASSERT_EQ(Load(model, 9001), S_OK);
  // Rotate the arm a quarter turn about z in place, as the robot does.
  D3DMATRIX rz, *arm = model.FindFrame("arm")->GetMatrix();
  MakeRotationZ(&rz, 1.5707964f);
  // GetMatrix gives the frame's own matrix, so this write is what Render will use. With rz on the
  // left the turn comes before the arm's move of 10, so the arm turns about its own origin. The
  // result may be one of the operands.
  MultiplyMatrices(arm, &rz, arm);

  RecordingDevice dev;
  D3DMATRIX world;
  MakeTranslationMatrix(&world, 0, 0, 1000);
  // The world is set on the device and not passed to Render, so Render has to read it there and
  // put its frames in front of it.
  dev.world = world;
  D3DMATERIAL7 before{};
  // An easily recognised value, to show that the material in place before the call is put back.
  before.power = 42;
  dev.material = before;
  FakeSurface marker;
  dev.texture = &marker;
  ASSERT_EQ(model.Render(&dev), S_OK);

  ASSERT_EQ(dev.draws.size(), 2u);
  for (const DeviceEvent& d : dev.draws) {  // every part draws as indexed triangles of D3DVERTEX
    EXPECT_EQ(d.type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(d.fvf, DWORD(D3DFVF_VERTEX));
    EXPECT_TRUE(d.indexed);
  }
  // The hand's origin: hand (x 1) turned by the arm to y 1, then arm x 10, body x 100, world z.
  const D3DMATRIX& w = dev.draws[1].world;
  EXPECT_NEAR(w._41, 110.0f, 1e-4);
  EXPECT_NEAR(w._42, 1.0f, 1e-4);
  EXPECT_NEAR(w._43, 1000.0f, 1e-4);
  EXPECT_EQ(dev.draws[0].world._41, 100.0f);
  // Two triangles make 6 indices over 4 shared corners.
  EXPECT_EQ(dev.draws[0].indexCount, 6u);
  EXPECT_EQ(dev.draws[0].vertexCount, 4u);
  EXPECT_EQ(dev.draws[0].texture, nullptr);  // untextured material: no texture set

  EXPECT_EQ(std::memcmp(&dev.world, &world, sizeof world), 0);
  EXPECT_EQ(dev.material.power, 42.0f);
  EXPECT_EQ(dev.texture, &marker);
  // Reading the old texture from a device adds a reference; a count of 1 shows that Render
  // released it.
  EXPECT_EQ(marker.refs, 1);
}

TEST_F(KitModel, MaterialsRegisterTheirTexturesAndTheDestructorRemovesExactlyThose) {
  seam::kit::AddBitmapResource("Wood.bmp", seam::kit::SolidBmp(8, 8, 0x804020));
  seam::kit::AddBitmapResource("gold.bmp", seam::kit::SolidBmp(8, 8, 0xFFD700));
  seam::kit::AddBitmapResource("stars.bmp", seam::kit::SolidBmp(8, 8, 0));
  // The model does not use stars.bmp, so it must outlive the model. The next line registers gold
  // in other letters than the model uses, to show that names match in any case.
  ASSERT_EQ(LoadNamedTexture("stars.bmp", 0, TEXTURE_16BIT), S_OK);
  ASSERT_EQ(LoadNamedTexture("GOLD.BMP", 0, TEXTURE_16BIT), S_OK);
  seam::kit::AddModelResource(9001, xfile::WriteBinary(Robotish({"wood.bmp", "gold.bmp"})));
  {
    // The inner block ends the model's life before the list is read again.
    CModelFile model;
    ASSERT_EQ(Load(model, 9001), S_OK);
    auto list = seam::kit::Textures();
    // Three, not four: the model's gold.bmp finds the entry already there and adds no second one.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].name, "GOLD.BMP");  // the earlier registration and its flags stay
    EXPECT_EQ(list[1].flags, TEXTURE_16BIT);
    EXPECT_EQ(list[2].name, "wood.bmp");
    EXPECT_EQ(list[2].flags, 0u);
  }
  auto left = seam::kit::Textures();
  ASSERT_EQ(left.size(), 1u);
  // GOLD.BMP is gone too, although the test registered it before the model did. Removal goes by
  // the texture names in the model, not by who loaded them first.
  EXPECT_EQ(left[0].name, "stars.bmp");
}

TEST_F(KitModel, FailuresLeaveNoTree) {
  std::vector<uint8_t> good = xfile::WriteBinary(Robotish());
  // Three bytes short, so the data ends in the middle of the last object.
  std::vector<uint8_t> cut(good.begin(), good.end() - 3);
  seam::kit::AddModelResource(9001, good);
  seam::kit::AddModelResource(9002, cut);
  CModelFile model;
  ASSERT_EQ(Load(model, 9001), S_OK);
  EXPECT_LT(Load(model, 9002), 0);  // a reload drops the old tree first
  EXPECT_EQ(model.GetRoot(), nullptr);
  EXPECT_EQ(Load(model, 9999), DXFILEERR_RESOURCENOTFOUND);
  // Hiding makes a resource that is still in the table look absent, and RestoreAll brings it back
  // for the loads below.
  platform::res::HideModel(9001);
  EXPECT_EQ(Load(model, 9001), DXFILEERR_RESOURCENOTFOUND);
  platform::res::RestoreAll();
  seam::FailCall("DirectXFileCreate", E_OUTOFMEMORY);
  // The armed E_OUTOFMEMORY does not come through as such; a failed DirectXFileCreate reaches the
  // caller as E_FAIL. The last load succeeds, so the failure was used up by this one call.
  EXPECT_EQ(Load(model, 9001), E_FAIL);
  EXPECT_EQ(model.GetRoot(), nullptr);
  EXPECT_EQ(Load(model, 9001), S_OK);
}

// One mesh of `vertices` vertices, then `frames` top-level frames that each name it `uses`
// times: a file of a few hundred kilobytes that builds frames * uses copies of the mesh.
std::vector<uint8_t> RepeatedMeshModel(int vertices, int frames, int uses) {
  std::string s = "xof 0302txt 0064\nMesh Big { " + std::to_string(vertices) + ";";
  // Each vertex but the last ends in a comma; the last ends in a second semicolon, which closes
  // the list. All vertices lie at the origin, since only their number matters.
  for (int i = 0; i < vertices; ++i) s += i + 1 < vertices ? " 0;0;0;," : " 0;0;0;;";
  s += " 1; 3;0,1,2;; }\n";
  for (int f = 0; f < frames; ++f) {
    s += "Frame F" + std::to_string(f) + " {";
    // A name in braces refers to the mesh above, so a use costs 8 bytes in the file but a full
    // copy when the model is built.
    for (int u = 0; u < uses; ++u) s += " { Big }";
    s += " }\n";
  }
  return {s.begin(), s.end()};
}

// Each frame builds 4 M elements, the model 20 M: over the budget of one load only when its
// frames are counted together.
TEST_F(KitModel, OneBudgetCoversEveryTopLevelFrameOfAModel) {
  const std::vector<uint8_t> bytes = RepeatedMeshModel(10000, 5, 400);
  // 10000 vertices of 8 bytes and 2000 references of 8 bytes come to about 96 KB, so the refusal
  // below cannot be blamed on the size of the file.
  ASSERT_LT(bytes.size(), 200'000u);
  seam::kit::AddModelResource(9001, bytes);
  CModelFile model;
  EXPECT_LT(Load(model, 9001), 0);
  EXPECT_EQ(model.GetRoot(), nullptr);

  // The control case: 10000 x 400 = 4 million vertices in one frame load, so it is the sum over
  // five frames that was refused above.
  seam::kit::AddModelResource(9002, RepeatedMeshModel(10000, 1, 400));
  EXPECT_EQ(Load(model, 9002), S_OK) << "one such frame is within the budget";
}

}  // namespace

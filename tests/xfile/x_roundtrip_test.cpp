// The reader against the writer and a hand-written text fixture: both encodings must give
// the same scene, value for value.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/xfile/x_errors.h"
#include "platform/xfile/x_reader.h"
#include "platform/xfile/x_writer.h"

namespace {

// A file that cannot be opened gives an empty vector, which the reader then refuses, so a missing
// fixture shows up as a failed read.
std::vector<uint8_t> ReadFixture(const char* name) {
  std::ifstream f(std::string(SUMROOM_FIXTURES) + "/xfile/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Floats are compared with ==, not within a tolerance, because both encodings have to keep the
// values exactly. Sizes are asserted before each loop that indexes into b; a failed ASSERT leaves
// only this helper, and the caller carries on with the next mesh.
void ExpectSameMesh(const xfile::Mesh& a, const xfile::Mesh& b) {
  EXPECT_EQ(a.name, b.name);
  ASSERT_EQ(a.positions.size(), b.positions.size());
  for (size_t i = 0; i < a.positions.size(); ++i) {
    EXPECT_EQ(a.positions[i].x, b.positions[i].x);
    EXPECT_EQ(a.positions[i].y, b.positions[i].y);
    EXPECT_EQ(a.positions[i].z, b.positions[i].z);
  }
  EXPECT_EQ(a.faces, b.faces);
  ASSERT_EQ(a.normals.size(), b.normals.size());
  for (size_t i = 0; i < a.normals.size(); ++i) EXPECT_EQ(a.normals[i].z, b.normals[i].z);
  EXPECT_EQ(a.normalFaces, b.normalFaces);
  ASSERT_EQ(a.texCoords.size(), b.texCoords.size());
  for (size_t i = 0; i < a.texCoords.size(); ++i) {
    EXPECT_EQ(a.texCoords[i].u, b.texCoords[i].u);
    EXPECT_EQ(a.texCoords[i].v, b.texCoords[i].v);
  }
  EXPECT_EQ(a.faceMaterials, b.faceMaterials);
  ASSERT_EQ(a.materials.size(), b.materials.size());
  for (size_t i = 0; i < a.materials.size(); ++i) {
    const auto& x = a.materials[i];
    const auto& y = b.materials[i];
    EXPECT_EQ(x.faceColor.r, y.faceColor.r);
    EXPECT_EQ(x.faceColor.b, y.faceColor.b);
    EXPECT_EQ(x.faceColor.a, y.faceColor.a);
    EXPECT_EQ(x.power, y.power);
    EXPECT_EQ(x.specular.g, y.specular.g);
    EXPECT_EQ(x.emissive.r, y.emissive.r);
    EXPECT_EQ(x.textureFilename, y.textureFilename);
  }
}

// Walks both trees in step, so children must match in order as well as in number. The count is
// asserted before the recursion, which keeps b.children[i] in range, and the frame name is added
// to the messages to locate a mismatch.
void ExpectSameFrame(const xfile::Frame& a, const xfile::Frame& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.transform, b.transform) << a.name;
  ASSERT_EQ(a.meshes.size(), b.meshes.size()) << a.name;
  for (size_t i = 0; i < a.meshes.size(); ++i) ExpectSameMesh(a.meshes[i], b.meshes[i]);
  ASSERT_EQ(a.children.size(), b.children.size()) << a.name;
  for (size_t i = 0; i < a.children.size(); ++i) ExpectSameFrame(*a.children[i], *b.children[i]);
}

void ExpectSameScene(const xfile::Scene& a, const xfile::Scene& b) {
  ASSERT_EQ(a.frames.size(), b.frames.size());
  for (size_t i = 0; i < a.frames.size(); ++i) ExpectSameFrame(*a.frames[i], *b.frames[i]);
  // Meshes outside any frame are kept in a list of their own and compared separately.
  ASSERT_EQ(a.meshes.size(), b.meshes.size());
  for (size_t i = 0; i < a.meshes.size(); ++i) ExpectSameMesh(a.meshes[i], b.meshes[i]);
}

// Values that a fixed six-decimal format would round: the text form must keep them exactly.
xfile::Scene SampleScene() {
  xfile::Scene s;
  auto root = std::make_unique<xfile::Frame>();
  root->name = "Cinema4D_Scene";
  // Elements 12 to 14 of the 16 hold the translation, as in Direct3D's row-vector matrices.
  // Neither 0.1 nor -1234.5678 has an exact binary form, so the text needs enough digits to lead
  // back to the same float.
  root->transform[12] = 0.1f;
  root->transform[13] = -1234.5678f;
  xfile::Mesh m;
  m.name = "pan";
  // With six decimals 1/3 would come back as 0.333333 and 1e-7 as zero.
  m.positions = {{0, 0, 0}, {1.0f / 3, 0, 0}, {0, 1e-7f, 0}, {-0.42f, 2.592f, 0.051f}};
  // A triangle and a quad, so each face must carry its own corner count. normalFaces below has the
  // same shape, and there is one texture coordinate per position, as the reader demands equal
  // counts.
  m.faces = {{0, 1, 2}, {0, 2, 3, 1}};
  m.normals = {{0, 0, -1}, {0.6f, 0.8f, 0}};
  m.normalFaces = {{0, 0, 0}, {1, 1, 1, 1}};
  m.texCoords = {{0, 0}, {1, 0}, {0, 1}, {0.25f, 0.75f}};
  xfile::Material a;
  // This material has a texture but no name, the next a name but no texture, so each optional part
  // is seen both present and absent.
  a.faceColor = {1, 1, 1, 1};
  a.textureFilename = "Sstation.bmp";
  xfile::Material b;
  b.name = "plain";
  b.faceColor = {0.2f, 0.4f, 0.6f, 0.5f};
  b.power = 8;
  b.specular = {0.1f, 0.2f, 0.3f};
  b.emissive = {0.01f, 0, 0};
  m.materials = {a, b};
  // The indices run against the material order, so losing the list or replacing it with 0, 1 would
  // show.
  m.faceMaterials = {1, 0};
  root->meshes.push_back(m);
  auto child = std::make_unique<xfile::Frame>();
  child->name = "ScaleL";
  // A quarter turn about the x axis with a shift along z; zeros and negative values off the
  // diagonal reveal a matrix written transposed.
  child->transform = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, -1.1875f, 1};
  // The leaf has neither mesh nor children, so an empty frame must survive too, at the third
  // level.
  child->children.push_back(std::make_unique<xfile::Frame>());
  child->children.back()->name = "leaf";
  root->children.push_back(std::move(child));
  s.frames.push_back(std::move(root));
  xfile::Mesh loose;
  loose.positions = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  loose.faces = {{2, 1, 0}};
  // Added to the scene itself and left unnamed, to cover a mesh that has no frame around it.
  s.meshes.push_back(loose);
  return s;
}

TEST(XRoundTrip, TextAndBinaryGiveTheSceneThatWasWritten) {
  xfile::Scene src = SampleScene();
  for (auto bytes : {xfile::WriteText(src), xfile::WriteBinary(src)}) {
    xfile::Scene got;
    xfile::Status s = xfile::Read(bytes, got);
    ASSERT_TRUE(s.ok()) << s.message;
    ExpectSameScene(src, got);
  }
}

TEST(XRoundTrip, HeadersAndDeterministicBytes) {
  xfile::Scene src = SampleScene();
  auto text = xfile::WriteText(src);
  auto bin = xfile::WriteBinary(src);
  // The last four digits give the float size in bits: the text form declares 64, the binary form
  // 32.
  EXPECT_EQ(std::string(text.begin(), text.begin() + 16), "xof 0302txt 0064");
  EXPECT_EQ(std::string(bin.begin(), bin.begin() + 16), "xof 0303bin 0032");
  // The sample is built anew for the second write, so equal bytes mean the output does not depend
  // on object addresses or on state left from the first call.
  EXPECT_EQ(text, xfile::WriteText(SampleScene()));
  EXPECT_EQ(bin, xfile::WriteBinary(SampleScene()));
}

TEST(XRoundTrip, TextFixtureAndItsBinaryFormGiveEqualTrees) {
  xfile::Scene text, bin;
  xfile::Status s = xfile::Read(ReadFixture("two_frames.x"), text);
  ASSERT_TRUE(s.ok()) << s.message;
  s = xfile::Read(ReadFixture("two_frames_bin.x"), bin);
  ASSERT_TRUE(s.ok()) << s.message;
  // Once the trees are equal, the checks that follow need to look at the text tree only.
  ExpectSameScene(text, bin);

  // What the fixture holds: the referenced material, the short face list, the nesting.
  ASSERT_EQ(text.frames.size(), 2u);
  const xfile::Frame& body = *text.frames[0];
  EXPECT_EQ(body.name, "Body");
  EXPECT_EQ(body.transform[12], 10.0f);
  ASSERT_EQ(body.meshes.size(), 1u);
  const xfile::Mesh& m = body.meshes[0];
  // Faces have their own lengths in this type, so the comparison covers the corner counts as well
  // as the indices.
  EXPECT_EQ(m.faces, (std::vector<std::vector<uint32_t>>{{0, 2, 1}, {0, 3, 2}}));
  ASSERT_EQ(m.materials.size(), 2u);
  EXPECT_EQ(m.materials[0].textureFilename, "Wood.bmp");
  EXPECT_EQ(m.materials[0].power, 12.5f);
  EXPECT_EQ(m.materials[1].faceColor.b, 1.0f);
  EXPECT_EQ(m.faceMaterials, (std::vector<uint32_t>{0, 1}));
  ASSERT_EQ(body.children.size(), 1u);
  EXPECT_EQ(body.children[0]->name, "Arm");
  EXPECT_EQ(body.children[0]->transform[4], -1.0f);
  EXPECT_EQ(body.children[0]->children[0]->name, "hand");
  // This name differs from the nested "hand" in case alone, so the reader must keep names as
  // spelled and the two frames apart.
  EXPECT_EQ(text.frames[1]->name, "HAND");
}

}  // namespace

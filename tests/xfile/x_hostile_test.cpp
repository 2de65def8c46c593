// Files built to hurt the reader, and files from other exporters it must take: GUID text,
// nesting depth shared by both encodings and the writer, the cost of many references, and
// template names in another case beside the animation templates.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/xfile/x_errors.h"
#include "platform/xfile/x_reader.h"
#include "platform/xfile/x_templates.h"
#include "platform/xfile/x_tokens.h"
#include "platform/xfile/x_writer.h"

namespace {

// Copies only the characters in the view, with no terminating NUL, so the reader sees a buffer
// that ends exactly where the text does.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Binary mode keeps line endings as stored, which matters where a test checks the byte count.
std::vector<uint8_t> ReadFixture(const char* name) {
  std::ifstream f(std::string(SUMROOM_FIXTURES) + "/xfile/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Stops after parsing and drops the document: templates and objects are checked against the
// standard set, but no scene is built. The header is added here, so a body starts with its first
// template or object.
xfile::Status ParseText(std::string_view body) {
  xfile::Document doc;
  return xfile::ParseDocument(Bytes(std::string("xof 0302txt 0064\n") + std::string(body)),
                              xfile::StandardTemplates(), doc);
}

// ---- GUIDs -----------------------------------------------------------------------------

TEST(XHostile, GuidOfDashesFromTheCorpusIsRefused) {
  std::vector<uint8_t> bytes = ReadFixture("guid_of_dashes.x");
  // Pins the fixture's length, so a copy changed by line-ending conversion fails here rather than
  // testing other bytes.
  ASSERT_EQ(bytes.size(), 54u);
  xfile::Scene s;
  EXPECT_EQ(xfile::Read(bytes, s).code, xfile::kErrParseError);
}

TEST(XHostile, GuidNeedsExactly32HexDigitsAsEightFourFourFourTwelve) {
  // Two of the bad strings have the full 36 characters. "digits where the dashes go" has no
  // separators at all, and "dashes moved" still has 32 hex digits and four dashes but groups them
  // 7-5-4-4-12. Counting characters or digits is therefore not enough; each position has to be
  // checked.
  const struct { const char* what; const char* guid; bool ok; } cases[] = {
      {"upper case", "11111111-2222-3333-4444-55555555AAAA", true},
      {"lower case", "abcdef01-2345-6789-abcd-ef0123456789", true},
      {"only dashes", "------------------------------------", false},
      {"dash for a digit", "1111111--2222-3333-4444-555555555555", false},
      {"digits where the dashes go", "111111111222213333144441555555555555", false},
      {"dashes moved", "1111111-12222-3333-4444-555555555555", false},
      {"35 characters", "11111111-2222-3333-4444-55555555555", false},
      {"not hex", "1111111g-2222-3333-4444-555555555555", false},
  };
  for (const auto& c : cases) {
    xfile::Status s = ParseText(std::string("template T { <") + c.guid + "> DWORD a; }");
    EXPECT_EQ(s.ok(), c.ok) << c.what << ": " << s.message;
    if (!c.ok) {
      EXPECT_EQ(s.code, xfile::kErrParseError) << c.what;
    }
  }
}

// ---- nesting ---------------------------------------------------------------------------

std::string MaterialText() {
  // TextureFilename is the last link of the chain under a frame: Mesh, MeshMaterialList, Material,
  // TextureFilename.
  return "Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"t.bmp\"; } }";
}

// Frames nested `levels` deep; the innermost holds a mesh with a textured material, so the
// writer has to put objects kFrameContentDepth below the deepest frame.
std::string NestedFrames(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "Frame F" + std::to_string(i) + " {\n";
  s += "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; " +
       MaterialText() + " } }\n";
  for (int i = 0; i < levels; ++i) s += "}\n";
  return s;
}

// Counts frames, not steps between them: a frame without children gives 1, a frame with one child
// gives 2.
int Depth(const xfile::Frame& f) {
  int d = 0;
  for (const auto& c : f.children) d = std::max(d, Depth(*c));
  return d + 1;
}

TEST(XHostile, DeepestFramesTheReaderTakesSurviveBothEncodings) {
  xfile::Scene scene;
  // The frame limit counts levels below the outermost frame, so a file may hold kMaxFrameDepth + 1
  // frames inside one another. Depth counts the outermost too, hence the same + 1 in the check on
  // the scene read back.
  ASSERT_TRUE(xfile::Read(Bytes("xof 0302txt 0064\n" + NestedFrames(xfile::kMaxFrameDepth + 1)), scene).ok());
  ASSERT_EQ(scene.frames.size(), 1u);
  // The scene read from text is written in both encodings and each result is read again, so the
  // writer must accept what the reader accepts and produce files within the reader's own object
  // limit.
  for (const auto& bytes : {xfile::WriteBinary(scene), xfile::WriteText(scene)}) {
    xfile::Scene back;
    xfile::Status s = xfile::Read(bytes, back);
    ASSERT_TRUE(s.ok()) << s.message;
    ASSERT_EQ(back.frames.size(), 1u);
    EXPECT_EQ(Depth(*back.frames[0]), xfile::kMaxFrameDepth + 1);
  }
}

TEST(XHostile, OneFrameDeeperIsRefusedByReaderAndWriter) {
  xfile::Scene scene;
  EXPECT_EQ(xfile::Read(Bytes("xof 0302txt 0064\n" + NestedFrames(xfile::kMaxFrameDepth + 2)), scene).code,
            xfile::kErrBadObject);

  xfile::Scene deep;
  // Built by hand because the reader refuses such a tree. The root plus kMaxFrameDepth + 1
  // descendants makes kMaxFrameDepth + 2 frames, the same depth as the text refused above. Each
  // parent owns its child; f only walks down the chain.
  deep.frames.push_back(std::make_unique<xfile::Frame>());
  xfile::Frame* f = deep.frames[0].get();
  for (int i = 0; i < xfile::kMaxFrameDepth + 1; ++i) {
    f->children.push_back(std::make_unique<xfile::Frame>());
    f = f->children[0].get();
  }
  // The writer returns no status: an empty vector is its sign of refusal, as even an empty scene
  // would need a header.
  EXPECT_TRUE(xfile::WriteBinary(deep).empty());
  EXPECT_TRUE(xfile::WriteText(deep).empty());
}

// Bare nested frames in the binary encoding, token by token.
std::vector<uint8_t> BinaryNestedFrames(int levels) {
  std::vector<uint8_t> b = Bytes("xof 0303bin 0032");
  // Tokens are 16-bit values stored low byte first.
  auto word = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  for (int i = 0; i < levels; ++i) {
    word(xfile::kTokName);
    // A name token is followed by a 32-bit length, low byte first, and then that many characters
    // without a terminator: 5 for "Frame".
    for (uint8_t x : {5, 0, 0, 0}) b.push_back(x);
    for (char c : std::string("Frame")) b.push_back(uint8_t(c));
    word(xfile::kTokOBrace);
  }
  for (int i = 0; i < levels; ++i) word(xfile::kTokCBrace);
  return b;
}

TEST(XHostile, TextAndBinaryShareOneObjectDepthLimit) {
  // One count on each side of the limit. The outermost object is at depth 0, so kMaxObjectDepth +
  // 1 nested objects still fit and one more does not. Both encodings must change their answer at
  // the same count.
  for (int levels : {xfile::kMaxObjectDepth + 1, xfile::kMaxObjectDepth + 2}) {
    std::string text = "xof 0302txt 0064\n";
    for (int i = 0; i < levels; ++i) text += "Frame {";
    for (int i = 0; i < levels; ++i) text += "}";
    xfile::Document a, b;
    xfile::Status st = xfile::ParseDocument(Bytes(text), xfile::StandardTemplates(), a);
    xfile::Status sb = xfile::ParseDocument(BinaryNestedFrames(levels), xfile::StandardTemplates(), b);
    const bool fits = levels <= xfile::kMaxObjectDepth + 1;
    EXPECT_EQ(st.ok(), fits) << levels << " levels, text: " << st.message;
    EXPECT_EQ(sb.ok(), fits) << levels << " levels, binary: " << sb.message;
  }
}

// ---- many references -------------------------------------------------------------------

// n named materials at the top level, then a mesh whose material list names every one.
std::string ManyReferences(int n) {
  std::string s = "xof 0302txt 0064\n";
  // Each material's power is its own number, so a resolved reference can be told from its
  // neighbours by value as well as by name.
  for (int i = 0; i < n; ++i)
    s += "Material M" + std::to_string(i) + " { 1;1;1;1;; " + std::to_string(i) + "; 0;0;0;; 0;0;0;; }\n";
  s += "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { " + std::to_string(n) +
       "; 1; 0;;";
  // References run backwards: with n = 1000 the first is M999 and the last M0. A lookup that
  // relied on declaration order would put the wrong materials in the mesh.
  for (int i = n - 1; i >= 0; --i) s += " { M" + std::to_string(i) + " }";
  return s + " } }\n";
}

// Works on the document rather than through Read, because the compare counter belongs to the
// document and is read after the mesh is built. The checks are EXPECT, since ASSERT cannot be used
// in a function that returns a value; that is why front and back are guarded against an empty
// list.
uint64_t CompareCountToResolve(int n) {
  xfile::Document doc;
  EXPECT_TRUE(xfile::ParseDocument(Bytes(ManyReferences(n)), xfile::StandardTemplates(), doc).ok());
  xfile::Mesh mesh;
  xfile::BuildBudget budget;
  // The mesh is the last object ManyReferences writes, so it is at the back of the top-level list.
  xfile::Status s = xfile::BuildMesh(*doc.objects.back(), doc, mesh, budget);
  EXPECT_TRUE(s.ok()) << s.message;
  EXPECT_EQ(mesh.materials.size(), size_t(n));
  if (!mesh.materials.empty()) {
    EXPECT_EQ(mesh.materials.front().name, "M" + std::to_string(n - 1));
    EXPECT_EQ(mesh.materials.back().power, 0.0f);
  }
  return doc.NameCompares();
}

TEST(XHostile, ResolvingReferencesGrowsLinearlyWithTheirNumber) {
  const uint64_t small = CompareCountToResolve(1000);
  const uint64_t large = CompareCountToResolve(4000);
  // Four times the references: about four times the work (n log n), never sixteen.
  EXPECT_LT(large, small * 6) << small << " then " << large;
  // A ratio alone would let a large constant cost through, so this caps the total at 256,000
  // compares, 64 per reference. A binary search over 4000 names needs about 12 each, while a
  // linear scan would average about 2000.
  EXPECT_LT(large, uint64_t(4000) * 64);
}

TEST(XHostile, FirstObjectOfANameWinsDepthFirst) {
  xfile::Document doc;
  ASSERT_TRUE(xfile::ParseDocument(Bytes("xof 0302txt 0064\n"
                                         "Frame A { Frame X { Frame Inner {} } }\n"
                                         "Frame X {}\n"),
                                   xfile::StandardTemplates(), doc).ok());
  const xfile::DataObject* x = doc.FindByName("X");
  ASSERT_NE(x, nullptr);
  // The X inside A has one child and the top-level X has none, so the count tells which was found.
  // Depth first, the nested one is met before its top-level namesake.
  EXPECT_EQ(x->children.size(), 1u);
  EXPECT_NE(doc.FindByName("Inner"), nullptr);
  EXPECT_EQ(doc.FindByName("x"), nullptr);  // object names keep their case
  EXPECT_EQ(doc.FindByName("Nope"), nullptr);
}

// ---- other exporters -------------------------------------------------------------------

TEST(XHostile, TemplateNamesMatchInAnyCase) {
  const xfile::TemplateSet& set = xfile::StandardTemplates();
  const xfile::Template* standard = set.Find("TextureFilename");
  ASSERT_NE(standard, nullptr);
  // The same pointer must come back, so the spellings share one template rather than having copies
  // of their own.
  for (const char* name : {"TextureFileName", "TEXTUREFILENAME", "texturefilename"})
    EXPECT_EQ(set.Find(name), standard) << name;
  // A leading part of a name is no match.
  EXPECT_EQ(set.Find("TextureFile"), nullptr);
}

TEST(XHostile, ExporterFileWithAnimationReadsWithItsTexture) {
  xfile::Scene s;
  xfile::Status st = xfile::Read(ReadFixture("exporter_case_and_animation.x"), s);
  ASSERT_TRUE(st.ok()) << st.message;
  ASSERT_EQ(s.frames.size(), 1u);  // the animation set is read and left out of the scene
  EXPECT_TRUE(s.meshes.empty());
  const xfile::Frame& root = *s.frames[0];
  ASSERT_EQ(root.children.size(), 1u);
  const xfile::Frame& arm = *root.children[0];
  EXPECT_EQ(arm.name, "Arm");
  ASSERT_EQ(arm.meshes.size(), 1u);
  ASSERT_EQ(arm.meshes[0].materials.size(), 1u);
  EXPECT_EQ(arm.meshes[0].materials[0].textureFilename, "arm.bmp");
  EXPECT_EQ(arm.meshes[0].materials[0].faceColor.g, 0.5f);
  EXPECT_EQ(arm.meshes[0].materials[0].power, 12.0f);
}

TEST(XHostile, AnimationKeysAreCheckedLikeAnyOtherObject) {
  // Two keys announced, one given.
  EXPECT_FALSE(ParseText("AnimationSet { Animation { AnimationKey { 0; 2; 0;4;1,0,0,0;;; } } }").ok());
  // Reads as key type 0, one key, time 0, four values. The refused body above differs only in
  // announcing two keys, so the count alone decides. Both go through ParseText, so the mismatch
  // must be caught while parsing, before any scene is built.
  EXPECT_TRUE(ParseText("AnimationSet { Animation { AnimationKey { 0; 1; 0;4;1,0,0,0;;; } } }").ok());
}

}  // namespace

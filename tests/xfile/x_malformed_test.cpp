// Untrusted bytes: every malformed file must fail with a negative code, without reading past
// the buffer (the sanitizers watch), and every prefix of a good file must be handled.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/xfile/x_errors.h"
#include "platform/xfile/x_reader.h"
#include "platform/xfile/x_tokens.h"
#include "platform/xfile/x_writer.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Runs the whole reader, so a body may fail while parsing or later, when the scene is built from
// the parsed objects.
xfile::Status ReadText(std::string_view body) {
  xfile::Scene s;
  return xfile::Read(Bytes(std::string("xof 0302txt 0064\n") + std::string(body)), s);
}

struct Case {
  const char* what;
  const char* body;
  int32_t     code;
};

TEST(XMalformed, TextCasesFailWithTheirCode) {
  // Each body has one thing wrong. Indices go just past the end: face 3;0,1,3 names vertex 3 where
  // three positions allow 0 to 2, and material index 1 is used with a single material. In the last
  // case the elements are empty and use up no input, so the bytes left in the file can never limit
  // a count of 4,000,000,000; the array itself has to be refused.
  const Case cases[] = {
      {"unknown template", "Frob {}", xfile::kErrNoTemplate},
      {"vertex count beyond the data", "Mesh { 1000000; 0;0;0;; 0;; }", xfile::kErrParseError},
      {"face index out of range", "Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,3;; }",
       xfile::kErrBadValue},
      {"negative count", "Mesh { -1; }", xfile::kErrBadValue},
      {"float for a count", "Mesh { 1.5; }", xfile::kErrBadValue},
      {"string for a number", "Mesh { \"3\"; }", xfile::kErrParseError},
      {"unterminated string", "Frame { Material { 1;1;1;1;;0;0;0;0;;0;0;0;; TextureFilename { \"a",
       xfile::kErrParseError},
      {"unclosed frame", "Frame A { Frame B { }", xfile::kErrParseError},
      {"stray character", "Frame A { @ }", xfile::kErrParseError},
      {"bad GUID", "template T { <1234> }", xfile::kErrParseError},
      {"normals of another face count",
       "Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshNormals { 1; 0;0;1;; 0;; } }",
       xfile::kErrBadValue},
      {"normal index out of range",
       "Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshNormals { 1; 0;0;1;; 1; 3;0,0,1;; } }",
       xfile::kErrBadValue},
      {"texture coordinates of another count",
       "Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshTextureCoords { 1; 0;0;; } }",
       xfile::kErrBadValue},
      {"material index out of range",
       "Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 1;; "
       "Material { 1;1;1;1;;0;0;0;0;;0;0;0;; } } }",
       xfile::kErrBadValue},
      {"fewer materials than named",
       "Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 2; 1; 0;; "
       "Material { 1;1;1;1;;0;0;0;0;;0;0;0;; } } }",
       xfile::kErrBadValue},
      {"unresolved material reference",
       "Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; { Nope } } }",
       xfile::kErrBadDataReference},
      {"array sized by an unknown member", "template T { <11111111-2222-3333-4444-555555555555> "
       "array DWORD a[n]; }", xfile::kErrBadArraySize},
      {"array of empty elements", "template E { <11111111-2222-3333-4444-555555555555> } "
       "template T { <11111111-2222-3333-4444-555555555556> DWORD n; array E a[n]; } T { 4000000000; }",
       xfile::kErrBadArraySize},
  };
  for (const Case& c : cases) {
    xfile::Status s = ReadText(c.body);
    EXPECT_EQ(s.code, c.code) << c.what << ": " << s.message;
  }
}

TEST(XMalformed, HeaderIsChecked) {
  // A header is 16 bytes: "xof ", four digits of version, four characters of format and four of
  // float size. The first case stops after ten, and the rest, all of full length, each spoil one
  // field.
  const struct { const char* bytes; int32_t code; } cases[] = {
      {"xof 0302tx", xfile::kErrBadFileType},
      {"xyz 0302txt 0064", xfile::kErrBadFileType},
      {"xof 0202txt 0064", xfile::kErrBadFileVersion},
      {"xof 0303tzip0032", xfile::kErrBadFileCompression},
      {"xof 0303bin 0016", xfile::kErrBadFileFloatSize},
      {"xof 0303abc 0032", xfile::kErrBadFileType},
  };
  for (const auto& c : cases) {
    xfile::Scene s;
    EXPECT_EQ(xfile::Read(Bytes(c.bytes), s).code, c.code) << c.bytes;
  }
  xfile::Scene s;
  EXPECT_TRUE(xfile::Read(Bytes("xof 0303bin 0032"), s).ok());  // an empty file is a valid one
}

TEST(XMalformed, DeepNestingFailsInsteadOfOverflowingTheStack) {
  std::string body;
  // The frames are never closed, so running to the end would give kErrParseError, as for the
  // unclosed frame above. Expecting kErrBadObject shows that the depth limit stops the descent
  // first.
  for (int i = 0; i < 5000; ++i) body += "Frame {";
  EXPECT_EQ(ReadText(body).code, xfile::kErrBadObject);
}

// A binary list whose count claims more than the file holds must not size an allocation.
TEST(XMalformed, BinaryListCountBeyondTheFile) {
  std::vector<uint8_t> b = Bytes("xof 0303bin 0032");
  auto word = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  // Counts and integers are 32-bit, low byte first, like the 16-bit tokens.
  auto dword = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
  word(xfile::kTokName); dword(4); for (char c : std::string("Mesh")) b.push_back(uint8_t(c));
  word(xfile::kTokOBrace);
  // One integer, the vertex count: 0x01000000 is 16,777,216 vertices.
  word(xfile::kTokIntegerList); dword(1); dword(0x01000000);
  // The list claims 4,294,967,295 floats, about 16 GiB at four bytes each, and then the file ends.
  // The count has to be compared with the bytes left before any storage is sized from it.
  word(xfile::kTokFloatList); dword(0xFFFFFFFF);
  xfile::Scene s;
  EXPECT_EQ(xfile::Read(b, s).code, xfile::kErrBadFile);
}

TEST(XMalformed, EveryPrefixAndEveryFlippedByteIsHandled) {
  // A small scene that still has a frame, normals, texture coordinates and a textured material, so
  // that cuts and flips land in different kinds of data.
  xfile::Scene src;
  src.frames.push_back(std::make_unique<xfile::Frame>());
  src.frames[0]->name = "f";
  xfile::Mesh m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.faces = {{0, 1, 2}};
  m.normals = {{0, 0, -1}};
  m.normalFaces = {{0, 0, 0}};
  m.texCoords = {{0, 0}, {1, 0}, {0, 1}};
  xfile::Material mat;
  mat.textureFilename = "a.bmp";
  m.materials = {mat};
  src.frames[0]->meshes.push_back(m);
  for (const auto& good : {xfile::WriteBinary(src), xfile::WriteText(src)}) {
    // Only the bare header (an empty file) and the file without its last newline are whole.
    for (size_t n = 0; n + 1 < good.size(); ++n) {
      // Sixteen bytes are the header alone; where a newline follows it, seventeen still hold no
      // object. Both read as valid empty files and would fail the check below.
      if (n == 16 || (n == 17 && good[16] == '\n')) continue;
      // Each prefix gets its own vector, so the allocation ends at the cut and a read beyond it is
      // one the address sanitizer can see.
      std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
      xfile::Scene s;
      EXPECT_FALSE(xfile::Read(cut, s).ok()) << "prefix " << n;
    }
    // Starts after the header: a flip there would mostly end in the header checks and never reach
    // the parser.
    for (size_t i = 16; i < good.size(); ++i) {
      std::vector<uint8_t> bad = good;
      // Inverts all eight bits, so '{' (0x7B) becomes 0x84 and a small count byte becomes a large
      // one.
      bad[i] ^= 0xFF;
      xfile::Scene s;
      xfile::Read(bad, s);  // any result, but no fault
    }
  }
}

}  // namespace

/*
 * Serialises a Scene to the text or the binary form of the .x format. WriteText and WriteBinary
 * first refuse a scene nested too deeply for the reader, then walk its frames and meshes with
 * TextOut or BinOut, which append to their own buffer as they recurse. Both classes emit the same
 * objects with members in template order and child objects after them, so a change to one needs
 * its twin in the other. Child pointers in the tree must not be null.
 */
#include "platform/xfile/x_writer.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/xfile/x_document.h"
#include "platform/xfile/x_tokens.h"

namespace xfile {
namespace {

// ---- text ------------------------------------------------------------------------------

class TextOut {
 public:
  std::string out;

  void Line(int depth, std::string_view text) {
    out.append(static_cast<size_t>(depth), ' ');
    out.append(text);
    out.push_back('\n');
  }
  // Shortest fixed notation that reads back to the same float: exact round trips, no
  // exponent, and no dependence on the C locale.
  static std::string Num(float v) {
    // Negative zero compares equal to 0 and is replaced by plain zero here.
    if (v == 0) v = 0;  // no "-0"
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, r.ptr);
    // Keeps whole numbers recognisable as floats: 2 becomes 2.0, while 0.5 stays as it is.
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
  }
  static std::string Num(uint32_t v) { return std::to_string(v); }

  void Open(int depth, std::string_view tmpl, std::string_view name) {
    std::string s(tmpl);
    if (!name.empty()) { s += ' '; s += name; }
    s += " {";
    Line(depth, s);
  }
  void Close(int depth) { Line(depth, "}"); }

  // Writes an array of records, "a;b;c;," per element and ";;" after the last.
  template <typename Fn>
  void Array(int depth, size_t count, Fn element) {
    // element(i) already ends in its own semicolon. Two vectors give 0.0;0.0;0.0;, and then
    // 1.0;0.0;0.0;; on the next line. An empty array still needs a lone semicolon to close it.
    for (size_t i = 0; i < count; ++i) Line(depth, element(i) + (i + 1 < count ? "," : ";"));
    if (count == 0) Line(depth, ";");
  }

  void Faces(int depth, const std::vector<std::vector<uint32_t>>& faces) {
    Line(depth, Num(static_cast<uint32_t>(faces.size())) + ";");
    Array(depth, faces.size(), [&](size_t i) {
      std::string s = Num(static_cast<uint32_t>(faces[i].size())) + ";";
      for (size_t k = 0; k < faces[i].size(); ++k) {
        if (k) s += ',';
        s += Num(faces[i][k]);
      }
      return s + ";";
    });
  }
  void Vectors(int depth, const std::vector<Vec3>& v) {
    Line(depth, Num(static_cast<uint32_t>(v.size())) + ";");
    Array(depth, v.size(), [&](size_t i) {
      return Num(v[i].x) + ";" + Num(v[i].y) + ";" + Num(v[i].z) + ";";
    });
  }

  void Material(int d, const xfile::Material& m) {
    Open(d, "Material", m.name);
    // Each component has its semicolon and the nested colour adds one more, hence the doubled
    // ending; power is a bare float and has one.
    Line(d + 1, Num(m.faceColor.r) + ";" + Num(m.faceColor.g) + ";" + Num(m.faceColor.b) + ";" +
                    Num(m.faceColor.a) + ";;");
    Line(d + 1, Num(m.power) + ";");
    Line(d + 1, Num(m.specular.r) + ";" + Num(m.specular.g) + ";" + Num(m.specular.b) + ";;");
    Line(d + 1, Num(m.emissive.r) + ";" + Num(m.emissive.g) + ";" + Num(m.emissive.b) + ";;");
    if (!m.textureFilename.empty()) {
      Open(d + 1, "TextureFilename", "");
      Line(d + 2, "\"" + m.textureFilename + "\";");
      Close(d + 1);
    }
    Close(d);
  }

  void Mesh(int d, const xfile::Mesh& m) {
    Open(d, "Mesh", m.name);
    Vectors(d + 1, m.positions);
    Faces(d + 1, m.faces);
    // The reader accepts this block only when normalFaces has the same shape as faces.
    if (!m.normals.empty() || !m.normalFaces.empty()) {
      Open(d + 1, "MeshNormals", "");
      Vectors(d + 2, m.normals);
      Faces(d + 2, m.normalFaces);
      Close(d + 1);
    }
    if (!m.texCoords.empty()) {
      Open(d + 1, "MeshTextureCoords", "");
      Line(d + 2, Num(static_cast<uint32_t>(m.texCoords.size())) + ";");
      Array(d + 2, m.texCoords.size(), [&](size_t i) {
        return Num(m.texCoords[i].u) + ";" + Num(m.texCoords[i].v) + ";";
      });
      Close(d + 1);
    }
    if (!m.materials.empty()) {
      Open(d + 1, "MeshMaterialList", "");
      Line(d + 2, Num(static_cast<uint32_t>(m.materials.size())) + ";");
      size_t n = m.faces.size();
      Line(d + 2, Num(static_cast<uint32_t>(n)) + ";");
      for (size_t i = 0; i < n; ++i) {
        // Faces without an entry get material 0, so the list holds one index per face and the
        // reader has no short list to fill up.
        uint32_t idx = i < m.faceMaterials.size() ? m.faceMaterials[i] : 0;
        Line(d + 2, Num(idx) + (i + 1 < n ? "," : ";"));
      }
      if (n == 0) Line(d + 2, ";");
      for (const auto& mat : m.materials) Material(d + 2, mat);
      Close(d + 1);
    }
    Close(d);
  }

  // d is the indent and the nesting depth at once. The recursion is bounded by the Readable check
  // in WriteText.
  void Frame(int d, const xfile::Frame& f) {
    Open(d, "Frame", f.name);
    Open(d + 1, "FrameTransformMatrix", "");
    std::string s;
    for (int i = 0; i < 16; ++i) {
      s += Num(f.transform[static_cast<size_t>(i)]);
      // One semicolon closes the array, the other the Matrix4x4 around it.
      s += i < 15 ? "," : ";;";
    }
    Line(d + 2, s);
    Close(d + 1);
    for (const auto& m : f.meshes) Mesh(d + 1, m);
    for (const auto& c : f.children) Frame(d + 1, *c);
    Close(d);
  }
};

// ---- binary ----------------------------------------------------------------------------

class BinOut {
 public:
  std::vector<uint8_t> out;

  // Low byte first on any machine: kTokOBrace is 0A 00, and Dword writes 300 as 2C 01 00 00.
  void Word(uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); }
  void Dword(uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); }
  // memcpy takes the bit pattern without breaking aliasing rules; 1.0 gives 00 00 80 3F.
  void Float(float f) { uint32_t v; std::memcpy(&v, &f, 4); Dword(v); }
  void Chars(std::string_view s) {
    for (char c : s) out.push_back(static_cast<uint8_t>(c));
  }

  void Name(std::string_view s) { Word(kTokName); Dword(uint32_t(s.size())); Chars(s); }
  void Open(std::string_view tmpl, std::string_view name) {
    Name(tmpl);
    if (!name.empty()) Name(name);
    Word(kTokOBrace);
  }
  void Close() { Word(kTokCBrace); }
  // Starts a new list; callers switch between Ints and Floats where the template's member type
  // changes.
  void Ints(const std::vector<uint32_t>& v) {
    Word(kTokIntegerList); Dword(uint32_t(v.size()));
    for (uint32_t x : v) Dword(x);
  }
  void Floats(const std::vector<float>& v) {
    Word(kTokFloatList); Dword(uint32_t(v.size()));
    for (float x : v) Float(x);
  }
  void String(std::string_view s) {
    // The terminator is written as 32 bits, as the standard encoder does.
    Word(kTokString); Dword(uint32_t(s.size())); Chars(s); Dword(kTokSemicolon);
  }

  static std::vector<float> Flatten(const std::vector<Vec3>& v) {
    std::vector<float> f;
    f.reserve(v.size() * 3);
    for (const auto& p : v) { f.push_back(p.x); f.push_back(p.y); f.push_back(p.z); }
    return f;
  }
  // The flat form that Builder::Faces reads back: the triangles 0,1,2 and 0,2,3 become 2, 3,0,1,2,
  // 3,0,2,3.
  static std::vector<uint32_t> FaceInts(const std::vector<std::vector<uint32_t>>& faces) {
    std::vector<uint32_t> v{uint32_t(faces.size())};
    for (const auto& f : faces) {
      v.push_back(uint32_t(f.size()));
      v.insert(v.end(), f.begin(), f.end());
    }
    return v;
  }

  void Material(const xfile::Material& m) {
    Open("Material", m.name);
    // One list covers all four members, since nested colours have no separators in binary. The
    // order must match the eleven reads in Builder::Material.
    Floats({m.faceColor.r, m.faceColor.g, m.faceColor.b, m.faceColor.a, m.power,
            m.specular.r, m.specular.g, m.specular.b,
            m.emissive.r, m.emissive.g, m.emissive.b});
    if (!m.textureFilename.empty()) {
      Open("TextureFilename", "");
      String(m.textureFilename);
      Close();
    }
    Close();
  }

  void Mesh(const xfile::Mesh& m) {
    Open("Mesh", m.name);
    Ints({uint32_t(m.positions.size())});
    Floats(Flatten(m.positions));
    Ints(FaceInts(m.faces));
    if (!m.normals.empty() || !m.normalFaces.empty()) {
      Open("MeshNormals", "");
      Ints({uint32_t(m.normals.size())});
      Floats(Flatten(m.normals));
      Ints(FaceInts(m.normalFaces));
      Close();
    }
    if (!m.texCoords.empty()) {
      Open("MeshTextureCoords", "");
      Ints({uint32_t(m.texCoords.size())});
      std::vector<float> f;
      for (const auto& t : m.texCoords) { f.push_back(t.u); f.push_back(t.v); }
      Floats(f);
      Close();
    }
    if (!m.materials.empty()) {
      Open("MeshMaterialList", "");
      std::vector<uint32_t> v{uint32_t(m.materials.size()), uint32_t(m.faces.size())};
      for (size_t i = 0; i < m.faces.size(); ++i)
        v.push_back(i < m.faceMaterials.size() ? m.faceMaterials[i] : 0);
      Ints(v);
      for (const auto& mat : m.materials) Material(mat);
      Close();
    }
    Close();
  }

  void Frame(const xfile::Frame& f) {
    Open("Frame", f.name);
    Open("FrameTransformMatrix", "");
    Floats(std::vector<float>(f.transform.begin(), f.transform.end()));
    Close();
    for (const auto& m : f.meshes) Mesh(m);
    for (const auto& c : f.children) Frame(*c);
    Close();
  }
};

// Whether every frame lies within the depth the reader takes.
bool Readable(const xfile::Frame& f, int depth) {
  // Stops at the first frame too deep, so the check itself recurses no further than one level past
  // the limit.
  if (depth > kMaxFrameDepth) return false;
  for (const auto& c : f.children)
    if (!Readable(*c, depth + 1)) return false;
  return true;
}
// Top-level meshes need no check: what they hold reaches only a few levels down, which
// kFrameContentDepth allows for.
bool Readable(const Scene& scene) {
  for (const auto& f : scene.frames)
    if (!Readable(*f, 0)) return false;
  return true;
}

}  // namespace

// An empty result means the scene was refused; even a scene with nothing in it yields the header
// line.
std::vector<uint8_t> WriteText(const Scene& scene) {
  if (!Readable(scene)) return {};
  TextOut t;
  t.out = "xof 0302txt 0064\n";
  for (const auto& f : scene.frames) t.Frame(0, *f);
  for (const auto& m : scene.meshes) t.Mesh(0, m);
  return {t.out.begin(), t.out.end()};
}

std::vector<uint8_t> WriteBinary(const Scene& scene) {
  if (!Readable(scene)) return {};
  BinOut b;
  // Exactly 16 bytes with no newline, tokens following at once. The final 0032 announces 32-bit
  // floats, which is what Float writes.
  b.Chars("xof 0303bin 0032");
  for (const auto& f : scene.frames) b.Frame(*f);
  for (const auto& m : scene.meshes) b.Mesh(m);
  // out is a member, not a local variable, so without std::move it would be copied.
  return std::move(b.out);
}

}  // namespace xfile

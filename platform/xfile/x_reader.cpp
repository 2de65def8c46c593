/*
 * Turns parsed data objects into the frames and meshes of a Scene. Read parses the bytes into a
 * local Document and hands its top-level frames and meshes to one Builder, which recurses through
 * child objects and picks the handling of each by template GUID. Inside an object a Cursor hands
 * out the flattened values, so the reads here must follow the member order in x_templates.cpp. A
 * failure travels up as a Status, and Read then empties the scene.
 */
#include "platform/xfile/x_reader.h"

#include <string>

#include "platform/xfile/x_errors.h"
#include "platform/xfile/x_templates.h"

namespace xfile {
namespace {

// References can repeat one mesh many times; this bounds what a small file can make us build.
constexpr size_t kMaxBuiltElements = size_t(1) << 24;

// Compares GUIDs, not names; an object without a template matches nothing.
bool Is(const DataObject& o, const GUID& g) { return o.tmpl && o.tmpl->guid == g; }

// Reads an object's flattened members in order, every read checked.
class Cursor {
 public:
  explicit Cursor(const DataObject& o) : o_(o) {}
  size_t Left() const { return o_.values.size() - at_; }
  // A failed read leaves both v and the position as they were. Only Int values pass: a Float is
  // refused even when it is whole.
  bool U32(uint32_t& v) {
    if (!Left() || o_.values[at_].kind != Value::Kind::Int || o_.values[at_].num < 0) return false;
    v = uint32_t(o_.values[at_++].num);
    return true;
  }
  bool F(float& v) {
    if (!Left() || o_.values[at_].kind == Value::Kind::String) return false;
    v = float(o_.values[at_++].num);
    return true;
  }
  bool Str(std::string& s) {
    if (!Left() || o_.values[at_].kind != Value::Kind::String) return false;
    s = o_.strings[o_.values[at_++].str];
    return true;
  }
  bool Vec(Vec3& v) { return F(v.x) && F(v.y) && F(v.z); }

 private:
  const DataObject& o_;
  size_t at_ = 0;
};

Status Bad(const std::string& what) { return {kErrBadValue, what}; }

class Builder {
 public:
  Builder(const Document& doc, BuildBudget& budget) : doc_(doc), budget_(budget) {}

  // Each reference among the children must resolve or the load fails, but only a mesh is built
  // through one; a referenced frame or matrix is passed over.
  Status Frame(const DataObject& obj, xfile::Frame& out, int depth) {
    // Depths 0 to 60 pass (64 - 4) and 61 fails, the same limit the writer applies in Readable.
    if (depth > kMaxFrameDepth) return {kErrBadObject, "frames nested too deeply"};
    out.name = obj.name;
    for (const Child& c : obj.children) {
      const DataObject* o = c.object.get();
      bool referenced = false;
      if (!o) {
        o = doc_.FindByName(c.reference);
        if (!o) return {kErrBadDataReference, "unresolved reference " + c.reference};
        referenced = true;
      }
      Status s;
      if (Is(*o, TID_D3DRMFrameTransformMatrix) && !referenced) {
        Cursor cur(*o);
        for (float& f : out.transform)
          if (!cur.F(f)) return Bad("short frame matrix");
      } else if (Is(*o, TID_D3DRMMesh)) {
        out.meshes.emplace_back();
        s = Mesh(*o, out.meshes.back());
      } else if (Is(*o, TID_D3DRMFrame) && !referenced) {
        out.children.push_back(std::make_unique<xfile::Frame>());
        if (++budget_.frames > kMaxBuiltElements) return {kErrBadObject, "too many frames"};
        s = Frame(*o, *out.children.back(), depth + 1);
      }
      // A child of another type leaves s at its default, which is ok, and is thus ignored.
      if (!s.ok()) return s;
    }
    return {};
  }

  // Vertices and faces come first because the child objects are checked against them: normals and
  // materials against m.faces, texture coordinates against m.positions.
  Status Mesh(const DataObject& obj, xfile::Mesh& m) {
    m.name = obj.name;
    Cursor cur(obj);
    uint32_t n = 0;
    // Dividing avoids overflow in n * 3: with n = 0x55555556 the 32-bit product would wrap to 2
    // and pass. The test precedes resize, so a false count allocates nothing.
    if (!cur.U32(n) || n > cur.Left() / 3) return Bad("bad vertex count");
    if (!Spend(n)) return {kErrBadObject, "model too large"};
    m.positions.resize(n);
    for (Vec3& p : m.positions)
      if (!cur.Vec(p)) return Bad("short vertex list");
    Status s = Faces(cur, n, m.faces, "face");
    if (!s.ok()) return s;

    for (const Child& c : obj.children) {
      const DataObject* o = c.object.get();
      if (!o) continue;  // referenced normals or coordinates are not used by our models
      if (Is(*o, TID_D3DRMMeshNormals)) s = Normals(*o, m);
      else if (Is(*o, TID_D3DRMMeshTextureCoords)) s = TexCoords(*o, m);
      else if (Is(*o, TID_D3DRMMeshMaterialList)) s = Materials(*o, m);
      if (!s.ok()) return s;
    }
    return {};
  }

 private:
  // Charges n elements, or refuses and charges nothing. The subtraction cannot wrap as long as the
  // caller's budget starts within the limit: with 16777210 spent, n = 6 passes and n = 7 fails.
  bool Spend(size_t n) {
    if (n > kMaxBuiltElements - budget_.elements) return false;
    budget_.elements += n;
    return true;
  }

  // Reads a face count, then for each face its size and indices. The values 2, 3,0,1,2, 4,0,1,2,3
  // give a triangle and a quad and cost 2 + 3 + 4 = 9 elements of the budget. Each index must be
  // below indexLimit, the number of vertices or normals read just before.
  Status Faces(Cursor& cur, uint32_t indexLimit, std::vector<std::vector<uint32_t>>& faces,
               const char* what) {
    uint32_t nf = 0;
    if (!cur.U32(nf) || nf > cur.Left()) return Bad(std::string("bad ") + what + " count");
    if (!Spend(nf)) return {kErrBadObject, "model too large"};
    faces.resize(nf);
    for (auto& f : faces) {
      uint32_t k = 0;
      if (!cur.U32(k) || k > cur.Left()) return Bad(std::string("bad ") + what + " size");
      if (!Spend(k)) return {kErrBadObject, "model too large"};
      f.resize(k);
      for (uint32_t& i : f)
        if (!cur.U32(i) || i >= indexLimit) return Bad(std::string(what) + " index out of range");
    }
    return {};
  }

  Status Normals(const DataObject& o, xfile::Mesh& m) {
    Cursor cur(o);
    uint32_t n = 0;
    if (!cur.U32(n) || n > cur.Left() / 3) return Bad("bad normal count");
    if (!Spend(n)) return {kErrBadObject, "model too large"};
    m.normals.resize(n);
    for (Vec3& v : m.normals)
      if (!cur.Vec(v)) return Bad("short normal list");
    Status s = Faces(cur, n, m.normalFaces, "normal face");
    if (!s.ok()) return s;
    // Equal counts must be established first, as the loop below indexes both lists by i.
    if (m.normalFaces.size() != m.faces.size()) return Bad("normal faces do not match the faces");
    for (size_t i = 0; i < m.faces.size(); ++i)
      if (m.normalFaces[i].size() != m.faces[i].size())
        return Bad("a normal face differs in size from its face");
    return {};
  }

  Status TexCoords(const DataObject& o, xfile::Mesh& m) {
    Cursor cur(o);
    uint32_t n = 0;
    // Nothing is spent here: n must equal the vertex count, which Mesh has already charged.
    if (!cur.U32(n) || n != m.positions.size() || n > cur.Left() / 2)
      return Bad("texture coordinates do not match the vertices");
    m.texCoords.resize(n);
    for (Vec2& t : m.texCoords)
      if (!cur.F(t.u) || !cur.F(t.v)) return Bad("short texture coordinates");
    return {};
  }

  // nm is the number of materials and ni that of face indices, which may be fewer than the faces.
  // With 4 faces and the indices 0, 1 the result is 0, 1, 1, 1; with no indices, each face gets
  // material 0.
  Status Materials(const DataObject& o, xfile::Mesh& m) {
    Cursor cur(o);
    uint32_t nm = 0, ni = 0;
    if (!cur.U32(nm) || !cur.U32(ni) || ni > cur.Left() || ni > m.faces.size())
      return Bad("bad material list");
    m.faceMaterials.resize(m.faces.size());
    for (uint32_t i = 0; i < ni; ++i)
      if (!cur.U32(m.faceMaterials[i]) || m.faceMaterials[i] >= nm)
        return Bad("face material out of range");
    // A short index list repeats its last entry, as the format allows.
    for (size_t i = ni; i < m.faceMaterials.size(); ++i)
      m.faceMaterials[i] = ni ? m.faceMaterials[ni - 1] : 0;
    for (const Child& c : o.children) {
      if (m.materials.size() == nm) break;
      const DataObject* mo = c.object ? c.object.get() : doc_.FindByName(c.reference);
      if (!mo) return {kErrBadDataReference, "unresolved material " + c.reference};
      if (!Is(*mo, TID_D3DRMMaterial)) continue;
      m.materials.emplace_back();
      Status s = Material(*mo, m.materials.back());
      if (!s.ok()) return s;
    }
    if (m.materials.size() != nm) return Bad("fewer materials than the list names");
    return {};
  }

  // A texture reference that does not resolve is passed over, unlike a material reference in
  // Materials, which fails the load. The first texture filename found is used.
  Status Material(const DataObject& o, xfile::Material& mat) {
    Cursor cur(o);
    mat.name = o.name;
    if (!cur.F(mat.faceColor.r) || !cur.F(mat.faceColor.g) || !cur.F(mat.faceColor.b) ||
        !cur.F(mat.faceColor.a) || !cur.F(mat.power) || !cur.F(mat.specular.r) ||
        !cur.F(mat.specular.g) || !cur.F(mat.specular.b) || !cur.F(mat.emissive.r) ||
        !cur.F(mat.emissive.g) || !cur.F(mat.emissive.b))
      return Bad("short material");
    for (const Child& c : o.children) {
      const DataObject* t = c.object ? c.object.get() : doc_.FindByName(c.reference);
      if (t && Is(*t, TID_D3DRMTextureFilename)) {
        Cursor tc(*t);
        if (!tc.Str(mat.textureFilename)) return Bad("bad texture filename");
        break;
      }
    }
    return {};
  }

  const Document& doc_;
  BuildBudget& budget_;
};

}  // namespace

const TemplateSet& StandardTemplates() {
  static const TemplateSet set = [] {
    TemplateSet s;
    s.Register(StandardTemplateBytes());
    return s;
  }();
  return set;
}

// obj counts as depth 0 wherever it stands in the file. On failure out may be left partly filled.
Status BuildFrame(const DataObject& obj, const Document& doc, Frame& out, BuildBudget& budget) {
  return Builder(doc, budget).Frame(obj, out, 0);
}

// Expects an empty out, since materials are appended to it.
Status BuildMesh(const DataObject& obj, const Document& doc, Mesh& out, BuildBudget& budget) {
  return Builder(doc, budget).Mesh(obj, out);
}

// The scene copies names and values, so nothing in it points into doc, which dies on return.
Status Read(std::span<const uint8_t> bytes, Scene& out) {
  out = Scene{};
  Document doc;
  Status s = ParseDocument(bytes, StandardTemplates(), doc);
  if (!s.ok()) return s;
  BuildBudget budget;
  Builder b(doc, budget);
  for (const auto& o : doc.objects) {
    if (Is(*o, TID_D3DRMFrame)) {
      out.frames.push_back(std::make_unique<Frame>());
      s = b.Frame(*o, *out.frames.back(), 0);
    } else if (Is(*o, TID_D3DRMMesh)) {
      out.meshes.emplace_back();
      s = b.Mesh(*o, out.meshes.back());
    }
    if (!s.ok()) {
      out = Scene{};
      return s;
    }
  }
  return {};
}

}  // namespace xfile

/*
 * Turns a .x resource into a tree of frames and draws it. LoadFromResource walks the top-level
 * objects, and the Parse functions hand each one to the xfile builders and attach the result under
 * a root frame. AddMesh then splits each mesh by material into indexed batches and registers the
 * textures by name. Render walks the tree, multiplying matrices on the way down, and looks up each
 * surface by name at draw time, so textures may be uploaded after the model is loaded. The
 * destructor takes the names out of the shared texture list again.
 */
#include "platform/kit/kit_model.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_texture.h"
#include "platform/xfile/x_reader.h"

namespace {

constexpr size_t kMaxBatchVertices = 65535;

// The loop stops at the end of the shorter name, and the last comparison holds only if both ended
// there: "Leg" and "leg" match, "Leg" and "Leg2" do not.
bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

// A plain copy of 16 floats, which relies on both types keeping their cells in the same order.
D3DMATRIX ToMatrix(const xfile::Matrix& m) {
  D3DMATRIX r;
  std::memcpy(&r, m.data(), sizeof r);
  return r;
}

D3DMATERIAL7 ToMaterial(const xfile::Material& m) {
  D3DMATERIAL7 r{};
  r.diffuse = {m.faceColor.r, m.faceColor.g, m.faceColor.b, m.faceColor.a};
  r.ambient = r.diffuse;
  r.specular = {m.specular.r, m.specular.g, m.specular.b, 1};
  r.emissive = {m.emissive.r, m.emissive.g, m.emissive.b, 1};
  r.power = m.power;
  return r;
}

// Unit cross product of the edges from the first corner to the second and third; later corners are
// ignored. Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1). A face without area has length 0 and
// keeps the zero vector, which avoids a division by zero. The face needs at least three corners,
// which AddMesh checks first.
xfile::Vec3 FaceNormal(const xfile::Mesh& m, const std::vector<uint32_t>& f) {
  const xfile::Vec3 &a = m.positions[f[0]], &b = m.positions[f[1]], &c = m.positions[f[2]];
  xfile::Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
  xfile::Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (len > 0) n = {n.x / len, n.y / len, n.z / len};
  return n;
}

}  // namespace

// The identity matters for the loader's root, which never goes through Build: it adds no transform
// of its own.
ModelFrame::ModelFrame(std::string name) : m_name(std::move(name)) { MakeIdentityMatrix(&m_matrix); }

ModelFrame* ModelFrame::FindFrame(const char* name) {
  if (!name) return nullptr;
  if (SameName(m_name.c_str(), name)) return this;
  for (auto& c : m_children)
    if (ModelFrame* f = c->FindFrame(name)) return f;
  return nullptr;
}

// Replaces the matrix but appends meshes and children, so it is meant to run once on a new frame.
void ModelFrame::Build(const xfile::Frame& source) {
  m_matrix = ToMatrix(source.transform);
  for (const auto& m : source.meshes) AddMesh(m);
  for (const auto& c : source.children) {
    m_children.push_back(std::make_unique<ModelFrame>(c->name));
    m_children.back()->Build(*c);
  }
}

// Creates one group per material, or a single white one when the mesh has none, so that each face
// has a group to go to.
void ModelFrame::AddMesh(const xfile::Mesh& src) {
  ModelMesh mesh;
  mesh.name = src.name;
  size_t groupCount = src.materials.empty() ? 1 : src.materials.size();
  mesh.groups.resize(groupCount);
  if (src.materials.empty()) {
    xfile::Material white;
    white.faceColor = {1, 1, 1, 1};
    mesh.groups[0].material = ToMaterial(white);
  }
  for (size_t i = 0; i < src.materials.size(); ++i) {
    mesh.groups[i].material = ToMaterial(src.materials[i]);
    mesh.groups[i].texture = src.materials[i].textureFilename;
    // A name registered before keeps its entry and flags; a missing bitmap leaves the
    // material untextured at draw time.
    if (!mesh.groups[i].texture.empty()) LoadNamedTexture(mesh.groups[i].texture.c_str(), 0, 0);
  }
  // One draw vertex per distinct (position, normal) pair of each material's batch.
  std::vector<std::unordered_map<uint64_t, WORD>> seen(groupCount);
  for (size_t f = 0; f < src.faces.size(); ++f) {
    const auto& face = src.faces[f];
    // Fewer than three corners make no triangle.
    if (face.size() < 3) continue;
    // Faces without a material index, or with one beyond the groups, go to group 0.
    size_t g = f < src.faceMaterials.size() ? src.faceMaterials[f] : 0;
    if (g >= groupCount) g = 0;
    auto& batches = mesh.groups[g].batches;
    // Counts every corner as a new vertex, so a face is never split between batches: 65533
    // vertices plus a quad would make 65537, which starts a new batch. Indices restart at 0 there,
    // so the remembered ones must be cleared too.
    if (batches.empty() || batches.back().vertices.size() + face.size() > kMaxBatchVertices) {
      batches.emplace_back();
      seen[g].clear();
    }
    ModelBatch& b = batches.back();
    bool perCorner = !src.normalFaces.empty();
    xfile::Vec3 flat = perCorner ? xfile::Vec3{} : FaceNormal(src, face);
    std::vector<WORD> corner(face.size());
    for (size_t c = 0; c < face.size(); ++c) {
      uint32_t p = face[c];
      // The position index fills the high half of the key, the normal index the low half. Without
      // normals the face number stands in for it, so flat faces share no vertices: position 5 of
      // face 2 has 5 above and 0x80000002 below.
      uint64_t key = perCorner ? (uint64_t(p) << 32 | src.normalFaces[f][c])
                               : (uint64_t(p) << 32 | 0x80000000u | uint32_t(f));
      auto it = seen[g].find(key);
      if (it != seen[g].end()) {
        corner[c] = it->second;
        continue;
      }
      const xfile::Vec3& pos = src.positions[p];
      xfile::Vec3 n = perCorner ? src.normals[src.normalFaces[f][c]] : flat;
      xfile::Vec2 uv = p < src.texCoords.size() ? src.texCoords[p] : xfile::Vec2{};
      corner[c] = WORD(b.vertices.size());
      b.vertices.push_back({pos.x, pos.y, pos.z, n.x, n.y, n.z, uv.u, uv.v});
      seen[g].emplace(key, corner[c]);
    }
    // n corners give n - 2 triangles; a quad becomes 0,1,2 and 0,2,3.
    for (size_t c = 1; c + 1 < face.size(); ++c) {  // a fan keeps the face's winding
      b.indices.push_back(corner[0]);
      b.indices.push_back(corner[c]);
      b.indices.push_back(corner[c + 1]);
    }
  }
  m_meshes.push_back(std::move(mesh));
}

// Changes the stored vertices, so calls add up: 2 and then 3 scales by 6. Normals are left alone
// and keep their length.
void ModelFrame::Scale(float factor) {
  for (auto& m : m_meshes)
    for (auto& g : m.groups)
      for (auto& b : g.batches)
        for (auto& v : b.vertices) {
          v.x *= factor;
          v.y *= factor;
          v.z *= factor;
        }
  for (auto& c : m_children) c->Scale(factor);
}

void ModelFrame::Render(IDirect3DDevice7* device, const D3DMATRIX& parent) {
  D3DMATRIX world;
  // The local matrix comes first because points are row vectors: they go into the parent's space
  // and from there to the world.
  MultiplyMatrices(&world, &m_matrix, &parent);
  device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
  for (auto& m : m_meshes)
    for (auto& g : m.groups) {
      device->SetMaterial(&g.material);
      // Null is set explicitly, or an untextured group would be drawn with the previous group's
      // texture.
      device->SetTexture(0, g.texture.empty() ? nullptr : GetNamedTextureSurface(g.texture.c_str()));
      for (auto& b : g.batches)
        if (!b.indices.empty())
          device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, b.vertices.data(),
                                       DWORD(b.vertices.size()), b.indices.data(),
                                       DWORD(b.indices.size()), 0);
    }
  for (auto& c : m_children) c->Render(device, world);
}

// A name used by several materials is listed once for each use.
void ModelFrame::CollectTextures(std::vector<std::string>& names) const {
  for (const auto& m : m_meshes)
    for (const auto& g : m.groups)
      if (!g.texture.empty()) names.push_back(g.texture);
  for (const auto& c : m_children) c->CollectTextures(names);
}

// Parses into a local frame first, so a failure leaves the parent without a half-read child.
HRESULT ParseFrameObject(IDirectXFileData* data, ModelFrame* parent, xfile::BuildBudget& budget) {
  xfile::Frame f;
  xfile::Status s = xfile::BuildFrame(data->Object(), data->Document(), f, budget);
  if (!s.ok()) return s.code;
  parent->Children().push_back(std::make_unique<ModelFrame>(f.name));
  parent->Children().back()->Build(f);
  return S_OK;
}

// The mesh joins the parent's own meshes and gets no frame, so FindFrame cannot find it by name.
HRESULT ParseMeshObject(IDirectXFileData* data, ModelFrame* parent, xfile::BuildBudget& budget) {
  xfile::Mesh m;
  xfile::Status s = xfile::BuildMesh(data->Object(), data->Document(), m, budget);
  if (!s.ok()) return s.code;
  parent->AddMesh(m);
  return S_OK;
}

CModelFile::CModelFile() = default;

// The names are read here because the tree is destroyed only after this body has run.
CModelFile::~CModelFile() {
  if (!m_root) return;
  std::vector<std::string> names;
  m_root->CollectTextures(names);
  for (const auto& n : names) RemoveNamedTexture(n.c_str());  // repeats find nothing
}

HRESULT CModelFile::LoadFromResource(DXFILELOADRESOURCE* resource) {
  m_root.reset();
  IDirectXFile* file = nullptr;
  if (FAILED(DirectXFileCreate(&file)) || !file) return E_FAIL;
  if (FAILED(file->RegisterTemplates(D3DRM_XTEMPLATES, D3DRM_XTEMPLATE_BYTES))) {
    file->Release();
    return E_FAIL;
  }
  IDirectXFileEnumObject* en = nullptr;
  HRESULT hr = file->CreateEnumObject(resource, DXFILELOAD_FROMRESOURCE, &en);
  if (FAILED(hr)) {
    file->Release();
    return hr;
  }
  m_root = std::make_unique<ModelFrame>("D3DFile_Root");
  IDirectXFileData* data = nullptr;
  xfile::BuildBudget budget;  // one for the whole model, however many top-level objects
  // Ends when no further object is delivered, or through the break when one fails to parse.
  // Objects of other types are passed over.
  while (SUCCEEDED(hr = en->GetNextDataObject(&data))) {
    const GUID* type = nullptr;
    data->GetType(&type);
    if (*type == TID_D3DRMFrame) hr = ParseFrameObject(data, m_root.get(), budget);
    else if (*type == TID_D3DRMMesh) hr = ParseMeshObject(data, m_root.get(), budget);
    // Released before the result is tested, so the failing path gives it back as well.
    data->Release();
    if (FAILED(hr)) break;
  }
  // Running out of objects is reported as a failure code but is the normal end. With any other
  // code the partly built tree is dropped.
  if (hr == DXFILEERR_NOMOREOBJECTS) {
    hr = S_OK;
  } else {
    m_root.reset();
  }
  en->Release();
  file->Release();
  return hr;
}

void CModelFile::Scale(float factor) {
  if (m_root) m_root->Scale(factor);
}

ModelFrame* CModelFile::FindFrame(const char* name) { return m_root ? m_root->FindFrame(name) : nullptr; }

HRESULT CModelFile::Render(LPDIRECT3DDEVICE7 device) {
  if (!device) return E_INVALIDARG;
  if (!m_root) return S_OK;
  D3DMATRIX world;
  D3DMATERIAL7 material{};
  IDirectDrawSurface7* texture = nullptr;
  device->GetTransform(D3DTRANSFORMSTATE_WORLD, &world);
  device->GetMaterial(&material);
  device->GetTexture(0, &texture);
  m_root->Render(device, world);
  device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
  device->SetMaterial(&material);
  device->SetTexture(0, texture);
  // GetTexture added a reference to the saved surface, which is given back once it is set again.
  if (texture) texture->Release();
  return S_OK;
}

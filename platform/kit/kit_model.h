// The model kit: a .x model loaded from the program's resources into a tree of frames with
// local matrices and meshes ready to draw. The tutor's model slots hold CModelFile pointers;
// the room and the robot find frames by name and rewrite their matrices in place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/xfile/dxfile.h"
#include "platform/xfile/x_reader.h"
#include "platform/xfile/x_scene.h"

// Vertices of one material, in draws of at most 65535 vertices (16-bit indices).
struct ModelBatch {
  std::vector<D3DVERTEX> vertices;
  std::vector<WORD>      indices;  // triangle list
};

struct ModelMaterialGroup {
  D3DMATERIAL7            material{};
  std::string             texture;  // bitmap name, empty: no texture
  std::vector<ModelBatch> batches;
};

struct ModelMesh {
  std::string                     name;
  std::vector<ModelMaterialGroup> groups;
};

class ModelFrame {
 public:
  explicit ModelFrame(std::string name);

  // The frame's local matrix (maps its coordinates into its parent's); writable in place,
  // the next Render applies it.
  D3DMATRIX*  GetMatrix() { return &m_matrix; }
  const char* GetName() const { return m_name.c_str(); }
  // The first frame of this name in a depth-first walk from this one, case ignored; or null.
  ModelFrame* FindFrame(const char* name);

  std::vector<std::unique_ptr<ModelFrame>>& Children() { return m_children; }
  std::vector<ModelMesh>&                   Meshes() { return m_meshes; }

  // Builds this frame's content from a parsed frame; registers the textures it names.
  void Build(const xfile::Frame& source);
  void AddMesh(const xfile::Mesh& source);
  void Scale(float factor);
  void Render(IDirect3DDevice7* device, const D3DMATRIX& parent);
  void CollectTextures(std::vector<std::string>& names) const;

 private:
  std::string                              m_name;
  D3DMATRIX                                m_matrix;
  std::vector<ModelMesh>                   m_meshes;
  std::vector<std::unique_ptr<ModelFrame>> m_children;
};

class CModelFile {
 public:
  CModelFile();  // an empty model: no frame tree
  // Frees the tree and removes from the texture manager every texture its materials name.
  ~CModelFile();
  CModelFile(const CModelFile&) = delete;
  CModelFile& operator=(const CModelFile&) = delete;

  // S_OK when the frame tree has been built from the resource; a negative result otherwise,
  // the model then holding no tree.
  HRESULT LoadFromResource(DXFILELOADRESOURCE* resource);
  // Multiplies every vertex position of the tree by factor (frame matrices stay).
  void        Scale(float factor);
  ModelFrame* FindFrame(const char* name);
  ModelFrame* GetRoot() { return m_root.get(); }
  // Draws under the device's current world matrix, each frame's matrices before it; restores
  // the world matrix, the material and texture stage 0 that were set before.
  HRESULT Render(LPDIRECT3DDEVICE7 device);

 private:
  std::unique_ptr<ModelFrame> m_root;
};

// The loader's readers of one top-level object into a parent frame; every object of one
// load draws on that load's budget.
HRESULT ParseFrameObject(IDirectXFileData* data, ModelFrame* parent, xfile::BuildBudget& budget);
HRESULT ParseMeshObject(IDirectXFileData* data, ModelFrame* parent, xfile::BuildBudget& budget);

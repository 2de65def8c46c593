// The sphere meshes of the sky and the ball question shape (Earth, Moon, star sphere and
// ball), as shutdown frees them. Building them comes with the meshes' own work.
#pragma once

#include "platform/d3d/d3dtypes.h"

struct SphereMesh {
  D3DVERTEX*      vertices = nullptr;
  int             vertexCount = 0;
  unsigned short* indices = nullptr;
  int             indexCount = 0;
};

extern SphereMesh* g_earthMesh;
extern SphereMesh* g_moonMesh;
extern SphereMesh* g_starsMesh;
extern SphereMesh* g_ballMesh;

// Frees the mesh's arrays and the mesh, and nulls the pointer; a null mesh is left alone.
void FreeSphereMesh(SphereMesh*& mesh);

#include "sumroom/room/sphere_mesh.h"

SphereMesh* g_earthMesh = nullptr;
SphereMesh* g_moonMesh = nullptr;
SphereMesh* g_starsMesh = nullptr;
SphereMesh* g_ballMesh = nullptr;

void FreeSphereMesh(SphereMesh*& mesh) {
  if (!mesh) return;
  delete[] mesh->vertices;
  delete[] mesh->indices;
  delete mesh;
  mesh = nullptr;
}

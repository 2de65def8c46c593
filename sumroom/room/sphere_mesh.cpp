#include "sumroom/room/sphere_mesh.h"

void FreeSphereMesh(SphereMesh*& mesh) {
  if (!mesh) return;
  delete[] mesh->vertices;
  delete[] mesh->indices;
  delete mesh;
  mesh = nullptr;
}

/*
 * Builds spheres as rings of vertices with a single vertex at each pole, joined into indexed
 * triangles. BuildSphereMesh picks a row of the sphere table, has BuildSphere fill a new mesh and
 * stores it in the row's global pointer only when the arrays exist, so a mesh it has published is
 * complete. Success and failure both return 0; callers must look at the pointers.
 */
#include "sumroom/room/sphere_mesh.h"

#include <cmath>
#include <iterator>
#include <new>

namespace {

constexpr float SPHERE_PI = 3.1415927f;

struct SphereKind {
  SphereMesh** slot;
  float        radius;
  int          inside;
  float        textureScale;
};
// Indexed by the SPHERE_ constants, so the rows must keep their order.
const SphereKind kSpheres[] = {
    {&g_earthMesh, 500.0f, 0, 1.0f},
    {&g_moonMesh, 100.0f, 0, 1.0f},
    {&g_starsMesh, 5300.0f, 1, 10.0f},
    {&g_ballMesh, 70.0f, 0, 1.0f},
};

}  // namespace

int BuildSphere(D3DVERTEX** outVertices, int* outVertexCount, unsigned short** outIndices, int* outIndexCount,
                float r, int n, int inside, float ts) {
  // The seam column is stored twice, at the same place but with texture u at ts and at 0. For n =
  // 24 a ring has 49 vertices; the 1178 in all can be numbered in 16 bits.
  const int w = 2 * n + 1;
  const int vertexCount = n * w + 2;
  const int indexCount = 12 * n * n;
  D3DVERTEX* v = new (std::nothrow) D3DVERTEX[static_cast<size_t>(vertexCount)];
  unsigned short* idx = new (std::nothrow) unsigned short[static_cast<size_t>(indexCount)];
  if (!v || !idx) {
    delete[] v;
    delete[] idx;
    *outVertices = nullptr;
    *outIndices = nullptr;
    *outVertexCount = *outIndexCount = 0;
    return 0;
  }
  const float dTheta = SPHERE_PI / static_cast<float>(n);
  int k = 0;
  for (int ring = 0; ring < n; ++ring) {
    const float theta = static_cast<float>(ring + 1) * dTheta;
    const float s = std::sin(theta);
    float y = std::cos(theta);
    if (inside) y = -y;
    const float tv = (1.0f - y) / 2.0f * ts;
    for (int j = 0; j <= 2 * n; ++j) {
      const float phi = static_cast<float>(j) * dTheta;
      const float px = std::sin(phi) * s, pz = std::cos(phi) * s;
      const float tu = (1.0f - static_cast<float>(j) / static_cast<float>(2 * n)) * ts;
      v[k++] = {r * px, r * y, r * pz, px, y, pz, tu, tv};
    }
  }
  const float y0 = inside ? -1.0f : 1.0f;
  const int firstPole = k;
  v[k++] = {0, r * y0, 0, 0, y0, 0, 0.5f, 0};
  const int secondPole = k;
  v[k++] = {0, -r * y0, 0, 0, -y0, 0, 0.5f, 1};
  int i = 0;
  auto tri = [&](int a, int b, int c) {
    idx[i++] = static_cast<unsigned short>(a);
    idx[i++] = static_cast<unsigned short>(b);
    idx[i++] = static_cast<unsigned short>(c);
  };
  // For n = 24 the 23 bands of 48 quads give 2208 triangles and the two pole fans 96: 2304
  // triangles, or 6912 indices.
  for (int ring = 0; ring < n - 1; ++ring)
    for (int j = 0; j < 2 * n; ++j) {
      tri(ring * w + j, (ring + 1) * w + j, ring * w + j + 1);
      tri(ring * w + j + 1, (ring + 1) * w + j, (ring + 1) * w + j + 1);
    }
  for (int j = 0; j < 2 * n; ++j) tri(secondPole, (n - 1) * w + j, (n - 1) * w + j + 1);
  for (int j = 0; j < 2 * n; ++j) tri(firstPole, j, j + 1);
  *outVertices = v;
  *outIndices = idx;
  *outVertexCount = k;
  *outIndexCount = i;
  return 0;
}

int BuildSphereMesh(int n) {
  if (n < 0 || n >= static_cast<int>(std::size(kSpheres))) return 0;
  const SphereKind& s = kSpheres[n];
  if (*s.slot) return 0;
  SphereMesh* mesh = new (std::nothrow) SphereMesh;
  if (!mesh) return 0;
  BuildSphere(&mesh->vertices, &mesh->vertexCount, &mesh->indices, &mesh->indexCount, s.radius, SPHERE_RINGS,
              s.inside, s.textureScale);
  // BuildSphere reports a failed allocation only through null pointers.
  if (!mesh->vertices) {
    delete mesh;
    return 0;
  }
  *s.slot = mesh;
  return 0;
}

void FreeSphereMesh(SphereMesh*& mesh) {
  if (!mesh) return;
  delete[] mesh->vertices;
  delete[] mesh->indices;
  delete mesh;
  mesh = nullptr;
}

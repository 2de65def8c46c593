// The sphere meshes the tutor builds itself: the Earth, the Moon, the star sky seen from
// inside, and the ball of the sphere question shape. The load stages build them, the intro
// and room renders draw them as indexed triangle lists, shutdown frees them.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr int SPHERE_RINGS = 24;
constexpr int SPHERE_EARTH = 0;
constexpr int SPHERE_MOON  = 1;
constexpr int SPHERE_STARS = 2;
constexpr int SPHERE_BALL  = 3;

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

// Sphere n (0 Earth r 500, 1 Moon r 100, 2 stars r 5300 inside with texture scale 10,
// 3 ball r 70); other n nothing. A mesh already built is kept. Returns 0.
int  BuildSphereMesh(int n);
// Allocates and fills one sphere of n rings: n(2n+1)+2 vertices, 12n² indices. Inside
// mirrors y so the triangles face inwards. Returns 0; the pointers stay null when the
// arrays cannot be allocated.
int  BuildSphere(D3DVERTEX** vertices, int* vertexCount, unsigned short** indices, int* indexCount,
                 float radius, int rings, int inside, float textureScale);
// Frees the mesh's arrays and the mesh, and nulls the pointer; a null mesh is left alone.
void FreeSphereMesh(SphereMesh*& mesh);

// The procedural meshes besides the spheres (four wall cylinders, the question shapes'
// drum, cone and pyramids, and eight angle sectors) and the state of the seven question
// shapes and eight sectors: placement, range, visibility. Load stage 5 builds the meshes;
// the board places, shows and hides shapes and sectors; the room render draws them.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr int CYLINDER_VERTICES      = 50;
constexpr int CONE_VERTICES          = 21;
constexpr int SQUARE_PYRAMID_VERTICES = 6;
constexpr int TRIANGULAR_PYRAMID_VERTICES = 5;
constexpr int SECTOR_COUNT           = 8;
constexpr int SECTOR_TEST_COUNT      = 4;    // sectors 0..3 in MODE_TEST
constexpr int SECTOR_VERTICES        = 371;  // the widest fan is 362 of them
constexpr int WALL_CYLINDERS         = 4;

constexpr int SHAPE_CYLINDER           = 24;
constexpr int SHAPE_SPHERE             = 25;
constexpr int SHAPE_CUBE               = 26;
constexpr int SHAPE_CUBOID             = 27;
constexpr int SHAPE_CONE               = 28;
constexpr int SHAPE_TRIANGULAR_PYRAMID = 29;
constexpr int SHAPE_SQUARE_PYRAMID     = 30;
constexpr int SHAPE_FIRST              = SHAPE_CYLINDER;
constexpr int SHAPE_TYPE_COUNT         = 7;

// Position and angles of a shape that is drawn turned (cone and pyramids).
struct ShapePlacement {
  D3DVECTOR position;
  D3DVECTOR angles;
};

extern D3DVERTEX g_wallCylinderVertices[WALL_CYLINDERS][CYLINDER_VERTICES];
extern D3DVERTEX g_shapeCylinderVertices[CYLINDER_VERTICES];
extern D3DVERTEX g_coneVertices[CONE_VERTICES];
extern D3DVERTEX g_squarePyramidVertices[SQUARE_PYRAMID_VERTICES];
extern D3DVERTEX g_triangularPyramidVertices[TRIANGULAR_PYRAMID_VERTICES];
extern D3DVERTEX g_sectorVertices[SECTOR_COUNT][SECTOR_VERTICES];

extern int       g_sectorCount[SECTOR_COUNT];  // vertices drawn: end - start + 2, at most SECTOR_VERTICES
extern int       g_sectorStart[SECTOR_COUNT];  // degrees
extern int       g_sectorEnd[SECTOR_COUNT];
extern D3DVECTOR g_sectorPos[SECTOR_COUNT];
extern int       g_sectorShown[SECTOR_COUNT];
extern int       g_anySectorShown;

extern int            g_shapeShown[SHAPE_TYPE_COUNT];  // index type - 24
extern int            g_anyShapeShown;
extern float          g_cylinderShapeSpin;             // the drum's y angle
extern ShapePlacement g_conePlacement;
extern ShapePlacement g_triangularPyramidPlacement;
extern ShapePlacement g_squarePyramidPlacement;

void BuildCylinderMesh(D3DVERTEX* vertices, float length, float radius, int full, float startAngle,
                       float tuScale, float tvScale);
// The cone, the pyramids, the five cylinders and the eight sectors, placed on the board.
void BuildQuestionShapeMeshes();
void PlaceQuestionShape(int type, float x, float y, float z, float a, float b, float c);
// Types 24..30 show one shape; a type below 24 hides all.
void ShowQuestionShape(int type);
void HideQuestionShapes();
int  AreQuestionShapesShown();

// Sector operations take i by the sector rule: outside 0..3 in MODE_TEST, or outside 0..7
// otherwise, i is taken as 0 (ShowAngleSector alone takes i as given).
void SetAngleSectorRange(int i, int size, int start, int end);
void PlaceAngleSector(float dx, float dy, int i);
void SetAngleSectorPosition(float x, float y, float z, int i);
void BuildAngleSectorMesh(D3DVERTEX* vertices, const D3DVECTOR* position, int i, float radius);
void ShowAngleSector(int i);
void HideAngleSectors();
int  AreAngleSectorsShown();
int  GetAngleSectorVertexCount(int i);
int  GetAngleSectorStart(int i);
int  GetAngleSectorEnd(int i);

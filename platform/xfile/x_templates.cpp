/*
 * Holds the template declarations as .x text and the type GUIDs as constants.
 * TemplateSet::Register parses the text, and the scene builder then compares the GUID of an
 * object's template with the constants, so the two must agree; a mismatch would make the builder
 * pass over such objects. All of it is constant data, set before any dynamic initialisation runs.
 */
#include "platform/xfile/x_templates.h"

namespace xfile {

// This is parser input, comment line included, and the header must be its very first characters.
// Member order is a contract: values are flattened in that order, the Builder reads them so and
// both writers emit them so. MeshFace, for example, gives its count before the indices, and an
// array size such as nVertices names an earlier member.
const std::string_view kStandardTemplates = R"(xof 0302txt 0064
// The standard templates, in the order that lets each name the ones before it.
template Header {
 <3D82AB43-62DA-11CF-AB39-0020AF71E433>
 WORD major;
 WORD minor;
 DWORD flags;
}
template Vector {
 <3D82AB5E-62DA-11CF-AB39-0020AF71E433>
 FLOAT x;
 FLOAT y;
 FLOAT z;
}
template Coords2d {
 <F6F23F44-7686-11CF-8F52-0040333594A3>
 FLOAT u;
 FLOAT v;
}
template Matrix4x4 {
 <F6F23F45-7686-11CF-8F52-0040333594A3>
 array FLOAT matrix[16];
}
template ColorRGBA {
 <35FF44E0-6C7C-11CF-8F52-0040333594A3>
 FLOAT red;
 FLOAT green;
 FLOAT blue;
 FLOAT alpha;
}
template ColorRGB {
 <D3E16E81-7835-11CF-8F52-0040333594A3>
 FLOAT red;
 FLOAT green;
 FLOAT blue;
}
template IndexedColor {
 <1630B820-7842-11CF-8F52-0040333594A3>
 DWORD index;
 ColorRGBA indexColor;
}
template Boolean {
 <4885AE61-78E8-11CF-8F52-0040333594A3>
 WORD truefalse;
}
template Boolean2d {
 <4885AE63-78E8-11CF-8F52-0040333594A3>
 Boolean u;
 Boolean v;
}
template MaterialWrap {
 <4885AE60-78E8-11CF-8F52-0040333594A3>
 Boolean u;
 Boolean v;
}
template TextureFilename {
 <A42790E1-7810-11CF-8F52-0040333594A3>
 STRING filename;
}
template Material {
 <3D82AB4D-62DA-11CF-AB39-0020AF71E433>
 ColorRGBA faceColor;
 FLOAT power;
 ColorRGB specularColor;
 ColorRGB emissiveColor;
 [...]
}
template MeshFace {
 <3D82AB5F-62DA-11CF-AB39-0020AF71E433>
 DWORD nFaceVertexIndices;
 array DWORD faceVertexIndices[nFaceVertexIndices];
}
template MeshFaceWraps {
 <4885AE62-78E8-11CF-8F52-0040333594A3>
 DWORD nFaceWrapValues;
 array Boolean2d faceWrapValues[nFaceWrapValues];
}
template MeshTextureCoords {
 <F6F23F40-7686-11CF-8F52-0040333594A3>
 DWORD nTextureCoords;
 array Coords2d textureCoords[nTextureCoords];
}
template MeshMaterialList {
 <F6F23F42-7686-11CF-8F52-0040333594A3>
 DWORD nMaterials;
 DWORD nFaceIndexes;
 array DWORD faceIndexes[nFaceIndexes];
 [Material <3D82AB4D-62DA-11CF-AB39-0020AF71E433>]
}
template MeshNormals {
 <F6F23F43-7686-11CF-8F52-0040333594A3>
 DWORD nNormals;
 array Vector normals[nNormals];
 DWORD nFaceNormals;
 array MeshFace faceNormals[nFaceNormals];
}
template MeshVertexColors {
 <1630B821-7842-11CF-8F52-0040333594A3>
 DWORD nVertexColors;
 array IndexedColor vertexColors[nVertexColors];
}
template Mesh {
 <3D82AB44-62DA-11CF-AB39-0020AF71E433>
 DWORD nVertices;
 array Vector vertices[nVertices];
 DWORD nFaces;
 array MeshFace faces[nFaces];
 [...]
}
template FrameTransformMatrix {
 <F6F23F41-7686-11CF-8F52-0040333594A3>
 Matrix4x4 frameMatrix;
}
template Frame {
 <3D82AB46-62DA-11CF-AB39-0020AF71E433>
 [...]
}
template FloatKeys {
 <10DD46A9-775B-11CF-8F52-0040333594A3>
 DWORD nValues;
 array FLOAT values[nValues];
}
template TimedFloatKeys {
 <F406B180-7B3B-11CF-8F52-0040333594A3>
 DWORD time;
 FloatKeys tfkeys;
}
template AnimationKey {
 <10DD46A8-775B-11CF-8F52-0040333594A3>
 DWORD keyType;
 DWORD nKeys;
 array TimedFloatKeys keys[nKeys];
}
template AnimationOptions {
 <E2BF56C0-840F-11CF-8F52-0040333594A3>
 DWORD openclosed;
 DWORD positionquality;
}
template Animation {
 <3D82AB4F-62DA-11CF-AB39-0020AF71E433>
 [...]
}
template AnimationSet {
 <3D82AB50-62DA-11CF-AB39-0020AF71E433>
 [Animation <3D82AB4F-62DA-11CF-AB39-0020AF71E433>]
}
)";

namespace {
// Builds a GUID from its printed parts, d holding the last eight bytes with the first printed one
// on top.
constexpr GUID Make(uint32_t a, uint16_t b, uint16_t c, uint64_t d) {
  GUID g{a, b, c, {}};
  // Highest byte first, whatever the machine's byte order: for kRm the shifts 56, 48 ... 0 give
  // AB, 39 ... 33, as printed in AB39-0020AF71E433.
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<BYTE>(d >> (56 - 8 * i));
  return g;
}
// The two endings that the ids below share; each id must take the one its template has in the
// text.
constexpr uint64_t kRm = 0xAB390020AF71E433ull;
constexpr uint64_t kRm2 = 0x8F520040333594A3ull;
}  // namespace

// The extern declarations in x_templates.h give these constants external linkage; without that
// include each const would be private to this file.
const GUID TID_D3DRMFrame                = Make(0x3D82AB46, 0x62DA, 0x11CF, kRm);
const GUID TID_D3DRMFrameTransformMatrix = Make(0xF6F23F41, 0x7686, 0x11CF, kRm2);
const GUID TID_D3DRMMesh                 = Make(0x3D82AB44, 0x62DA, 0x11CF, kRm);
const GUID TID_D3DRMMeshNormals          = Make(0xF6F23F43, 0x7686, 0x11CF, kRm2);
const GUID TID_D3DRMMeshTextureCoords    = Make(0xF6F23F40, 0x7686, 0x11CF, kRm2);
const GUID TID_D3DRMMeshMaterialList     = Make(0xF6F23F42, 0x7686, 0x11CF, kRm2);
const GUID TID_D3DRMMaterial             = Make(0x3D82AB4D, 0x62DA, 0x11CF, kRm);
const GUID TID_D3DRMTextureFilename      = Make(0xA42790E1, 0x7810, 0x11CF, kRm2);
const GUID TID_DXFILEHeader              = Make(0x3D82AB43, 0x62DA, 0x11CF, kRm);

}  // namespace xfile

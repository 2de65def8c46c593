// Reads a DirectX .x file (text or binary) into an xfile::Scene. Used by the model kit's
// loader, the content checker and the tests. Untrusted input: a malformed file gives a
// negative Status and no scene; nothing reads past the bytes given.
#pragma once

#include <cstdint>
#include <span>

#include "platform/xfile/x_document.h"
#include "platform/xfile/x_scene.h"

namespace xfile {

// The standard templates (x_templates.h), parsed once.
const TemplateSet& StandardTemplates();

// What one load may build. References can repeat one mesh many times, so a small file
// could make us build without end: every object of a load draws on one budget.
struct BuildBudget {
  size_t elements = 0;  // vertices, normals, faces and face indices built so far
  size_t frames = 0;
};

// Builders from parsed objects; references to meshes and materials are resolved in doc.
// A frame reference inside a frame is skipped (it could make the tree a cycle). A load
// passes the same budget to the builder of each of its top-level objects.
Status BuildFrame(const DataObject& obj, const Document& doc, Frame& out, BuildBudget& budget);
Status BuildMesh(const DataObject& obj, const Document& doc, Mesh& out, BuildBudget& budget);

// Parses with the standard templates and builds every top-level Frame and Mesh; other
// top-level objects (Header, Material...) are skipped.
Status Read(std::span<const uint8_t> bytes, Scene& out);

}  // namespace xfile

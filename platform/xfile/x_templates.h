// Our own text of the standard .x templates the models use, and their type GUIDs. The kit's
// loader registers the text before it reads a model; the scene builder picks objects by GUID.
#pragma once

#include <span>
#include <string_view>

#include "platform/win32/win_types.h"

namespace xfile {

// A complete text .x file holding only template declarations.
extern const std::string_view kStandardTemplates;
inline std::span<const uint8_t> StandardTemplateBytes() {
  return {reinterpret_cast<const uint8_t*>(kStandardTemplates.data()), kStandardTemplates.size()};
}

extern const GUID TID_D3DRMFrame;
extern const GUID TID_D3DRMFrameTransformMatrix;
extern const GUID TID_D3DRMMesh;
extern const GUID TID_D3DRMMeshNormals;
extern const GUID TID_D3DRMMeshTextureCoords;
extern const GUID TID_D3DRMMeshMaterialList;
extern const GUID TID_D3DRMMaterial;
extern const GUID TID_D3DRMTextureFilename;
extern const GUID TID_DXFILEHeader;

}  // namespace xfile

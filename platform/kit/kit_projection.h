// The kit's perspective projection for the device's D3DTRANSFORMSTATE_PROJECTION.
#pragma once

#include "platform/d3d/d3dtypes.h"
#include "platform/win32/win_types.h"

// Left-handed perspective: fov is the vertical field of view in radians, aspect is
// height / width. E_INVALIDARG when the planes nearly meet or the fov is nearly 0.
HRESULT MakeProjectionMatrix(D3DMATRIX& matrix, FLOAT fov, FLOAT aspect, FLOAT nearPlane, FLOAT farPlane);

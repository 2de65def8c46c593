// Everything of DirectDraw 7 and Direct3D 7 that the tutor and the kit draw with,
// in one include: records, result codes, the interfaces, and the layer's own extras.
#pragma once

#include "platform/d3d/d3dtypes.h"
#include "platform/d3d/ddraw.h"
#include "platform/d3d/d3d.h"
#include "platform/d3d/d3d_layer.h"

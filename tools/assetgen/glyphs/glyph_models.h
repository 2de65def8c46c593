// The glyph-family models: letters, digits, signs, the blank/point disc, the board penny,
// the counters and the two cursors, each at high and low detail. Called by the driver.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/generators.h"

namespace assetgen {

// Appends every glyph-family model (ids of the glyph, cursor and counter slots); false
// with a message when the font is missing or a shape cannot be built.
bool BuildGlyphModels(std::vector<GeneratedModel>& out, std::string& error);

}  // namespace assetgen

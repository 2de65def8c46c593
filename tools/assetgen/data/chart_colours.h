// Colour pairs (background, ink) of the twelve times-table charts, scheme s showing the
// (s+1) times table: all twelve differ, so that every colour-scheme change shows a new chart.
#pragma once

#include "tools/assetgen/common/image.h"

namespace assetgen::data {

struct ColourPair { Rgb8 paper, ink; };

inline constexpr ColourPair kTimesTableColours[12] = {
    {{250, 236, 160}, {120, 30, 20}},  {{190, 226, 250}, {10, 40, 110}}, {{200, 240, 190}, {20, 90, 30}},
    {{250, 200, 210}, {110, 10, 50}},  {{30, 60, 120}, {250, 240, 180}}, {{240, 160, 60}, {40, 20, 0}},
    {{220, 200, 250}, {60, 20, 110}},  {{40, 100, 60}, {250, 250, 230}}, {{250, 250, 250}, {200, 30, 30}},
    {{120, 30, 40}, {250, 220, 120}},  {{160, 220, 220}, {0, 80, 90}},   {{60, 60, 70}, {130, 230, 250}},
};

}  // namespace assetgen::data

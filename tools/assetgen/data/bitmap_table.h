// The 55 bitmaps: names (spelled as the tutor registers them), sizes, and whether the
// picture tiles. Read by the bitmap generator and the checker.
#pragma once

namespace assetgen::data {

struct BitmapRow {
  const char* name;
  int         w, h;
  bool        tiles;
};

inline constexpr BitmapRow kBitmaps[] = {
    {"door.bmp", 256, 512, false},       {"whitegray.bmp", 128, 128, true},  {"robotbody.bmp", 256, 256, false},
    {"robotextra.bmp", 128, 128, false}, {"robotextra2.bmp", 256, 256, true}, {"gold.bmp", 128, 128, false},
    {"Sstation.bmp", 512, 512, true},    {"charcolour.bmp", 64, 64, false},  {"moon.bmp", 256, 128, false},
    {"stars.bmp", 256, 256, true},       {"earth.bmp", 512, 256, false},     {"yellow.bmp", 64, 64, false},
    {"company.bmp", 256, 256, false},    {"scrnshot1.bmp", 256, 256, false}, {"num1to25.bmp", 256, 256, true},
    {"num1to100.bmp", 512, 512, false},  {"board.bmp", 512, 512, false},     {"ceiling.bmp", 256, 256, true},
    {"keyboard.bmp", 1024, 1024, false}, {"curtains.bmp", 256, 256, true},   {"mat1.bmp", 256, 256, false},
    {"mat2.bmp", 128, 128, true},        {"mat3.bmp", 256, 256, true},       {"mat4.bmp", 128, 128, true},
    {"mat5.bmp", 128, 128, true},        {"mat6.bmp", 128, 128, true},       {"mat7.bmp", 128, 128, true},
    {"mat8.bmp", 128, 128, true},        {"mat9.bmp", 128, 128, true},       {"mat0.bmp", 128, 128, true},
    {"mat10.bmp", 128, 128, true},       {"red.bmp", 64, 64, false},         {"cake.bmp", 128, 128, false},
    {"blue.bmp", 64, 64, false},         {"table.bmp", 256, 256, true},      {"feet.bmp", 128, 128, false},
    {"green.bmp", 64, 64, false},        {"floor1.bmp", 256, 256, true},     {"wallside1.bmp", 256, 256, true},
    {"timestable1.bmp", 512, 512, false}, {"timestable2.bmp", 512, 512, false}, {"timestable3.bmp", 512, 512, false},
    {"cntl0.bmp", 256, 512, false},      {"cntl1.bmp", 256, 512, false},     {"cntl2.bmp", 256, 512, false},
    {"cntl3.bmp", 256, 512, false},      {"cntl4.bmp", 256, 512, false},     {"cntl5.bmp", 256, 512, false},
    {"cntl6.bmp", 256, 512, false},      {"cntl7.bmp", 256, 512, false},     {"cntl8.bmp", 256, 512, false},
    {"cntl9.bmp", 256, 512, false},      {"cntl10.bmp", 256, 512, false},    {"cntl11.bmp", 256, 512, false},
    {"cntlback.bmp", 64, 64, false},
};
static_assert(sizeof(kBitmaps) / sizeof(kBitmaps[0]) == 55);

// Labels of the control-button atlases: row 0..3 of cntl0..cntl11 (empty: a blank cell).
// Topic buttons show the topic number n with "TOPIC" above it, then Tn, Ln, Hn.
inline constexpr const char* kControlLabels[3][4] = {
    {"A", "O", "H", "L"},        // cntl9
    {"T", "=", "\u25B6", "M"},   // cntl10
    {"I", "", "", ""},           // cntl11
};

}  // namespace assetgen::data

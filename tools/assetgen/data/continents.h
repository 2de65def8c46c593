// Coarse outlines of the continents and large islands, (longitude, latitude) in degrees east
// and north, each a closed polygon with its points in order round the coast. Read by
// bitmaps/space.cpp to paint earth.bmp: enough for a child to recognise the shapes on a
// small spinning globe, nothing finer.
#pragma once

#include <span>

namespace assetgen::data {

struct LonLat { float lon, lat; };

inline constexpr LonLat kNorthAmerica[] = {
    {-168, 66}, {-162, 70}, {-140, 70}, {-125, 70}, {-110, 68}, {-95, 72}, {-82, 70}, {-78, 63}, {-93, 60},
    {-82, 55},  {-78, 52},  {-77, 60},  {-65, 60},  {-60, 55},  {-56, 52}, {-66, 45}, {-70, 42}, {-75, 38},
    {-81, 31},  {-80, 25},  {-83, 29},  {-90, 29},  {-97, 26},  {-97, 21}, {-92, 18}, {-87, 21}, {-88, 15},
    {-83, 10},  {-79, 8},   {-85, 11},  {-92, 14},  {-105, 20}, {-110, 24}, {-112, 31}, {-118, 34}, {-124, 40},
    {-124, 48}, {-132, 55}, {-140, 60}, {-150, 60}, {-158, 57}, {-165, 60},
};
inline constexpr LonLat kSouthAmerica[] = {
    {-80, 9},   {-75, 11},  {-62, 10},  {-50, 0},   {-35, -5},  {-39, -15}, {-48, -26}, {-58, -35},
    {-65, -42}, {-68, -52}, {-72, -54}, {-75, -48}, {-73, -38}, {-71, -25}, {-70, -18}, {-76, -14},
    {-81, -6},  {-80, 0},   {-77, 7},
};
inline constexpr LonLat kAfrica[] = {
    {-17, 15}, {-17, 21}, {-13, 28}, {-6, 35},  {10, 37},  {11, 33},  {20, 31},  {32, 31},  {34, 28},
    {43, 12},  {51, 12},  {42, -1},  {40, -10}, {40, -16}, {35, -24}, {32, -29}, {27, -34}, {20, -35},
    {18, -32}, {12, -18}, {13, -10}, {9, -1},   {9, 4},    {4, 6},    {-5, 5},   {-8, 4},   {-13, 8},
    {-17, 12},
};
inline constexpr LonLat kEurasia[] = {
    {-10, 36}, {-9, 43},  {-2, 44},  {-5, 48},  {2, 51},   {8, 54},   {10, 57},  {5, 60},   {5, 62},
    {14, 67},  {25, 71},  {40, 68},  {60, 70},  {70, 73},  {80, 73},  {100, 78}, {112, 74}, {140, 72},
    {160, 70}, {180, 68}, {180, 65}, {170, 60}, {163, 58}, {157, 51}, {140, 54}, {135, 43}, {129, 35},
    {121, 31}, {122, 25}, {109, 21}, {107, 10}, {104, 1},  {100, 6},  {98, 16},  {92, 22},  {80, 15},
    {77, 8},   {73, 20},  {67, 25},  {57, 25},  {56, 27},  {50, 30},  {48, 29},  {52, 24},  {56, 26},
    {59, 22},  {52, 16},  {43, 13},  {39, 21},  {34, 28},  {32, 31},  {35, 36},  {27, 37},  {26, 41},
    {23, 40},  {22, 37},  {19, 41},  {13, 45},  {18, 40},  {16, 38},  {12, 44},  {8, 44},   {3, 43},
    {-1, 37},  {-6, 36},
};
inline constexpr LonLat kAustralia[] = {
    {113, -22}, {122, -18}, {130, -12}, {137, -12}, {142, -11}, {146, -19}, {153, -25},
    {150, -37}, {141, -38}, {135, -35}, {130, -32}, {115, -34}, {114, -26},
};
inline constexpr LonLat kGreenland[] = {
    {-73, 78}, {-60, 82}, {-30, 83}, {-20, 75}, {-22, 70}, {-42, 60}, {-50, 64}, {-55, 70}, {-60, 76},
};
inline constexpr LonLat kBritain[] = {{-5, 50}, {1, 51}, {0, 53}, {-2, 55}, {-3, 58}, {-6, 57}, {-5, 54}, {-3, 53}};
inline constexpr LonLat kMadagascar[] = {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}};
inline constexpr LonLat kBorneo[] = {{109, 1}, {117, 7}, {119, 1}, {116, -4}, {110, -3}};
inline constexpr LonLat kJapan[] = {{130, 31}, {135, 34}, {140, 35}, {142, 40}, {141, 45}, {139, 40}, {133, 35}};

inline constexpr std::span<const LonLat> kLandOutlines[] = {kNorthAmerica, kSouthAmerica, kAfrica, kEurasia,
                                                            kAustralia,    kGreenland,    kBritain, kMadagascar,
                                                            kBorneo,       kJapan};

// The ice caps: Antarctica's ice south of this latitude, and the Arctic's sea ice north of
// the other.
inline constexpr float kAntarcticIceLat = -66, kArcticIceLat = 76;

}  // namespace assetgen::data

// Lists the checker compares the output against: which clips must exist, their hard length
// limits, and the question counts of the test files.
#pragma once

namespace assetgen::data {

inline constexpr int kGeneralClipIds[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,
    22,  23,  24,  25,  30,  40,  50,  60,  70,  80,  90,  100, 210, 211, 212, 215, 223, 226, 227, 228, 229, 230,
    801, 802, 803, 812, 814, 815, 816, 817, 819, 820, 824, 846, 848, 850, 852, 854, 855, 857, 858, 859, 861, 863,
    866, 868, 870, 871, 890, 891, 892, 893, 894, 873, 874};
inline constexpr int kTestClipIds[] = {2, 3, 9, 500, 501, 502, 503, 504, 510, 511, 512, 513, 514, 540, 541};
inline constexpr int kHelpClipIds[] = {3000, 3002, 3008, 3090, 3091, 3220, 3222};
inline constexpr int kLearnClipIds[] = {
    3122, 3222, 3224, 3226, 3228, 3230, 3232, 3234, 3236, 3238, 3240, 3250, 3252, 3254, 3256, 3258, 3260, 3280, 3282,
    3284, 3286, 3290, 3292, 3294, 3322, 3324, 3326, 3328, 3330, 3332, 3336, 3338, 3340, 3342, 3344, 3346, 3350, 3352,
    3412, 3414, 3416, 3418, 3420, 3422, 3424, 3426, 3428, 3430, 3432, 3434, 3436, 3440, 3528, 3530, 3532, 3534, 3536,
    3538, 3540, 3542, 3544, 3552, 3554, 3622, 3624, 3625, 3626, 3628, 3630, 3634, 3636, 3638, 3640, 3642, 3646, 3650,
    3652, 3653, 3654, 3656, 3662, 3666, 3712, 3714, 3716, 3717, 3718, 3720, 3722, 3724, 3726, 3728, 3729, 3730, 3734,
    3736, 3738, 3740, 3742, 3822, 3922};
inline constexpr int kCustomClipQuestions[] = {801, 802, 803, 804, 805, 806, 910, 918, 920};  // after the folder digit

// Clips that must stay short: path and the longest allowed length in ms.
struct ClipLimit { const char* path; int maxMs; };
inline constexpr ClipLimit kClipLimits[] = {
    {"general/gen0873.wav", 500}, {"general/gen0227.wav", 400}, {"general/gen0230.wav", 500},
    {"general/gen0229.wav", 1200}, {"general/gen0820.wav", 950}, {"general/gen0815.wav", 950},
    {"general/gen0858.wav", 950}, {"general/gen0861.wav", 950},
};
// Number and sign words: at most 950 ms each.
inline constexpr int kShortWordIds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  13,  14,  15,  16,
                                        17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 40,  50,  60,  70,  80,  90,
                                        100, 211, 215, 223, 226, 228};

// Questions in test3001..test3009 of each of tests1..tests3.
inline constexpr int kTestQuestionCounts[9] = {5, 8, 10, 10, 10, 8, 8, 6, 20};

// Help contexts that contexts.tsv must name.
inline constexpr int kHelpContextIds[] = {98312, 123206, 102433, 102435, 102436, 102437, 102438,
                                          98307, 98308, 98309, 98310, 98311, 98313};

}  // namespace assetgen::data

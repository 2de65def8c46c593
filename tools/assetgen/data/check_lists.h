// Lists the checker compares the output against: which clips must exist, their hard length
// limits, and the question counts of the test files.
#pragma once

namespace assetgen::data {

// Which clips must exist: the tutor's lists in platform/res/content_ids.h.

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

// The test files of play/tests1..tests3: per folder, nine tests of a title, a question
// sound and questions. A question is a template and its numbers:
//   "H a b" one line, "Q a b" question with the answer below, "Q2 a b" the same for two-digit
//   numbers, "C a b [c]" a column sum, "K a b" a column sum with a units working line,
//   "T h n" the clock at h o'clock, n hours on, "F left right" the sides of two figures
//   (tri, square, rect, pent, hex, hept, oct), "V" the two cubes, "A a b" two angles;
//   then "s9" for another sound, "c1801" for a custom sound.
#pragma once

namespace assetgen::data {

struct TestRow {
  const char* title;
  int         sound;  // for questions without their own
  const char* questions[20];
};

inline constexpr TestRow kTests[3][9] = {
    {
        {"ADDING TO 5", 2, {"H 1 1", "H 2 1", "H 1 3", "H 2 2", "H 3 2"}},
        {"ADDING TO 10", 2, {"Q 4 3", "Q 5 4", "Q 6 2", "Q 3 6", "Q 7 3", "Q 2 8", "Q 5 5", "Q 4 6"}},
        {"ADDING TO 20", 2, {"H 9 4", "H 8 7", "H 12 5", "H 6 9", "H 14 3", "H 7 7", "H 11 8", "H 9 9", "H 13 6", "H 10 10"}},
        {"ADDING TENS", 3, {"C 20 30", "C 40 50", "C 10 60", "C 30 30", "C 50 20", "C 70 20", "C 40 40", "C 60 30", "C 50 50", "C 60 40"}},
        {"COLUMNS", 3, {"C 23 24", "C 31 45", "C 52 36", "C 14 63", "C 40 37", "C 25 64", "C 71 18", "C 33 33", "C 42 51", "C 60 29"}},
        {"CARRYING", 3, {"K 18 37", "K 26 47", "K 39 25", "K 48 36", "K 57 28", "K 19 19", "K 65 27", "K 46 46"}},
        {"THREE NUMBERS", 2, {"C 3 4 2", "C 5 2 6", "C 7 3 4", "C 12 5 3", "C 21 14 32", "C 32 44 22", "C 15 15 15", "C 26 13 40"}},
        {"CLOCKS AND SHAPES", 1, {"T 4 3 c1801", "T 9 2 c1802", "F tri square c1803", "F pent hex c1804", "V c1805", "A 90 90 c1806"}},
        {"REVIEW", 2, {"H 6 3 s9", "H 8 5", "Q 7 2", "Q 4 4", "H 15 4", "C 34 25 s3", "C 41 37 s3", "K 27 35 s3", "K 48 29 s3", "T 6 4 c1910",
                       "H 20 30", "C 4 5 6 s3", "C 13 22 31 s3", "Q 9 1", "H 12 12", "C 56 38 s3", "K 38 46 s3", "F tri hex c1918", "H 99 1",
                       "C 45 55 c1920"}},
    },
    {
        {"ADDING TO 5", 2, {"H 1 2", "H 2 3", "H 4 1", "H 1 4", "H 3 1"}},
        {"ADDING TO 10", 2, {"Q 3 4", "Q 6 3", "Q 2 7", "Q 8 1", "Q 4 5", "Q 6 4", "Q 3 7", "Q 9 1"}},
        {"ADDING TO 20", 2, {"H 8 6", "H 7 9", "H 13 4", "H 5 8", "H 15 5", "H 6 6", "H 11 7", "H 8 8", "H 12 7", "H 9 11"}},
        {"ADDING TENS", 3, {"C 10 20", "C 30 40", "C 20 60", "C 50 40", "C 70 10", "C 10 10", "C 30 50", "C 20 70", "C 80 20", "C 30 70"}},
        {"COLUMNS", 3, {"C 12 35", "C 43 24", "C 61 27", "C 35 44", "C 26 53", "C 50 46", "C 14 14", "C 72 16", "C 33 56", "C 81 11"}},
        {"CARRYING", 3, {"K 17 25", "K 38 44", "K 29 36", "K 45 27", "K 56 39", "K 28 28", "K 64 18", "K 37 57"}},
        {"THREE NUMBERS", 2, {"C 2 3 4", "C 6 1 5", "C 8 2 5", "C 11 6 2", "C 23 12 41", "C 14 25 30", "C 20 20 20", "C 31 16 22"}},
        {"CLOCKS AND SHAPES", 1, {"T 2 5 c2801", "T 8 3 c2802", "F rect tri c2803", "F hex oct c2804", "V c2805", "A 90 180 c2806"}},
        {"REVIEW", 2, {"H 5 4 s9", "H 9 6", "Q 8 1", "Q 3 5", "H 13 6", "C 52 36 s3", "C 23 45 s3", "K 36 47 s3", "K 59 26 s3", "T 5 6 c2910",
                       "H 40 50", "C 3 6 7 s3", "C 21 33 14 s3", "Q 6 4", "H 11 14", "C 67 25 s3", "K 29 39 s3", "F square pent c2918",
                       "H 98 2", "C 36 64 c2920"}},
    },
    {
        {"ADDING TO 5", 2, {"H 8 9", "H 7 6", "H 9 8", "H 6 7", "H 5 9"}},
        {"ADDING TO 10", 2, {"Q2 12 13", "Q2 21 34", "Q2 40 25", "Q2 33 14", "Q2 52 17", "Q2 26 31", "Q2 44 44", "Q2 15 62"}},
        {"ADDING TO 20", 2, {"H 35 27", "H 48 36", "H 59 23", "H 66 19", "H 27 45", "H 38 38", "H 74 18", "H 49 49", "H 55 45", "H 63 37"}},
        {"ADDING TENS", 3, {"C 100 200", "C 300 400", "C 250 250", "C 120 340", "C 410 230", "C 500 300", "C 150 150", "C 320 460",
                            "C 600 300", "C 450 450"}},
        {"COLUMNS", 3, {"C 123 245", "C 341 427", "C 512 306", "C 230 415", "C 604 172", "C 251 333", "C 420 460", "C 135 241",
                        "C 702 184", "C 316 222"}},
        {"CARRYING", 3, {"K 58 67", "K 76 48", "K 89 35", "K 67 67", "K 95 28", "K 49 86", "K 78 54", "K 66 59"}},
        {"THREE NUMBERS", 2, {"C 17 26 38", "C 25 25 25", "C 34 19 28", "C 46 27 15", "C 58 12 19", "C 29 39 49", "C 65 23 18",
                              "C 44 33 27"}},
        {"CLOCKS AND SHAPES", 1, {"T 7 5 c3801", "T 3 8 c3802", "F hept oct c3803", "F pent rect c3804", "V c3805", "A 180 90 c3806"}},
        {"REVIEW", 2, {"H 9 8 s9", "H 27 36", "Q2 45 38", "Q2 66 27", "H 58 47", "C 234 152 s3", "C 417 361 s3", "K 67 58 s3", "K 89 47 s3",
                       "T 8 4 c3910", "H 250 250", "C 15 26 37 s3", "C 48 29 36 s3", "Q2 77 23", "H 125 125", "C 465 327 s3", "K 78 76 s3",
                       "F hept oct c3918", "H 499 1", "C 375 125 c3920"}},
    },
};

}  // namespace assetgen::data

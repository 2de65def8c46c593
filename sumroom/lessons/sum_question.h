// Random sums for the workouts: GenerateSumQuestion draws the numbers and makes the board
// line, the answer text, the columns the robot points at and each number's spoken clips;
// SumQuestion holds the question and the pupil's progress on it. The workouts call it.
// Every draw goes through SumRandom, which SeedSumRandom seeds, so a test can fix them.
#pragma once

#include <cstdint>

constexpr int SUM_QUESTION_TEXT_SIZE = 16;  // 15 board characters and a NUL
constexpr int SUM_ANSWER_TEXT_SIZE   = 6;   // "%d" of the result: five characters and a NUL
constexpr int SUM_TYPED_TEXT_SIZE    = 5;   // four typed characters and a NUL
constexpr int SUM_SPOKEN_PARTS       = 4;   // [3] thousands, [2] hundreds, [1] tens, [0] units
constexpr int SUM_SPOKEN_CLIPS_MAX   = 6;   // parts[3], 110, parts[2], 226, parts[1], parts[0]

// General clips that join the spoken parts of a number.
constexpr int32_t SUM_CLIP_THOUSAND = 110;  // after the thousands digit
constexpr int32_t SUM_CLIP_AND      = 226;  // between the hundreds or thousands and the rest

// The question's board columns, in the order the generator writes them.
constexpr int SUM_COLUMN_FIRST      = 0;  // units digit of first
constexpr int SUM_COLUMN_MIDDLE     = 1;  // units digit of middle (three numbers)
constexpr int SUM_COLUMN_LAST       = 2;  // units digit of last
constexpr int SUM_COLUMN_ANSWER_END = 3;  // last character of the answer from column 10
constexpr int SUM_COLUMN_MARK       = 4;  // the tick ':' or cross ';' behind the answer
constexpr int SUM_COLUMN_COUNT      = 5;

struct SumQuestion {
  int32_t first, middle, last;  // middle only in three-number questions
  int32_t result;
  int32_t firstLeadPlace, middleLeadPlace, lastLeadPlace, resultLeadPlace;  // 0 to 3
  int32_t firstSaysAnd, middleSaysAnd, lastSaysAnd, resultSaysAnd;          // 1: clip 226 said
  int32_t resultNegative;
  int32_t firstParts[SUM_SPOKEN_PARTS], middleParts[SUM_SPOKEN_PARTS];
  int32_t lastParts[SUM_SPOKEN_PARTS], resultParts[SUM_SPOKEN_PARTS];  // -1: nothing said
  char    questionText[SUM_QUESTION_TEXT_SIZE];  // '=' in column 9
  char    answerText[SUM_ANSWER_TEXT_SIZE];
  int32_t columns[SUM_COLUMN_COUNT];             // SUM_COLUMN_*
  char    operator1, operator2;                  // '+', '-' or '*'
  int32_t threeNumbers;
  int32_t keepOrder;  // 1 keeps a '-' question's numbers in their drawn order
  int32_t questionCount, questionLimit;
  char    typedText[SUM_TYPED_TEXT_SIZE];
  int32_t typedIndex, typedColumn;
  int32_t answeredRight;
  int32_t answerTimeMs;
};

// Seeds the draws, as srand does; the first value after a reset is 1.
void    SeedSumRandom(uint32_t seed);
// The next draw, 0 to 32767.
int32_t SumRandom();

// Draws the numbers not given from [low, high) (low when they are equal), works out the
// result and fills every output. questionText must hold the caller's blanks: a
// three-number question writes only from its first number to the '='. answerText holds
// SUM_ANSWER_TEXT_SIZE characters; a longer result is cut there. Never fails.
void GenerateSumQuestion(int32_t low, int32_t high, int32_t* first, int32_t* middle,
                         int32_t* last, int32_t* result, int32_t* firstLeadPlace,
                         int32_t* middleLeadPlace, int32_t* lastLeadPlace,
                         int32_t* resultLeadPlace, int32_t* firstSaysAnd,
                         int32_t* middleSaysAnd, int32_t* lastSaysAnd, int32_t* resultSaysAnd,
                         int32_t* resultNegative, int32_t firstParts[SUM_SPOKEN_PARTS],
                         int32_t middleParts[SUM_SPOKEN_PARTS],
                         int32_t lastParts[SUM_SPOKEN_PARTS],
                         int32_t resultParts[SUM_SPOKEN_PARTS],
                         char questionText[SUM_QUESTION_TEXT_SIZE], char* answerText,
                         char operator1, char operator2, int32_t firstGiven,
                         int32_t middleGiven, int32_t lastGiven, int32_t threeNumbers,
                         int32_t columns[SUM_COLUMN_COUNT], int32_t keepOrder);

// The call the workouts make: the record's own fields, its operators, threeNumbers and
// keepOrder, every number drawn.
void GenerateSumQuestion(SumQuestion& q, int32_t low, int32_t high);

// The general clips that say a number, in the order spoken: parts[3], 110, parts[2], 226,
// parts[1], parts[0], leaving out each part that is -1, 110 when parts[3] is, and 226
// when saysAnd is 0. Returns how many it wrote.
int SpokenNumberClips(const int32_t parts[SUM_SPOKEN_PARTS], int32_t saysAnd,
                      int32_t clips[SUM_SPOKEN_CLIPS_MAX]);

// The byte layouts of a test file: a 44-byte header, then up to 20 questions of 1112 bytes.
// The board's cell layout reads a question's line directions, roles and small-digit
// corners; reading and showing whole tests comes with the test engine.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int QUESTION_LINES         = 10;
constexpr int QUESTION_OBJECT_COUNT  = 4;
constexpr int GRID_SPAN_COUNT        = 27;
constexpr int LINE_ROLE_TEXT         = -1;
constexpr int LINE_ROLE_ANSWER       = 0;
constexpr int LINE_ROLE_EXTRA_ANSWER = 1;
constexpr int LINE_ROLE_ANSWER_SHOWN = 2;
constexpr int LINE_ROLE_HIDDEN       = 3;

struct TestHeader {
  uint8_t reserved0[36];
  int32_t questionTotal;
  uint8_t reserved1[4];
};
static_assert(sizeof(TestHeader) == 44);

struct QuestionObject {
  int32_t kind;
  int32_t reserved0;
  float   x, y;
  float   parameter[4];  // line figure: a, b, c, d; angle sector: radius, a, b
  int32_t subtype;
  int32_t reserved1[4];
  float   clockRadius;
  int32_t clockSecondsHand, clockSeconds, clockMinutes, clockHours;
  int32_t enabled;
  int32_t reserved2[10];
};
static_assert(sizeof(QuestionObject) == 116);

struct QuestionRecord {
  int32_t        soundId;
  int32_t        customSoundNumber;
  int32_t        lineDirection[QUESTION_LINES];
  uint8_t        reserved0[8];
  int32_t        lineRole[QUESTION_LINES];
  int32_t        fieldFirstColumn[QUESTION_LINES];
  int32_t        fieldLastColumn[QUESTION_LINES];
  int32_t        smallDigitCorner[QUESTION_LINES];
  int32_t        gridSpans[GRID_SPAN_COUNT * 2];
  int32_t        hasGridSpans;
  uint8_t        reserved1[8];
  QuestionObject objects[QUESTION_OBJECT_COUNT];
  uint8_t        reserved2[28];
  char           lineText[QUESTION_LINES][16];
  char           expectedAnswer[16];
};
static_assert(sizeof(QuestionRecord) == 1112);
static_assert(offsetof(QuestionRecord, smallDigitCorner) == 176);
static_assert(offsetof(QuestionRecord, objects) == 444);
static_assert(offsetof(QuestionRecord, lineText) == 936);

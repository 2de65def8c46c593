// The workouts' sum generator and its random source (sum_question.h).
#include "sumroom/lessons/sum_question.h"

#include "sumroom/lessons/lesson_globals.h"

#include <cstdio>
#include <cstring>

// The classic linear congruential rand: the same 0..32767 sequence for a seed on every
// platform, which the draws' modulo arithmetic assumes.
void SeedSumRandom(uint32_t seed) { g_sumRandomState = seed; }

// The state advances modulo 2^32, where unsigned wraparound is well defined, and the draw is taken
// from bits 16 to 30, which gives 0 to 32767. Each call moves the shared state on, so adding,
// dropping or reordering a call changes every later question for the same seed.
int32_t SumRandom() {
  g_sumRandomState = g_sumRandomState * 214013u + 2531011u;
  return static_cast<int32_t>((g_sumRandomState >> 16) & 0x7fffu);
}

namespace {

// Numbers are worked in 64 bits and stored back wrapped, so no operator or bound can
// overflow a signed int.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The range must not be zero, since it is the divisor; the generator turns an empty range into 1
// first. The remainder is never negative, so the result starts at base and stops one short of base
// + range.
int32_t Draw(int64_t range, int64_t base) { return Wrap(SumRandom() % range + base); }

// Any operator other than minus or times adds, which is also what happens to an unknown second
// operator, because only the first one is checked before the result is worked out.
int64_t Apply(char op, int64_t a, int64_t b) {
  switch (op) {
    case '-': return a - b;
    case '*': return a * b;
    default:  return a + b;
  }
}

bool IsOperator(char op) { return op == '+' || op == '-' || op == '*'; }

// Widening before the negation lets even the lowest 32-bit value have a positive counterpart.
int64_t Magnitude(int32_t n) { return n < 0 ? -static_cast<int64_t>(n) : n; }

// Counts places from the units: 7 gives 0, 42 gives 1, 342 gives 2, and everything from 1000 up
// gives 3. The drill's steps skip the thousands and hundreds part when this is below 2.
int32_t LeadPlace(int64_t n) {
  if (n >= 1000) return 3;
  if (n >= 100) return 2;
  if (n >= 10) return 1;
  return 0;
}

// One hundred is clip 100, but two hundred is 102 and nine hundred 109, so 101 is never returned.
// No hundreds gives -1, the mark for a silent part.
int32_t HundredsClip(int64_t h) { return h == 0 ? -1 : h == 1 ? 100 : 100 + static_cast<int32_t>(h); }

// Cuts a number of lead place p into its clips; saysAnd is only ever cleared here, since
// the caller has set it first.
void SpokenParts(int64_t n, int32_t p, int32_t parts[SUM_SPOKEN_PARTS], int32_t* saysAnd) {
  // From here each part is a clip number or -1 for silence. 342 becomes parts[2] = 103, parts[1] =
  // 40, parts[0] = 2 and keeps its link word; 300 leaves only 103 and clears the link word, as
  // nothing follows it.
  const int64_t thousands = n / 1000 % 10;
  const int64_t hundreds = n / 100 % 10;
  const int64_t tens = n / 10 % 10;
  const int64_t units = n % 10;
  bool tensAndUnits = true;
  if (p == 3) {
    parts[3] = static_cast<int32_t>(thousands);
    if (hundreds == 0 && tens == 0 && units == 0) {
      parts[2] = parts[1] = parts[0] = -1;
      *saysAnd = 0;
      tensAndUnits = false;
    } else {
      parts[2] = HundredsClip(hundreds);
      if (hundreds != 0 && tens == 0 && units == 0) {
        parts[1] = parts[0] = -1;
        *saysAnd = 0;
        tensAndUnits = false;
      }
    }
  } else if (p == 2) {
    parts[3] = -1;
    parts[2] = HundredsClip(hundreds);
    if (tens == 0 && units == 0) {
      parts[1] = parts[0] = -1;
      *saysAnd = 0;
      tensAndUnits = false;
    }
  } else if (p == 1) {
    parts[3] = parts[2] = -1;
    *saysAnd = 0;
  } else {
    parts[3] = parts[2] = parts[1] = -1;
    // A single digit is stored directly, so zero is spoken as 0; the shared code below would have
    // silenced it.
    parts[0] = static_cast<int32_t>(units);
    *saysAnd = 0;
    return;
  }
  if (!tensAndUnits) return;
  // Zero here only means that the units are still to be said; the branches below turn it into -1
  // where they are not, and the last line puts in the real digit.
  parts[0] = 0;
  if (tens == 0) {
    parts[1] = -1;
    if (units == 0) parts[0] = -1;
  } else if (tens == 1) {
    // The teens are one clip, so 13 gives parts[1] = 13 and silent units.
    parts[1] = 10 + static_cast<int32_t>(units);
    parts[0] = -1;
  } else {
    parts[1] = 10 * static_cast<int32_t>(tens);
    if (units == 0) parts[0] = -1;
  }
  if (parts[0] != -1) parts[0] = static_cast<int32_t>(units);
}

// Writes n's decimal text so that it ends in column end, skipping any column outside the
// line; returns the column of its first character.
int WriteNumber(char text[SUM_QUESTION_TEXT_SIZE], int end, int32_t n) {
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%d", n);
  // With end 8, the number 12 starts in column 7. The start is returned even when it falls left of
  // the line, so the caller can go on placing characters from it.
  const int start = end - length + 1;
  for (int i = 0; i < length; ++i) {
    const int column = start + i;
    if (column >= 0 && column < SUM_QUESTION_TEXT_SIZE) text[column] = digits[i];
  }
  return start;
}

void WriteChar(char text[SUM_QUESTION_TEXT_SIZE], int column, char c) {
  if (column >= 0 && column < SUM_QUESTION_TEXT_SIZE) text[column] = c;
}

}  // namespace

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
                         int32_t columns[SUM_COLUMN_COUNT], int32_t keepOrder) {
  for (int i = 0; i < SUM_SPOKEN_PARTS; ++i) resultParts[i] = firstParts[i] = lastParts[i] = 0;
  columns[SUM_COLUMN_FIRST] = 0;
  columns[SUM_COLUMN_MIDDLE] = 0;
  columns[SUM_COLUMN_LAST] = 8;
  columns[SUM_COLUMN_ANSWER_END] = 0;
  columns[SUM_COLUMN_MARK] = 14;
  *firstSaysAnd = *lastSaysAnd = *resultSaysAnd = 1;

  // The draws, in the order first, last, middle.
  int64_t range = static_cast<int64_t>(high) - low;
  // The high bound is exclusive: 1 and 6 draw 1 to 5. Equal bounds would make the range zero, and
  // 1 makes the draw return low itself.
  if (range == 0) range = 1;
  if (!firstGiven) *first = Draw(range, low);
  if (!lastGiven) *last = Draw(range, low);
  if (threeNumbers) {
    // The middle number starts with its link word off, and SpokenParts never turns it on, so it is
    // said without one.
    for (int i = 0; i < SUM_SPOKEN_PARTS; ++i) middleParts[i] = 0;
    *middleSaysAnd = 0;
    const int64_t middleBase = (low > 99 && high > 99) ? 98 : low;
    if (!middleGiven) {
      *middle = Draw(range, middleBase);
    } else {
      // With a given middle number all three are capped at two digits: six digits and two
      // operators then fill columns 1 to 8, just left of the equals sign.
      if (*first > 99) *first = 99;
      if (*middle > 99) *middle = 99;
      if (*last > 99) *last = 99;
    }
  }

  // Left to right, no precedence; an unknown first operator leaves the result as it was.
  if (IsOperator(operator1)) {
    if (threeNumbers) {
      *result = Wrap(Apply(operator2, Apply(operator1, *first, *middle), *last));
    } else {
      // Unless the order must be kept, a two-number subtraction is made to come out positive: 3-7
      // becomes 7-3, and 5-5 becomes 6-5. This has to precede the lead places, spoken parts and
      // text, which all read the changed numbers.
      if (operator1 == '-' && keepOrder != 1) {
        if (*first < *last) {
          const int32_t t = *first;
          *first = *last;
          *last = t;
        } else if (*first == *last) {
          *first = Wrap(static_cast<int64_t>(*last) + 1);
        }
      }
      *result = Wrap(Apply(operator1, *first, *last));
    }
  }

  *resultLeadPlace = LeadPlace(Magnitude(*result));
  *firstLeadPlace = LeadPlace(*first);
  *lastLeadPlace = LeadPlace(*last);
  if (threeNumbers) *middleLeadPlace = LeadPlace(*middle);

  *resultNegative = *result < 0 ? 1 : 0;

  // The parts carry no sign; the minus of a negative result is spoken separately, on the strength
  // of resultNegative.
  SpokenParts(Magnitude(*result), *resultLeadPlace, resultParts, resultSaysAnd);
  SpokenParts(Magnitude(*first), *firstLeadPlace, firstParts, firstSaysAnd);
  if (threeNumbers) {
    SpokenParts(Magnitude(*middle), *middleLeadPlace, middleParts, middleSaysAnd);
  } else {
    for (int i = 0; i < SUM_SPOKEN_PARTS; ++i) middleParts[i] = -1;
    *middleSaysAnd = 0;
  }
  SpokenParts(Magnitude(*last), *lastLeadPlace, lastParts, lastSaysAnd);

  questionText[9] = '=';
  // The line is built from right to left, each number's start fixing the next operator and number.
  // For 12+5 the 5 is in column 8, the plus in 7 and 12 in columns 5 and 6.
  const int lastStart = WriteNumber(questionText, columns[SUM_COLUMN_LAST], *last);
  if (threeNumbers) {
    WriteChar(questionText, lastStart - 1, operator2);
    columns[SUM_COLUMN_MIDDLE] = lastStart - 2;
    const int middleStart = WriteNumber(questionText, columns[SUM_COLUMN_MIDDLE], *middle);
    WriteChar(questionText, middleStart - 1, operator1);
    columns[SUM_COLUMN_FIRST] = middleStart - 2;
    WriteNumber(questionText, columns[SUM_COLUMN_FIRST], *first);
  } else {
    // Blanks to the left of the first number, so a shorter question leaves nothing behind.
    WriteChar(questionText, lastStart - 1, operator1);
    columns[SUM_COLUMN_FIRST] = lastStart - 2;
    for (int c = 0; c < columns[SUM_COLUMN_FIRST]; ++c) questionText[c] = ' ';
    WriteNumber(questionText, columns[SUM_COLUMN_FIRST], *first);
  }

  std::snprintf(answerText, SUM_ANSWER_TEXT_SIZE, "%d", *result);
  const int answerLength = static_cast<int>(std::strlen(answerText));
  // The answer starts in column 10, so "-12" ends in 12 and its mark goes in 13. Capping the end
  // at 13 keeps the mark within the 15-column line.
  columns[SUM_COLUMN_ANSWER_END] = answerLength < 4 ? 9 + answerLength : 13;
  columns[SUM_COLUMN_MARK] = columns[SUM_COLUMN_ANSWER_END] + 1;
  for (int c = 10; c < SUM_QUESTION_TEXT_SIZE; ++c) questionText[c] = '\0';
}

// The operators, threeNumbers and keepOrder are inputs and must be set in q beforehand. The three
// zeros say that no number is given, so each one in use is drawn afresh.
void GenerateSumQuestion(SumQuestion& q, int32_t low, int32_t high) {
  GenerateSumQuestion(low, high, &q.first, &q.middle, &q.last, &q.result, &q.firstLeadPlace,
                      &q.middleLeadPlace, &q.lastLeadPlace, &q.resultLeadPlace, &q.firstSaysAnd,
                      &q.middleSaysAnd, &q.lastSaysAnd, &q.resultSaysAnd, &q.resultNegative,
                      q.firstParts, q.middleParts, q.lastParts, q.resultParts, q.questionText,
                      q.answerText, q.operator1, q.operator2, 0, 0, 0, q.threeNumbers, q.columns,
                      q.keepOrder);
}

int SpokenNumberClips(const int32_t parts[SUM_SPOKEN_PARTS], int32_t saysAnd,
                      int32_t clips[SUM_SPOKEN_CLIPS_MAX]) {
  // The order of this list is the order of speech. 1005 gives 1, the thousand clip, the link word
  // and 5, so the count is 4; entries of clips beyond the count are left untouched.
  const int32_t said[SUM_SPOKEN_CLIPS_MAX] = {
      parts[3], parts[3] != -1 ? SUM_CLIP_THOUSAND : -1,
      parts[2], saysAnd ? SUM_CLIP_AND : -1,
      parts[1], parts[0]};
  int count = 0;
  for (int32_t clip : said) {
    if (clip != -1) clips[count++] = clip;
  }
  return count;
}

// Every byte through each board mapper: the model its cell shows, or what the mapper does
// with a character it does not know (NUL written back, no glyph, the cell left alone).
#include <gtest/gtest.h>

#include <cstring>

#include "tests/board/board_test_support.h"

using boardtest::BoardTest;

namespace {

// Runs the board's character mappers against hand-written predictions. A MapperCase pairs a
// function that predicts the result for a byte with a probe that plants the byte and a stale
// glyph, calls the real mapper and reads both back. The stale glyph makes a cleared cell (Empty,
// Nul) differ from an untouched one (Keep), and the text read back separates Empty, where the byte
// stays, from Nul, where it is overwritten. The predictions read the model slots, so these must be
// filled before a prediction is made. The single tests after the table cover line flags, string
// limits and clearing.
enum class Want { Model, Nul, Empty, Keep };

// The model counts for Want::Model alone; its null default lets the other outcomes be written with
// one value.
struct Expected {
  Want        want;
  CModelFile* model = nullptr;
};

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Valid for letters only. Both cases share an index: 'C' and 'c' give 2.
int  LetterIndex(int c) { return (c >= 'a' ? c - 'a' : c - 'A'); }

// The models that the test, lesson and linear boards all show.
CModelFile* CommonModel(int c) {
  if (IsLetter(c)) return g_letterModels[LetterIndex(c)];
  if (c >= '0' && c <= '9') return g_symbolModels[c - '0'];
  switch (c) {
    case '-': return g_symbolModels[11];
    case '.': return g_symbolModels[10];
    case '*': return g_symbolModels[13];
    case '+': return g_symbolModels[12];
    case '/': return g_symbolModels[14];
    case '=': return g_symbolModels[15];
    case ']': return g_counterModel;
    case '^': return g_counter2Model;
    case '?': return g_questionMarkModel;
    case '~': return g_boardPennyModel;
    case ',': return g_commaModel;
    case '>': return g_greaterModel;
    case '<': return g_lessModel;
    case '`': return g_apostropheModel;
  }
  // Null tells the caller that the character is not a common one, so it can try its own extras or
  // report it unknown.
  return nullptr;
}

// What the lesson board shows beyond the common models.
CModelFile* LessonOnlyModel(int c) {
  if (c == '{' || c == '}') return g_boardPennyModel;
  if (c == ':') return g_tickModel;
  if (c == ';') return g_crossModel;
  // '!' (33) gives small digit 1 and ')' (41) gives 9. Code 32 would be digit 0, but that is the
  // blank, which ForLesson takes out beforehand.
  if (c >= '!' && c <= ')') return g_smallDigitModels[c - 32];
  if (c == '[') return g_cursorModel;
  return nullptr;
}

// A null model counts as unknown here, so an empty slot would turn the prediction into Nul.
Expected ForTest(int c) {
  if (c == ' ' || c == 0) return {Want::Empty};
  if (CModelFile* m = CommonModel(c)) return {Want::Model, m};
  return {Want::Nul};
}

Expected ForLesson(int c) {
  if (c == ' ' || c == 0) return {Want::Empty};
  if (CModelFile* m = CommonModel(c)) return {Want::Model, m};
  if (CModelFile* m = LessonOnlyModel(c)) return {Want::Model, m};
  return {Want::Nul};
}

// The linear string is never written: unknown characters, the blank and "," show nothing.
Expected ForLinear(int c) {
  // The comma has to be caught before ForLesson, which would answer with the comma model.
  if (c == ',') return {Want::Empty};
  const Expected e = ForLesson(c);
  return e.want == Want::Nul ? Expected{Want::Empty} : e;
}

// Punctuation that the other boards show, such as '-' or '.', is unknown here; ':' and ';' are the
// tick and the cross.
Expected ForStatus(int c) {
  if (c == ' ' || c == 0) return {Want::Empty};
  if (IsLetter(c)) return {Want::Model, g_letterModels[LetterIndex(c)]};
  if (c >= '0' && c <= '9') return {Want::Model, g_symbolModels[c - '0']};
  if (c == ':') return {Want::Model, g_tickModel};
  if (c == ';') return {Want::Model, g_crossModel};
  return {Want::Nul};
}

// The blank has no case of its own, so unlike on the other boards it is unknown and becomes NUL. A
// NUL already in the text leaves the old glyph standing.
Expected ForSmallDigit(int c) {
  if (c == 0) return {Want::Keep};
  if (c >= '0' && c <= '9') return {Want::Model, g_smallDigitModels[c - '0']};
  if (c == ',') return {Want::Model, g_commaModel};
  return {Want::Nul};
}

// The text byte is copied after the mapper has run, so a NUL written back shows up here.
struct Outcome {
  CModelFile* glyph;
  char        textAfter;
};

// Each probe writes the byte into one cell (or a one-character string), puts a stale glyph
// there and runs the real mapper.
struct MapperCase {
  // The name becomes part of the test name, so it must be unique and hold letters, digits or
  // underscores. writesText is false where the mapper takes a constant string and cannot write a
  // NUL back.
  const char* name;
  Expected (*expected)(int);
  Outcome (*probe)(char c, CModelFile* stale);
  bool writesText;
};

Outcome ProbeTest(char c, CModelFile* stale) {
  g_boardGrid.testText[2][7] = c;
  // The line must be flagged, or the mapper would pass it by.
  g_board->lineFlags[2] = 1;
  g_testGlyphs[2 * 15 + 7] = stale;
  g_board->MapTextToGlyphs();
  return {g_testGlyphs[2 * 15 + 7], g_boardGrid.testText[2][7]};
}

Outcome ProbeLesson(char c, CModelFile* stale) {
  g_lessonText[4][14] = c;
  g_board->lineFlags[4] = 1;
  // Cell 4 * 15 + 14 = 74 is the last column of its line, so an early stop in the column loop
  // would show.
  g_lessonGlyphs[4 * 15 + 14] = stale;
  MapLessonTextToGlyphs();
  return {g_lessonGlyphs[4 * 15 + 14], g_lessonText[4][14]};
}

Outcome ProbeLinear(char c, CModelFile* stale) {
  // For byte 0 this is an empty string, and the stale glyph in cell 0 must go because the cell
  // lies past the end.
  const char text[2] = {c, 0};
  g_lessonGlyphs[0] = stale;
  MapStringToGlyphs(text);
  return {g_lessonGlyphs[0], text[0]};
}

Outcome ProbeStatus(char c, CModelFile* stale) {
  // Index 26 is the last of the 27 status cells; no line flag is involved.
  g_board->statusText[26] = c;
  g_statusGlyphs[26] = stale;
  g_board->MapStatusToGlyphs();
  return {g_statusGlyphs[26], g_board->statusText[26]};
}

Outcome ProbeSmallDigit(char c, CModelFile* stale) {
  g_lessonSmallDigitText[9][0] = c;
  // Small digits have line flags of their own, separate from those of the text.
  g_board->smallDigitLineFlags[9] = 1;
  g_smallDigitGlyphs[9 * 15] = stale;
  MapSmallDigitTextToGlyphs();
  return {g_smallDigitGlyphs[9 * 15], g_lessonSmallDigitText[9][0]};
}

const MapperCase kMappers[] = {
    {"TestBoard", ForTest, ProbeTest, true},         {"LessonBoard", ForLesson, ProbeLesson, true},
    {"LinearString", ForLinear, ProbeLinear, false}, {"StatusLine", ForStatus, ProbeStatus, true},
    {"SmallDigits", ForSmallDigit, ProbeSmallDigit, true},
};

// BoardTest is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EveryByte : public BoardTest, public ::testing::WithParamInterface<MapperCase> {};

TEST_P(EveryByte, ShowsItsModelOrTreatsItAsUnknown) {
  const MapperCase& m = GetParam();
  // Only its address matters: no model slot holds it, so finding it in a cell means the mapper
  // left that cell alone.
  CModelFile stale;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    const Expected e = m.expected(c);
    // Where char is signed, bytes from 128 up arrive negative, so a mapper that indexes a table by
    // the raw char would be caught. The expected text goes through the same cast.
    const Outcome got = m.probe(static_cast<char>(c), &stale);
    const char written = static_cast<char>(c);
    switch (e.want) {
      case Want::Model:
        // ForStatus and ForSmallDigit return slots unchecked; without this, an empty slot would
        // match an empty cell and pass.
        ASSERT_NE(e.model, nullptr) << "byte " << c;
        EXPECT_EQ(got.glyph, e.model) << "byte " << c;
        EXPECT_EQ(got.textAfter, written) << "byte " << c;
        break;
      case Want::Empty:
        EXPECT_EQ(got.glyph, nullptr) << "byte " << c;
        EXPECT_EQ(got.textAfter, written) << "byte " << c;
        break;
      case Want::Nul:
        EXPECT_EQ(got.glyph, nullptr) << "byte " << c;
        EXPECT_EQ(got.textAfter, m.writesText ? '\0' : written) << "byte " << c;
        break;
      case Want::Keep:
        EXPECT_EQ(got.glyph, &stale) << "byte " << c;
        EXPECT_EQ(got.textAfter, written) << "byte " << c;
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Mappers, EveryByte, ::testing::ValuesIn(kMappers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, AnUnflaggedLineKeepsItsGlyphsWhenItsTextChanges) {
  // Sixteen bytes are the fifteen columns and the closing NUL.
  std::memcpy(g_lessonText[3], "AB             ", 16);
  g_board->lineFlags[3] = 1;
  MapLessonTextToGlyphs();
  g_board->lineFlags[3] = 0;
  std::memcpy(g_lessonText[3], "#Z             ", 16);
  MapLessonTextToGlyphs();
  EXPECT_EQ(g_lessonGlyphs[45], g_letterModels[0]);
  EXPECT_EQ(g_lessonGlyphs[46], g_letterModels[1]);
  EXPECT_EQ(g_lessonText[3][0], '#');  // not mapped, so not cleaned either
}

TEST_F(BoardTest, AnUnknownCharacterEndsTheTestLineForATextCopy) {
  std::memcpy(g_boardGrid.testText[0], "12#45          ", 16);
  g_board->lineFlags[0] = 1;
  g_board->MapTextToGlyphs();
  // The NUL written over '#' ends the string at "12", yet mapping carries on to the fifteenth
  // column, so the 4 in column 3 has its glyph.
  EXPECT_STREQ(g_boardGrid.testText[0], "12");
  EXPECT_EQ(g_testGlyphs[2], nullptr);
  EXPECT_EQ(g_testGlyphs[3], g_symbolModels[4]);
}

TEST_F(BoardTest, TheLinearStringEmptiesTheCellsPastItsEndAndIgnoresOneOf150) {
  // All cells start occupied, so a null past the string's end shows that it was cleared.
  for (int i = 0; i < 150; ++i) g_lessonGlyphs[i] = g_tickModel;
  MapStringToGlyphs("3+4");
  EXPECT_EQ(g_lessonGlyphs[0], g_symbolModels[3]);
  EXPECT_EQ(g_lessonGlyphs[1], g_symbolModels[12]);
  EXPECT_EQ(g_lessonGlyphs[2], g_symbolModels[4]);
  for (int i = 3; i < 150; ++i) EXPECT_EQ(g_lessonGlyphs[i], nullptr) << i;

  const std::string long150(150, '7');
  // A string of 150 is refused whole and the glyphs of "3+4" stay. One of 149 is the longest
  // accepted and leaves cell 149 empty.
  MapStringToGlyphs(long150.c_str());
  EXPECT_EQ(g_lessonGlyphs[0], g_symbolModels[3]);
  EXPECT_EQ(g_lessonGlyphs[3], nullptr);
  const std::string long149(149, '7');
  MapStringToGlyphs(long149.c_str());
  EXPECT_EQ(g_lessonGlyphs[148], g_symbolModels[7]);
  EXPECT_EQ(g_lessonGlyphs[149], nullptr);
}

TEST_F(BoardTest, LinearGlyphCountTakesOnlyCountsUpTo150) {
  SetLinearGlyphCount(10);
  // 151 is ignored rather than cut down to 150, so the earlier 10 remains.
  SetLinearGlyphCount(151);
  EXPECT_EQ(GetLinearGlyphCount(), 10);
  SetLinearGlyphCount(150);
  EXPECT_EQ(GetLinearGlyphCount(), 150);
}

TEST_F(BoardTest, ClearBoardBlanksTheTestBoardAndItsSmallDigits) {
  g_board->lineFlags[5] = 1;
  g_board->smallDigitLineFlags[5] = 1;
  g_boardGrid.smallDigitCount[5] = 3;
  g_testGlyphs[80] = g_letterModels[0];
  g_smallDigitGlyphs[80] = g_smallDigitModels[1];
  g_board->answerLines[0] = 4;
  // Seventeen characters of headings and numbers come first, then ten mark cells, then the NUL.
  // Clearing must blank the ';' in the first mark cell only.
  std::memcpy(g_board->statusText, "Q 1SCORE 1TOTAL 2;         ", 28);
  g_board->ClearBoard();
  for (int n = 0; n < 10; ++n) EXPECT_STREQ(g_boardGrid.testText[n], "               ") << n;
  EXPECT_EQ(g_board->lineFlags[5], 0);
  EXPECT_EQ(g_board->smallDigitLineFlags[5], 0);
  EXPECT_EQ(g_boardGrid.smallDigitCount[5], 0);
  EXPECT_EQ(g_testGlyphs[80], nullptr);
  EXPECT_EQ(g_smallDigitGlyphs[80], nullptr);
  EXPECT_EQ(g_board->answerLines[0], -1);
  EXPECT_STREQ(g_board->statusText, "Q 1SCORE 1TOTAL 2          ");  // the marks go, the numbers stay
}

TEST_F(BoardTest, ClearLessonTextPutsFifteenBlanksAndANulInEveryLine) {
  // The terminators are overwritten too, so the call must write the sixteenth byte itself.
  std::memset(g_lessonText, 'x', sizeof g_lessonText);
  ClearLessonText();
  for (auto& line : g_lessonText) EXPECT_EQ(std::string(line, 16), std::string(15, ' ') + '\0');
}

}  // namespace

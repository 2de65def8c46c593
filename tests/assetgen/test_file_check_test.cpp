// The test-file checks on a one-question file built from the worked example (1 + 1 on the
// answer line, template H), and on copies with one fault each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "tools/assetgen/check/check_report.h"
#include "tools/assetgen/testfiles/test_files.h"

namespace assetgen {
namespace {

// Builds a test file byte by byte, runs the checker over it and compares the text of its report,
// where an empty report means a pass. WorkedExample lays out a valid file with one question; the
// tests change single fields of a copy through this little-endian writer, which needs four bytes
// to exist at the offset. The last two tests feed generated files through the same example and
// checker, so the byte offsets used here must match the format that BuildTestFile writes.
void Put32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// test3001 question 1: "   1 +  1 =    " on line 4 (role 2), field columns 11..13, sound 2.
std::vector<uint8_t> WorkedExample() {
  // A 44 byte header and one question of 1112 bytes, 1156 in all. The zero fill also supplies the
  // end marks of the title, the lines and the answer, since only their characters are copied in.
  std::vector<uint8_t> b(44 + 1112, 0);
  std::memcpy(b.data(), "ADDING TO 5", 11);
  Put32(b, 36, 1);
  const size_t q = 44;
  Put32(b, q, 2);
  for (int i = 0; i < 10; ++i) {
    Put32(b, q + 8 + 4 * i, 1);
    Put32(b, q + 56 + 4 * i, i == 4 ? 2 : -1);
    std::memcpy(b.data() + q + 936 + 16 * i, i == 4 ? "   1 +  1 =    " : "               ", 15);
  }
  Put32(b, q + 96 + 16, 11);
  Put32(b, q + 136 + 16, 13);
  // Each entry is two numbers in 8 bytes, so entry 4 starts at q + 216 + 32 = q + 248.
  for (int span : {4, 5}) Put32(b, q + 216 + 8 * span, 11), Put32(b, q + 216 + 8 * span + 4, 14);
  for (int span : {22, 25}) Put32(b, q + 216 + 8 * span, 4), Put32(b, q + 216 + 8 * span + 4, 5);
  Put32(b, q + 432, 1);
  b[q + 1096] = '2';
  return b;
}

// Returns the report text. The count of 1 is what the caller expects the file to hold, and the
// folder does not exist, so a custom sound is reported as having no file.
std::string Check(const std::vector<uint8_t>& b) {
  std::ostringstream out;
  check::Report r(out);
  check::CheckTestFile("t", b, 1, "/nonexistent", r);
  return out.str();
}

TEST(TestFileCheck, TheWorkedExamplePasses) { EXPECT_EQ(Check(WorkedExample()), ""); }

TEST(TestFileCheck, EachFaultIsReported) {
  const size_t q = 44;
  // The apply function edits a fresh copy of the valid example; expect is a part of the message
  // that must then appear.
  struct Fault {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* expect;
  };
  const std::vector<Fault> faults = {
      {"two answer lines", [&](auto& b) { Put32(b, q + 56 + 4 * 6, 0); }, "not exactly one answer line"},
      {"role out of range", [&](auto& b) { Put32(b, q + 56, 4); }, "role 4"},
      {"wrong sum", [&](auto& b) { b[q + 1096] = '3'; }, "not the sum asked for"},
      {"answer longer than its field", [&](auto& b) { std::memcpy(b.data() + q + 1096, "1234", 4); }, "does not fit its field"},
      {"field not blank on the shown line", [&](auto& b) { b[q + 936 + 16 * 4 + 12] = '2'; }, "not blank"},
      {"a character that would vanish", [&](auto& b) { b[q + 936] = ':'; }, "character the board does not show"},
      {"right to left on a shown line", [&](auto& b) { Put32(b, q + 8 + 4 * 4, 0); }, "right to left on a shown line"},
      {"custom sound without its file", [&](auto& b) { Put32(b, q, 1), Put32(b, q + 4, 1801); }, "cust1801.wav has no file"},
      {"count and size disagree", [&](auto& b) { Put32(b, 36, 2); }, "2 questions in 1156 bytes"},
      {"object enabled but unused", [&](auto& b) { Put32(b, q + 444 + 72, 1); }, "an unused object is enabled"},
      {"clock over the text", [&](auto& b) {
         const size_t o = q + 444;
         // An object with a kind and its enabled flag at +72. The earlier case sets the flag
         // alone, with the kind left at 0, and expects the unused-object message.
         Put32(b, o, 2), Put32(b, o + 72, 1);
         float x = 200, y = 340, radius = 50;  // over "1 +  1" of line 4
         std::memcpy(&b[o + 8], &x, 4), std::memcpy(&b[o + 12], &y, 4), std::memcpy(&b[o + 52], &radius, 4);
       }, "within 14 units of a clock"},
  };
  // Searching for a part of the report, not comparing all of it, lets one edit cause further
  // messages without failing the case.
  for (const Fault& f : faults) {
    std::vector<uint8_t> b = WorkedExample();
    f.apply(b);
    EXPECT_NE(Check(b).find(f.expect), std::string::npos) << f.name << ":\n" << Check(b);
  }
}

TEST(TestFileCheck, TypingRightToLeftComesOutRightOnTheLastDigit) {
  // A column sum: line 4 answers right to left in screen columns 8..9 (text columns 5..6).
  std::vector<uint8_t> b = WorkedExample();
  const size_t q = 44;
  Put32(b, q + 56 + 4 * 4, -1);
  // The digits sit in columns 8 and 9, so the 47 typed from the right puts its 7 in column 9,
  // below the 3 and the 4.
  std::memcpy(b.data() + q + 936 + 16 * 2, "        23     ", 15);
  std::memcpy(b.data() + q + 936 + 16 * 3, "        24+    ", 15);
  std::memcpy(b.data() + q + 936 + 16 * 4, "               ", 15);
  Put32(b, q + 56 + 4 * 5, 0);
  Put32(b, q + 8 + 4 * 5, 0);
  Put32(b, q + 96 + 4 * 5, 8);
  Put32(b, q + 136 + 4 * 5, 9);
  Put32(b, q + 96 + 16, 0), Put32(b, q + 136 + 16, 0);
  std::memcpy(b.data() + q + 1096, "47", 2);
  EXPECT_EQ(Check(b), "");
  // A field one column short cannot take the answer.
  Put32(b, q + 96 + 4 * 5, 9);
  // With start and end both 9 there is one column for the two digits of 47.
  EXPECT_NE(Check(b).find("does not fit its field"), std::string::npos);
}

TEST(TestFiles, TheFirstQuestionIsTheWorkedExample) {
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(BuildTestFile(1, 1, file, error)) << error;
  ASSERT_EQ(file.size(), 44u + 5 * 1112u);
  const std::vector<uint8_t> example = WorkedExample();
  // The headers are left out of the comparison because the question counts differ, 5 against 1.
  EXPECT_TRUE(std::equal(example.begin() + 44, example.end(), file.begin() + 44)) << "question 1 differs from the worked example";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), "ADDING TO 5");
}

TEST(TestFiles, EveryGeneratedTestPassesTheQuestionRules) {
  // Expected number of questions for tests 1 to 9, the same in each of the three folders.
  const int counts[9] = {5, 8, 10, 10, 10, 8, 8, 6, 20};
  for (int f = 1; f <= 3; ++f)
    for (int t = 1; t <= 9; ++t) {
      std::vector<uint8_t> file;
      std::string error;
      ASSERT_TRUE(BuildTestFile(f, t, file, error)) << error;
      std::ostringstream out;
      check::Report r(out);
      // Custom sounds are the clip generator's: only their numbers are looked at here.
      check::CheckTestFile("tests" + std::to_string(f) + "/" + std::to_string(t), file, counts[t - 1], "/nonexistent", r);
      std::string report = out.str(), kept;
      // Drops the lines about missing sound files and keeps the rest, so that a failure prints
      // just the broken rules.
      std::istringstream lines(report);
      for (std::string l; std::getline(lines, l);)
        if (l.find("has no file") == std::string::npos) kept += l + "\n";
      EXPECT_EQ(kept, "") << "tests" << f << " test " << t;
    }
}

}  // namespace
}  // namespace assetgen

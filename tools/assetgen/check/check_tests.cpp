// Checks of the test files: the folders and sizes, every question by the tutor's rules and
// the content's own (roles, fields, shown characters, objects, sounds), and typing the
// expected answer into the field, which must come out right on the last character only.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <set>
#include <string>

#include "tools/assetgen/check/check_report.h"
#include "tools/assetgen/common/files.h"
#include "tools/assetgen/data/check_lists.h"

namespace assetgen::check {

namespace fs = std::filesystem;

namespace {

// Walks the test folders under play and reports to the shared Report whatever breaks the rules of
// items C19 to C22. CheckTests passes each file it could read to CheckTestFile, which settles the
// question count and byte length before any record is decoded. Each record becomes a Question, and
// CheckQuestion works on that decoded copy. A failed check mostly does not stop the run, so one
// bad question can give several messages; the early returns stand where later steps would have
// nothing valid to read. Field gives the answer columns that the fit, typing and comparison steps
// share.
constexpr size_t kHeaderSize = 44, kQuestionSize = 1112, kObjectSize = 116;
constexpr int kLines = 10, kColumns = 15;

// Builds the value byte by byte, lowest byte first, so the result depends on neither the host's
// byte order nor the alignment of the pointer. The caller must have at least four bytes there.
int32_t I32(const uint8_t* p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }
// Reuses the integer's bit pattern through memcpy, because reading the bytes through a float
// pointer would break the aliasing and alignment rules.
float F32(const uint8_t* p) {
  uint32_t u = uint32_t(I32(p));
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// Filled by position in Question's constructor, so a change in the order of these members must be
// made in that initialiser too.
struct Object {
  int32_t kind, subtype, enabled;
  float   x, y, a, b, c, d, clockRadius;
  int32_t hours;
};

// One question record, decoded from its documented offsets.
struct Question {
  int32_t soundId, customSound;
  std::array<int32_t, kLines> direction, role, first, last, corner;
  int32_t hasGridSpans;
  std::array<Object, 4> objects;
  std::array<std::string, kLines> text;  // the 15 characters (NULs kept)
  std::string expected;

  // Reads a full record of kQuestionSize bytes without checking the length; CheckTestFile has
  // proved the file size before it calls this.
  explicit Question(const uint8_t* q) {
    soundId = I32(q), customSound = I32(q + 4);
    for (int i = 0; i < kLines; ++i) {
      direction[i] = I32(q + 8 + 4 * i), role[i] = I32(q + 56 + 4 * i), first[i] = I32(q + 96 + 4 * i);
      last[i] = I32(q + 136 + 4 * i), corner[i] = I32(q + 176 + 4 * i);
      // Each line takes 16 bytes in the record but 15 are kept, so every text has exactly kColumns
      // characters and can be indexed by column.
      text[i].assign(reinterpret_cast<const char*>(q + 936 + 16 * i), kColumns);
    }
    hasGridSpans = I32(q + 432);
    for (int k = 0; k < 4; ++k) {
      // The four objects end at 444 + 4 * 116 = 908, before the texts that start at 936.
      const uint8_t* o = q + 444 + kObjectSize * k;
      objects[k] = {I32(o), I32(o + 32), I32(o + 72), F32(o + 8), F32(o + 12), F32(o + 16), F32(o + 20), F32(o + 24), F32(o + 28),
                    F32(o + 52), I32(o + 68)};
    }
    const char* e = reinterpret_cast<const char*>(q + 1096);
    // strnlen stops at 16, so an answer without a terminator stays inside the record. It then has
    // 16 characters and fails the limit of 15 in CheckQuestion.
    expected.assign(e, strnlen(e, 16));
  }
};

bool Shown(int role) { return role == -1 || role == 2; }

// Field columns in text columns: [S, E).
std::pair<int, int> Field(const Question& q, int line) {
  // With first 3 and last 5 this gives {3, 6}, so E - S is 3, the number of characters that fit.
  if (q.direction[line] == 1) return {q.first[line], q.last[line] + 1};
  // Right to left the columns are mirrored, so the larger field column gives the smaller text
  // column: first 1 and last 3 give {11, 14}. With first 0 the end is held at 14, so first 0 and
  // last 2 give {12, 14}, a width of two.
  return {14 - q.last[line], q.first[line] == 0 ? 14 : 15 - q.first[line]};
}

// The tutor's comparison: text columns S..E cut at the first blank, reversed right to left.
std::string FieldValue(const std::string& text, int s, int e, bool leftToRight) {
  std::string v;
  // Column E itself is read too, so a character left just behind a full field becomes part of the
  // value and spoils the match.
  for (int c = s; c <= e && c < kColumns; ++c) {
    if (text[c] == ' ' || text[c] == '\0') break;
    v += text[c];
  }
  if (!leftToRight) std::reverse(v.begin(), v.end());
  return v;
}

// Kinds 15 to 18 map to 5 to 8 sides by subtracting 10. Other kinds not listed count as 0 and add
// nothing to the sum.
int SidesOf(int figureKind) {
  switch (figureKind) {
    case 7: return 3;
    case 9:
    case 10: return 4;
    default: return figureKind >= 15 && figureKind <= 18 ? figureKind - 10 : 0;
  }
}

// The sum the question asks for: the shown numbers added, the clock's hour moved on, the
// sides of the figures, or the faces of two cubes.
long ExpectedSum(const Question& q) {
  const Object& o = q.objects[0];
  // Object 0 alone picks the clock, figure or cube rule, and each is tried before the shown
  // numbers are added.
  if (o.enabled == 1 && o.kind == 2) {
    for (const std::string& t : q.text) {
      int n = 0;
      // The hour is not wrapped at 12: hours 10 with "IN 4 HOURS?" gives 14. The text must begin
      // at column 0 to match, and if no line matches, the code goes on to the plain sum below.
      if (std::sscanf(t.c_str(), "IN %d HOURS?", &n) == 1) return o.hours + n;
    }
  }
  if (o.enabled == 1 && o.kind == 1) {
    long sides = 0;
    // Figures may stand at any index: subtypes 7 and 16 give 3 + 6 = 9.
    for (const Object& f : q.objects)
      if (f.enabled == 1 && f.kind == 1) sides += SidesOf(f.subtype);
    return sides;
  }
  if (o.enabled == 1 && o.kind == 4) return 12;
  long sum = 0;
  for (int i = 0; i < kLines; ++i) {
    if (!Shown(q.role[i])) continue;
    const std::string& t = q.text[i];
    // Each run of digits is one number and the characters between runs are skipped, so "12+7"
    // gives 19. A run cannot continue on the next line.
    for (size_t c = 0; c < t.size();) {
      if (!std::isdigit(static_cast<unsigned char>(t[c]))) { ++c; continue; }
      long n = 0;
      while (c < t.size() && std::isdigit(static_cast<unsigned char>(t[c]))) n = n * 10 + (t[c++] - '0');
      sum += n;
    }
  }
  return sum;
}

void CheckQuestion(const std::string& where, const Question& q, const fs::path& play, Report& r) {
  int answers = 0, extras = 0, main = -1;
  for (int i = 0; i < kLines; ++i) {
    const std::string line = where + " line " + std::to_string(i);
    // main keeps the last answer line found, and is used only after the check below has proved
    // that there is exactly one.
    if (q.role[i] == 0 || q.role[i] == 2) ++answers, main = i;
    if (q.role[i] == 1) ++extras;
    r.Expect(q.role[i] >= -1 && q.role[i] <= 3, "C20", line + ": role " + std::to_string(q.role[i]));
    r.Expect(q.direction[i] == 0 || q.direction[i] == 1, "C20", line + ": direction " + std::to_string(q.direction[i]));
    r.Expect(q.corner[i] >= 0 && q.corner[i] <= 3, "C20", line + ": small-digit corner " + std::to_string(q.corner[i]));
    const bool field = q.role[i] == 0 || q.role[i] == 1 || q.role[i] == 2;
    if (!field) r.Expect(q.first[i] == 0 && q.last[i] == 0, "C20", line + ": field columns on a line without a field");
    else r.Expect(q.first[i] >= 0 && q.first[i] <= q.last[i] && q.last[i] <= 13, "C20", line + ": field columns out of 0..13");
    if (q.direction[i] == 0) r.Expect(q.role[i] == 0 || q.role[i] == 1, "C20", line + ": right to left on a shown line");
    if (Shown(q.role[i])) {
      // NUL is not in this set, so a shown line must be filled up with blanks and not with zero
      // bytes.
      static const std::string allowed = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.*+/=]^?~,><`";
      for (char c : q.text[i]) r.Expect(allowed.find(c) != std::string::npos, "C20", line + ": character the board does not show");
    }
    if (q.role[i] == 0 || q.role[i] == 3) r.Expect(q.text[i] == std::string(kColumns, ' '), "C20", line + ": not 15 blanks");
  }
  // Without a single answer line main could be -1, and everything below indexes by it, so the
  // question is given up here.
  if (!r.Expect(answers == 1 && extras <= 8, "C20", where + ": not exactly one answer line (or over eight extra lines)")) return;
  auto [s, e] = Field(q, main);
  // An empty answer is ruled out first, because all_of holds for an empty range.
  const bool digits = !q.expected.empty() && std::all_of(q.expected.begin(), q.expected.end(), [](char c) { return c >= '0' && c <= '9'; });
  r.Expect(digits && q.expected.size() <= 15 && int(q.expected.size()) <= e - s, "C20", where + ": expected answer \"" + q.expected + "\" does not fit its field");
  // Covers column E, which FieldValue reads, and one column more, capped at the last text column.
  if (q.role[main] == 2)
    for (int c = s; c <= std::min(e + 1, 14); ++c)
      r.Expect(q.text[main][c] == ' ', "C20", where + ": the field of the shown answer line is not blank");

  int used = 0, figures = 0;
  bool gap = false;
  for (const Object& o : q.objects) {
    if (o.kind == 0) {
      // Once an empty slot is seen, any later used object fails, so used objects must fill the
      // slots from the front.
      gap = true;
      r.Expect(o.enabled == 0, "C20", where + ": an unused object is enabled");
      continue;
    }
    r.Expect(!gap, "C20", where + ": objects not used from index 0 up");
    ++used;
    r.Expect(o.enabled == 1, "C20", where + ": a used object is not enabled");
    bool ok = (o.kind == 1 && o.subtype >= 4 && o.subtype <= 23) || (o.kind == 2 && o.clockRadius >= 40) ||
              (o.kind == 4 && o.subtype >= 24 && o.subtype <= 30) || (o.kind == 5 && (o.subtype == 2 || o.subtype == 3));
    r.Expect(ok, "C20", where + ": object of kind " + std::to_string(o.kind) + " is not valid");
    if (o.kind == 1 || o.kind == 2) ++figures;
    r.Expect(o.x >= 10 && o.x <= 690 && o.y >= 70 && o.y <= 530, "C22", where + ": an object stands outside the board");
    if (o.kind == 2) r.Expect(o.x - o.clockRadius >= 10 && o.x + o.clockRadius <= 690, "C22", where + ": the clock leaves the board");
  }
  (void)used;
  r.Expect(figures <= 4, "C22", where + ": more than four figures and clocks");
  // Clock faces with their numerals and angle sectors keep 14 units from every shown glyph
  // (a glyph covers +-14 x +-18 round its cell centre, in the board plane).
  for (const Object& o : q.objects) {
    if (o.enabled != 1 || (o.kind != 2 && o.kind != 5)) continue;
    // The clock's box is given for radius 50 and scaled: radius 40 gives k = 0.8, so it reaches
    // 59.2 left, 54.4 right and 57.6 up and down. Kind 5 uses o.a as its reach on all four sides.
    const float k = o.kind == 2 ? o.clockRadius / 50 : 0;
    const float x0 = o.kind == 2 ? o.x - 74 * k : o.x - o.a, x1 = o.kind == 2 ? o.x + 68 * k : o.x + o.a;
    const float y0 = o.kind == 2 ? o.y - 72 * k : o.y - o.a, y1 = o.kind == 2 ? o.y + 72 * k : o.y + o.a;
    for (int i = 0; i < kLines; ++i) {
      if (!Shown(q.role[i])) continue;
      for (int c = 0; c < kColumns; ++c) {
        if (q.text[i][c] == ' ') continue;
        // Columns run right in steps of 42 and lines run down in steps of 45, so y falls as the
        // line number grows.
        const float cx = 50 + 42.f * c, cy = 515 - 45.f * i;
        // Being apart on one axis is enough. Column 3 has its centre at 176, so a box starting at
        // x 204 or beyond is clear of it; touching the limit passes.
        const bool clear = cx + 14 + 14 <= x0 || cx - 14 - 14 >= x1 || cy + 18 + 14 <= y0 || cy - 18 - 14 >= y1;
        r.Expect(clear, "C22", where + ": line " + std::to_string(i) + " column " + std::to_string(c) + " is within 14 units of a clock or sector");
      }
    }
  }

  const bool soundOk = q.soundId == 0 || q.soundId == 1 || q.soundId == 2 || q.soundId == 3 || q.soundId == 9;
  r.Expect(soundOk, "C20", where + ": sound " + std::to_string(q.soundId));
  if (q.soundId == 1) {
    char name[32];
    // Number 7 becomes cust0007.wav. The error_code overload below makes a failed lookup return
    // false instead of throwing.
    std::snprintf(name, sizeof name, "cust%04d.wav", q.customSound);
    std::error_code ec;
    r.Expect(fs::is_regular_file(play / "waveform" / "custom" / name, ec), "C20", where + ": custom sound " + name + " has no file");
  } else {
    r.Expect(q.customSound == 0, "C20", where + ": a custom number without sound 1");
  }

  // Typing the answer: right only once the last character is in.
  if (digits && int(q.expected.size()) <= e - s) {
    const bool ltr = q.direction[main] == 1;
    std::string text = q.text[main];
    for (size_t k = 0; k < q.expected.size(); ++k) {
      // Right to left the last digit is typed first and FieldValue turns the text round. For "12"
      // the field holds "2", then "21", which reads as "12" only after the second key.
      char ch = ltr ? q.expected[k] : q.expected[q.expected.size() - 1 - k];
      text[s + int(k)] = ch;
      const bool right = FieldValue(text, s, e, ltr) == q.expected;
      // Expects a match exactly at the last character, so both a match that comes too early and
      // one that never comes are reported.
      r.Expect(right == (k + 1 == q.expected.size()), "C21", where + ": typing \"" + q.expected + "\" is judged " + (right ? "right" : "wrong") +
                                                                  " after " + std::to_string(k + 1) + " characters");
    }
  }
  // Compared as text, so leading zeros fail: "07" is not "7".
  r.Expect(std::to_string(ExpectedSum(q)) == q.expected, "C21", where + ": expected answer " + q.expected + " is not the sum asked for (" +
                                                                  std::to_string(ExpectedSum(q)) + ")");
}

}  // namespace

void CheckTestFile(const std::string& where, const std::vector<uint8_t>& b, int questions, const fs::path& play, Report& r) {
  // Must come before the count is read, since that needs bytes 36 to 39.
  if (!r.Expect(b.size() >= kHeaderSize, "C19", where + " is shorter than its header")) return;
  const int32_t count = I32(b.data() + 36);
  // The range is tested before the count enters the size sum, so a negative count never reaches
  // it. The size must match exactly: 20 questions need 44 + 20 * 1112 = 22284 bytes.
  if (!r.Expect(count >= 1 && count <= 20 && (questions == 0 || count == questions) && b.size() == kHeaderSize + kQuestionSize * size_t(count),
                "C19", where + ": " + std::to_string(count) + " questions in " + std::to_string(b.size()) + " bytes"))
    return;
  for (int32_t i = 0; i < count; ++i)
    CheckQuestion(where + " question " + std::to_string(i + 1), Question(b.data() + kHeaderSize + kQuestionSize * size_t(i)), play, r);
}

void CheckTests(const fs::path& dir, Report& r) {
  const fs::path play = dir / "play";
  std::error_code ec;
  // The first folder stands for the whole set: without it the run gives a warning and no failure.
  if (!fs::exists(play / "tests1", ec)) {
    r.Warn("C19", "no test files under play/ (not generated yet); C19..C22 not checked");
    return;
  }
  for (int f = 1; f <= 6; ++f) {
    const std::string folderName = "tests" + std::to_string(f);
    const fs::path folder = play / folderName;
    if (!r.Expect(fs::is_directory(folder, ec), "C19", folderName + " is missing")) continue;
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(folder, ec)) files.insert(e.path().filename().string());
    // Folders 4 to 6 must exist but hold nothing.
    if (f >= 4) {
      r.Expect(files.empty(), "C19", folderName + " is not empty");
      continue;
    }
    for (int t = 1; t <= 9; ++t) {
      const std::string name = "test300" + std::to_string(t) + ".dat";
      std::vector<uint8_t> b;
      std::string error;
      // erase both tests that the name was listed and takes it out, so what is left in the set
      // after the loop is the unexpected files.
      if (!r.Expect(files.erase(name) == 1 && ReadFileBytes(folder / name, b, error), "C19", folderName + "/" + name + " is missing"))
        continue;
      CheckTestFile(folderName + "/" + name, b, data::kTestQuestionCounts[t - 1], play, r);
    }
    for (const auto& extra : files) r.Fail("C19", folderName + " holds " + extra);
  }
}

}  // namespace assetgen::check

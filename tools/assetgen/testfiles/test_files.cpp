/*
 * Turns the rows of the test table into binary files: a header with title and question count, then
 * one fixed-size record per question. GenerateTestFiles resets the folders and asks BuildTestFile
 * for each file's bytes. That function passes each question text to BuildQuestion, which picks a
 * layout by the first word and fills a Record. The expected answer is worked out here, not read
 * from the table. A failure returns false with a message in error and stops the run.
 */
#include "tools/assetgen/testfiles/test_files.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <system_error>

#include "tools/assetgen/common/files.h"
#include "tools/assetgen/data/test_table.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// A record's parts end exactly at 1112: ten 16-byte texts from 936 reach 1096, and the 16-byte
// expected answer follows.
constexpr size_t kHeaderSize = 44, kQuestionSize = 1112, kObjectSize = 116;
constexpr int kLines = 10;

// A question record being filled at its documented offsets.
class Record {
 public:
  Record() : b_(kQuestionSize, 0) {
    // Lines a template leaves alone stay blank with role -1; the zero fill alone would give them
    // role 0, which the templates use for answer lines.
    for (int i = 0; i < kLines; ++i) Line(i, -1, 1, "");
  }
  void I32(size_t at, int32_t v) {
    for (int k = 0; k < 4; ++k) b_[at + k] = uint8_t(uint32_t(v) >> (8 * k));
  }
  void F32(size_t at, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    I32(at, int32_t(u));
  }
  void Sound(int id, int custom) { I32(0, id), I32(4, custom); }
  // Role, direction and text (padded with blanks to 15) of a line.
  void Line(int n, int role, int direction, const std::string& text) {
    I32(56 + 4 * n, role), I32(8 + 4 * n, direction);
    std::string t = text;
    t.resize(15, ' ');
    std::memcpy(&b_[936 + 16 * n], t.data(), 15);
    b_[936 + 16 * n + 15] = 0;
  }
  // A role-1 line keeps its entry followed by NULs.
  void EntryLine(int n, const std::string& entry) {
    I32(56 + 4 * n, 1), I32(8 + 4 * n, 1);
    // Clears the blanks the constructor put here. The entry's length is not checked and must stay
    // below 16; the one caller passes at most two digits.
    std::memset(&b_[936 + 16 * n], 0, 16);
    std::memcpy(&b_[936 + 16 * n], entry.data(), entry.size());
  }
  void Field(int n, int first, int last) { I32(96 + 4 * n, first), I32(136 + 4 * n, last); }
  void Corners(int c) {
    for (int i = 0; i < kLines; ++i) I32(176 + 4 * i, c);
  }
  void Span(int span, int a, int b) { I32(216 + 8 * span, a), I32(216 + 8 * span + 4, b), I32(432, 1); }
  void Expected(const std::string& s) {
    std::memset(&b_[1096], 0, 16);
    std::memcpy(&b_[1096], s.data(), std::min<size_t>(s.size(), 15));
  }
  size_t Object(int k) { return 444 + kObjectSize * size_t(k); }
  const std::vector<uint8_t>& bytes() const { return b_; }

 private:
  std::vector<uint8_t> b_;
};

std::string Fmt(const char* f, int a, int b) {
  char s[64];
  std::snprintf(s, sizeof s, f, a, b);
  return s;
}
std::string Fmt(const char* f, int a) {
  char s[64];
  std::snprintf(s, sizeof s, f, a);
  return s;
}

// The l values place the figure as the left one, the r values as the right one; sides goes into
// the expected sum.
struct Figure { int kind, sides; float lx, ly, la, lb, rx, ry, ra, rb; };
const std::map<std::string, Figure>& Figures() {
  static const std::map<std::string, Figure> f = {
      {"tri", {7, 3, 90, 200, 140, 130, 350, 200, 140, 130}},  {"square", {9, 4, 90, 330, 130, 0, 330, 330, 130, 0}},
      {"rect", {10, 4, 70, 320, 180, 110, 330, 320, 180, 110}}, {"pent", {15, 5, 160, 265, 70, 0, 460, 265, 70, 0}},
      {"hex", {16, 6, 160, 265, 70, 0, 460, 265, 70, 0}},      {"hept", {17, 7, 160, 265, 70, 0, 460, 265, 70, 0}},
      {"oct", {18, 8, 160, 265, 70, 0, 460, 265, 70, 0}},
  };
  return f;
}

// Column sums: the heading and answer width follow the digits of the sum.
void ColumnHeading(Record& r, int line, long sum) { r.Line(line, -1, 1, sum >= 100 ? "       HTU     " : "        TU     "); }

// Expects a fresh Record, since whatever an earlier question set would stay. On failure r may be
// partly filled.
bool BuildQuestion(const std::string& text, int testSound, Record& r, std::string& error) {
  std::istringstream in(text);
  std::string tmpl;
  in >> tmpl;
  std::vector<std::string> args;
  int sound = testSound, custom = 0;
  // A number, or -1 when the text is not one.
  auto parse = [](const std::string& t) {
    // The whole text must be consumed, so "12x" gives -1, as do a word and an overflowing number.
    int v = -1;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() ? v : -1;
  };
  for (std::string t; in >> t;) {
    // A letter is an option only with a number behind it: "s12" sets the sound, while the figure
    // name "square" leaves tail at -1 and stays an argument.
    const int tail = t.size() > 1 ? parse(t.substr(1)) : -1;
    if (t[0] == 's' && tail >= 0) sound = tail;
    else if (t[0] == 'c' && tail >= 0) sound = 1, custom = tail;
    else args.push_back(t);
  }
  auto num = [&](size_t i) { return i < args.size() ? parse(args[i]) : -1; };
  for (const std::string& a : args)
    if (tmpl != "F" && parse(a) < 0) return error = "test question \"" + text + "\" has a bad number", false;
  r.Sound(sound, custom);
  long sum = 0;
  if (tmpl == "H" && args.size() == 2) {
    r.Line(4, 2, 1, Fmt("%4d +%3d =", num(0), num(1)));
    r.Field(4, 11, 13);
    r.Span(4, 11, 14), r.Span(5, 11, 14), r.Span(22, 4, 5), r.Span(25, 4, 5);
    sum = num(0) + num(1);
  } else if ((tmpl == "Q" || tmpl == "Q2") && args.size() == 2) {
    if (tmpl == "Q") {
      // With one-digit numbers this is exactly 15 characters, the width of a line; Q2 spreads the
      // question over two lines to make room for longer ones.
      r.Line(2, -1, 1, Fmt("WHAT IS %d + %d ?", num(0), num(1)));
    } else {
      r.Line(2, -1, 1, "WHAT IS");
      r.Line(3, -1, 1, Fmt("%5d +%3d ?", num(0), num(1)));
    }
    r.Line(5, 0, 1, "");
    r.Field(5, 6, 8);
    r.Span(5, 6, 9), r.Span(6, 6, 9), r.Span(17, 5, 6), r.Span(20, 5, 6);
    sum = num(0) + num(1);
  } else if (tmpl == "C" && (args.size() == 2 || args.size() == 3)) {
    const int n = int(args.size());
    for (int i = 0; i < n; ++i) sum += num(size_t(i));
    ColumnHeading(r, 1, sum);
    for (int i = 0; i < n - 1; ++i) r.Line(2 + i, -1, 1, Fmt("%10d", num(size_t(i))));
    r.Line(n + 1, -1, 1, Fmt("%10d+", num(size_t(n - 1))));
    const int row = n + 2, w = sum >= 100 ? 7 : 8;
    r.Line(row, 0, 0, "");
    r.Field(row, w, 9);
    r.Corners(2);
    r.Span(row, w, 10), r.Span(row + 1, w, 10), r.Span(11 + w, row, row + 1), r.Span(21, row, row + 1);
  } else if (tmpl == "K" && args.size() == 2) {
    sum = num(0) + num(1);
    const int units = num(0) % 10 + num(1) % 10, w = sum >= 100 ? 7 : 8;
    r.Line(0, -1, 1, "ADD THE UNITS");
    r.Line(1, -1, 1, "FIRST, THEN TAB");
    ColumnHeading(r, 3, sum);
    r.Line(4, -1, 1, Fmt("%10d", num(0)));
    r.Line(5, -1, 1, Fmt("%10d+", num(1)));
    r.Line(6, 0, 0, "");
    r.Field(6, w, 9);
    r.Line(8, -1, 1, "UNITS ADD UP TO");
    r.EntryLine(9, std::to_string(units));
    r.Field(9, 2, 3);
    r.Corners(2);
    r.Span(6, w, 10), r.Span(7, w, 10), r.Span(11 + w, 6, 7), r.Span(21, 6, 7);
    r.Span(9, 2, 4), r.Span(10, 2, 4), r.Span(13, 9, 10), r.Span(15, 9, 10);
  } else if (tmpl == "T" && args.size() == 2) {
    const int hour = num(0), later = num(1);
    r.Line(0, -1, 1, "LOOK AT THE");
    r.Line(1, -1, 1, "CLOCK. WHAT");
    r.Line(2, -1, 1, "HOUR WILL IT BE");
    r.Line(3, -1, 1, Fmt("IN %d HOURS?", later));
    r.Line(8, 2, 1, "AT     O`CLOCK");
    r.Field(8, 3, 4);
    const size_t o = r.Object(0);
    r.I32(o, 2), r.F32(o + 8, 580), r.F32(o + 12, 300), r.I32(o + 32, 0), r.F32(o + 52, 50), r.I32(o + 56, 0);
    r.I32(o + 60, 0), r.I32(o + 64, 0), r.I32(o + 68, hour), r.I32(o + 72, 1);
    sum = hour + later;
  } else if (tmpl == "F" && args.size() == 2) {
    auto a = Figures().find(args[0]), b = Figures().find(args[1]);
    if (a == Figures().end() || b == Figures().end()) return error = "unknown figure in \"" + text + "\"", false;
    r.Line(0, -1, 1, "COUNT ALL THE");
    r.Line(1, -1, 1, "SIDES OF BOTH");
    r.Line(2, -1, 1, "SHAPES AND ADD");
    r.Line(3, -1, 1, "THEM UP");
    for (int i = 4; i <= 7; ++i) r.Line(i, 3, 1, "");
    r.Line(8, 2, 1, "SIDES =");
    r.Field(8, 8, 9);
    for (int k = 0; k < 2; ++k) {
      const Figure& f = k == 0 ? a->second : b->second;
      const size_t o = r.Object(k);
      r.I32(o, 1), r.I32(o + 32, f.kind), r.I32(o + 72, 1);
      r.F32(o + 8, k ? f.rx : f.lx), r.F32(o + 12, k ? f.ry : f.ly), r.F32(o + 16, k ? f.ra : f.la), r.F32(o + 20, k ? f.rb : f.lb);
    }
    sum = a->second.sides + b->second.sides;
  } else if (tmpl == "V" && args.empty()) {
    r.Line(0, -1, 1, "A CUBE HAS 6");
    r.Line(1, -1, 1, "FACES. HOW MANY");
    r.Line(2, -1, 1, "FACES DO TWO");
    r.Line(3, -1, 1, "CUBES HAVE?");
    for (int i = 4; i <= 7; ++i) r.Line(i, 3, 1, "");
    r.Line(8, 2, 1, "FACES =");
    r.Field(8, 8, 9);
    const size_t o = r.Object(0);
    r.I32(o, 4), r.I32(o + 32, 26), r.F32(o + 8, 480), r.F32(o + 12, 220), r.I32(o + 72, 1);
    sum = 12;
  } else if (tmpl == "A" && args.size() == 2) {
    r.Line(0, -1, 1, "ADD THE TWO");
    r.Line(1, -1, 1, "ANGLES");
    r.Line(2, 2, 1, Fmt("%4d +%3d =", num(0), num(1)));
    for (int i = 4; i <= 7; ++i) r.Line(i, 3, 1, "");
    r.Field(2, 11, 13);
    // Needed before the loop, where it closes the second slice: 30 and 45 store 0 to 30, then 30
    // to 75.
    sum = num(0) + num(1);
    for (int k = 0; k < 2; ++k) {  // contiguous slices: 0 to a, then a to a + b
      const size_t o = r.Object(k);
      r.I32(o, 5), r.I32(o + 32, 3), r.F32(o + 8, 350), r.F32(o + 12, 250), r.F32(o + 16, 80), r.I32(o + 72, 1);
      r.F32(o + 20, k ? float(num(0)) : 0.f), r.F32(o + 24, k ? float(sum) : float(num(0)));
    }
  } else {
    // A known template with the wrong number of arguments ends here too.
    return error = "test question \"" + text + "\" is not a known template", false;
  }
  r.Expected(std::to_string(sum));
  return true;
}

}  // namespace

// Both numbers index the table unchecked. On failure out keeps the header and the questions built
// so far, so use it only after true.
bool BuildTestFile(int folder, int test, std::vector<uint8_t>& out, std::string& error) {
  const data::TestRow& row = data::kTests[folder - 1][test - 1];
  std::vector<std::string> questions;
  for (const char* q : row.questions)
    if (q) questions.emplace_back(q);
  out.assign(kHeaderSize, 0);
  // At most 35 bytes are copied, so byte 35 stays NUL ahead of the count at 36.
  std::memcpy(out.data(), row.title, std::min<size_t>(std::strlen(row.title), 35));
  const uint32_t count = uint32_t(questions.size());
  for (int k = 0; k < 4; ++k) out[36 + k] = uint8_t(count >> (8 * k));
  for (const std::string& q : questions) {
    Record r;
    if (!BuildQuestion(q, row.sound, r, error)) return false;
    out.insert(out.end(), r.bytes().begin(), r.bytes().end());
  }
  return true;
}

bool GenerateTestFiles(const fs::path& outDir, std::string& error) {
  const fs::path play = outDir / "play";
  std::error_code ec;
  for (int f = 1; f <= 6; ++f) {
    const fs::path folder = play / ("tests" + std::to_string(f));
    // Only the generator writes here: start afresh so nothing stale stays.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) return error = "cannot make " + folder.string(), false;
    if (f > 3) continue;
    for (int t = 1; t <= 9; ++t) {
      std::vector<uint8_t> bytes;
      // The write runs only once the bytes are built; the first failure ends the run and leaves
      // earlier files in place.
      if (!BuildTestFile(f, t, bytes, error) || !WriteFileBytes(folder / ("test300" + std::to_string(t) + ".dat"), bytes, error))
        return false;
    }
  }
  return true;
}

}  // namespace assetgen

// Checks of the play folder: wave clips, test files and help pages; and that the files
// still match manifest.tsv.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/res/content_ids.h"
#include "tools/assetgen/check/check_report.h"
#include "tools/assetgen/common/files.h"
#include "tools/assetgen/data/check_lists.h"

namespace assetgen::check {

namespace fs = std::filesystem;

namespace {

// Reads little-endian, so the bytes 22 56 00 00 give 22050. Each byte is widened before its shift,
// as shifting a promoted int by 24 could overflow. The caller must have checked that at + 3 is
// inside the buffer.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// Pads the id to four digits: "gen" and 874 give gen0874.wav.
std::string Numbered(const char* prefix, int id) {
  char s[32];
  std::snprintf(s, sizeof s, "%s%04d.wav", prefix, id);
  return s;
}

// Builds paths relative to play/waveform with forward slashes, the same form CheckClips makes from
// the files it finds. Being a set, it holds an id that occurs in two lists of one folder once.
std::set<std::string> ExpectedClips() {
  std::set<std::string> want;
  for (int id : GENERAL_CLIP_IDS) want.insert("general/" + Numbered("gen", id));
  for (LoopClip loop : LOOP_CLIPS) want.insert("general/" + Numbered("gen", loop.clip));
  for (int id : TEST_CLIP_IDS) want.insert("test/" + Numbered("test", id));
  for (int id : HELP_CLIP_IDS) want.insert("help/" + Numbered("help", id));
  for (int id : LEARN_CLIP_IDS) want.insert("learn3/" + Numbered("learn", id));
  // The thousands digit carries f: f 2 with q 7 gives custom/cust2007.wav.
  for (int f = 1; f <= 3; ++f)
    for (int q : CUSTOM_CLIP_QUESTIONS) want.insert("custom/" + Numbered("cust", f * 1000 + q));
  return want;
}

}  // namespace

void CheckClips(const fs::path& dir, Report& r) {
  const fs::path root = dir / "play" / "waveform";
  const std::set<std::string> want = ExpectedClips();
  std::set<std::string> have;
  std::error_code ec;
  // The error code keeps a missing or unreadable folder from throwing; the loop just ends, and
  // clips not yet seen are reported missing.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) have.insert(it->path().lexically_relative(root).generic_string());
  for (const auto& n : want) r.Expect(have.count(n) > 0, "C16", "missing clip " + n);
  for (const auto& n : have) r.Expect(want.count(n) > 0, "C16", "unexpected file waveform/" + n);

  // Holds only clips whose header and data length passed, so the duration limits below do not add
  // a second failure for a missing or malformed clip.
  std::map<std::string, double> lengthMs;
  for (const auto& n : want) {
    std::vector<uint8_t> b;
    std::string error;
    if (!ReadFileBytes(root / n, b, error)) continue;
    // The size test comes first and short-circuits the rest, which read up to byte 43. The rates
    // must agree with each other: 22050 samples of 2 bytes make 44100 bytes per second.
    bool header = b.size() >= 44 && std::string(b.begin(), b.begin() + 4) == "RIFF" && std::string(b.begin() + 8, b.begin() + 16) == "WAVEfmt " &&
                  U32(b, 16) == 16 && U16(b, 20) == 1 && U16(b, 22) == 1 && U32(b, 24) == 22050 && U32(b, 28) == 44100 &&
                  U16(b, 32) == 2 && U16(b, 34) == 16 && std::string(b.begin() + 36, b.begin() + 40) == "data";
    if (!r.Expect(header, "C17", n + ": not the canonical 44-byte PCM header (mono, 22050 Hz, 16 bits)")) continue;
    uint32_t data = U32(b, 40);
    // The data must be whole 16-bit samples, at least two of them, and fill the file exactly. For
    // 176400 samples, data is 352800, the file 352844 bytes and the RIFF size field 352836.
    if (!r.Expect(data % 2 == 0 && data >= 4 && data < 0x0FFFFFFF && b.size() == 44 + size_t(data) && U32(b, 4) == 36 + data, "C17",
                  n + ": data length does not fit the file"))
      continue;
    double sum = 0;
    const size_t count = data / 2;
    for (size_t i = 0; i < count; ++i) {
      // The cast to int16_t restores the sign, so FF FF reads as -1, and the division scales
      // samples to -1 up to just under 1.
      double s = int16_t(U16(b, 44 + 2 * i)) / 32768.0;
      sum += s * s;
    }
    double rms = std::sqrt(sum / double(count));
    r.Expect(rms > 0.01, "C18", n + " is silent (RMS below -40 dBFS)");
    lengthMs[n] = count * 1000.0 / 22050;
    if (n == "general/gen0874.wav") {
      r.Expect(count == 176400, "C18", "gen0874 is not exactly 8.000 s");
      int first = int16_t(U16(b, 44)), last = int16_t(U16(b, 44 + 2 * (count - 1)));
      // 328 is about 1 % of the 32768 full scale, the largest step allowed where the end meets the
      // start.
      r.Expect(std::abs(first - last) <= 328, "C18", "gen0874 does not loop: first and last samples differ");
    }
  }
  // Half a millisecond of slack allows for lengths that are not whole samples: 950 ms is 20947.5
  // samples, and rounding up to 20948 gives 950.02 ms.
  auto limit = [&](const std::string& n, int maxMs) {
    if (lengthMs.count(n)) r.Expect(lengthMs[n] <= maxMs + 0.5, "C18", n + " lasts " + std::to_string(int(lengthMs[n])) + " ms, over " + std::to_string(maxMs));
  };
  for (const auto& l : data::kClipLimits) limit(l.path, l.maxMs);
  for (int id : data::kShortWordIds) limit("general/" + Numbered("gen", id), 950);
  // Ids 505 to 509 lie in the range but have no limit here.
  for (int id = 500; id <= 514; ++id)
    if (id <= 504 || id >= 510) limit("test/" + Numbered("test", id), 2000);

  // Targets are the clip generator's; over-long clips are warnings (clips.tsv has both lengths).
  std::ifstream tsv(dir / "clips.tsv");
  // If clips.tsv cannot be opened, the first getline fails and no warning is given.
  std::string line;
  while (std::getline(tsv, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string x; std::getline(ss, x, '\t');) f.push_back(x);
    if (f.size() < 5) continue;
    char* end = nullptr;
    // The last two columns are read from the end of the row, target before actual. A heading row
    // drops out because strtod stops at its text, leaving end short of the terminator; an empty
    // target gives 0 and drops out too.
    double target = std::strtod(f[f.size() - 2].c_str(), &end), actual = std::strtod(f.back().c_str(), nullptr);
    if (end && *end == '\0' && target > 0 && actual > target) r.Warn("C18", f[0] + " lasts " + f.back() + " ms, over its target " + f[f.size() - 2]);
  }
}

void CheckHelp(const fs::path& dir, Report& r) {
  const fs::path book = dir / "play" / "guidebook";
  std::ifstream tsv(book / "contexts.tsv");
  if (!r.Expect(bool(tsv), "C23", "play/guidebook/contexts.tsv is missing")) return;
  std::map<int, std::string> contexts;
  std::string line;
  while (std::getline(tsv, line)) {
    size_t tab = line.find('\t');
    // A blank line has no tab either, so it counts as a failure.
    if (!r.Expect(tab != std::string::npos, "C23", "contexts.tsv line without a tab: " + line)) continue;
    // A later line with the same id replaces the earlier one, and a first column that is not a
    // number becomes id 0.
    contexts[std::atoi(line.substr(0, tab).c_str())] = line.substr(tab + 1);
  }
  for (int id : data::kHelpContextIds) r.Expect(contexts.count(id) > 0, "C23", "contexts.tsv does not name " + std::to_string(id));
  std::error_code ec;
  r.Expect(fs::is_regular_file(book / "index.html", ec), "C23", "index.html is missing");
  for (const auto& [id, file] : contexts)
    r.Expect(fs::is_regular_file(book / file, ec), "C23", "context " + std::to_string(id) + " names missing " + file);
  // Matches only double-quoted values, in any letter case of the attribute name; group 1 is the
  // link.
  const std::regex href("href\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
  for (const auto& e : fs::directory_iterator(book, ec)) {
    if (e.path().extension() != ".html") continue;
    std::vector<uint8_t> b;
    std::string error;
    if (!ReadFileBytes(e.path(), b, error)) continue;
    std::string text(b.begin(), b.end());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), href); it != std::sregex_iterator(); ++it) {
      std::string target = (*it)[1].str();
      // Cuts the fragment: "a.html#top" becomes "a.html", while "#top" becomes empty and is
      // skipped as a link within the page. Without a '#', find returns npos and the whole target
      // stays.
      target = target.substr(0, target.find('#'));
      // A colon marks a link with a scheme, such as mailto:, which names no file in the book.
      if (target.empty() || target.find(':') != std::string::npos) continue;
      r.Expect(fs::is_regular_file(book / target, ec), "C23", e.path().filename().string() + " links to missing " + target);
    }
  }
}

void CheckManifest(const fs::path& dir, Report& r) {
  std::vector<uint8_t> stored;
  std::string error, now;
  if (!r.Expect(ReadFileBytes(dir / "manifest.tsv", stored, error), "C24", "manifest.tsv is missing")) return;
  if (!r.Expect(BuildManifest(dir, now, error), "C24", error)) return;
  // Compares the full text with a manifest built afresh from the folder, so any difference fails,
  // including one of line order or line ends.
  r.Expect(std::string(stored.begin(), stored.end()) == now, "C24", "the files no longer match manifest.tsv");
}

}  // namespace assetgen::check

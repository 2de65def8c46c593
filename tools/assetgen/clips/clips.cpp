// The wave clips: spoken clips from espeak-ng (run as a child with a fixed argument
// vector, the words passed in a file), effects and the loop synthesised here. Speech is
// cached by its words and settings, so an unchanged clip is not synthesised again.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/assetgen/clips/clip_audio.h"
#include "tools/assetgen/common/files.h"
#include "tools/assetgen/common/sha256.h"
#include "tools/assetgen/data/clips_table.h"
#include "tools/assetgen/generators.h"

extern char** environ;

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Rates tried in turn while a spoken clip is longer than its target.
constexpr int kSpeechRates[] = {150, 165, 180, 195, 210, 220};
// Changes whenever the clean-up or the arguments change, so that cached speech is redone.
constexpr const char* kSpeechRecipe = "espeak-ng -v en-us -s RATE; trim -45 dBFS, pad 30 ms, fade 10 ms, peak -3 dBFS; 1";

struct ClipResult {
  std::string path;  // under outDir, '/' separated
  std::string kind;
  std::string words;
  int         targetMs = 0;
  int         actualMs = 0;
  std::string note;
  std::string error;
};

const char* filePrefix(std::string_view folder) {
  if (folder == "general") return "gen";
  if (folder == "learn3") return "learn";
  if (folder == "custom") return "cust";
  return folder == "test" ? "test" : "help";
}

// Runs argv with stdout to outFile (or /dev/null) and stderr to /dev/null; the exit status.
int runProgram(const std::vector<std::string>& argv, const std::string& outFile = "/dev/null") {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool readText(const fs::path& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  out = s.str();
  return true;
}

class Speaker {
 public:
  Speaker(fs::path work, fs::path cache, std::string version)
      : work_(std::move(work)), cache_(std::move(cache)), version_(std::move(version)) {}

  // The cleaned clip of text, at the slowest rate that keeps it within targetMs.
  bool Speak(const std::string& text, int targetMs, int slot, Samples& out, std::string& error) {
    std::string key = version_ + "\n" + kSpeechRecipe + "\n" + std::to_string(targetMs) + "\n" + text;
    fs::path cached = cache_ / (Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(key.data()), key.size())) + ".wav");
    std::vector<uint8_t> bytes;
    std::string ignored;
    if (ReadFileBytes(cached, bytes, ignored)) {
      if (auto s = DecodeMonoWave(bytes)) {
        out = std::move(*s);
        return true;
      }
    }
    fs::path textFile = work_ / ("words" + std::to_string(slot) + ".txt");
    fs::path waveFile = work_ / ("speech" + std::to_string(slot) + ".wav");
    {
      std::ofstream f(textFile, std::ios::binary | std::ios::trunc);
      f << text << "\n";
    }
    for (int rate : kSpeechRates) {
      std::error_code ec;
      fs::remove(waveFile, ec);
      if (runProgram({"espeak-ng", "-v", "en-us", "-s", std::to_string(rate), "-w", waveFile.string(), "-f", textFile.string()}) != 0)
        return error = "espeak-ng failed on \"" + text + "\"", false;
      if (!ReadFileBytes(waveFile, bytes, error)) return false;
      auto raw = DecodeMonoWave(bytes);
      if (!raw) return error = "espeak-ng wrote no 22050 Hz 16-bit mono wave for \"" + text + "\"", false;
      out = CleanSpeech(*raw);
      if (out.empty()) return error = "espeak-ng spoke nothing for \"" + text + "\"", false;
      if (targetMs == 0 || LengthMs(out.size()) <= targetMs) break;
    }
    // Clips with the same words share a cache entry and may be made at the same time:
    // the entry appears whole, by rename, or not at all.
    std::vector<uint8_t> wave = EncodeClipWave(out);
    fs::path partial = work_ / ("cache" + std::to_string(slot) + ".wav");
    if (!WriteFileBytes(partial, wave, error)) return false;
    std::error_code ec;
    fs::rename(partial, cached, ec);
    if (ec) return error = "cannot write " + cached.string() + ": " + ec.message(), false;
    return true;
  }

 private:
  fs::path    work_;
  fs::path    cache_;
  std::string version_;
};

ClipResult makeClip(const ClipRow& row, const fs::path& outDir, Speaker& speaker, int slot) {
  ClipResult r;
  char name[64];
  std::snprintf(name, sizeof name, "%s%04d.wav", filePrefix(row.folder), row.id);
  r.path = std::string("play/waveform/") + row.folder + "/" + name;
  r.kind = row.kind == ClipKind::Speech ? "speech" : row.kind == ClipKind::Effect ? "effect" : "loop";
  r.words = row.text;
  r.targetMs = row.targetMs;
  Samples samples;
  if (row.kind == ClipKind::Speech) {
    if (!speaker.Speak(row.text, row.targetMs, slot, samples, r.error)) return r;
  } else {
    auto s = SynthesiseEffect(row.text);
    if (!s) {
      r.error = std::string("unknown effect ") + row.text;
      return r;
    }
    samples = std::move(*s);
  }
  r.actualMs = LengthMs(samples.size());
  if (row.limitMs && r.actualMs > row.limitMs) r.note = "over its limit";
  else if (row.targetMs && r.actualMs > row.targetMs) r.note = "over its target";
  WriteFileBytes(outDir / r.path, EncodeClipWave(samples), r.error);
  return r;
}

}  // namespace

bool GenerateClips(const fs::path& outDir, std::string& error) {
  const fs::path work = outDir / "clip-work";
  const fs::path cache = outDir / "clip-cache";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  fs::create_directories(cache, ec);
  if (ec) return error = "cannot create " + work.string() + ": " + ec.message(), false;

  const fs::path versionFile = work / "version.txt";
  std::string version;
  if (runProgram({"espeak-ng", "--version"}, versionFile.string()) != 0 || !readText(versionFile, version) || version.empty())
    return error = "espeak-ng is needed for the spoken clips (tools/install-deps.sh installs it)", false;
  // Only the version itself: the line also names the data folder, which differs between machines.
  version = version.substr(0, version.find("Data at"));

  // Nothing stale may stay among the clips.
  fs::remove_all(outDir / "play" / "waveform", ec);

  Speaker speaker(work, cache, version);
  const size_t count = std::size(kClipTable);
  std::vector<ClipResult> results(count);
  std::atomic<size_t> next{0};
  unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      for (size_t i = next++; i < count; i = next++) results[i] = makeClip(kClipTable[i], outDir, speaker, static_cast<int>(w));
    });
  }
  for (std::thread& t : threads) t.join();
  fs::remove_all(work, ec);

  std::sort(results.begin(), results.end(), [](const ClipResult& a, const ClipResult& b) { return a.path < b.path; });
  // One row per clip (path, kind, words, target ms, actual ms; target 0: none), then the
  // warnings as comment lines.
  std::string tsv = "# path\tkind\twords\ttarget_ms\tactual_ms\n";
  std::string warnings;
  for (const ClipResult& r : results) {
    if (!r.error.empty()) return error = r.path + ": " + r.error, false;
    tsv += r.path + "\t" + r.kind + "\t" + r.words + "\t" + std::to_string(r.targetMs) + "\t" + std::to_string(r.actualMs) + "\n";
    if (r.note.empty()) continue;
    std::string warning = r.path + " lasts " + std::to_string(r.actualMs) + " ms, " + r.note;
    std::cerr << "assetgen: warning: " << warning << "\n";
    warnings += "# warning: " + warning + "\n";
  }
  tsv += warnings;
  return WriteFileBytes(outDir / "clips.tsv", std::vector<uint8_t>(tsv.begin(), tsv.end()), error);
}

}  // namespace assetgen

// Starts the real sumroom program in a folder of its own with the layer's run-time
// settings and waits for it, so an end-to-end test can look at what it left behind.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace e2e {

struct RunResult {
  int exitCode = -1;     // -1: killed by a signal or by the time limit
  bool timedOut = false;
  std::string stderrText;
};

// A new empty folder under the build tree, named after the test.
std::filesystem::path FreshFolder(const std::string& name);
// Runs the program in folder with env added to the environment; kills it after limitSeconds.
RunResult RunSumroom(const std::filesystem::path& folder, const std::map<std::string, std::string>& env,
                     int limitSeconds);
std::string ReadText(const std::filesystem::path& file);
// A silent 22050 Hz 16-bit stereo clip of the given length at file.
void WriteSilentWave(const std::filesystem::path& file, int frames);

}  // namespace e2e

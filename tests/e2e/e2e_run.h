// Starts the real sumroom program in a folder of its own with the layer's run-time
// settings and waits for it, so an end-to-end test can look at what it left behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
  int exitCode = -1;     // -1: killed by a signal or by the time limit
  bool timedOut = false;
  std::string stderrText;
};

// A new empty folder under the build tree, named after the test.
std::filesystem::path FreshFolder(const std::string& name);
// Runs the program (the built one when program is empty) in folder with env added to the
// environment; kills it after limitSeconds.
RunResult RunSumroom(const std::filesystem::path& folder, const std::map<std::string, std::string>& env,
                     int limitSeconds, const std::filesystem::path& program = {});
std::string ReadText(const std::filesystem::path& file);
// A silent 22050 Hz 16-bit stereo clip of the given length at file.
void WriteSilentWave(const std::filesystem::path& file, int frames);

// Copies the generated content the release layout puts beside the program (clips, test
// folders, help pages) from the build's play folder into folder.
void CopyPlayContent(const std::filesystem::path& folder);
// Copies the built program into folder, as the release layout has it beside its test
// folders (the program looks for "tests1".. beside its own file); returns the copy's path.
std::filesystem::path CopyProgram(const std::filesystem::path& folder);

// How a scripted run is made: the virtual clock's step, the renderer, the time limit and
// any further variables.
struct ScriptedRun {
  int clockStepMs = 40;
  bool nullRenderer = true;
  int limitSeconds = 280;
  std::map<std::string, std::string> env;
  std::filesystem::path program;  // empty: the built program
};
// Writes script as the folder's input.txt and runs the tutor windowed and offscreen on it,
// with the trace in trace.txt and the pictures in shots/.
RunResult RunScripted(const std::filesystem::path& folder, const std::string& script, const ScriptedRun& how);
// A run laid out as the release has it, in folder: the play content and a copy of the
// program (which finds its test folders beside itself), then RunScripted on script.
RunResult RunBesideContent(const std::filesystem::path& folder, const std::string& script, ScriptedRun how = {});
// The trace of a run, a line each.
std::vector<std::string> TraceLines(const std::filesystem::path& folder);
// The default "userdata.dat" record, as the tutor's settings create it in an empty folder.
std::string DefaultUserData();
// A picture taken at atMs that must fall after the trace line after and before the line
// before (null: any time later).
struct StepShot {
  int         atMs;
  const char* name;
  const char* after;
  const char* before;
};
// The input script's lines that take the pictures.
std::string ShotLines(std::span<const StepShot> shots);
// "" when every picture was written, holds a real picture and lies in its place in the
// trace; else what is wrong, a line each.
std::string ShotsOutOfPlace(const std::filesystem::path& folder, const std::vector<std::string>& trace,
                            std::span<const StepShot> shots);
// A run for its pictures: the play content copied into folder, then the tutor (run as how
// says, but through the gl renderer) on the input lines, the pictures' lines and a close at
// closeMs. Checks, as the calling test's own, that it exits cleanly in time and that every
// picture is written in its place in the trace; returns the run for any further checks.
RunResult RunForPictures(const std::filesystem::path& folder, const std::string& input,
                         std::span<const StepShot> shots, int closeMs, ScriptedRun how = {});
// The index of the first line at or after from that starts with prefix; -1 when none.
long FindLine(const std::vector<std::string>& lines, const std::string& prefix, long from = 0);
// The index of the first line at or after from that is line exactly; -1 when none.
long ExactLine(const std::vector<std::string>& lines, const std::string& line, long from = 0);
// The index of the trace line of the screenshot that wrote the picture named name; -1 when
// none (with the null renderer the screenshot lines draw nothing and only mark their moment).
long ShotLine(const std::vector<std::string>& trace, const std::string& name);
// The 32-bit value stored at offset of a record's bytes; 0 past their end.
int32_t Int32At(const std::string& bytes, size_t offset);

}  // namespace e2e

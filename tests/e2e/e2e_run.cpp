/*
 * Prepares a run folder, starts the program there as a child process and reads back what it wrote.
 * Scripted runs go through RunScripted, which turns the script and settings into a file and
 * environment variables, and end in RunSumroom, which spawns the child, polls it and kills it at
 * the time limit. The folder links a run to its checks: the trace, pictures and stderr are read
 * from it afterwards. FreshFolder has to come before any content is put in, since it deletes what
 * the folder holds.
 */
#include "e2e_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "sumroom/shell/settings.h"

extern char** environ;

namespace e2e {

std::filesystem::path FreshFolder(const std::string& name) {
  std::filesystem::path folder = std::filesystem::path(SUMROOM_BINARY_DIR) / "e2e_runs" / name;
  // A trace or picture left by an earlier run would otherwise pass for this run's output.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A missing file reads as an empty string, just like an empty one.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteSilentWave(const std::filesystem::path& file, int frames) {
  std::filesystem::create_directories(file.parent_path());
  // Two channels of two bytes make 4 bytes a frame: 22050 frames give 88200 data bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(frames) * 4;
  std::string w;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i)); };
  auto u16 = [&](uint16_t v) { w += static_cast<char>(v); w += static_cast<char>(v >> 8); };
  w += "RIFF";
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
  // data header make 36.
  u32(36 + dataBytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(2);  // stereo
  u32(22050);
  u32(22050 * 4);
  u16(4);
  u16(16);
  w += "data";
  u32(dataBytes);
  w.append(dataBytes, '\0');
  std::ofstream(file, std::ios::binary).write(w.data(), static_cast<std::streamsize>(w.size()));
}

void CopyPlayContent(const std::filesystem::path& folder) {
  const std::filesystem::path play = std::filesystem::path(SUMROOM_BINARY_DIR) / "play";
  for (const auto& entry : std::filesystem::directory_iterator(play)) {
    if (!entry.is_directory()) continue;  // the program itself stays where it was built
    std::filesystem::copy(entry.path(), folder / entry.path().filename(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
}

std::filesystem::path CopyProgram(const std::filesystem::path& folder) {
  const std::filesystem::path copy = folder / std::filesystem::path(SUMROOM_EXE).filename();
  std::filesystem::copy_file(SUMROOM_EXE, copy, std::filesystem::copy_options::overwrite_existing);
  return copy;
}

RunResult RunScripted(const std::filesystem::path& folder, const std::string& script, const ScriptedRun& how) {
  std::filesystem::create_directories(folder / "shots");
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // child starts.
  std::ofstream(folder / "input.txt") << script;
  // ASan's slow unwinder deadlocks inside llvmpipe's JIT; the child always unwinds fast.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::map<std::string, std::string> env = {
      {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":fast_unwind_on_malloc=1"},
      {"SDL_VIDEODRIVER", "offscreen"},
      {"SDL_AUDIODRIVER", "dummy"},
      {"SUMROOM_WINDOWED", "1"},
      {"SUMROOM_CLOCK_STEP_MS", std::to_string(how.clockStepMs)},
      {"SUMROOM_INPUT_SCRIPT", (folder / "input.txt").string()},
      {"SUMROOM_TRACE", (folder / "trace.txt").string()},
      {"SUMROOM_SCREENSHOT_DIR", (folder / "shots").string()}};
  if (how.nullRenderer) env["SUMROOM_RENDERER"] = "null";
  // Applied last, so the caller's variables override the defaults above; moving SUMROOM_TRACE this
  // way would leave TraceLines without its file.
  for (const auto& [k, v] : how.env) env[k] = v;
  return RunSumroom(folder, env, how.limitSeconds, how.program);
}

RunResult RunBesideContent(const std::filesystem::path& folder, const std::string& script, ScriptedRun how) {
  CopyPlayContent(folder);
  how.program = CopyProgram(folder);
  return RunScripted(folder, script, how);
}

std::vector<std::string> TraceLines(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  std::ifstream in(folder / "trace.txt");
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

RunResult RunForPictures(const std::filesystem::path& folder, const std::string& input,
                         std::span<const StepShot> shots, int closeMs, ScriptedRun how) {
  CopyPlayContent(folder);
  how.nullRenderer = false;
  // The input must end in a newline, or its last line would run into the first picture's line.
  const RunResult r = RunScripted(folder, input + ShotLines(shots) + std::to_string(closeMs) + " close\n", how);
  EXPECT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  // A killed run leaves its trace cut short, so the pictures' places are not judged.
  if (!r.timedOut) {
    EXPECT_EQ(ShotsOutOfPlace(folder, TraceLines(folder), shots), "");
  }
  return r;
}

// A negative start counts as 0, so passing on the -1 of a failed search scans from the top; assert
// the earlier index first where order matters.
long FindLine(const std::vector<std::string>& lines, const std::string& prefix, long from) {
  for (long i = from < 0 ? 0 : from; i < static_cast<long>(lines.size()); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return -1;
}

long ExactLine(const std::vector<std::string>& lines, const std::string& line, long from) {
  for (long i = from < 0 ? 0 : from; i < static_cast<long>(lines.size()); ++i)
    if (lines[i] == line) return i;
  return -1;
}

long ShotLine(const std::vector<std::string>& trace, const std::string& name) {
  for (long i = 0; i < static_cast<long>(trace.size()); ++i)
    if (trace[i].rfind("screenshot ", 0) == 0 && trace[i].size() > name.size() &&
        trace[i].compare(trace[i].size() - name.size() - 1, name.size() + 1, "/" + name) == 0)
      return i;
  return -1;
}

int32_t Int32At(const std::string& bytes, size_t offset) {
  int32_t v = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

std::string DefaultUserData() {
  const std::filesystem::path folder = FreshFolder("default_record");
  const std::filesystem::path old = std::filesystem::current_path();
  // The settings are loaded relative to the current folder, which belongs to the whole process, so
  // it is switched only around the load and then put back.
  std::filesystem::current_path(folder);
  UserSettings settings{};
  const int loaded = LoadUserSettings(&settings);
  std::filesystem::current_path(old);
  return loaded == 1 ? ReadText(folder / "userdata.dat") : std::string();
}

std::string ShotLines(std::span<const StepShot> shots) {
  std::string lines;
  for (const StepShot& s : shots) lines += std::to_string(s.atMs) + " screenshot " + s.name + "\n";
  return lines;
}

std::string ShotsOutOfPlace(const std::filesystem::path& folder, const std::vector<std::string>& trace,
                            std::span<const StepShot> shots) {
  std::string wrong;
  for (const StepShot& s : shots) {
    const std::string name = s.name;
    const std::filesystem::path file = folder / "shots" / name;
    // A picture of the room, not a blank or failed one.
    if (!std::filesystem::exists(file) || std::filesystem::file_size(file) < 20000) {
      wrong += name + " is missing or nearly empty\n";
      continue;
    }
    const long shot = ShotLine(trace, name);
    const long a = ExactLine(trace, s.after);
    // Without a before line the bound is the trace's size, past every index. With after at 10, the
    // shot at 15 and before at 20 the picture passes; with before at 12 it is reported. Both
    // bounds are the first occurrence in the whole trace.
    const long b = s.before ? ExactLine(trace, s.before) : static_cast<long>(trace.size());
    if (shot < 0) wrong += name + " is not in the trace\n";
    else if (a < 0 || a > shot) wrong += name + " was taken before \"" + s.after + "\"\n";
    else if (b < 0) wrong += std::string("\"") + s.before + "\" never came\n";
    else if (b < shot) wrong += name + " was taken after \"" + s.before + "\"\n";
  }
  return wrong;
}

RunResult RunSumroom(const std::filesystem::path& folder, const std::map<std::string, std::string>& env,
                     int limitSeconds, const std::filesystem::path& program) {
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    std::string key = v.substr(0, v.find('='));
    // Inherited variables that env also sets are dropped, so no name reaches the child twice.
    if (!env.count(key)) vars.push_back(v);
  }
  for (const auto& [k, v] : env) vars.push_back(k + "=" + v);
  // These pointers point into the strings of vars, which must not change from here until the
  // spawn.
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);

  std::filesystem::path errFile = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in this order in the child, so a relative folder or program path would be
  // resolved from inside folder; pass absolute ones.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // With a file instead of a pipe, the child cannot block on a full buffer while the parent only
  // polls.
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  std::string exe = program.empty() ? std::string(SUMROOM_EXE) : program.string();
  char* argv[] = {exe.data(), nullptr};
  pid_t pid = 0;
  RunResult result;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn returns exit code -1 with timedOut false and no stderr text.
  if (rc != 0) return result;

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait is short; it reaps the child and ensures
      // it has ended before its stderr is read.
      waitpid(pid, &status, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.stderrText = ReadText(errFile);
  return result;
}

}  // namespace e2e

#include "e2e_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace e2e {

std::filesystem::path FreshFolder(const std::string& name) {
  std::filesystem::path folder = std::filesystem::path(SUMROOM_BINARY_DIR) / "e2e_runs" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteSilentWave(const std::filesystem::path& file, int frames) {
  std::filesystem::create_directories(file.parent_path());
  const uint32_t dataBytes = static_cast<uint32_t>(frames) * 4;
  std::string w;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i)); };
  auto u16 = [&](uint16_t v) { w += static_cast<char>(v); w += static_cast<char>(v >> 8); };
  w += "RIFF";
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

RunResult RunSumroom(const std::filesystem::path& folder, const std::map<std::string, std::string>& env,
                     int limitSeconds) {
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    std::string key = v.substr(0, v.find('='));
    if (!env.count(key)) vars.push_back(v);
  }
  for (const auto& [k, v] : env) vars.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);

  std::filesystem::path errFile = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  std::string exe = SUMROOM_EXE;
  char* argv[] = {exe.data(), nullptr};
  pid_t pid = 0;
  RunResult result;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return result;

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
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

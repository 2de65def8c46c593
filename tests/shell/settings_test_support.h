// Shared set-up of the settings file's tests: a fresh layer and shell, a scratch folder as
// the current directory, the fixture records, and a child process to run a body in.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/seam.h"
#include "sumroom/shell/shell_globals.h"

namespace settings_test {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

inline int32_t intAt(const Bytes& b, size_t offset) {
  int32_t v;
  std::memcpy(&v, b.data() + offset, 4);
  return v;
}
inline void putInt(Bytes& b, size_t offset, int32_t v) { std::memcpy(b.data() + offset, &v, 4); }
inline std::string textAt(const Bytes& b, size_t offset) { return std::string(reinterpret_cast<const char*>(b.data() + offset)); }

class UserSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ResetShellGlobals();
    oldDir = fs::current_path();
    dir = fs::temp_directory_path() / ("sumroom_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(oldDir);
    fs::remove_all(dir);
  }

  static Bytes fixture(const char* name) {
    std::ifstream in(std::string(SUMROOM_FIXTURES) + "/userdata/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void putFile(const Bytes& b, const char* name = "userdata.dat") {
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  static Bytes fileBytes(const char* name = "userdata.dat") {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  // Names beside the settings file other than the file itself: temporaries a save left.
  static std::vector<std::string> leftovers() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator("."))
      if (const std::string n = e.path().filename().string();
          n.rfind("userdata.dat.", 0) == 0 || n.rfind(".userdata.dat.", 0) == 0)
        out.push_back(n);
    return out;
  }

  fs::path oldDir, dir;
};

// Runs body in a child process, which it ends with body's code; a body that blocks is
// ended by an alarm, so a hang fails the test instead of holding it. Returns waitpid's status.
template <typename Fn>
int inChild(Fn body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(20);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

}  // namespace settings_test

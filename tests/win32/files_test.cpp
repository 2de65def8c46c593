#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/seam.h"
#include "platform/win32/layer.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/windows.h"

namespace fs = std::filesystem;

namespace {

class Win32Files : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    dir = fs::temp_directory_path() / ("sumroom_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string path(const char* name) const { return (dir / name).string(); }
  void put(const char* name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string get(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  HANDLE open(const std::string& p, DWORD access, DWORD share, DWORD disposition) const {
    return CreateFileA(p.c_str(), access, share, nullptr, disposition, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  }

  fs::path dir;
};

TEST_F(Win32Files, ExclusiveOpenRefusesASecondOpenAndKeepsTheFile) {
  put("userdata.dat", "keep me");
  HANDLE first = open(path("userdata.dat"), GENERIC_READ, 0, OPEN_EXISTING);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  struct Case {
    DWORD access, share, disposition;
  };
  for (Case c : {Case{GENERIC_READ, 0, OPEN_EXISTING}, Case{GENERIC_WRITE, 0, CREATE_ALWAYS},
                 Case{GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING}}) {
    EXPECT_EQ(open(path("userdata.dat"), c.access, c.share, c.disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  }
  EXPECT_EQ(get("userdata.dat"), "keep me") << "a refused CREATE_ALWAYS truncates nothing";
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_FALSE(CloseHandle(first));
  HANDLE again = open(path("userdata.dat"), GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(again, INVALID_HANDLE_VALUE) << "the lock went with the handle";
  EXPECT_EQ(GetFileSize(again, nullptr), 0u);
  CloseHandle(again);
}

TEST_F(Win32Files, AFileReplacedWhileItIsOpenedIsOpenedAgain) {
  put("results.dat", "old");
  put("results.new", "new");
  int calls = 0;
  const std::string target = path("results.dat"), replacement = path("results.new");
  seam::SetFileOpenedHook([&](const std::string&) {
    // Another program renames its rewrite over the file between our open and our lock.
    if (calls++ == 0) fs::rename(replacement, target);
  });
  HANDLE h = open(target, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(calls, 2);
  char buf[8];
  DWORD n = 0;
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "new") << "the lock is on the file the name names";
  CloseHandle(h);
}

TEST_F(Win32Files, WindowsNamesAreFoundWithoutRegardToCase) {
  put("userdata.dat", "abc");
  std::string name = dir.string() + "\\USERDATA.DAT";
  HANDLE h = open(name, GENERIC_READ, 0, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buf[8] = {};
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &got, nullptr));
  EXPECT_EQ(std::string(buf, got), "abc");
  CloseHandle(h);
  auto lines = seam::TraceOf("file");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "open name=\"" + dir.string() + "\\\\USERDATA.DAT\" path=\"" + path("userdata.dat") +
                          "\" access=r share=0 disp=3 result=ok");
}

TEST_F(Win32Files, AFileMadeUnderAFolderWrittenInAnotherCaseLandsInThatFolder) {
  fs::create_directories(dir / "Results");
  HANDLE h = open(dir.string() + "\\RESULTS\\new.dat", GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
  CloseHandle(h);
  EXPECT_TRUE(fs::exists(dir / "Results" / "new.dat"));
}

TEST_F(Win32Files, ReadWriteSeekAndSize) {
  HANDLE h = open(path("f.bin"), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(GetFileSize(h, nullptr), 10u);

  struct Case {
    LONG distance;
    DWORD method;
    DWORD position;
    std::string rest;
  };
  const Case cases[] = {{4, FILE_BEGIN, 4, "456789"}, {-3, FILE_END, 7, "789"}, {-2, FILE_CURRENT, 8, "89"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SetFilePointer(h, c.distance, nullptr, c.method), c.position);
    char buf[32];
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), c.rest);
  }
  char buf[4];
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 0u) << "the end of the file reads as success with no byte";
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  CloseHandle(h);
  EXPECT_FALSE(ReadFile(h, buf, sizeof buf, &n, nullptr)) << "a closed handle is refused";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Win32Files, FailedOpensSayWhyAndAreTraced) {
  EXPECT_EQ(open(path("missing.dat"), GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  seam::FailCall("CreateFileA", static_cast<HRESULT>(0x80070000u | ERROR_ACCESS_DENIED));
  EXPECT_EQ(open(path("x.dat"), GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(fs::exists(dir / "x.dat"));
  auto lines = seam::TraceOf("file");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("result=fail error=2"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("access=w share=0 disp=2 result=fail error=5"), std::string::npos) << lines[1];
}

TEST_F(Win32Files, ModulePathUsesBackslashesAndResolvesBack) {
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  ASSERT_GT(n, 0u);
  std::string name(buf, n);
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_EQ(platform::ResolvePath(name), fs::read_symlink("/proc/self/exe").string());
  char small[4];
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 4u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(small[3], '\0');
}

}  // namespace

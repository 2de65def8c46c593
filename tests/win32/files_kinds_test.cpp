// What a file is beyond its bytes (ACLs, extended attributes, second links, its mode) and
// names that are no file (dangling links): what the layer's opens and temporaries make of them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/seam.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/windows.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class Win32FileKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    dir = FreshTestFolder("sumroom_kinds");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  void put(const char* name, const std::string& bytes) const { std::ofstream(dir / name, std::ios::binary) << bytes; }
  fs::path dir;
};

// What CreateTempFileBeside must refuse so that the caller writes in place: a rename over
// the file would lose its ACL or attribute, or take the name from its second link.
struct KeptKind {
  const char* name;
  bool (*prepare)(const std::string& file);  // false: this file system refuses it
};
void PrintTo(const KeptKind& c, std::ostream* os) { *os << c.name; }
class Win32TempRefused : public Win32FileKinds, public ::testing::WithParamInterface<KeptKind> {};

bool giveAcl(const std::string& file) {
  return std::system(("setfacl -m u:40002:rw- '" + file + "' >/dev/null 2>&1").c_str()) == 0;
}
bool giveUserAttribute(const std::string& file) { return ::setxattr(file.c_str(), "user.note", "kept", 4, 0) == 0; }
bool giveSecondLink(const std::string& file) { return ::link(file.c_str(), (file + ".second").c_str()) == 0; }

TEST_P(Win32TempRefused, TempFileIsRefusedWhereARenameWouldChangeTheFile) {
  put("data.dat", "old");
  const std::string file = path("data.dat");
  if (!GetParam().prepare(file)) GTEST_SKIP() << "this file system refuses it";
  char temp[4096];
  EXPECT_EQ(CreateTempFileBeside(file.c_str(), temp, sizeof temp), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << "the caller's cue to write in place";
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "left " << e.path();
}

INSTANTIATE_TEST_SUITE_P(Kinds, Win32TempRefused,
                         ::testing::Values(KeptKind{"AnAcl", giveAcl}, KeptKind{"AUserAttribute", giveUserAttribute},
                                           KeptKind{"ASecondHardLink", giveSecondLink}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32FileKinds, TempFileForAPlainFileIsGiven) {
  put("data.dat", "old");
  char temp[4096];
  HANDLE h = CreateTempFileBeside(path("data.dat").c_str(), temp, sizeof temp);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  DeleteFileA(temp);
}

// A new file is what a plain create gives under the umask (0666 less it), so a class
// folder's umask 002 leaves it writable by the group, whichever call makes it.
TEST_F(Win32FileKinds, NewFilesTakeTheUmaskFrom0666) {
  for (mode_t mask : {mode_t(002), mode_t(022), mode_t(077)}) {
    const mode_t old = ::umask(mask);
    fs::remove(dir / "made.dat");
    HANDLE h = CreateFileA(path("made.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    char temp[4096];
    HANDLE t = CreateTempFileBeside(path("fresh.dat").c_str(), temp, sizeof temp);
    ::umask(old);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_NE(t, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    CloseHandle(t);
    struct stat made{}, fresh{};
    ASSERT_EQ(::stat(path("made.dat").c_str(), &made), 0);
    ASSERT_EQ(::stat(temp, &fresh), 0);
    DeleteFileA(temp);
    EXPECT_EQ(made.st_mode & 0777, 0666 & ~mask) << "CreateFileA, umask " << std::oct << mask;
    EXPECT_EQ(fresh.st_mode & 0777, 0666 & ~mask) << "CreateTempFileBeside, umask " << std::oct << mask;
  }
}

// A link whose file is missing is no missing file: nothing is created through it and the
// trace says what it is.
TEST_F(Win32FileKinds, DanglingLinkIsRefusedAndNothingIsCreatedThroughIt) {
  fs::create_symlink(dir / "gone" / "data.dat", dir / "link.dat");
  fs::create_directories(dir / "gone");
  for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS, TRUNCATE_EXISTING}) {
    HANDLE h = CreateFileA(path("link.dat").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << disposition;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << disposition;
    EXPECT_FALSE(fs::exists(dir / "gone" / "data.dat")) << disposition;
  }
  const auto lines = seam::TraceOf("file");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("result=fail error=5 dangling-link"), std::string::npos) << lines.back();
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
}

// The failure points of a write and a flush take the errno they are armed with, so that a
// full disk can be told from an I/O error.
TEST_F(Win32FileKinds, WriteAndFlushFailureTakeTheArmedErrno) {
  struct Case {
    const char* point;
    HRESULT armed;
    DWORD error;
  };
  const Case cases[] = {{"WriteFile", ENOSPC, ERROR_DISK_FULL},     {"WriteFile", EDQUOT, ERROR_DISK_FULL},
                        {"WriteFile", EFBIG, ERROR_FILE_TOO_LARGE}, {"WriteFile", E_FAIL, ERROR_WRITE_FAULT},
                        {"FlushFileBuffers", ENOSPC, ERROR_DISK_FULL}, {"FlushFileBuffers", EIO, ERROR_WRITE_FAULT}};
  HANDLE h = CreateFileA(path("data.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  for (const Case& c : cases) {
    seam::FailCall(c.point, c.armed);
    DWORD written = 0;
    const BOOL ok = std::string(c.point) == "WriteFile" ? WriteFile(h, "x", 1, &written, nullptr) : FlushFileBuffers(h);
    EXPECT_FALSE(ok) << c.point << " " << c.armed;
    EXPECT_EQ(GetLastError(), c.error) << c.point << " " << c.armed;
  }
  CloseHandle(h);
}

}  // namespace

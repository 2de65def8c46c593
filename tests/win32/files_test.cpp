/*
 * Runs the file calls of the Win32 layer against real files in a folder of the test's own:
 * sharing, name lookup, seeking, error codes, and the temporaries and moves by which a file is
 * rewritten. The tests set up and inspect the disk with standard C++ and POSIX calls, so what the
 * layer reports is held against what really happened there. The seam carries the rest: it arms
 * failures, hooks into an open and keeps the trace lines. That state is shared by the whole
 * process, so SetUp resets it before a test starts.
 */
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Also the base of the parameterised move tests below, which get the same folder and helpers.
class Win32Files : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    // The process id keeps test programs that run side by side out of each other's folder; the
    // removal that follows clears what a killed run with the same id left.
    dir = fs::temp_directory_path() / ("sumroom_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string path(const char* name) const { return (dir / name).string(); }
  void put(const char* name, const std::string& bytes) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // layer's next call sees all the bytes.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string get(const char* name) const {
    // A file that cannot be opened reads as an empty string, so comparing with text that is not
    // empty also proves that the file is there.
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The caller owns the handle and has to close it; a handle left open with share 0 makes later
  // opens of that file fail.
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
  // The third case offers to share reading and is still refused, because the first handle was
  // opened with share 0: both sides have to agree.
  for (Case c : {Case{GENERIC_READ, 0, OPEN_EXISTING}, Case{GENERIC_WRITE, 0, CREATE_ALWAYS},
                 Case{GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING}}) {
    EXPECT_EQ(open(path("userdata.dat"), c.access, c.share, c.disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  }
  // The sharing check has to come before the truncation; emptying the file as part of the open
  // would lose its bytes even though the call fails.
  EXPECT_EQ(get("userdata.dat"), "keep me") << "a refused CREATE_ALWAYS truncates nothing";
  EXPECT_TRUE(CloseHandle(first));
  // A handle closes once; the second call has to fail rather than close something else.
  EXPECT_FALSE(CloseHandle(first));
  HANDLE again = open(path("userdata.dat"), GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(again, INVALID_HANDLE_VALUE) << "the lock went with the handle";
  EXPECT_EQ(GetFileSize(again, nullptr), 0u);
  CloseHandle(again);
}

// An open and its lock are two steps, so the name may point to another file by the time the lock
// is held. The layer has to notice this and start again, or it would hold a lock on a file no name
// leads to.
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
  // Once for the file that was then renamed over, and once for the new one, which still matched
  // its name. A single call would mean that the old file was kept.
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
  // One line for the open; the read and the close add none.
  ASSERT_EQ(lines.size(), 1u);
  // The trace keeps the name as the caller gave it, with its backslash doubled, beside the path it
  // was resolved to. Here disp=3 is OPEN_EXISTING.
  EXPECT_EQ(lines[0], "open name=\"" + dir.string() + "\\\\USERDATA.DAT\" path=\"" + path("userdata.dat") +
                          "\" access=r share=0 disp=3 result=ok");
}

TEST_F(Win32Files, AFileMadeUnderAFolderWrittenInAnotherCaseLandsInThatFolder) {
  // Only the folder exists. Its part of the name takes the spelling on disk, while new.dat, which
  // matches nothing yet, keeps the spelling given.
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
  // The order of the rows matters. Each read runs to the end, so the third row starts from
  // position 10, and -2 from there gives 8, leaving "89".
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
  // The failure value is also a possible low half of a large position, so the error code is
  // checked with it.
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  CloseHandle(h);
  EXPECT_FALSE(ReadFile(h, buf, sizeof buf, &n, nullptr)) << "a closed handle is refused";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Win32Files, FailedOpensSayWhyAndAreTraced) {
  EXPECT_EQ(open(path("missing.dat"), GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // This failure is armed as an HRESULT that wraps a Win32 code: 0x80070005 has to come out of
  // GetLastError as 5, ERROR_ACCESS_DENIED.
  seam::FailCall("CreateFileA", static_cast<HRESULT>(0x80070000u | ERROR_ACCESS_DENIED));
  EXPECT_EQ(open(path("x.dat"), GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The armed failure strikes before anything is created on disk.
  EXPECT_FALSE(fs::exists(dir / "x.dat"));
  auto lines = seam::TraceOf("file");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("result=fail error=2"), std::string::npos) << lines[0];
  // Here disp=2 is CREATE_ALWAYS and error=5 the armed code; an injected failure is traced like a
  // real one.
  EXPECT_NE(lines[1].find("access=w share=0 disp=2 result=fail error=5"), std::string::npos) << lines[1];
}

// Whatever is not a regular file is refused at once, for reading and for writing; an open
// that blocked (a FIFO without a writer) would end the child by its alarm.
TEST_F(Win32Files, OnlyRegularFilesOpenAndNoOpenBlocks) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  fs::create_directories(dir / "folder");
  // A device reached through a link: the kind that counts is that of the link's target, not of the
  // link.
  fs::create_symlink("/dev/null", dir / "device");
  // Empties the stdio buffers first, so that the child does not start with a copy of output still
  // waiting to be written.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  // The child reports only through stderr and its exit code, and leaves by _exit. Returning from
  // here would run TearDown and the remaining tests a second time, in the child.
  if (pid == 0) {
    ::alarm(20);
    struct Case {
      DWORD access, disposition;
    };
    for (const char* name : {"fifo", "folder", "device"})
      for (Case c : {Case{GENERIC_READ, OPEN_EXISTING}, Case{GENERIC_WRITE, OPEN_EXISTING},
                     Case{GENERIC_WRITE, CREATE_ALWAYS}, Case{GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS}}) {
        // Three names by four ways to open make twelve opens, and each has to fail with the same
        // error.
        HANDLE h = CreateFileA(path(name).c_str(), c.access, 0, nullptr, c.disposition, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) {
          std::fprintf(stderr, "%s access %x disp %u: not refused\n", name, c.access, c.disposition);
          ::_exit(1);
        }
      }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by SIGALRM was killed by a signal and did not exit, so a blocked open shows up
  // here.
  ASSERT_TRUE(WIFEXITED(status)) << "an open blocked or crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // CREATE_ALWAYS must not have put a regular file in the place of the FIFO.
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
}

// Walks through a whole rewrite: make the temporary, write it, move it over the name. Name and
// mode are checked on the way, because the temporary becomes the file.
TEST_F(Win32Files, TempFileLiesBesideWhereALinkPointsAndKeepsThePermissions) {
  fs::create_directories(dir / "real");
  put("real/data.dat", "old");
  fs::permissions(dir / "real" / "data.dat", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(dir / "real" / "data.dat", dir / "data.dat");
  char temp[4096];
  HANDLE h = CreateTempFileBeside(path("data.dat").c_str(), temp, sizeof temp);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  const std::string name = temp;
  // The temporary lies in the folder of the link's target, so the final rename stays within one
  // file system. A result of 0 from rfind with start 0 means that the name begins with this text.
  EXPECT_EQ(name.rfind((dir / "real" / ".data.dat.tmp-").string(), 0), 0u) << name;
  EXPECT_EQ(name.size(), (dir / "real" / ".data.dat.tmp-XXXXXX").string().size()) << name;
  // Mode 0640, taken from the old file; a default mode would change who may read the file after
  // the rewrite.
  EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(h, "new", 3, &written, nullptr));
  CloseHandle(h);
  // Moving to the link's name replaces the file it points to. A bare rename would replace the link
  // itself and leave real/data.dat old.
  ASSERT_TRUE(MoveFileExA(temp, path("data.dat").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_TRUE(fs::is_symlink(dir / "data.dat"));
  EXPECT_EQ(get("real/data.dat"), "new");

  char second[4096];
  HANDLE h2 = CreateTempFileBeside(path("data.dat").c_str(), second, sizeof second);
  ASSERT_NE(h2, INVALID_HANDLE_VALUE);
  EXPECT_NE(std::string(second), name) << "a new name each time";
  CloseHandle(h2);
  char tiny[8];
  EXPECT_EQ(CreateTempFileBeside(path("data.dat").c_str(), tiny, sizeof tiny), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

// Only what a killed rewrite of this file leaves goes: of the exact hidden pattern, regular,
// this user's, unlocked; or a second name of the file itself (a first creation killed
// between its link and its unlink), which the caller's own lock covers.
TEST_F(Win32Files, TempFileRemovesOnlyStaleTemporariesOfItsFile) {
  put("data.dat", "x");
  put(".data.dat.tmp-Stale1", "left by a killed run");
  // This name shares its inode with data.dat, which is locked below. A test of the lock alone
  // would take it for a rewrite in progress and keep it.
  fs::create_hard_link(dir / "data.dat", dir / ".data.dat.tmp-Link2n");
  put(".data.dat.tmp-Busy22", "a rewrite in progress");
  put(".data.dat.tmp-Other3", "another user's");
  // Giving a file to another user needs root rights, so without them the test stops here.
  ASSERT_EQ(::chown(path(".data.dat.tmp-Other3").c_str(), 4001, 4001), 0);
  // Near misses of the pattern, which is a leading dot, the file's name, ".tmp-" and six
  // characters. "data.dat.tmp-Ab3dE9" lacks the dot, "toolong" has seven characters, "a.b.c" has
  // five, and the last belongs to another file.
  const char* const kept[] = {"data.dat.backup", "data.dat.2024ab", "data.dat.bak", "data.dat.tmp",
                              "data.dat.tmp-Ab3dE9", ".data.dat.tmp-toolong", ".data.dat.tmp-a.b.c",
                              ".other.dat.tmp-Other1"};
  for (const char* name : kept) put(name, "the user's own");
  put("victim", "keep");
  // Fits the pattern but is a link, not a regular file, so both the link and its target have to
  // stay.
  fs::create_symlink(dir / "victim", dir / ".data.dat.tmp-Link12");
  const int busy = ::open(path(".data.dat.tmp-Busy22").c_str(), O_RDONLY);
  // flock locks belong to the open file description, so this one stands in the layer's way even
  // though both are in one process.
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  HANDLE held = open(path("data.dat"), GENERIC_WRITE, 0, OPEN_EXISTING);  // as a rewrite holds it
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  char temp[4096];
  HANDLE h = CreateTempFileBeside(path("data.dat").c_str(), temp, sizeof temp);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  DeleteFileA(temp);
  CloseHandle(held);
  ::close(busy);
  EXPECT_FALSE(fs::exists(dir / ".data.dat.tmp-Stale1"));
  EXPECT_FALSE(fs::exists(dir / ".data.dat.tmp-Link2n")) << "a second name of the file itself";
  EXPECT_EQ(get("data.dat"), "x");
  // The hard link made above raised the count to 2; back at 1, only the second name went and the
  // file kept its own.
  EXPECT_EQ(fs::hard_link_count(dir / "data.dat"), 1u);
  for (const char* name : kept) EXPECT_EQ(get(name), "the user's own") << name;
  for (const char* name : {".data.dat.tmp-Busy22", ".data.dat.tmp-Other3"}) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_symlink(dir / ".data.dat.tmp-Link12"));
  EXPECT_EQ(get("victim"), "keep");
}

// A move to a new name works on file systems without hard links (FAT, exFAT, network
// shares) and never replaces a file that is there, whichever way it takes.
struct NewNameMove {
  const char* name;
  int linkErrno;       // 0: the link works
  int renameErrno;     // 0: the non-replacing rename works
  const char* way;     // the trace's by=, or null when the move must fail
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const NewNameMove& c, std::ostream* os) { *os << c.name; }
class Win32NewNameMove : public Win32Files, public ::testing::WithParamInterface<NewNameMove> {};

// The layer tries a hard link, then a rename that refuses to replace, then a copy. Armed errnos
// close the earlier ways, so each can be tested on any file system.
TEST_P(Win32NewNameMove, MovesOnceAndNeverReplaces) {
  const NewNameMove& c = GetParam();
  // Runs before each of the two moves, since an armed failure is used up by the call it strikes.
  // The errno is passed as it is, not wrapped in an HRESULT.
  auto arm = [&] {
    if (c.linkErrno) seam::FailCall("MoveFileExA(link)", c.linkErrno);
    if (c.renameErrno) seam::FailCall("MoveFileExA(renameat2)", c.renameErrno);
  };
  put("new.tmp", "record");
  ::chmod(path("new.tmp").c_str(), 0640);
  arm();
  const BOOL moved = MoveFileExA(path("new.tmp").c_str(), path("data.dat").c_str(), 0);
  const std::vector<std::string> trace = seam::TraceOf("file");
  ASSERT_FALSE(trace.empty());
  // The rename is left working in this case, so a layer that went on after EACCES would succeed
  // and fail the test. Only errnos that mean "no links here" may lead to the next way.
  if (!c.way) {
    EXPECT_FALSE(moved);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(fs::exists(dir / "data.dat"));
    EXPECT_EQ(get("new.tmp"), "record");
    return;
  }
  ASSERT_TRUE(moved);
  EXPECT_EQ(get("data.dat"), "record");
  EXPECT_FALSE(fs::exists(dir / "new.tmp"));
  // Link and rename keep the mode by themselves; a copy makes a new file and has to set 0640 on
  // it.
  EXPECT_EQ(fs::status(dir / "data.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_NE(trace.back().find(std::string("result=ok by=") + c.way), std::string::npos) << trace.back();

  // The target now exists. Whichever way is taken, the move has to fail and leave both files as
  // they were.
  put("second.tmp", "newer");
  arm();
  EXPECT_FALSE(MoveFileExA(path("second.tmp").c_str(), path("data.dat").c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(get("data.dat"), "record");
  EXPECT_EQ(get("second.tmp"), "newer");
}

// With ENOTSUP for the link and EINVAL for the rename, both fail for want of support and only the
// copy is left, so the trace has to say by=copy.
INSTANTIATE_TEST_SUITE_P(
    Ways, Win32NewNameMove,
    ::testing::Values(NewNameMove{"HardLink", 0, 0, "link"},
                      NewNameMove{"NoLinksOnFat", EPERM, 0, "renameat2"},
                      NewNameMove{"NoLinksAcrossAShare", EXDEV, 0, "renameat2"},
                      NewNameMove{"NoLinksNoNoReplace", ENOTSUP, EINVAL, "copy"},
                      NewNameMove{"OldKernel", ENOSYS, ENOSYS, "copy"},
                      NewNameMove{"FolderRefusesANewName", EACCES, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32Files, ModulePathUsesBackslashesAndResolvesBack) {
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  ASSERT_GT(n, 0u);
  std::string name(buf, n);
  EXPECT_EQ(name.find('/'), std::string::npos);
  // The name has to lead back to the running program, or files looked up beside it would not be
  // found.
  EXPECT_EQ(platform::ResolvePath(name), fs::read_symlink("/proc/self/exe").string());
  char small[4];
  // A buffer of 4 takes three characters and the terminator; the call returns the buffer's size,
  // not the full length.
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 4u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(small[3], '\0');
}

}  // namespace

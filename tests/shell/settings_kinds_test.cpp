// "userdata.dat" as more than its bytes: an ACL, extended attributes and a second hard link
// that a save keeps, its mode under the umask, a full disk, a dangling link, and first
// starts of several tutors at once in an empty folder.
#include <pthread.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "platform/testing/seam.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/windows.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/winmain.h"
#include "tests/shell/settings_test_support.h"
#include "tests/support/run_as.h"

namespace {

using namespace settings_test;

// Every extended attribute of a file (the ACL is "system.posix_acl_access"), name to value.
std::map<std::string, std::string> attributesOf(const std::string& file) {
  std::map<std::string, std::string> out;
  char names[4096];
  const ssize_t n = ::listxattr(file.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t v = ::getxattr(file.c_str(), names + at, value, sizeof value);
    out[names + at] = v < 0 ? "<unreadable>" : std::string(value, static_cast<size_t>(v));
  }
  return out;
}

bool setAcl(const std::string& file, const std::string& entries) {
  return std::system(("setfacl -m '" + entries + "' '" + file + "' >/dev/null 2>&1").c_str()) == 0;
}

// Loads, changes the board depth and saves, as one run does.
int loadAndSave(int32_t depth) {
  ResetShellGlobals();
  UserSettings s{};
  if (LoadUserSettings(&s) != 1) return 1;
  s.boardDepth = depth;
  return SaveUserSettings(&s, SETTINGS_FROM_FILE) == 1 ? 0 : 2;
}

// What a rename over the file would change, and how the test gives the file that.
struct KeptCase {
  const char* name;
  bool (*prepare)(const std::string& file);  // false: this file system refuses it
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

bool giveAcl(const std::string& file) { return setAcl(file, "u:40002:rw-,g:40000:r--"); }
bool giveUserAttribute(const std::string& file) { return ::setxattr(file.c_str(), "user.note", "kept", 4, 0) == 0; }
bool giveSecondLink(const std::string& file) { return ::link(file.c_str(), "second-name.dat") == 0; }

class SettingsFileKept : public UserSettingsFile, public ::testing::WithParamInterface<KeptCase> {};

// The save writes the record in place: the same file, its ACL and attributes exactly as
// they were, its mode bits, and every name of it holding the new record.
TEST_P(SettingsFileKept, SaveKeepsWhatTheFileIsAndEveryNameHoldsTheNewRecord) {
  putFile(fixture("setup_in_range.dat"));
  ::chmod("userdata.dat", 0640);
  if (!GetParam().prepare("userdata.dat")) GTEST_SKIP() << "this file system refuses it";
  struct stat before{}, after{};
  ASSERT_EQ(::stat("userdata.dat", &before), 0);
  const auto attributes = attributesOf("userdata.dat");
  ASSERT_EQ(loadAndSave(9), 0);
  ASSERT_EQ(::stat("userdata.dat", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_nlink, before.st_nlink);
  EXPECT_EQ(attributesOf("userdata.dat"), attributes);
  for (const auto& e : fs::directory_iterator(".")) {
    EXPECT_EQ(fileBytes(e.path().c_str()).size(), 804u) << e.path();
    EXPECT_EQ(intAt(fileBytes(e.path().c_str()), 36), 9) << e.path() << " holds the new record";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFileKept,
                         ::testing::Values(KeptCase{"AnAcl", giveAcl}, KeptCase{"AUserAttribute", giveUserAttribute},
                                           KeptCase{"ASecondHardLink", giveSecondLink}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pupil's own file shared with a classmate by an ACL: the owner's save keeps the ACL, so
// the classmate's next save is stored too.
TEST_F(UserSettingsFile, OwnersSaveKeepsTheAclThatLetsAClassmateSave) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root to play two pupils";
  const fs::path lab = dir / "lab";
  fs::create_directories(lab);
  ASSERT_EQ(::chown(lab.c_str(), 0, PUPILS_GROUP), 0);
  ASSERT_EQ(::chmod(lab.c_str(), 0775), 0);
  const std::string file = (lab / "userdata.dat").string();
  putFile(fixture("setup_in_range.dat"), file.c_str());
  ASSERT_EQ(::chown(file.c_str(), PUPIL_A.uid, PUPIL_A.gid), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  if (!setAcl(file, "u:" + std::to_string(PUPIL_B.uid) + ":rw-")) GTEST_SKIP() << "this file system takes no ACL";
  const auto acl = attributesOf(file);
  auto saveIn = [&](int32_t depth) {
    return [&lab, depth] { return ::chdir(lab.c_str()) == 0 ? loadAndSave(depth) : 10; };
  };
  ASSERT_EQ(RunAs(PUPIL_A, saveIn(5)), 0) << "the owner's save";
  EXPECT_EQ(attributesOf(file), acl) << "the ACL is kept exactly";
  ASSERT_EQ(RunAs(PUPIL_B, saveIn(6)), 0) << "the classmate's save, which the ACL allows";
  EXPECT_EQ(intAt(fileBytes(file.c_str()), 36), 6);
  EXPECT_EQ(attributesOf(file), acl);
}

// A class folder's umask 002 gives the group write access to the file a first start makes.
TEST_F(UserSettingsFile, FirstStartMakesTheFileAsTheUmaskAllows) {
  for (auto [mask, mode] : {std::pair<mode_t, mode_t>{002, 0664}, {022, 0644}, {077, 0600}}) {
    fs::remove("userdata.dat");
    const mode_t old = ::umask(mask);
    UserSettings s{};
    const int loaded = LoadUserSettings(&s);
    ::umask(old);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(fs::status("userdata.dat").permissions() & fs::perms::all, static_cast<fs::perms>(mode))
        << "umask " << std::oct << mask;
  }
}

// Where the disk or the quota has no room for a second record, the new one takes the old
// one's place; an I/O error or the file-size limit still leaves the old record whole.
TEST_F(UserSettingsFile, NoRoomForTheTemporaryWritesTheRecordInPlace) {
  struct Case {
    const char* point;
    HRESULT armed;  // an errno
    bool stored;
  };
  const Case cases[] = {{"WriteFile", ENOSPC, true},        {"WriteFile", EDQUOT, true},
                        {"FlushFileBuffers", ENOSPC, true}, {"FlushFileBuffers", EDQUOT, true},
                        {"WriteFile", EIO, false},          {"WriteFile", EFBIG, false}};
  const Bytes original = fixture("setup_in_range.dat");
  for (const Case& c : cases) {
    putFile(original);
    struct stat before{}, after{};
    ASSERT_EQ(::stat("userdata.dat", &before), 0);
    UserSettings s{};
    ASSERT_EQ(LoadUserSettings(&s), 1);
    s.boardDepth = 11;
    seam::FailCall(c.point, c.armed);
    EXPECT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), c.stored ? 1 : 0) << c.point << " " << c.armed;
    seam::Reset();
    ASSERT_EQ(::stat("userdata.dat", &after), 0);
    Bytes expected = original;
    if (c.stored) putInt(expected, 36, 11);
    EXPECT_EQ(fileBytes(), expected) << c.point << " " << c.armed;
    EXPECT_EQ(after.st_ino, before.st_ino) << c.point << " " << c.armed;
    EXPECT_TRUE(leftovers().empty()) << c.point << " " << c.armed;
  }
}

// The same on a file system that is really full: a small tmpfs filled to its last block.
TEST_F(UserSettingsFile, SaveOnAFullFileSystemWritesTheRecordInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  const fs::path small = dir / "small";
  fs::create_directories(small);
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs here";
  fs::current_path(small);
  putFile(fixture("setup_in_range.dat"));
  {
    std::FILE* fill = std::fopen("filler", "wb");
    ASSERT_NE(fill, nullptr);
    const std::vector<char> block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), fill) == block.size() && std::fflush(fill) == 0) {
    }
    std::fclose(fill);
  }
  const int saved = loadAndSave(7);
  const Bytes after = fileBytes();
  const auto left = leftovers();
  fs::current_path(dir);
  ::umount(small.c_str());
  EXPECT_EQ(saved, 0) << "the save is stored";
  EXPECT_EQ(after.size(), 804u);
  if (after.size() == 804u) {
    EXPECT_EQ(intAt(after, 36), 7);
  }
  EXPECT_TRUE(left.empty());
}

// A dangling "userdata.dat" link is a file that cannot be opened: the setup note, the
// built-in defaults, no file created where it points, nothing written at exit.
TEST_F(UserSettingsFile, DanglingLinkIsAFileThatCannotBeOpened) {
  fs::create_symlink(dir / "gone" / "userdata.dat", "userdata.dat");
  fs::create_directories("gone");
  UserSettings s{};
  EXPECT_EQ(LoadUserSettings(&s), 0);
  EXPECT_EQ(g_userDataUnreadable, 1);
  UserSettings builtIn{};
  TakeBuiltInSettings(builtIn);
  EXPECT_EQ(SaveUserSettings(&builtIn, SETTINGS_BUILT_IN), 0);
  EXPECT_TRUE(fs::is_symlink("userdata.dat"));
  EXPECT_FALSE(fs::exists("gone/userdata.dat"));
  bool said = false;
  for (const std::string& line : seam::TraceOf("file")) said = said || line.find("dangling-link") != std::string::npos;
  EXPECT_TRUE(said) << "the trace says what the name is";
}

// Tutors started together in an empty folder: one creates the file, the others read it,
// and none takes the built-in defaults. Round after round, each in its own empty folder;
// the tutors are long-lived processes that meet at a barrier before each round's start.
TEST_F(UserSettingsFile, FirstStartsAtOnceAllReadTheOneFileMade) {
  constexpr int kRounds = 200;
  constexpr int kTutors = 4;
  struct Shared {
    pthread_barrier_t start;
    int               code[kRounds][kTutors];
  };
  void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  auto* shared = new (memory) Shared{};
  pthread_barrierattr_t attr;
  pthread_barrierattr_init(&attr);
  pthread_barrierattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  ASSERT_EQ(pthread_barrier_init(&shared->start, &attr, kTutors), 0);
  auto folderOf = [&](int round) { return dir / ("round" + std::to_string(round)); };
  for (int round = 0; round < kRounds; ++round) fs::create_directories(folderOf(round));

  std::vector<pid_t> tutors;
  for (int t = 0; t < kTutors; ++t) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(60);
      for (int round = 0; round < kRounds; ++round) {
        pthread_barrier_wait(&shared->start);
        int& code = shared->code[round][t];
        if (::chdir(folderOf(round).c_str()) != 0) {
          code = 10;
          continue;
        }
        seam::Reset();
        ResetShellGlobals();
        UserSettings s{};
        if (LoadUserSettings(&s) != 1) code = 1;
        else if (g_userDataUnreadable) code = 2;
        else if (std::strcmp(s.userName, "Free slot      ") != 0) code = 3;
      }
      ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    tutors.push_back(pid);
  }
  for (pid_t pid : tutors) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a tutor blocked or crashed";
  }
  int failedRounds = 0;
  std::string firstFailure;
  for (int round = 0; round < kRounds; ++round) {
    std::string codes;
    for (int t = 0; t < kTutors; ++t)
      if (shared->code[round][t]) codes.append(" ").append(std::to_string(shared->code[round][t]));
    fs::current_path(folderOf(round));
    const bool whole = fileBytes().size() == 804u && leftovers().empty();
    fs::current_path(dir);
    if ((!codes.empty() || !whole) && failedRounds++ == 0)
      firstFailure = "round " + std::to_string(round) + ": tutors' codes" + codes + (whole ? "" : ", file not whole");
  }
  EXPECT_EQ(failedRounds, 0) << "first " << firstFailure;
  pthread_barrier_destroy(&shared->start);
  ::munmap(memory, sizeof(Shared));
}

}  // namespace

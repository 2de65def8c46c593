// "userdata.dat" in the folders schools use: a class folder shared by a group of pupils, a
// folder a pupil may not write to, and a FAT-family stick. The tests run as root and play
// each pupil in a child process with that pupil's user and groups.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "sumroom/shell/app_state.h"
#include "sumroom/shell/settings.h"
#include "tests/shell/settings_test_support.h"
#include "tests/support/fat_mount.h"

namespace {

using namespace settings_test;

constexpr gid_t PUPILS = 4000;  // the class's group
constexpr uid_t PUPIL_A = 4001;
constexpr uid_t PUPIL_B = 4002;

// Loads the settings as pupil uid (primary group its own, member of PUPILS) in folder,
// sets the board depth and saves; the child's exit code says how far it got.
int saveAsPupil(uid_t uid, const fs::path& folder, int32_t depth) {
  const int status = inChild([&] {
    const gid_t groups[] = {PUPILS};
    if (::setgroups(1, groups) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0) return 10;
    if (::chdir(folder.c_str()) != 0) return 11;
    ResetShellGlobals();
    UserSettings s{};
    if (LoadUserSettings(&s) != 1) return 12;
    s.boardDepth = depth;
    return SaveUserSettings(&s, SETTINGS_FROM_FILE) == 1 ? 0 : 13;
  });
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

struct Owner {
  uid_t uid;
  gid_t gid;
  mode_t mode;
};
struct SharedCase {
  const char* name;
  Owner folder;           // the class folder
  Owner file;             // its userdata.dat
  bool firstReplaces[2];  // whether pupil A's, then B's save replaces the file by a rename
};
void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.name; }

class SettingsSharedFolder : public UserSettingsFile, public ::testing::WithParamInterface<SharedCase> {};

// Each pupil's save is stored, and the file keeps the owner, group and mode it had: where
// the new file could not get them (another user's file, a folder the pupil may not write)
// the record is written in place.
TEST_P(SettingsSharedFolder, EveryPupilsSaveIsStoredAndTheFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two pupils";
  const SharedCase& c = GetParam();
  const fs::path lab = dir / "lab";
  fs::create_directories(lab);
  ASSERT_EQ(::chown(lab.c_str(), c.folder.uid, c.folder.gid), 0);
  ASSERT_EQ(::chmod(lab.c_str(), c.folder.mode), 0);
  const fs::path file = lab / "userdata.dat";
  putFile(fixture("setup_in_range.dat"), file.c_str());
  ASSERT_EQ(::chown(file.c_str(), c.file.uid, c.file.gid), 0);
  ASSERT_EQ(::chmod(file.c_str(), c.file.mode), 0);

  const uid_t pupils[] = {PUPIL_A, PUPIL_B};
  for (int i = 0; i < 2; ++i) {
    struct stat before{}, after{};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const int32_t depth = 5 + i;
    ASSERT_EQ(saveAsPupil(pupils[i], lab, depth), 0) << "pupil " << i;
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(intAt(fileBytes(file.c_str()), 36), depth) << "pupil " << i << "'s save is stored";
    EXPECT_EQ(fileBytes(file.c_str()).size(), 804u);
    EXPECT_EQ(after.st_uid, c.file.uid) << "pupil " << i;
    EXPECT_EQ(after.st_gid, c.file.gid) << "pupil " << i;
    EXPECT_EQ(after.st_mode & 07777, c.file.mode) << "pupil " << i;
    EXPECT_EQ(after.st_ino != before.st_ino, c.firstReplaces[i]) << "pupil " << i << ": rename or in place";
  }
  for (const auto& e : fs::directory_iterator(lab))
    EXPECT_EQ(e.path().filename(), "userdata.dat") << "left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SettingsSharedFolder,
    ::testing::Values(
        // The teacher's file in the class folder: no pupil may give a new file to root.
        SharedCase{"TeachersFileInAGroupFolder", {0, PUPILS, 0775}, {0, PUPILS, 0664}, {false, false}},
        // Pupil A's own file: A's save can keep owner and group, B's cannot.
        SharedCase{"PupilsFileInAGroupFolder", {0, PUPILS, 0775}, {PUPIL_A, PUPILS, 0664}, {true, false}},
        // A folder no pupil may write to, with a file every pupil of the class may.
        SharedCase{"FolderThePupilsCannotWrite", {0, 0, 0755}, {0, PUPILS, 0664}, {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first start on a FAT stick creates the file (so no start after it shows the setup
// note), and the save at exit replaces it there.
TEST_F(UserSettingsFile, FirstStartAndSaveOnAFatStick) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  const fs::path stick = dir / "stick";
  FatMount mount(dir / "fat.img", stick);
  if (mount.how().empty()) GTEST_SKIP() << "no FAT file system can be mounted here (vfat or exFAT through FUSE)";
  fs::current_path(stick);
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1) << mount.how();
  EXPECT_EQ(fileBytes().size(), 804u) << mount.how();
  EXPECT_TRUE(leftovers().empty()) << mount.how();
  std::string created;
  for (const std::string& line : seam::TraceOf("file"))
    if (line.rfind("move ", 0) == 0) created = line.substr(line.find("result="));
  EXPECT_TRUE(created == "result=ok by=renameat2" || created == "result=ok by=copy") << mount.how() << ": " << created;
  std::printf("first start on %s: %s\n", mount.how().c_str(), created.c_str());
  s.boardDepth = 8;
  ASSERT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 1) << mount.how();
  ResetShellGlobals();
  UserSettings again{};
  ASSERT_EQ(LoadUserSettings(&again), 1) << mount.how();
  EXPECT_EQ(again.boardDepth, 8) << mount.how();
  EXPECT_TRUE(leftovers().empty()) << mount.how();
}

}  // namespace

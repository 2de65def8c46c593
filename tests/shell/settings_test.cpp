/*
 * Checks how the user's settings record is loaded from and saved to "userdata.dat", an 804-byte
 * file of 4-byte ints, text and zeros at fixed offsets. A typical test puts a fixture in the
 * current folder, loads it, changes fields of the struct, saves, and compares the file's bytes
 * with an expected copy. A load also leaves state for the save that follows: after a file that
 * could not be read, the exit save is refused. The flag given to SaveUserSettings says whether the
 * settings came from the file or are the built-in ones. Faults armed through the seam make a
 * chosen system call fail, so they are placed just before the load or save they are meant for. The
 * last test needs no file and checks the run's own depth, folder and detail settings.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/seam.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/windows.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/shell_globals.h"
#include "sumroom/shell/winmain.h"
#include "tests/shell/settings_test_support.h"

namespace fs = std::filesystem;

namespace {

using namespace settings_test;

// The settings WinMain takes when the file cannot be read.
UserSettings builtInSettings() {
  UserSettings s;
  TakeBuiltInSettings(s);
  return s;
}

// A run of text in the record. The length leaves out the closing NUL: {148, 18} is bytes 148 to
// 165 with the NUL at 166.
struct Filler {
  size_t offset, length;
};

// Every byte is zero except the given ints, the name and the fillers (upper-case letters
// and blanks, then a NUL).
void expectRecord(const Bytes& b, const std::vector<std::pair<size_t, int32_t>>& ints, const char* name,
                  const std::vector<Filler>& fillers) {
  // The size comes first because the checks below index up to byte 803. A failure here returns
  // from this helper only, and the calling test goes on.
  ASSERT_EQ(b.size(), 804u);
  // Marks the bytes some expectation accounts for; the last loop demands zero in the rest, so a
  // stray write anywhere in the record is caught.
  std::vector<bool> covered(804, false);
  for (auto [offset, value] : ints) {
    EXPECT_EQ(intAt(b, offset), value) << "int at " << offset;
    for (size_t i = 0; i < 4; ++i) covered[offset + i] = true;
  }
  EXPECT_EQ(textAt(b, 68), name);
  // Only the name's own characters are marked, so the rest of its 80-byte field must be zero:
  // "Free Slot No 1" has 14 characters and covers 68 to 81, leaving 82 to 147 to the zero check.
  for (size_t i = 0; i < std::strlen(name); ++i) covered[68 + i] = true;
  for (Filler f : fillers) {
    for (size_t i = 0; i < f.length; ++i) {
      unsigned char c = b[f.offset + i];
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == ' ') << "filler byte " << f.offset + i;
      covered[f.offset + i] = true;
    }
    EXPECT_EQ(b[f.offset + f.length], 0) << "filler NUL at " << f.offset + f.length;
  }
  for (size_t i = 0; i < 804; ++i)
    if (!covered[i]) {
      EXPECT_EQ(b[i], 0) << "byte " << i;
    }
}

// The fillers of the record that a load writes when the file is missing.
const std::vector<Filler> kDefaultFillers = {{148, 18}, {178, 20}, {248, 16}, {282, 19}, {318, 18},
                                             {395, 18}, {431, 16}, {721, 19}, {767, 18}};
// The fillers of the record that a save on the built-in settings writes. It has two runs more than
// the default record, at 238 and 364, and the lengths differ, so the two lists tell which record
// was written. The runs may touch: the one at 238 has its NUL at 247, just before the next at 248.
const std::vector<Filler> kBuiltInFillers = {{148, 22}, {178, 21}, {238, 9},  {248, 22}, {282, 22}, {318, 21},
                                             {364, 14}, {395, 21}, {431, 22}, {721, 23}, {767, 21}};

// A missing file is a normal first start: the load writes the default record and succeeds with the
// same values in memory.
TEST_F(UserSettingsFile, MissingFileIsCreatedWithTheDefaultRecord) {
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  expectRecord(fileBytes(), {{0, 2}, {28, 2}, {36, 2}, {60, 1}, {64, 1}}, "Free slot      ", kDefaultFillers);
  EXPECT_EQ(s.version, 2);
  EXPECT_EQ(s.answerSeconds, 2);
  EXPECT_EQ(s.boardDepth, 2);
  EXPECT_EQ(s.userSlot, 1);
  EXPECT_EQ(s.storeResults, 1);
  EXPECT_EQ(s.reservedFlag, 0);
  EXPECT_STREQ(s.userName, "Free slot      ");
  EXPECT_TRUE(seam::MessageBoxes().empty());
}

// The armed fault is used up by the first load, so the second one, with nothing reset in between,
// plays the next start.
TEST_F(UserSettingsFile, FailedCreationLeavesNoFileBehind) {
  seam::FailCall("WriteFile", E_FAIL);
  UserSettings s{};
  EXPECT_EQ(LoadUserSettings(&s), 0);
  EXPECT_FALSE(fs::exists("userdata.dat")) << "an empty record would be unreadable at every start";
  ASSERT_EQ(LoadUserSettings(&s), 1) << "the next start creates it";
  EXPECT_EQ(fileBytes().size(), 804u);
}

// An empty file makes the load fail but does not block the exit save, unlike a file that could not
// be opened or read.
TEST_F(UserSettingsFile, EmptyFileTakesBuiltInDefaultsAndIsNotReplacedAtStart) {
  putFile(fixture("empty.dat"));
  UserSettings s{};
  // 99 lies outside the accepted slots 1 to 32, so it can only survive if the failed load writes
  // nothing to the struct.
  s.userSlot = 99;
  EXPECT_EQ(LoadUserSettings(&s), 0);
  EXPECT_EQ(s.userSlot, 99) << "a failed load leaves the settings untouched";
  EXPECT_TRUE(fileBytes().empty()) << "an existing file is never replaced at start";

  // The run then goes on with the built-in defaults; the D key left the depth at 7.
  s = builtInSettings();
  s.boardDepth = 7;
  ASSERT_EQ(SaveUserSettings(&s, SETTINGS_BUILT_IN), 1);
  expectRecord(fileBytes(), {{0, 2}, {24, 1}, {28, 2}, {36, 7}, {60, 1}, {64, 1}}, "Free Slot No 1",
               kBuiltInFillers);
}

// Bad fields do not make the load fail: each listed one takes its own default, while the valid
// name in the same record is kept.
TEST_F(UserSettingsFile, OutOfRangeFieldsTakeTheirLoadDefaults) {
  putFile(fixture("setup_out_of_range.dat"));
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  struct Case {
    const char* field;
    int32_t got, expected;
  };
  const Case cases[] = {
      {"version", s.version, 2},          {"testFolder", s.testFolder, 0},     {"displayMode", s.displayMode, 0},
      {"reservedFlag", s.reservedFlag, 0}, {"answerSeconds", s.answerSeconds, 2}, {"detailLevel", s.detailLevel, 0},
      {"boardDepth", s.boardDepth, 2},    {"colourScheme", s.colourScheme, 0}, {"insertMode", s.insertMode, 0},
      {"manualAnswer", s.manualAnswer, 0}, {"lightsOff", s.lightsOff, 0},       {"userSlot", s.userSlot, 1},
      {"storeResults", s.storeResults, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.field;
  EXPECT_STREQ(s.userName, "Pupil One");
}

// A value outside its range takes the field's default and is not moved to the nearest edge: slot
// 33 becomes 1, not 32, and depth 13 becomes 2, not 12. The edges themselves, such as slot 32,
// depth 0 and colour 11, are kept.
TEST_F(UserSettingsFile, RangeEdgesOfSingleFields) {
  struct Case {
    size_t offset;
    int32_t value;
    // A pointer to member, so that one loop can read a different field for each case.
    int32_t UserSettings::*field;
    int32_t expected;
  };
  const Case cases[] = {
      {60, 0, &UserSettings::userSlot, 1},       {60, 33, &UserSettings::userSlot, 1},
      {60, 32, &UserSettings::userSlot, 32},     {28, 0, &UserSettings::answerSeconds, 2},
      {28, 11, &UserSettings::answerSeconds, 2}, {28, 10, &UserSettings::answerSeconds, 10},
      {36, 13, &UserSettings::boardDepth, 2},    {36, -1, &UserSettings::boardDepth, 2},
      {36, 12, &UserSettings::boardDepth, 12},   {36, 0, &UserSettings::boardDepth, 0},
      {40, 12, &UserSettings::colourScheme, 0},  {40, 11, &UserSettings::colourScheme, 11},
      {4, 2, &UserSettings::testFolder, 2},      {64, 0, &UserSettings::storeResults, 0},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh valid record with one int changed, so the result depends on
    // that field alone.
    Bytes b = fixture("setup_in_range.dat");
    putInt(b, c.offset, c.value);
    putFile(b);
    UserSettings s{};
    ASSERT_EQ(LoadUserSettings(&s), 1);
    EXPECT_EQ(s.*c.field, c.expected) << "offset " << c.offset << " value " << c.value;
  }
}

TEST_F(UserSettingsFile, BadNamesBecomeUnknownUserInMemoryOnly) {
  struct Case {
    const char* fixtureName;
    const char* expected;
  };
  const Case cases[] = {
      {"name27.dat", "Unknown User"},
      {"name80_no_nul.dat", "Unknown User"},
      {"setup_in_range.dat", "Ada"},
  };
  for (const Case& c : cases) {
    const Bytes original = fixture(c.fixtureName);
    putFile(original);
    UserSettings s{};
    ASSERT_EQ(LoadUserSettings(&s), 1) << c.fixtureName;
    EXPECT_STREQ(s.userName, c.expected) << c.fixtureName;
    EXPECT_EQ(fileBytes(), original) << "loading changes no byte";
    ASSERT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 1);
    Bytes saved = fileBytes();
    // Compares the whole 80-byte name field, 68 to 147, including what follows a NUL.
    EXPECT_TRUE(std::equal(saved.begin() + 68, saved.begin() + 148, original.begin() + 68))
        << c.fixtureName << ": the file keeps its own name";
  }
  Bytes b = fixture("setup_in_range.dat");
  std::memset(b.data() + 68, 0, 80);
  putFile(b);
  std::string name26(26, 'C');
  // This changes only the copy in memory; the file still has the empty name for the next load and
  // gets these 26 letters at the second putFile. The field was zeroed before, so a NUL follows at
  // byte 94.
  std::memcpy(b.data() + 68, name26.data(), 26);
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  EXPECT_STREQ(s.userName, "Unknown User") << "an empty name";
  putFile(b);
  ASSERT_EQ(LoadUserSettings(&s), 1);
  EXPECT_EQ(std::string(s.userName), name26);
}

// The zeros read for missing bytes go through the same range checks as stored ones. Slot 0 is
// invalid and becomes 1, whereas 0 is a valid storeResults and stays, and an empty name becomes
// "Unknown User".
TEST_F(UserSettingsFile, ShortFileReadsMissingBytesAsZero) {
  putFile(fixture("short60.dat"));
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  EXPECT_EQ(s.answerSeconds, 5);
  EXPECT_EQ(s.colourScheme, 3);
  EXPECT_EQ(s.userSlot, 1) << "0 is out of range";
  EXPECT_EQ(s.storeResults, 0);
  EXPECT_STREQ(s.userName, "Unknown User");
}

TEST_F(UserSettingsFile, SaveChangesTheEightCopiedFieldsOnly) {
  const Bytes original = fixture("setup_out_of_range.dat");
  putFile(original);
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  // Without this mark the save would keep the file's insert mode, manual answer and colour, and
  // the values set below for them would not be written.
  MarkRunSettingsApplied();
  // The run's values, as the window procedure copies them in.
  s.testFolder = 2;
  s.boardDepth = 9;
  s.colourScheme = 4;
  s.insertMode = 1;
  s.manualAnswer = 1;
  s.answerSeconds = 6;
  s.reservedFlag = 1;
  s.displayMode = 1;  // not copied: the file keeps its own
  // Not copied either: the expected bytes leave offset 60 as the file had it.
  s.userSlot = 5;
  ASSERT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 1);
  // Starting from the original bytes makes any other change show up, even a repair of the file's
  // other out-of-range values. The version is the one int here that the test does not set: the
  // load put 2 in place of the bad value, and the save writes it.
  Bytes expected = original;
  for (auto [offset, value] : std::vector<std::pair<size_t, int32_t>>{
           {0, 2}, {4, 2}, {24, 1}, {28, 6}, {36, 9}, {40, 4}, {44, 1}, {48, 1}})
    putInt(expected, offset, value);
  EXPECT_EQ(fileBytes(), expected);
  EXPECT_EQ(textAt(fileBytes(), 461), "WRITTEN BY SETUP 2.1");
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(UserSettingsFile, EarlyExitKeepsTheFilesInsertAnswerAndColour) {
  const Bytes original = fixture("setup_in_range.dat");  // insert 1, manual 1, colour 3
  struct Case {
    // Whether the run got as far as MarkRunSettingsApplied. If not, the file's 1, 1 and 3 must
    // survive the zeros in the struct; if so, the zeros are the user's choice and are written.
    int applied;
    int32_t insert, manual, colour;
  };
  for (Case c : {Case{0, 1, 1, 3}, Case{1, 0, 0, 0}}) {
    putFile(original);
    // The mark is a global, so it is cleared before each case; one left from an earlier run would
    // make the first case write the zeros.
    g_runSettingsApplied = 0;
    UserSettings s{};
    ASSERT_EQ(LoadUserSettings(&s), 1);
    if (c.applied) MarkRunSettingsApplied();
    // Esc during loading: the run's values are still the start-up zeros.
    s.insertMode = 0;
    s.manualAnswer = 0;
    s.colourScheme = 0;
    s.boardDepth = 4;
    ASSERT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 1);
    Bytes b = fileBytes();
    EXPECT_EQ(intAt(b, 44), c.insert) << "applied " << c.applied;
    EXPECT_EQ(intAt(b, 48), c.manual) << "applied " << c.applied;
    EXPECT_EQ(intAt(b, 40), c.colour) << "applied " << c.applied;
  }
}

TEST_F(UserSettingsFile, LockedFileIsNeitherReadNorReplaced) {
  const Bytes original = fixture("setup_in_range.dat");
  putFile(original);
  // Share mode 0 refuses other opens while this handle lives, so it stays open across the load and
  // both saves.
  HANDLE other = CreateFileA("userdata.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  UserSettings s{};
  EXPECT_EQ(LoadUserSettings(&s), 0);
  s = builtInSettings();
  EXPECT_EQ(SaveUserSettings(&s, SETTINGS_BUILT_IN), 0);
  EXPECT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 0);
  CloseHandle(other);
  EXPECT_EQ(fileBytes(), original);
  EXPECT_TRUE(leftovers().empty());
}

// Fails the save once while the record is being written and once while it is moved into place.
// E_FAIL is not one of the no-room errors, for which the save writes over the old record instead.
TEST_F(UserSettingsFile, FailedWriteLeavesTheOldFileWhole) {
  const Bytes original = fixture("setup_in_range.dat");
  for (const char* op : {"WriteFile", "MoveFileExA"}) {
    putFile(original);
    UserSettings s{};
    ASSERT_EQ(LoadUserSettings(&s), 1);
    s.boardDepth = 11;
    // Armed after the load, so that the fault meets the save.
    seam::FailCall(op, E_FAIL);
    EXPECT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 0) << op;
    EXPECT_EQ(fileBytes(), original) << op;
    EXPECT_TRUE(leftovers().empty()) << op;
  }
}

// Where names are case-sensitive, saving under the lower-case name would make a second file beside
// the user's, and the two would drift apart.
TEST_F(UserSettingsFile, UpperCaseFileNameIsFoundAndKept) {
  putFile(fixture("setup_in_range.dat"), "USERDATA.DAT");
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  EXPECT_STREQ(s.userName, "Ada");
  s.boardDepth = 3;
  ASSERT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 1);
  EXPECT_FALSE(fs::exists("userdata.dat"));
  EXPECT_EQ(intAt(fileBytes("USERDATA.DAT"), 36), 3);
}

// A file the run could not open or read holds the user's record: the exit save on the
// built-in settings leaves it as it is, bytes and permissions.
TEST_F(UserSettingsFile, FileThatCouldNotBeReadAtStartIsNotWrittenAtExit) {
  struct Case {
    const char* what;
    const char* operation;  // armed to fail during the load, or null
    HRESULT result;
    bool locked;            // held by another program during the load only
  };
  const Case cases[] = {
      {"locked at start", nullptr, S_OK, true},
      {"no permission", "CreateFileA", static_cast<HRESULT>(0x80070005), false},  // access denied
      {"read error", "ReadFile", E_FAIL, false},
  };
  const Bytes original = fixture("setup_in_range.dat");
  for (const Case& c : cases) {
    putFile(original);
    // A mode of 0640, set explicitly so that a file replaced with default permissions would be
    // noticed.
    fs::permissions("userdata.dat", fs::perms::owner_write | fs::perms::owner_read | fs::perms::group_read);
    HANDLE other = INVALID_HANDLE_VALUE;
    if (c.locked) other = CreateFileA("userdata.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (c.operation) seam::FailCall(c.operation, c.result);
    UserSettings s{};
    EXPECT_EQ(LoadUserSettings(&s), 0) << c.what;
    // The lock is gone before the save, as the armed faults are spent by then. The save could now
    // write the file, so its refusal must come from what the failed load recorded.
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    s = builtInSettings();
    EXPECT_EQ(SaveUserSettings(&s, SETTINGS_BUILT_IN), 0) << c.what;
    EXPECT_EQ(fileBytes(), original) << c.what;
    EXPECT_EQ(fs::status("userdata.dat").permissions() & fs::perms::all,
              fs::perms::owner_write | fs::perms::owner_read | fs::perms::group_read) << c.what;
  }
  // An empty file was read, only had nothing in it: the exit save repairs it.
  putFile(fixture("empty.dat"));
  UserSettings s{};
  // This load must also clear the unreadable state left by the last case above, or the save below
  // would be refused.
  EXPECT_EQ(LoadUserSettings(&s), 0);
  s = builtInSettings();
  EXPECT_EQ(SaveUserSettings(&s, SETTINGS_BUILT_IN), 1);
  EXPECT_EQ(fileBytes().size(), 804u);
}

TEST_F(UserSettingsFile, SaveFollowsNoLinkPlantedBesideTheFile) {
  putFile(fixture("setup_in_range.dat"));
  const Bytes victim = {'k', 'e', 'e', 'p'};
  putFile(victim, "victim");
  // A save that opened this name for writing would follow the link and overwrite the victim's four
  // bytes.
  fs::create_symlink(dir / "victim", "userdata.dat.new");
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  s.boardDepth = 9;
  ASSERT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 1);
  EXPECT_EQ(fileBytes("victim"), victim);
  // Also rules out that the planted link itself was renamed to "userdata.dat".
  EXPECT_FALSE(fs::is_symlink("userdata.dat"));
  EXPECT_EQ(intAt(fileBytes(), 36), 9);
}

// Replacing the name "userdata.dat" would turn the link into a plain file and leave the real
// record stale, so the save has to work on the link's target.
TEST_F(UserSettingsFile, LinkedFileIsRewrittenWhereItPointsAndStaysALink) {
  fs::create_directories("real");
  putFile(fixture("setup_in_range.dat"), "real/settings.dat");
  fs::create_symlink(dir / "real" / "settings.dat", "userdata.dat");
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  s.boardDepth = 10;
  ASSERT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 1);
  EXPECT_TRUE(fs::is_symlink("userdata.dat"));
  EXPECT_EQ(intAt(fileBytes("real/settings.dat"), 36), 10);
  // Counts the entries beside the target, since a temporary could be left in that folder as well
  // as in the current one.
  EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator{}), 1) << "no temporary left";
}

// Whenever a file is opened during the first start, "userdata.dat" is missing or whole,
// so a kill at any of those moments leaves no empty record behind.
TEST_F(UserSettingsFile, FirstStartNeverShowsAPartWrittenFile) {
  std::vector<std::string> seen;  // "missing" or the size at each open
  seam::SetFileOpenedHook([&](const std::string&) {
    std::error_code ec;
    // With the error code, file_size does not throw if the file vanishes after the exists check;
    // it returns a huge value, which fails the comparison below.
    seen.push_back(fs::exists("userdata.dat") ? std::to_string(fs::file_size("userdata.dat", ec)) : "missing");
  });
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  // The hook holds a reference to the local list, so it is removed before the list goes out of
  // scope.
  seam::SetFileOpenedHook(nullptr);
  // With no opens recorded, the loop below would pass without checking anything.
  ASSERT_FALSE(seen.empty());
  for (const std::string& n : seen) EXPECT_TRUE(n == "missing" || n == "804") << n;
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(UserSettingsFile, FailedExitSaveOfAMissingFileLeavesNoEmptyFile) {
  // The file went away during the run, and the disk is full at exit.
  UserSettings s = builtInSettings();
  seam::FailCall("WriteFile", E_FAIL);
  EXPECT_EQ(SaveUserSettings(&s, SETTINGS_BUILT_IN), 0);
  EXPECT_FALSE(fs::exists("userdata.dat"));
  EXPECT_TRUE(leftovers().empty());
  // The fault was used up by the first save, so this one goes through and creates the file.
  EXPECT_EQ(SaveUserSettings(&s, SETTINGS_BUILT_IN), 1) << "with room again it is written";
  EXPECT_EQ(fileBytes().size(), 804u);
}

TEST_F(UserSettingsFile, FifoNamedLikeTheFileIsRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo("userdata.dat", 0644), 0);
  // Opening a FIFO for reading normally waits for a writer, so this runs in a child: a hang then
  // cannot stop the test program. Exit code 1 means the load accepted the FIFO, 2 that the save
  // did.
  const int status = inChild([] {
    UserSettings s{};
    if (LoadUserSettings(&s) != 0) return 1;
    s = builtInSettings();
    return SaveUserSettings(&s, SETTINGS_BUILT_IN) == 0 ? 0 : 2;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "the load blocked or crashed (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fs::status("userdata.dat").type(), fs::file_type::fifo);
}

TEST_F(UserSettingsFile, SaveOverTheFileSizeLimitFailsAndKeepsTheFile) {
  const Bytes original = fixture("setup_in_range.dat");
  putFile(original);
  // A resource limit holds for the whole process, so it is set in a child and does not reach the
  // later tests.
  const int status = inChild([] {
    UserSettings s{};
    if (LoadUserSettings(&s) != 1) return 1;
    // Set after the load, and at 400 bytes, so that a write of the 804-byte record cannot
    // complete.
    const rlimit limit{400, 400};  // below one record
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    s.boardDepth = 11;
    return SaveUserSettings(&s, SETTINGS_FROM_FILE) == 0 ? 0 : 3;
  });
  // Going past the limit raises SIGXFSZ, which by default ends the process. A normal exit shows
  // that the save returned its failure instead.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fileBytes(), original);
  EXPECT_TRUE(leftovers().empty());
}

// A save removes only its own leftover, never a copy the user keeps beside the file.
TEST_F(UserSettingsFile, SaveRemovesItsOwnLeftoverTemporaryAndNoCopyOfTheUsers) {
  putFile(fixture("setup_in_range.dat"));
  // Names close to the save's own temporary, ".userdata.dat.tmp-" and six characters, that must
  // not match it: "userdata.dat.tmp-Ab3dE9" lacks the leading dot, and ".userdata.dat.tmp-1" has
  // too short an ending.
  const char* const copies[] = {"userdata.dat.backup", "userdata.dat.2024ab", "userdata.dat.bak",
                                "userdata.dat.tmp", "userdata.dat.tmp-Ab3dE9", ".userdata.dat.tmp-1"};
  for (const char* name : copies) putFile(Bytes(804, 'c'), name);
  putFile(Bytes(100, 'x'), ".userdata.dat.tmp-Ab3dE9");  // a save killed mid-write
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  ASSERT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 1);
  EXPECT_FALSE(fs::exists(".userdata.dat.tmp-Ab3dE9"));
  for (const char* name : copies) EXPECT_EQ(fileBytes(name), Bytes(804, 'c')) << name;
}

// A first start killed between the link that names the new file and the unlink of its
// temporary leaves the temporary as a second name of "userdata.dat", which its own lock
// covers; the next save removes it.
TEST_F(UserSettingsFile, TemporaryLeftAsASecondNameOfTheFileIsRemovedByTheNextSave) {
  const Bytes original = fixture("setup_in_range.dat");
  putFile(original);
  fs::create_hard_link("userdata.dat", ".userdata.dat.tmp-Kil1ed");
  UserSettings s{};
  ASSERT_EQ(LoadUserSettings(&s), 1);
  s.boardDepth = 6;
  ASSERT_EQ(SaveUserSettings(&s, SETTINGS_FROM_FILE), 1);
  EXPECT_TRUE(leftovers().empty());
  EXPECT_EQ(intAt(fileBytes(), 36), 6);
  // One link left means that the record has no other name; with the leftover still there it would
  // be 2.
  EXPECT_EQ(fs::hard_link_count("userdata.dat"), 1u);
}

// Where the file system takes no hard link (FAT, exFAT, SMB), the first start still
// creates the file, by a non-replacing rename or else by an exclusive create.
TEST_F(UserSettingsFile, FirstStartCreatesTheFileWhereHardLinksAreRefused) {
  struct Case {
    const char* what;
    // The errno for each way of naming the new file; a renameErrno of 0 leaves the rename working.
    // With EPERM and EINVAL both ways fail, and only the exclusive create remains.
    int linkErrno, renameErrno;
  };
  for (Case c : {Case{"no hard links", EPERM, 0}, Case{"links not supported", EOPNOTSUPP, 0},
                 Case{"no non-replacing rename either", EPERM, EINVAL}}) {
    // Without this the second case would find the file made by the first and would not be a first
    // start.
    fs::remove("userdata.dat");
    seam::Reset();
    seam::FailCall("MoveFileExA(link)", c.linkErrno);
    if (c.renameErrno) seam::FailCall("MoveFileExA(renameat2)", c.renameErrno);
    UserSettings s{};
    ASSERT_EQ(LoadUserSettings(&s), 1) << c.what;
    EXPECT_EQ(fileBytes().size(), 804u) << c.what;
    EXPECT_STREQ(s.userName, "Free slot      ") << c.what;
    EXPECT_TRUE(leftovers().empty()) << c.what;
    EXPECT_TRUE(seam::MessageBoxes().empty()) << c.what;
  }
}

// The depth is set as a count from 0 to 12 and read back negated: 5 gives -5. Counts outside the
// range, such as 13 and -1, give -2, the same default depth that the file's loader uses.
TEST(RunSettings, BoardDepthTestFolderAndDetail) {
  struct DepthCase {
    int n;
    float depth;
  };
  for (DepthCase c : {DepthCase{0, 0.0f}, DepthCase{12, -12.0f}, DepthCase{5, -5.0f}, DepthCase{13, -2.0f},
                      DepthCase{-1, -2.0f}}) {
    SetBoardDepth(c.n);
    EXPECT_EQ(GetBoardDepth(), c.depth) << c.n;
  }
  // Starts from a known depth, as the cases above leave the default behind. Entry i then holds the
  // depth after press i + 1: the twelfth press reaches -12 and the thirteenth wraps to 0.
  SetBoardDepth(0);
  std::vector<float> seen;
  for (int i = 0; i < 13; ++i) {
    CycleBoardDepth();
    seen.push_back(GetBoardDepth());
  }
  EXPECT_EQ(seen[0], -1.0f);
  EXPECT_EQ(seen[11], -12.0f);
  EXPECT_EQ(seen[12], 0.0f) << "thirteen presses come back to 0";

  // Folders outside the range fall back to 0: both 3 and -1 do, while 2 is kept.
  for (auto [n, folder] : {std::pair{0, 0}, {2, 2}, {3, 0}, {-1, 0}}) {
    SetTestFolder(n);
    EXPECT_EQ(GetTestFolder(), folder) << n;
  }
  // Both values are set in turn, so a getter stuck at either one would fail.
  SetModelDetailLevel(1);
  EXPECT_EQ(GetModelDetailLevel(), 1);
  SetModelDetailLevel(0);
  EXPECT_EQ(GetModelDetailLevel(), 0);
}

}  // namespace

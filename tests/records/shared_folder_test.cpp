// "results.dat" where schools keep it: a class folder shared by one group, a folder the
// pupils may not write with a file they may, writers killed at any moment, and a lock
// another program holds for a while.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "records/results_file.h"
#include "records_fixture.h"
#include "tests/support/fat_mount.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/lock_holder.h"
#include "tests/support/run_as.h"

namespace {

using namespace recordstest;
using records::FileError;
using records::LockedFile;


struct stat StatOf(const fs::path& p) {
  struct stat st{};
  ::stat(p.c_str(), &st);
  return st;
}

// As the viewer's deletion of the oldest records: read whole, rewrite without the first k.
int DeleteOldest(const fs::path& file, int k) {
  LockedFile f;
  if (LockedFile::Open(file, LockedFile::Access::ReadWrite, f) != FileError::None) return 1;
  std::vector<std::byte> bytes(static_cast<std::size_t>(f.Size()));
  if (f.Read(bytes) != static_cast<long>(bytes.size())) return 2;
  ResultsHeader h = records::DecodeHeader(bytes);
  if (h.recordCount < k || bytes.size() < records::HEADER_BYTES + records::RECORD_BYTES * h.recordCount) return 3;
  std::vector<ResultRecord> kept;
  for (int i = k; i < h.recordCount; ++i)
    kept.push_back(records::DecodeRecord(std::span(bytes).subspan(records::HEADER_BYTES + records::RECORD_BYTES * i)));
  h.recordCount -= k;
  return f.Rewrite(records::EncodeFile(h, kept)) == FileError::None ? 0 : 4;
}

// folder with the given group and mode, holding results.dat root:pupils 0664 with bytes;
// returns the file's path, empty when the owners could not be set.
fs::path PutClassFile(const fs::path& folder, gid_t group, mode_t mode, const std::vector<std::byte>& bytes) {
  fs::create_directories(folder);
  const fs::path file = folder / "results.dat";
  WriteBytes(file, bytes);
  if (::chown(folder.c_str(), 0, group) != 0 || ::chmod(folder.c_str(), mode) != 0 ||
      ::chown(file.c_str(), 0, PUPILS_GROUP) != 0 || ::chmod(file.c_str(), 0664) != 0)
    return {};
  return file;
}

// A folder, its results.dat root:pupils 0664 holding records 0 and 1.
struct SharedFolder {
  const char* name;
  gid_t       group;
  mode_t      mode;
};

void PrintTo(const SharedFolder& f, std::ostream* os) { *os << f.name; }

const SharedFolder kFolders[] = {
    {"ClassFolderOfTheGroup", PUPILS_GROUP, 0775},  // the group may make files here
    {"FolderThePupilsCannotWrite", 0, 0755},        // only the file is theirs to write
};

class Shared : public RecordsFile, public ::testing::WithParamInterface<SharedFolder> {
 protected:
  void SetUp() override {
    RecordsFile::SetUp();
    if (!CanSwitchUsers()) GTEST_SKIP() << "acting as two pupils needs root";
    folder_ = dir_ / "class";
    file_ = PutClassFile(folder_, GetParam().group, GetParam().mode, NumberedFile(2));
    ASSERT_FALSE(file_.empty());
  }
  void ExpectTheClasssFile() {
    const struct stat st = StatOf(file_);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, PUPILS_GROUP);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"results.dat"});
  }
  fs::path folder_, file_;
};

TEST_P(Shared, EveryPupilStoresAndTheFileStaysTheClasss) {
  int n = 2;
  for (const TestUser* pupil : {&PUPIL_A, &PUPIL_B, &PUPIL_A, &PUPIL_B}) {
    SCOPED_TRACE("pupil " + std::to_string(pupil->uid) + ", result " + std::to_string(n));
    EXPECT_EQ(RunAs(*pupil, [&] { return Append(file_, n); }), 0);
    ++n;
    ExpectTheClasssFile();
  }
  EXPECT_EQ(ReadBytes(file_), NumberedFile(6));
  // The teacher's viewer deleting the oldest two: the file shrinks and stays the class's.
  EXPECT_EQ(RunAs(TEACHER, [&] { return DeleteOldest(file_, 2); }), 0);
  EXPECT_EQ(ReadBytes(file_), NumberedFile(4, 2));
  ExpectTheClasssFile();
  EXPECT_EQ(RunAs(PUPIL_B, [&] { return Append(file_, 6); }), 0);
  EXPECT_EQ(ReadBytes(file_), NumberedFile(5, 2));
}

INSTANTIATE_TEST_SUITE_P(Folders, Shared, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// A write in place that fails part way (here a size limit, as a full disc) puts the old
// bytes back: the file is as it was, and the next append goes on from there.
TEST_F(RecordsFile, AWriteInPlaceCutShortPutsTheOldBytesBack) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "the in-place writer is a pupil; needs root";
  const fs::path folder = dir_ / "class";
  const fs::path file = PutClassFile(folder, 0, 0755, NumberedFile(2));
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(RunAs(PUPIL_A,
                  [&] {
                    const FileSizeLimit full(932 + 2 * 40 + 18);  // the record gets 18 of its 40 bytes
                    return full.Set() ? Append(file, 2) : 9;
                  }),
            1);
  EXPECT_EQ(ReadBytes(file), NumberedFile(2));
  EXPECT_EQ(RunAs(PUPIL_A, [&] { return Append(file, 2); }), 0);
  EXPECT_EQ(ReadBytes(file), NumberedFile(3));
}

// Where the writer may give the new file the old one's owner, the rename keeps all three.
TEST_F(RecordsFile, ARewriteByRenameKeepsOwnerGroupAndMode) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "giving a file to another user needs root";
  WriteBytes(path_, NumberedFile(2));
  ASSERT_EQ(::chown(path_.c_str(), PUPIL_A.uid, PUPILS_GROUP), 0);
  ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
  const ino_t before = StatOf(path_).st_ino;
  ASSERT_EQ(Append(path_, 2), 0);
  const struct stat st = StatOf(path_);
  EXPECT_NE(st.st_ino, before);  // renamed, not written in place
  EXPECT_EQ(st.st_uid, PUPIL_A.uid);
  EXPECT_EQ(st.st_gid, PUPILS_GROUP);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(path_), NumberedFile(3));
}

// A stick or share without hard links: the first append still creates the file whole, and
// the appends and a deletion after it take the rename.
TEST_F(RecordsFile, OnAFileSystemWithoutHardLinks) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "mounting needs root";
  const fs::path stick = dir_ / "stick";
  FatMount mount(dir_ / "fat.img", stick);
  if (mount.how().empty()) GTEST_SKIP() << "no FAT file system can be mounted here (vfat or exFAT through FUSE)";
  const fs::path file = stick / "results.dat";
  for (int n = 0; n < 3; ++n) ASSERT_EQ(Append(file, n), 0) << mount.how() << ", result " << n;
  const std::vector<std::byte> created = records::NewResultsFile(NumberedRecord(0), "View All Records");
  std::vector<std::byte> expect = NumberedFile(3);
  std::copy(created.begin() + 4, created.begin() + records::HEADER_BYTES, expect.begin() + 4);  // the tutor's names
  EXPECT_EQ(ReadBytes(file), expect) << mount.how();
  ASSERT_EQ(DeleteOldest(file, 1), 0) << mount.how();
  expect.erase(expect.begin() + records::HEADER_BYTES, expect.begin() + records::HEADER_BYTES + records::RECORD_BYTES);
  expect[0] = std::byte{2};
  EXPECT_EQ(ReadBytes(file), expect) << mount.how();
  EXPECT_EQ(FolderEntries(stick), std::vector<std::string>{"results.dat"}) << mount.how();
}

// Writers killed at random moments, in place (a pupil in a folder they cannot write) and by
// rename (root): every time the header counts only whole records, each one a record that
// was written, and the tutor's next append takes the file.
class Killed : public RecordsFile, public ::testing::WithParamInterface<const TestUser*> {};

TEST_P(Killed, WritersLeaveAFileBothProgramsTake) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "the in-place writer is a pupil; needs root";
  const TestUser& writer = *GetParam();
  const fs::path folder = dir_ / "class";
  const fs::path file = PutClassFile(folder, 0, 0755, NumberedFile(3));
  ASSERT_FALSE(file.empty());

  std::mt19937 random(30);
  int next = 3;
  for (int round = 0; round < 40; ++round) {
    const int first = next;
    next += 100000;  // the child's numbers: whatever it got to, none repeats
    const pid_t child = StartAs(writer, [&] {
      for (int i = first;; ++i)
        if (Append(file, i) == 0 && i % 3 == 2) DeleteOldest(file, 2);
      return 0;
    });
    ASSERT_GT(child, 0);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    const std::vector<std::byte> bytes = ReadBytes(file);
    const ResultsHeader h = records::DecodeHeader(bytes);
    ASSERT_GE(h.recordCount, 0) << "round " << round;
    ASSERT_GE(bytes.size(), records::HEADER_BYTES + records::RECORD_BYTES * static_cast<std::size_t>(h.recordCount))
        << "round " << round;
    for (int k = 0; k < h.recordCount; ++k)
      ASSERT_TRUE(IsNumberedRecord(records::DecodeRecord(std::span(bytes).subspan(932 + 40 * static_cast<std::size_t>(k)))))
          << "round " << round << ", record " << k << " is not one that was written";
    ASSERT_EQ(RunAs(writer, [&] { return Append(file, next); }), 0) << "round " << round;
    ++next;
  }
  const struct stat st = StatOf(file);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, PUPILS_GROUP);
  for (const std::string& name : FolderEntries(folder)) {
    if (name == "results.dat") continue;
    EXPECT_EQ(name.rfind(".results.dat.tmp-", 0), 0u) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, Killed, ::testing::Values(&PUPIL_A, &ROOT),
                         [](const auto& info) { return std::string(info.param == &ROOT ? "ByRename" : "InPlace"); });

// Another program holding the lock a while: half a second is waited out and the result
// stored; ten seconds are not, and the append gives up after its two seconds leaving the
// file as it was.
struct HeldLock {
  const char* name;
  int         holdMs;
  bool        stored;
};

void PrintTo(const HeldLock& c, std::ostream* os) { *os << c.name; }

const HeldLock kHeldLocks[] = {{"HalfASecond", 500, true}, {"TenSeconds", 10000, false}};

class LockHeld : public RecordsFile, public ::testing::WithParamInterface<HeldLock> {};

TEST_P(LockHeld, AnAppendWaitsTwoSecondsAtMost) {
  WriteBytes(path_, NumberedFile(2));
  LockHolder holder(path_, GetParam().holdMs);
  ASSERT_TRUE(holder.Holding());
  const FileError err = records::AppendResult(path_, NumberedRecord(2), "View All Records", nullptr,
                                              records::LockWait{40, std::chrono::milliseconds(50)});
  EXPECT_EQ(err, GetParam().stored ? FileError::None : FileError::Locked);
  EXPECT_EQ(ReadBytes(path_), NumberedFile(GetParam().stored ? 3 : 2));
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"results.dat"});
}

INSTANTIATE_TEST_SUITE_P(Holds, LockHeld, ::testing::ValuesIn(kHeldLocks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

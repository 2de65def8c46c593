// What the file is, kept through every write: its ACL and a second hard link survive a
// rewrite; a file far longer than a results file is never read; a creation clears what a
// killed creation left; a symbolic link to nothing is said to be one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "records/results_file.h"
#include "records/testing/rewrite_seam.h"
#include "records/trailer.h"
#include "records_fixture.h"
#include "tests/support/fat_mount.h"
#include "tests/support/run_as.h"

namespace {

using namespace recordstest;
using records::FileError;
using records::LockedFile;

constexpr const char* ACL_NAME = "system.posix_acl_access";
const TestUser OUTSIDER{40002, 40002, {}};  // no group of the file: only its ACL lets it write

std::vector<char> AclOf(const fs::path& p) {
  std::vector<char> value(4096);
  const ssize_t n = ::getxattr(p.c_str(), ACL_NAME, value.data(), value.size());
  value.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return value;
}

// A pupil given write access by an ACL entry: the owner's result keeps it, and the pupil's
// next result is stored.
TEST_F(RecordsFile, ARewriteKeepsTheFilesAcl) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "the owner and the pupil are other users; needs root";
  WriteBytes(path_, NumberedFile(2));
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  ASSERT_EQ(::chown(path_.c_str(), PUPIL_A.uid, PUPIL_A.gid), 0);
  ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
  const std::string setfacl = "setfacl -m u:" + std::to_string(OUTSIDER.uid) + ":rw- '" + path_.string() + "' 2>/dev/null";
  if (std::system(setfacl.c_str()) != 0) GTEST_SKIP() << "the file system takes no ACL here";
  const std::vector<char> acl = AclOf(path_);
  ASSERT_FALSE(acl.empty());
  struct stat before{};
  ASSERT_EQ(::stat(path_.c_str(), &before), 0);

  EXPECT_EQ(RunAs(PUPIL_A, [&] { return Append(path_, 2); }), 0);
  EXPECT_EQ(AclOf(path_), acl) << "the ACL (or its mask) changed";
  struct stat after{};
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(RunAs(OUTSIDER, [&] { return Append(path_, 3); }), 0) << "the pupil of the ACL can no longer store";
  EXPECT_EQ(ReadBytes(path_), NumberedFile(4));
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"results.dat"});
}

// Two first starts at once: the file another program makes between our open, which found
// no file, and our look at the name is that program's file, opened and added to; neither a
// link to nothing nor a name to make again.
TEST_F(RecordsFile, AFileMadeBetweenTheOpenAndTheLookIsOpened) {
  struct Case {
    const char* name;
    bool        link;  // the name made meanwhile is a link to a file made meanwhile
  };
  for (const Case c : {Case{"a file", false}, Case{"a link to a file", true}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    bool made = false;
    records::seam::OnRewriteStep([&](const records::RewriteStep& step) {
      if (step.what != "look for the name" || made) return;
      made = true;
      if (c.link) {
        WriteBytes(dir_ / "elsewhere.dat", NumberedFile(1));
        fs::create_symlink(dir_ / "elsewhere.dat", path_);
      } else {
        WriteBytes(path_, NumberedFile(1));
      }
    });
    const FileError stored = records::AppendResult(path_, NumberedRecord(1), "View All Records");
    records::seam::OnRewriteStep({});
    ASSERT_TRUE(made);
    EXPECT_EQ(stored, FileError::None);
    EXPECT_EQ(ReadBytes(path_), NumberedFile(2));
  }
}

// A second name of the file (a teacher's link in another folder): both show every rewrite.
TEST_F(RecordsFile, ARewriteKeepsASecondHardLink) {
  fs::create_directories(dir_ / "teacher");
  const fs::path second = dir_ / "teacher" / "class3.dat";
  WriteBytes(path_, NumberedFile(3));
  ASSERT_EQ(::link(path_.c_str(), second.c_str()), 0);
  ASSERT_EQ(Append(path_, 3), 0);
  LockedFile f;
  ASSERT_EQ(LockedFile::Open(path_, LockedFile::Access::ReadWrite, f), FileError::None);
  ASSERT_EQ(f.Rewrite(NumberedFile(2, 2)), FileError::None);  // the viewer deleting the two oldest
  f.Close();
  EXPECT_EQ(ReadBytes(path_), NumberedFile(2, 2));
  EXPECT_EQ(ReadBytes(second), NumberedFile(2, 2));
  EXPECT_EQ(fs::hard_link_count(path_), 2u);
  EXPECT_EQ(FolderEntries(dir_), (std::vector<std::string>{"results.dat", "teacher"}));
}

// The tutor's append of a file longer than any results file. Past its counted records lies
// what a power cut during a rewrite in place leaves (the new size over zeros): read by the
// count, up to the longest file a trailer is made for, and dropped by the append. Longer, or
// counting more than a results file holds, it is refused at once, the file as it was, nothing
// read into memory (a sparse terabyte would not fit).
struct LongFile {
  const char* name;
  int         records;  // counted in the header, all there
  off_t       size;
  bool        taken;    // else TooLarge
};

void PrintTo(const LongFile& c, std::ostream* os) { *os << c.name; }

constexpr off_t LONGEST = static_cast<off_t>(records::RESULTS_MAX_FILE_BYTES);
constexpr off_t TRAILER_LIMIT = static_cast<off_t>(records::trailer::MAX_CONTENT);

const LongFile kLongFiles[] = {
    {"ATailOneBytePastTheLongest", 3, LONGEST + 1, true},
    {"ATailToTheTrailersLimit", 3, TRAILER_LIMIT, true},
    {"AFullFileWithATail", RESULTS_TUTOR_LIMIT, 2 * LONGEST + 4096, true},
    {"OneBytePastTheTrailersLimit", 3, TRAILER_LIMIT + 1, false},
    {"ASparseTerabyte", 3, off_t{1} << 40, false},
    {"ACountPastTheLongest", RESULTS_MAX_RECORDS + 2, 2 * LONGEST, false},
};

class TooLong : public RecordsFile, public ::testing::WithParamInterface<LongFile> {};

TEST_P(TooLong, AnAppendTakesItByItsCountOrLeavesItUntouched) {
  const std::vector<std::byte> head = NumberedFile(GetParam().records);
  WriteBytes(path_, head);
  if (::truncate(path_.c_str(), GetParam().size) != 0) GTEST_SKIP() << "the file system holds no file that long";
  const auto start = std::chrono::steady_clock::now();
  const FileError stored = records::AppendResult(path_, NumberedRecord(5000), "View All Records");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"results.dat"});
  if (GetParam().taken) {
    ASSERT_EQ(stored, FileError::None);
    std::vector<int> expect = Numbers(0, GetParam().records);
    if (GetParam().records == RESULTS_TUTOR_LIMIT) expect.pop_back();  // a full file's last gives way
    expect.push_back(5000);
    EXPECT_EQ(ReadBytes(path_), FileOf(expect));
    return;
  }
  EXPECT_EQ(stored, FileError::TooLarge);
  EXPECT_EQ(fs::file_size(path_), static_cast<std::uintmax_t>(GetParam().size));
  std::vector<std::byte> first(head.size());
  LockedFile f;
  ASSERT_EQ(LockedFile::Open(path_, LockedFile::Access::Read, f), FileError::None);
  ASSERT_EQ(f.Read(first), static_cast<long>(first.size()));
  EXPECT_EQ(first, head);
  EXPECT_EQ(records::DescribeError(FileError::TooLarge), "the file is larger than a results file can be");
}

INSTANTIATE_TEST_SUITE_P(Files, TooLong, ::testing::ValuesIn(kLongFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A first creation killed after its temporary was made: the next creation, by either
// program and of either file, clears it.
struct Leftover {
  const char* name;
  const char* file;
  bool        onFat;
};

void PrintTo(const Leftover& c, std::ostream* os) { *os << c.name; }

const Leftover kLeftovers[] = {
    {"ResultsFile", "results.dat", false},
    {"ExportFile", "resultex.txt", false},
    {"ResultsFileOnFat", "results.dat", true},
};

class KilledCreation : public RecordsFile, public ::testing::WithParamInterface<Leftover> {};

TEST_P(KilledCreation, TheNextCreationClearsItsTemporary) {
  fs::path folder = dir_;
  std::unique_ptr<FatMount> fat;
  if (GetParam().onFat) {
    if (!CanSwitchUsers()) GTEST_SKIP() << "mounting needs root";
    folder = dir_ / "stick";
    fat = std::make_unique<FatMount>(dir_ / "fat.img", folder);
    if (fat->how().empty()) GTEST_SKIP() << "no FAT file system can be mounted here";
  }
  const std::string name = GetParam().file;
  const fs::path stale = folder / ("." + name + ".tmp-k1Lled");
  WriteBytes(stale, NumberedFile(1));
  const fs::path file = folder / name;
  LockedFile f;
  ASSERT_EQ(LockedFile::OpenOrCreate(file, f), FileError::None);
  ASSERT_EQ(f.Rewrite(NumberedFile(2)), FileError::None);
  f.Close();
  EXPECT_EQ(ReadBytes(file), NumberedFile(2));
  EXPECT_FALSE(fs::exists(stale)) << "the killed creation's temporary is still there";
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Files, KilledCreation, ::testing::ValuesIn(kLeftovers),
                         [](const auto& info) { return std::string(info.param.name); });

// A results.dat that is a symbolic link to nothing: not followed, and not taken for a file
// another program holds, so the tutor does not wait its two seconds for it.
TEST_F(RecordsFile, ALinkToNothingIsNoBusyFile) {
  fs::create_symlink(dir_ / "gone" / "results.dat", path_);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(records::AppendResult(path_, NumberedRecord(1), "View All Records", nullptr,
                                  records::LockWait{40, std::chrono::milliseconds(50)}),
            FileError::NotRegular);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  LockedFile f;
  EXPECT_EQ(LockedFile::OpenOrCreate(path_, f), FileError::NotRegular);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_FALSE(fs::exists(dir_ / "gone"));
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"results.dat"});
}

}  // namespace

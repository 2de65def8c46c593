#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "records/results_file.h"
#include "records_fixture.h"
#include "tests/support/file_size_limit.h"

using recordstest::ReadBytes;
using recordstest::RecordsFile;
using recordstest::WriteBytes;
namespace fs = std::filesystem;

TEST(ResultsCodec, FieldsSitAtTheirOffsetsLittleEndian) {
  ResultRecord r{RESULT_RECORD_MARKER, 1000000000, 3, 2, 7, 8, 10, 1, 1, -2};
  const auto bytes = records::EncodeRecord(r);
  const unsigned char expect[40] = {0x69, 0xE4, 0, 0, 0x00, 0xCA, 0x9A, 0x3B, 3, 0, 0, 0, 2, 0, 0, 0,
                                    7,    0,    0, 0, 8,    0,    0,    0,    10, 0, 0, 0, 1, 0, 0, 0,
                                    1,    0,    0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(bytes.data(), expect, 40), 0);
  const ResultRecord back = records::DecodeRecord(bytes);
  EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);

  ResultsHeader h;
  h.recordCount = 0x01020304;
  h.reserved = -1;
  records::SetUserName(h, 32, "ANNA");
  const auto hb = records::EncodeHeader(h);
  EXPECT_EQ(hb[0], std::byte{4});
  EXPECT_EQ(hb[3], std::byte{1});
  EXPECT_EQ(hb[7], std::byte{0xFF});
  EXPECT_EQ(std::memcmp(hb.data() + 8 + 28 * 32, "ANNA\0", 5), 0);
  const ResultsHeader hback = records::DecodeHeader(hb);
  EXPECT_EQ(hback.recordCount, h.recordCount);
  EXPECT_STREQ(hback.userNames[32], "ANNA");
}

TEST(ResultsCodec, ShortInputReadsAsZeroAndNamesAreCutTo27) {
  const std::byte four[] = {std::byte{5}, std::byte{0}, std::byte{0}, std::byte{0}, std::byte{9}};
  const ResultsHeader h = records::DecodeHeader(four);
  EXPECT_EQ(h.recordCount, 5);
  EXPECT_EQ(h.reserved, 9);
  EXPECT_EQ(h.userNames[0][0], 0);

  ResultsHeader n;
  records::SetUserName(n, 1, std::string(40, 'x'));
  EXPECT_EQ(std::strlen(n.userNames[1]), 27u);
  EXPECT_EQ(n.userNames[2][0], 0);
}

TEST_F(RecordsFile, LockIsExclusiveAndSharedWithAPlainFlock) {
  WriteBytes(path_, records::EncodeHeader(ResultsHeader{}));
  records::LockedFile a, b;
  ASSERT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::Read, a), records::FileError::None);
  EXPECT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::ReadWrite, b), records::FileError::Locked);
  // The tutor's exclusive open takes the same flock on its own descriptor.
  const int fd = ::open(path_.c_str(), O_RDONLY);
  EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
  a.Close();
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::Read, b), records::FileError::Locked);
  ::close(fd);
  EXPECT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::Read, b), records::FileError::None);
  EXPECT_EQ(records::LockedFile::Open(dir_ / "missing.dat", records::LockedFile::Access::Read, a),
            records::FileError::NotFound);
}

TEST_F(RecordsFile, RewriteReplacesTheFileAndKeepsTheLock) {
  WriteBytes(path_, std::vector<std::byte>(972, std::byte{0x55}));
  records::LockedFile f;
  ASSERT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::ReadWrite, f), records::FileError::None);
  const std::vector<std::byte> fresh(932, std::byte{0x11});
  ASSERT_EQ(f.Rewrite(fresh), records::FileError::None);
  EXPECT_EQ(ReadBytes(path_), fresh);
  // The new file is the locked one: another program still cannot take it.
  records::LockedFile other;
  EXPECT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::Read, other), records::FileError::Locked);
  f.Close();
  EXPECT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::Read, other), records::FileError::None);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(RecordsFile, FailedRewriteLeavesTheOldFileWhole) {
  const std::vector<std::byte> old(972, std::byte{0x55});
  WriteBytes(path_, old);
  records::LockedFile f;
  ASSERT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::ReadWrite, f), records::FileError::None);

  // A file-size limit makes the write fail part way, as a full disk does.
  records::FileError err = records::FileError::None;
  {
    const FileSizeLimit full(1000);
    ASSERT_TRUE(full.Set());
    err = f.Rewrite(std::vector<std::byte>(932 + 40 * 10, std::byte{0x22}));
  }

  EXPECT_NE(err, records::FileError::None);
  EXPECT_EQ(ReadBytes(path_), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temp left
  // The lock is still held after the failure.
  records::LockedFile other;
  EXPECT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::Read, other), records::FileError::Locked);
}

TEST_F(RecordsFile, OpenOrCreateKeepsAnExistingFile) {
  records::LockedFile f;
  ASSERT_EQ(records::LockedFile::OpenOrCreate(path_, f), records::FileError::None);
  EXPECT_EQ(f.Size(), 0);
  f.Close();
  WriteBytes(path_, std::vector<std::byte>(10, std::byte{1}));
  ASSERT_EQ(records::LockedFile::OpenOrCreate(path_, f), records::FileError::None);
  EXPECT_EQ(f.Size(), 10);
  std::vector<std::byte> buf(20);
  EXPECT_EQ(f.Read(buf), 10);
}

TEST_F(RecordsFile, RewriteThroughALinkReplacesTheFileItNames) {
  fs::create_directories(dir_ / "share");
  const fs::path real = dir_ / "share" / "results.dat";
  WriteBytes(real, std::vector<std::byte>(932, std::byte{1}));
  fs::create_symlink(real, path_);
  records::LockedFile f;
  ASSERT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::ReadWrite, f), records::FileError::None);
  const std::vector<std::byte> fresh(972, std::byte{2});
  ASSERT_EQ(f.Rewrite(fresh), records::FileError::None);
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(ReadBytes(real), fresh);
}

// A FIFO or a folder under the file's name is refused at once, whatever the access asked:
// an open that waited for a writer would hang the program before its window.
TEST_F(RecordsFile, NamesThatAreNotRegularFilesAreRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  fs::create_directories(dir_ / "folder.dat");
  fs::create_symlink(path_, dir_ / "link.dat");
  for (const fs::path& p : {path_, dir_ / "folder.dat", dir_ / "link.dat"}) {
    SCOPED_TRACE(p.filename().string());
    records::LockedFile f;
    EXPECT_EQ(records::LockedFile::Open(p, records::LockedFile::Access::Read, f), records::FileError::NotRegular);
    EXPECT_EQ(records::LockedFile::Open(p, records::LockedFile::Access::ReadWrite, f),
              records::FileError::NotRegular);
    EXPECT_EQ(records::LockedFile::OpenOrCreate(p, f), records::FileError::NotRegular);
    EXPECT_FALSE(f.IsOpen());
  }
  EXPECT_TRUE(fs::is_fifo(path_));
}

// A rewrite killed between its temporary file and the rename leaves ".results.dat.tmp-XXXXXX".
// The next rewrite removes that and nothing else: not a teacher's copy, not a name of the
// pattern that is no regular file of ours, not one a rewrite still holds locked.
TEST_F(RecordsFile, RewriteRemovesOnlyTheLeftoversOfItsOwnTemporaries) {
  WriteBytes(path_, std::vector<std::byte>(932, std::byte{1}));
  const std::vector<std::string> stale = {".results.dat.tmp-a8Kq0Z", ".results.dat.tmp-XXXXXX"};
  const std::vector<std::string> copies = {"results.dat.backup", "results.dat.2024ab", "results.dat.old123",
                                           "results.dat.bak",    "results.dat.tmp",    "results.dat.a8Kq0Z",
                                           ".results.dat.tmp-a8Kq0Z1", ".results.dat.tmp-a8-q0Z",
                                           ".userdata.dat.tmp-a8Kq0Z", "results.dat.tmp-a8Kq0Z"};
  for (const auto& n : stale) WriteBytes(dir_ / n, std::vector<std::byte>(100, std::byte{7}));
  for (const auto& n : copies) WriteBytes(dir_ / n, std::vector<std::byte>(10, std::byte{3}));
  // A creation killed between its link and its unlink: a second name of the file itself.
  ASSERT_EQ(::link(path_.c_str(), (dir_ / ".results.dat.tmp-Twin01").c_str()), 0);
  const std::vector<std::string> others = {".results.dat.tmp-linkZZ", ".results.dat.tmp-dirZZZ",
                                           ".results.dat.tmp-Lockd1", ".results.dat.tmp-Other1"};
  fs::create_symlink(dir_ / "results.dat.bak", dir_ / others[0]);
  fs::create_directories(dir_ / others[1]);
  WriteBytes(dir_ / others[2], {});
  const int held = ::open((dir_ / others[2]).c_str(), O_RDONLY);  // a rewrite under way
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  WriteBytes(dir_ / others[3], {});
  const bool otherOwner = ::geteuid() == 0 && ::chown((dir_ / others[3]).c_str(), 40001, 40001) == 0;

  records::LockedFile f;
  ASSERT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::ReadWrite, f), records::FileError::None);
  ASSERT_EQ(f.Rewrite(std::vector<std::byte>(972, std::byte{2})), records::FileError::None);
  ::close(held);
  for (const auto& n : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / n))) << n;
  EXPECT_FALSE(fs::exists(dir_ / ".results.dat.tmp-Twin01"));
  for (const auto& n : copies) EXPECT_EQ(ReadBytes(dir_ / n), std::vector<std::byte>(10, std::byte{3})) << n;
  for (size_t i = 0; i < others.size(); ++i) {
    if (i == 3 && !otherOwner) continue;
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / others[i]))) << others[i];
  }
  EXPECT_EQ(ReadBytes(path_).size(), 972u);
}

// Until its first Rewrite a missing file is not there at all; the Rewrite makes it whole,
// and never over a file another program made meanwhile.
TEST_F(RecordsFile, OpenOrCreateMakesTheFileOnlyWhole) {
  const std::vector<std::byte> bytes = recordstest::NumberedFile(3);
  {
    records::LockedFile f;
    ASSERT_EQ(records::LockedFile::OpenOrCreate(path_, f), records::FileError::None);
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_EQ(f.Rewrite(bytes), records::FileError::None);
    EXPECT_EQ(ReadBytes(path_), bytes);
    records::LockedFile other;  // the new file is locked from the moment it has its name
    EXPECT_EQ(records::LockedFile::Open(path_, records::LockedFile::Access::Read, other), records::FileError::Locked);
  }
  fs::remove(path_);
  records::LockedFile f;
  ASSERT_EQ(records::LockedFile::OpenOrCreate(path_, f), records::FileError::None);
  WriteBytes(path_, std::vector<std::byte>(5, std::byte{9}));  // another program was quicker
  EXPECT_EQ(f.Rewrite(bytes), records::FileError::Locked);
  EXPECT_EQ(ReadBytes(path_), std::vector<std::byte>(5, std::byte{9}));
  EXPECT_EQ(recordstest::FolderEntries(dir_), std::vector<std::string>{"results.dat"});
}

// A full disc at the first write: no file (an empty one would greet the teacher), no temporary.
TEST_F(RecordsFile, AFirstAppendThatCannotBeWrittenLeavesNoFile) {
  records::FileError err = records::FileError::None;
  {
    const FileSizeLimit full(500);
    ASSERT_TRUE(full.Set());
    err = records::AppendResult(path_, recordstest::NumberedRecord(1), "View All Records");
  }
  EXPECT_NE(err, records::FileError::None);
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_EQ(records::AppendResult(path_, recordstest::NumberedRecord(1), "View All Records"), records::FileError::None);
  EXPECT_EQ(ReadBytes(path_).size(), 972u);
}

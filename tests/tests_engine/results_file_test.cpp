// The tutor's append to "results.dat", byte for byte: a new file, an append, the cap, and
// the files it must leave exactly as they were; and appends racing the viewer's renames.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine_test_support.h"
#include "tests/records/records_fixture.h"
#include "tests/support/lock_holder.h"

namespace {

using enginetest::EngineTest;
using enginetest::FileText;

ResultRecord record(int n) { return recordstest::NumberedRecord(n); }

// A file as the viewer leaves it: its own names, a reserved word, count records.
std::string viewerFile(int count, int32_t reserved = 77) {
  ResultsHeader h;
  h.recordCount = count;
  h.reserved = reserved;
  records::SetUserName(h, 0, "View All Users");
  for (int k = 1; k < RESULTS_NAME_SLOTS; ++k) records::SetUserName(h, k, "Pupil " + std::to_string(k));
  std::vector<ResultRecord> recs;
  for (int i = 0; i < count; ++i) recs.push_back(record(i));
  const auto bytes = records::EncodeFile(h, recs);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void write(const std::string& bytes) {
  std::ofstream out("results.dat", std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string encoded(const ResultRecord& r) {
  const auto b = records::EncodeRecord(r);
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

std::string countBytes(int32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(n) >> (8 * i)) & 0xFF);
  return s;
}

using ResultsFile = EngineTest;

TEST_F(ResultsFile, NoFileIsCreatedWithCountOneTheNamesAndTheRecord) {
  g_resultsHeader.recordCount = 99;  // a header read earlier
  g_resultsHeader.reserved = 5;
  std::memset(g_resultsHeader.userNames, 0x5A, sizeof g_resultsHeader.userNames);
  ASSERT_EQ(AppendResultRecord(record(4)), 1);
  const std::string file = FileText("results.dat");
  ASSERT_EQ(file.size(), 972u);
  std::string expected = countBytes(1) + countBytes(0);
  for (int k = 0; k < RESULTS_NAME_SLOTS; ++k) {
    std::string name = k == 0 ? "View All Records" : "Free Slot No " + std::to_string(k);
    name.resize(RESULTS_NAME_BYTES, '\0');
    expected += name;
  }
  expected += encoded(record(4));
  EXPECT_EQ(file, expected);
}

TEST_F(ResultsFile, AnExistingFileGetsItsCountRaisedAndTheRecordAppended) {
  const std::string before = viewerFile(3);
  write(before);
  ASSERT_EQ(AppendResultRecord(record(9)), 1);
  EXPECT_EQ(FileText("results.dat"), countBytes(4) + before.substr(4) + encoded(record(9)));
}

TEST_F(ResultsFile, AtTheCapTheLastRecordIsReplaced) {
  const std::string before = viewerFile(1279);
  write(before);
  ASSERT_EQ(AppendResultRecord(record(5000)), 1);
  const std::string full = countBytes(1280) + before.substr(4) + encoded(record(5000));
  EXPECT_EQ(FileText("results.dat"), full);
  ASSERT_EQ(AppendResultRecord(record(6000)), 1);
  EXPECT_EQ(FileText("results.dat"), full.substr(0, full.size() - 40) + encoded(record(6000)));
  EXPECT_EQ(FileText("results.dat").size(), 932u + 1280u * 40u);
}

TEST_F(ResultsFile, FilesItCannotTrustAreLeftByteIdentical) {
  const std::string good = viewerFile(3);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"one byte", std::string(1, '\x03')},
      {"a header cut short", good.substr(0, 500)},
      {"shorter than its count", good.substr(0, good.size() - 40)},
      {"a negative count", countBytes(-1) + good.substr(4, 928)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.bytes);
    EXPECT_EQ(AppendResultRecord(record(1)), 0);
    EXPECT_EQ(FileText("results.dat"), c.bytes);
  }
}

// Past the counted records lies only what a write in place cut short left (a record whose
// count never followed, the end of a file a deletion shortened): the next result takes its place.
TEST_F(ResultsFile, BytesPastTheCountedRecordsAreOverwritten) {
  const std::string good = viewerFile(3);
  for (const std::string& tail : {std::string(40, '\x01'), std::string(17, '\x02'), std::string(200, '\x03')}) {
    SCOPED_TRACE(tail.size());
    write(good + tail);
    ASSERT_EQ(AppendResultRecord(record(9)), 1);
    EXPECT_EQ(FileText("results.dat"), countBytes(4) + good.substr(4) + encoded(record(9)));
  }
}

// A finished test removes only the leftover of a rewrite of its own, never a teacher's copy.
TEST_F(ResultsFile, AnAppendLeavesTheCopiesBesideTheFile) {
  write(viewerFile(2));
  const std::vector<std::string> copies = {"results.dat.backup", "results.dat.2024ab", "results.dat.bak",
                                           "results.dat.tmp"};
  for (const auto& name : copies) std::ofstream(name) << "a teacher's copy";
  std::ofstream(".results.dat.tmp-Q7zk2P") << "left by a killed rewrite";
  ASSERT_EQ(AppendResultRecord(record(1)), 1);
  for (const auto& name : copies) EXPECT_EQ(FileText(name), "a teacher's copy") << name;
  EXPECT_FALSE(std::filesystem::exists(".results.dat.tmp-Q7zk2P"));
}

// The viewer holding the file when a test ends: the result waits, tried again on the timer
// while the frames go on, and is stored once the lock goes within two seconds; a lock held
// longer ends the wait with the result not stored and the file as it was.
struct BusyCase {
  const char* name;
  uint64_t    heldMs;  // virtual ms the viewer keeps the lock after the test ends
  bool        stored;
};

void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

const BusyCase kBusyCases[] = {{"HalfASecond", 500, true}, {"TenSeconds", 10000, false}};

class BusyFile : public EngineTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyFile, AResultWaitsForTheLockTwoSecondsAtMost) {
  const std::string before = viewerFile(2);
  write(before);
  LockHolder viewer("results.dat", 60000);
  ASSERT_TRUE(viewer.Holding());
  g_board->rightCount = 4;
  g_board->questionIndex = 4;
  g_board->RecordTestResult(1);
  EXPECT_EQ(g_resultWaiting, 1);
  EXPECT_EQ(seam::TraceOf("debug").back(), "board result waiting test=1 score=4 total=5 folder=0 option=0 user=3");
  const uint64_t held = std::min<uint64_t>(GetParam().heldMs, 2100);
  seam::RunForMs(held, 10);
  EXPECT_EQ(FileText("results.dat"), before);
  if (GetParam().stored) viewer.Release();
  seam::RunForMs(200, 10);
  const std::string outcome = GetParam().stored ? "stored=1" : "stored=0";
  EXPECT_EQ(seam::TraceOf("debug").back(),
            "board result " + outcome + " test=1 score=4 total=5 folder=0 option=0 user=3");
  EXPECT_EQ(g_resultWaiting, 0);
  EXPECT_EQ(KillTimer(g_mainWindow, TIMER_RESULT_RETRY), FALSE);  // nothing left armed
  if (GetParam().stored) EXPECT_EQ(FileText("results.dat").size(), 932u + 3 * 40u);
  else EXPECT_EQ(FileText("results.dat"), before);
  viewer.Release();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 2);
}

INSTANTIATE_TEST_SUITE_P(Locks, BusyFile, ::testing::ValuesIn(kBusyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tutor closing while a result still waits: its remaining time is spent at once.
TEST_F(ResultsFile, AResultStillWaitingAtShutdownGetsItsLastTries) {
  write(viewerFile(2));
  {
    LockHolder viewer("results.dat", 60000);
    g_board->RecordTestResult(1);
    ASSERT_EQ(g_resultWaiting, 1);
  }
  LockHolder viewer("results.dat", 300);  // real ms: the loop no longer runs
  FlushWaitingResult();
  EXPECT_EQ(g_resultWaiting, 0);
  EXPECT_EQ(FileText("results.dat").size(), 932u + 3 * 40u);
}

TEST_F(ResultsFile, AFileLockedElsewhereIsLeftAlone) {
  const std::string before = viewerFile(2);
  write(before);
  // flock belongs to the open file, so this descriptor holds it as another program would.
  const int fd = ::open("results.dat", O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(AppendResultRecord(record(1)), 0);
  ::close(fd);
  EXPECT_EQ(FileText("results.dat"), before);
  EXPECT_EQ(AppendResultRecord(record(1)), 1);
}

TEST_F(ResultsFile, StoreResultsOffTouchesNoFile) {
  const std::string before = viewerFile(2);
  write(before);
  const auto time = std::filesystem::last_write_time("results.dat");
  g_userSettings.storeResults = 0;
  g_board->RecordTestResult(1);
  EXPECT_EQ(FileText("results.dat"), before);
  EXPECT_EQ(std::filesystem::last_write_time("results.dat"), time);
}

// The viewer's rename: read whole under the lock, change one name, rewrite by rename.
records::FileError renameSlot(int slot, const std::string& name) {
  records::LockedFile file;
  if (auto err = records::LockedFile::Open("results.dat", records::LockedFile::Access::ReadWrite, file);
      err != records::FileError::None)
    return err;
  std::vector<std::byte> bytes(static_cast<size_t>(file.Size()));
  if (file.Read(bytes) != static_cast<long>(bytes.size())) return records::FileError::Io;
  ResultsHeader h = records::DecodeHeader(bytes);
  records::SetUserName(h, slot, name);
  const auto head = records::EncodeHeader(h);
  std::copy(head.begin(), head.end(), bytes.begin());
  return file.Rewrite(bytes);
}

TEST_F(ResultsFile, ViewerRenamesRacingAppendsLoseNeitherANameNorARecord) {
  write(viewerFile(0));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int stored = 0;
    for (int i = 0; i < 200 && stored < 200;) {
      const auto err = records::AppendResult("results.dat", record(i), "View All Records");
      if (err == records::FileError::None) ++stored, ++i;
      else if (err != records::FileError::Locked) ::_exit(2);
      else std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ::_exit(0);
  }
  for (int slot = 1; slot < RESULTS_NAME_SLOTS; ++slot) {
    for (int round = 0; round < 4; ++round) {
      const std::string name = "Renamed " + std::to_string(slot) + "." + std::to_string(round);
      while (renameSlot(slot, name) == records::FileError::Locked) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  const std::string file = FileText("results.dat");
  ASSERT_EQ(file.size(), 932u + 200u * 40u);
  const ResultsHeader h = records::DecodeHeader(std::as_bytes(std::span(file.data(), 932)));
  EXPECT_EQ(h.recordCount, 200);
  for (int slot = 1; slot < RESULTS_NAME_SLOTS; ++slot)
    EXPECT_STREQ(h.userNames[slot], ("Renamed " + std::to_string(slot) + ".3").c_str());
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(file.substr(932 + 40 * static_cast<size_t>(i), 40), encoded(record(i))) << "record " << i;
}

}  // namespace

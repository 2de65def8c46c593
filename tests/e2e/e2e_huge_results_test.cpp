// A "results.dat" the tutor must not store into beside it (a sparse terabyte, far longer
// than a results file can be; a link to nothing): the finished test's result is not stored,
// at once and with the reason traced, the name is left as it was, and the run still ends
// normally with its settings saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_run.h"

namespace {

namespace fs = std::filesystem;

// Test 1 answered (as in the score run), then the off mode and the board one step deeper,
// which only the settings saved at exit keep.
constexpr const char* kScript =
    "80000 key O tap\n"
    "81000 key T tap\n"
    "84000 key SPACE tap\n"
    "87000 key 2 tap\n"
    "91500 key 3 tap\n"
    "95500 key 4 tap\n"
    "100000 key 4 tap\n"
    "104000 key 5 tap\n"
    "108000 key SPACE tap\n"
    "111000 key O tap\n"
    "112000 key D tap\n"
    "114000 close\n";

constexpr off_t TERABYTE = off_t{1} << 40;

TEST(E2eHugeResults, ATerabyteResultsFileIsLeftAloneAndTheRunEndsWithItsSettingsSaved) {
  const fs::path folder = e2e::FreshFolder("huge_results");
  const fs::path results = folder / "results.dat";
  const std::string head = "a header that the run must leave as it is";
  { std::ofstream(results, std::ios::binary) << head; }
  if (::truncate(results.c_str(), TERABYTE) != 0) GTEST_SKIP() << "the file system holds no sparse terabyte";

  const e2e::RunResult r = e2e::RunBesideContent(folder, kScript);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = e2e::TraceLines(folder);
  EXPECT_GE(e2e::ExactLine(trace, "debug board result-error reason=\"the file is larger than a results file can be\""), 0);
  EXPECT_GE(e2e::ExactLine(trace, "debug board result stored=0 test=1 score=5 total=5 folder=0 option=0 user=1"), 0);
  EXPECT_EQ(e2e::FindLine(trace, "debug board result waiting"), -1);

  EXPECT_EQ(fs::file_size(results), static_cast<std::uintmax_t>(TERABYTE));
  std::ifstream in(results, std::ios::binary);
  std::string first(head.size(), '\0');
  in.read(first.data(), static_cast<std::streamsize>(first.size()));
  EXPECT_EQ(first, head);

  const std::string record = e2e::ReadText(folder / "userdata.dat");
  ASSERT_EQ(record.size(), 804u);
  EXPECT_NE(e2e::Int32At(record, 36), e2e::Int32At(e2e::DefaultUserData(), 36)) << "the board depth was not saved";
}

// Not followed (a link could point anywhere), and no file in use: the tutor neither waits
// nor creates the file the link names.
TEST(E2eHugeResults, ALinkToNothingIsNamedAndLeftAlone) {
  const fs::path folder = e2e::FreshFolder("dangling_results");
  const fs::path results = folder / "results.dat";
  fs::create_symlink(folder / "gone" / "results.dat", results);

  const e2e::RunResult r = e2e::RunBesideContent(folder, kScript);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = e2e::TraceLines(folder);
  EXPECT_GE(e2e::ExactLine(trace, "debug board result-error reason=\"the name is not a regular file\""), 0);
  EXPECT_GE(e2e::ExactLine(trace, "debug board result stored=0 test=1 score=5 total=5 folder=0 option=0 user=1"), 0);
  EXPECT_EQ(e2e::FindLine(trace, "debug board result waiting"), -1);
  EXPECT_TRUE(fs::is_symlink(results));
  EXPECT_FALSE(fs::exists(folder / "gone"));
}

}  // namespace

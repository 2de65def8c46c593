// Writing files other than by a rename: the export file, and a rebuild from the working copy.
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <csignal>
#include <cstring>

#include "tallyview/main_frame.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class ExportFile : public ViewerTest {};

TEST_F(ExportFile, WritesTheTextWholeInTheCurrentFolderOrNothing) {
  tallyview::CTallybookDoc doc;
  EXPECT_EQ(doc.WriteExportFile(""), 0);
  EXPECT_FALSE(fs::exists(dir_ / "resultex.txt"));
  const std::string text = "Time\tUser\t\nline\t\n";
  auto onDisk = [&] {
    const auto bytes = ReadBytes(dir_ / "resultex.txt");
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  EXPECT_EQ(doc.WriteExportFile(text), 1);
  EXPECT_EQ(onDisk(), text);
  // Held by someone else: refused, and the file keeps its text.
  const int fd = ::open((dir_ / "resultex.txt").c_str(), O_RDWR);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(doc.WriteExportFile("other"), 0);
  ::close(fd);
  EXPECT_EQ(onDisk(), text);
}

TEST_F(ExportFile, TheWorkingCopyRebuildsTheKeptRecordsInOrder) {
  WriteBytes(Path(), ResultsFixture::WithRecords(10).Bytes());
  tallyview::CTallybookDoc doc;
  ASSERT_EQ(doc.OnNewDocument(), 1);
  doc.CopyToWorking();
  int kept = 0;
  for (const ResultRecord& r : doc.WorkingRecords())
    if (r.reserved >= 3) doc.Records()[kept++] = r;  // drop the oldest three
  doc.FreeWorking();
  doc.SetRecordCount(kept);
  ASSERT_EQ(doc.WriteDatabase(), 1);
  ResultsFixture expect = ResultsFixture::WithRecords(10);
  expect.recs.erase(expect.recs.begin(), expect.recs.begin() + 3);
  expect.header.recordCount = 7;
  EXPECT_EQ(ReadBytes(Path()), expect.Bytes());
}

class SaveLimits : public ViewerTest {};

// Under "ulimit -f" the write past the limit must fail like a full disk, not end the
// viewer: the save reports its failure, the file stays whole, no temporary file is left.
TEST_F(SaveLimits, AFileSizeLimitFailsTheSaveInsteadOfEndingTheViewer) {
  const std::vector<std::byte> bytes = ResultsFixture::WithRecords(20).Bytes();
  WriteBytes(Path(), bytes);
  std::signal(SIGXFSZ, SIG_DFL);
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  app.MainFrame()->close();

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit small{};
    ::getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    records::SetUserName(app.Document()->Header(), 3, "Ann");
    ::_exit(app.Document()->WriteDatabase() == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by " << (WIFSIGNALED(status) ? ::strsignal(WTERMSIG(status)) : "?");
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save claimed success";
  EXPECT_EQ(ReadBytes(Path()), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace viewer_test

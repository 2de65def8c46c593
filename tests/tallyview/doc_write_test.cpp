// Writing files other than by a rename: the export file, and a rebuild from the working copy.
#include <sys/file.h>
#include <fcntl.h>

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

}  // namespace
}  // namespace viewer_test

// Outside files far larger than they can be: the viewer reads no more of them than the
// largest real one, says what it found, and writes nothing over them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QTextBrowser>
#include <QTextDocument>
#include <chrono>
#include <optional>

#include "tallyview/help_window.h"
#include "tallyview/main_frame.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "tallyview/user_name_dlg.h"
#include "tools/assetgen/generators.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

constexpr off_t TEBIBYTE = off_t{1} << 40;

// The first n bytes, read without touching the rest (the file may be sparse and huge).
std::vector<std::byte> Head(const fs::path& path, std::size_t n) {
  std::vector<std::byte> out(n);
  const int fd = ::open(path.c_str(), O_RDONLY);
  const ssize_t got = fd >= 0 ? ::pread(fd, out.data(), n, 0) : -1;
  if (fd >= 0) ::close(fd);
  out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return out;
}

using HugeFile = ViewerTest;

// Three records, then a sparse tail to 1 TiB: the start reads at most what 1281 records
// take, names the file too long, and every change is refused with the file untouched.
TEST_F(HugeFile, ASparseTebibyteIsNamedTooLongAndLeftAlone) {
  const std::vector<std::byte> start = ResultsFixture::WithRecords(3).Bytes();
  WriteBytes(Path(), start);
  if (::truncate(Path().c_str(), TEBIBYTE) != 0) GTEST_SKIP() << "this file system takes no 1 TiB sparse file";
  const Stamp before = StampOf(Path());

  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Information|Unable to read results database\n"
                                                     "(the file is too long to be a results file)"});
  EXPECT_EQ(app.Document()->IsLoaded(), 0);
  tallyview::CMainFrame* frame = app.MainFrame();
  EXPECT_EQ(frame->GetActiveView()->RowCount(), 0);

  RenameWithButton(frame, 2, "Ann");
  frame->OnCommand(tallyview::ID_EDIT_DELETE_ALL);
  EXPECT_EQ(app.Document()->WriteDatabase(), 0);
  const std::string notLoaded = "Information|" + std::string(tallyview::MSG_NOT_LOADED);
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{notLoaded, notLoaded}));

  EXPECT_EQ(StampOf(Path()), before);
  EXPECT_EQ(Head(Path(), start.size()), start);
  frame->close();
}

// The largest file a results file can be loads. Longer, with all its counted records there,
// it is read by its count (past them lies what a power cut during a rewrite in place left),
// and the next save drops the tail; a file counting more than the largest holds is refused.
TEST_F(HugeFile, TheLargestResultsFileLoadsAndATailPastItIsReadByTheCount) {
  const std::vector<std::byte> full = ResultsFixture::WithRecords(RESULTS_MAX_RECORDS).Bytes();
  for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, full.size() + 4096}) {
    SCOPED_TRACE("a tail of " + std::to_string(tail) + " zero bytes");
    std::vector<std::byte> bytes = full;
    bytes.insert(bytes.end(), tail, std::byte{0});
    WriteBytes(Path(), bytes);
    tallyview::CTallybookDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    EXPECT_EQ(doc.IsLoaded(), 1);
    EXPECT_EQ(doc.RecordCount(), RESULTS_MAX_RECORDS);
    records::SetUserName(doc.Header(), 2, "Ann");
    ASSERT_EQ(doc.WriteDatabase(), 1);
    ResultsFixture renamed = ResultsFixture::WithRecords(RESULTS_MAX_RECORDS);
    records::SetUserName(renamed.header, 2, "Ann");
    EXPECT_EQ(ReadBytes(Path()), renamed.Bytes());
  }

  std::vector<std::byte> tooMany = ResultsFixture::WithRecords(RESULTS_MAX_RECORDS + 1).Bytes();
  tooMany.resize(2 * full.size());
  WriteBytes(Path(), tooMany);
  {
    tallyview::CTallybookDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Information|" + std::string(tallyview::MSG_TOO_MANY)});
    EXPECT_EQ(doc.IsLoaded(), 0);
    EXPECT_EQ(doc.WriteDatabase(), 0);
  }
  EXPECT_EQ(ReadBytes(Path()), tooMany);
}

// The help pages' map of contexts grown to 1 TiB: not read, so every context opens the
// contents page, and the window still opens.
TEST_F(HugeFile, ASparseTebibyteOfHelpContextsIsNotRead) {
  std::string error;
  ASSERT_TRUE(assetgen::GenerateGuidebook(dir_ / "out", error)) << error;
  const fs::path book = dir_ / "out" / "play" / "guidebook";
  if (::truncate((book / "contexts.tsv").c_str(), TEBIBYTE) != 0) GTEST_SKIP() << "no 1 TiB sparse file here";
  tallyview::SetGuidebookFolder(book);
  tallyview::CHelpWindow help;
  EXPECT_TRUE(help.ShowContext(102435));
  EXPECT_EQ(help.CurrentPage().toStdString(), "index.html");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  help.close();
  tallyview::SetGuidebookFolder({});
}

struct SpoiltPageCase {
  const char* name;
  const char* page;
  bool        fifo;  // else grown to a sparse 1 TiB
};
void PrintTo(const SpoiltPageCase& c, std::ostream* os) { *os << c.name; }

class SpoiltHelpPage : public ViewerTest, public ::testing::WithParamInterface<SpoiltPageCase> {};

// The browser reads a page whole: a page too large to be one of ours, or a FIFO, is not read.
// Its context opens the contents page, as for a missing page, and a link to it shows a short
// text; a contents page so spoilt is as none.
TEST_P(SpoiltHelpPage, IsNotReadAndTheContentsOrAShortTextShowInstead) {
  const SpoiltPageCase& c = GetParam();
  std::string error;
  ASSERT_TRUE(assetgen::GenerateGuidebook(dir_ / "out", error)) << error;
  const fs::path book = dir_ / "out" / "play" / "guidebook";
  std::optional<Fifo> fifo;
  if (c.fifo) {
    fs::remove(book / c.page);
    fifo.emplace(book / c.page, 5000);
    ASSERT_TRUE(fifo->Made());
  } else if (::truncate((book / c.page).c_str(), TEBIBYTE) != 0) {
    GTEST_SKIP() << "no 1 TiB sparse file here";
  }
  tallyview::SetGuidebookFolder(book);
  const auto start = std::chrono::steady_clock::now();
  {
    tallyview::CHelpWindow help;
    const bool contents = std::string(c.page) == "index.html";
    EXPECT_EQ(help.ShowContext(102435), !contents);
    if (contents) {
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Tallyview|Help is not available: the help pages (folder "
                                                         "\"guidebook\") were not found."});
    } else {
      EXPECT_EQ(help.CurrentPage().toStdString(), "index.html");
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
      help.Browser()->setSource(QUrl(c.page));  // as a link on the contents page
      EXPECT_EQ(help.Browser()->document()->toPlainText().toStdString(),
                "This help page cannot be shown: it is not one of the viewer's help pages.\nContents");
    }
    help.close();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  tallyview::SetGuidebookFolder({});
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoiltHelpPage,
                         ::testing::Values(SpoiltPageCase{"ContextPage1TiB", "ctx-102435.html", false},
                                           SpoiltPageCase{"ContextPageFifo", "ctx-102435.html", true},
                                           SpoiltPageCase{"Contents1TiB", "index.html", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewer_test

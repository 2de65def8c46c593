// The help page on the results file against the viewer itself: every box the viewer shows
// about the file, met by making each situation happen, is quoted on the page as shown.
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "tallyview/delete_oldest_dlg.h"
#include "tallyview/main_frame.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/user_name_dlg.h"
#include "tests/support/full_disc.h"
#include "tests/support/lock_holder.h"
#include "tools/assetgen/generators.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class FileHelp : public ViewerTest {
 protected:
  // The page as the help window shows it.
  void Load(QTextDocument& doc) {
    std::string error;
    EXPECT_TRUE(assetgen::GenerateGuidebook(dir_ / "out", error)) << error;
    const std::vector<std::byte> html = ReadBytes(dir_ / "out" / "play" / "guidebook" / "ctx-102435.html");
    doc.setHtml(QString::fromUtf8(reinterpret_cast<const char*>(html.data()), static_cast<qsizetype>(html.size())));
  }
  std::string Page() {
    QTextDocument doc;
    Load(doc);
    return doc.toPlainText().toStdString();
  }
  // The first cell of each table row (a message in its quotes) and the row's last cell.
  std::map<std::string, std::string> Rows() {
    QTextDocument doc;
    Load(doc);
    std::map<std::string, std::string> rows;
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
      const QTextTable* table = qobject_cast<QTextTable*>(frame);
      if (!table) continue;
      const auto text = [table](int row, int column) {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::LineSeparator, '\n').toStdString();
      };
      for (int row = 0; row < table->rows(); ++row) rows[text(row, 0)] = text(row, table->columns() - 1);
    }
    return rows;
  }
  // The viewer started on what prepare leaves, then act on its frame.
  void Start(const std::function<void()>& prepare, const std::function<void(tallyview::CMainFrame*)>& act = {}) {
    fs::remove(Path());
    prepare();
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    if (act) act(app.MainFrame());
    app.MainFrame()->close();
  }
};

TEST_F(FileHelp, ThePageQuotesEveryMessageTheViewerShowsAboutTheFile) {
  const auto file = [&](ResultsFixture f) { return [this, f] { WriteBytes(Path(), f.Bytes()); }; };
  ResultsFixture shortFile = ResultsFixture::WithRecords(5);
  shortFile.recs.pop_back();
  ResultsFixture badName = ResultsFixture::WithRecords(2);
  std::memset(badName.header.userNames[3], 'x', 28);  // runs on into slot 4 without a NUL
  std::memset(badName.header.userNames[4], 'x', 28);

  Start([] {});                                                      // no file
  {
    tallyview::CTallybookDoc doc;                                    // a folder that is not there
    doc.SetPathName(dir_ / "nowhere" / "results.dat");
    doc.OnNewDocument();
  }
  Start(file(ResultsFixture::WithRecords(0)));                      // no records
  Start(file(ResultsFixture::WithRecords(1282)));                   // too many
  Start([&] {                                                        // too long even by its count
    WriteBytes(Path(), ResultsFixture::WithRecords(3).Bytes());
    ASSERT_EQ(::truncate(Path().c_str(), off_t{64} << 20), 0);
  });
  Start(file(shortFile), [&](tallyview::CMainFrame* frame) { RenameWithButton(frame, 2, "Ann"); });  // damaged, then refused
  Start([&] { ASSERT_EQ(::mkfifo(Path().c_str(), 0644), 0); });     // not a file
  Start(file(badName));                                              // a name too long
  {
    WriteBytes(Path(), ResultsFixture::WithRecords(2).Bytes());      // busy at start
    LockHolder tutor(Path(), 10000);
    tallyview::CTallybookDoc doc;
    doc.OnNewDocument();
  }
  Start(file(ResultsFixture::WithRecords(4)), [&](tallyview::CMainFrame* frame) {
    WriteBytes(Path(), ResultsFixture::WithRecords(2).Bytes());      // another viewer's change
    RenameWithButton(frame, 1, "Ann");
    LockHolder tutor(Path(), 10000);                                 // and a save the lock refuses
    RenameWithButton(frame, 1, "Ann");
  });
  Start(file(ResultsFixture::WithRecords(3)), [&](tallyview::CMainFrame* frame) {
    for (int i = 0; i < 2; ++i)                                      // results kept by a deletion
      ASSERT_EQ(records::AppendResult(Path(), ResultsFixture::Record(i), "View All Records"), records::FileError::None);
    frame->OnCommand(tallyview::ID_EDIT_DELETE_ALL);
  });

  bool discFull = false;
  {
    // A deletion on a full disc (the file has a second name, so it is written in place).
    const FullDisc full(dir_ / "disc");
    discFull = full.Mounted();
    if (discFull) {
      const fs::path onDisc = dir_ / "disc" / "results.dat";
      WriteBytes(onDisc, ResultsFixture::WithRecords(300).Bytes());
      ASSERT_EQ(::link(onDisc.c_str(), (dir_ / "disc" / "second.dat").c_str()), 0);
      full.Fill();
      tallyview::CTallybookApp app;
      ASSERT_EQ(app.InitInstance({QString::fromStdString(onDisc.string())}), 1);
      tallyview::SetDeleteCountAsker([](QWidget*, int) { return std::optional<int>(2); });
      app.MainFrame()->OnCommand(tallyview::ID_EDIT_DELETE_OLDEST);
      tallyview::SetDeleteCountAsker({});
      app.MainFrame()->close();
    }
  }

  std::set<std::string> shown;
  for (const tallyview::Message& m : messages_)
    if (m.buttons == tallyview::MessageButtons::Ok) shown.insert(m.text);  // the questions are the commands' own
  std::set<std::string> expected = {
      std::string(tallyview::MSG_NO_FILE),
      std::string(tallyview::MSG_CANNOT_CREATE),
      std::string(tallyview::MSG_NO_RECORDS),
      std::string(tallyview::MSG_TOO_MANY),
      "Unable to read results database\n(the file is too long to be a results file)",
      "Unable to read results database",
      std::string(tallyview::MSG_NOT_LOADED),
      "Unable to read results database\n(the name is not a regular file)",
      std::string(tallyview::MSG_BAD_HEADER),
      "Unable to read results database\n(the file is in use by another program)",
      std::string(tallyview::MSG_CHANGED_OUTSIDE),
      "Error saving database",
      "2 new test results were stored by the tutor after the list was shown, and have been kept.",
  };
  if (discFull) expected.insert("Error saving database\n(the disc is full)");
  EXPECT_EQ(shown, expected);  // each situation met what it was made for
  const std::string page = Page();
  for (const std::string& text : shown) EXPECT_NE(page.find("\"" + text + "\""), std::string::npos) << text;
  // A row tells what its box means in the box's own words: the disc is a "disc" there, as
  // the full-disc box calls it.
  const std::map<std::string, std::string> rows = Rows();
  for (const std::string& text : shown) {
    const auto row = rows.find("\"" + text + "\"");
    ASSERT_NE(row, rows.end()) << text;
    EXPECT_EQ(row->second.find("disk"), std::string::npos) << text << ": " << row->second;
  }
}

}  // namespace
}  // namespace viewer_test

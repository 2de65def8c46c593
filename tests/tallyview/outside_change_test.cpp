// A save that finds the results file changed by another program, between the viewer's
// read and its save, in a way it cannot merge: the viewer shows what the file holds now,
// says so once, and the change made again is saved.
#include <sys/wait.h>
#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "tallyview/delete_oldest_dlg.h"
#include "tallyview/main_frame.h"
#include "tallyview/record_text.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "tallyview/user_name_dlg.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

constexpr int TUTOR_TEST_NUMBER = 77;
constexpr int TUTOR_USER_SLOT = 2;  // the slot the test renames, so that its list shows the record

// Runs change in a child process (as the tutor or a second viewer would) and waits for it.
void InAnotherProcess(const std::function<bool()>& change) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(change() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The tutor's append at its limit: the newest result replaces the last record.
bool TutorAppends() {
  ResultRecord r = ResultsFixture::Record(3);
  r.testNumber = TUTOR_TEST_NUMBER;
  r.userSlot = TUTOR_USER_SLOT;
  return records::AppendResult("results.dat", r, "View All Records") == records::FileError::None;
}

// A second viewer renames slot 4.
bool OtherViewerRenames() {
  records::LockedFile file;
  if (records::LockedFile::Open("results.dat", records::LockedFile::Access::ReadWrite, file) != records::FileError::None)
    return false;
  std::vector<std::byte> bytes(static_cast<std::size_t>(file.Size()));
  if (file.Read(bytes) != static_cast<long>(bytes.size())) return false;
  ResultsHeader h = records::DecodeHeader(bytes);
  records::SetUserName(h, 4, "Other Viewer");
  const auto head = records::EncodeHeader(h);
  std::copy(head.begin(), head.end(), bytes.begin());
  return file.Rewrite(bytes) == records::FileError::None;
}

struct Case {
  const char*           name;
  int                   records;
  std::function<bool()> outside;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OutsideChange : public ViewerTest, public ::testing::WithParamInterface<Case> {
 protected:
  void TearDown() override {
    tallyview::SetDeleteCountAsker({});
    ViewerTest::TearDown();
  }
  // What the viewer shows agrees with the file: the names, and the rows and count of the
  // records that pass the user filter.
  void ExpectShowsTheFile(tallyview::CMainFrame* frame) {
    const std::vector<std::byte> bytes = ReadBytes(Path());
    const ResultsHeader h = records::DecodeHeader(bytes);
    for (int slot = 0; slot < RESULTS_NAME_SLOTS; ++slot)
      EXPECT_EQ(frame->UserCombo()->itemText(slot).toStdString(), h.userNames[slot]) << "slot " << slot;
    std::vector<std::string> testNumbers;
    for (int k = 0; k < h.recordCount; ++k) {
      const ResultRecord r = records::DecodeRecord(std::span(bytes).subspan(932 + 40 * static_cast<std::size_t>(k), 40));
      if (tallyview::PassesFilter(r, frame->GetUserFilter(), 0, 0)) testNumbers.push_back(std::to_string(r.testNumber));
    }
    tallyview::CTallybookView* view = frame->GetActiveView();
    std::vector<std::string> listed;
    for (int row = 0; row < view->RowCount(); ++row) listed.push_back(view->CellText(row, 4));
    EXPECT_EQ(listed, testNumbers);
    EXPECT_EQ(frame->RecordCountField()->text().toStdString(), std::to_string(testNumbers.size()));
  }
};

TEST_P(OutsideChange, TheFileIsShownAsItIsAndTheChangeMadeAgainIsSaved) {
  WriteBytes(Path(), ResultsFixture::WithRecords(GetParam().records).Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();
  InAnotherProcess(GetParam().outside);
  const std::vector<std::byte> left = ReadBytes(Path());

  RenameWithButton(frame, TUTOR_USER_SLOT, "Ann");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Tallyview|" + std::string(tallyview::MSG_CHANGED_OUTSIDE)});
  EXPECT_EQ(ReadBytes(Path()), left);
  EXPECT_EQ(frame->UserCombo()->currentIndex(), TUTOR_USER_SLOT);
  ExpectShowsTheFile(frame);

  // Made again, the change is saved over what the other program wrote.
  RenameWithButton(frame, TUTOR_USER_SLOT, "Ann");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  EXPECT_STREQ(records::DecodeHeader(ReadBytes(Path())).userNames[TUTOR_USER_SLOT], "Ann");
  ExpectShowsTheFile(frame);

  // And so are the changes after it.
  tallyview::SetDeleteCountAsker([](QWidget*, int) { return std::optional<int>(1); });
  frame->OnCommand(tallyview::ID_EDIT_DELETE_OLDEST);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  EXPECT_EQ(records::DecodeHeader(ReadBytes(Path())).recordCount, GetParam().records - 1);
  ExpectShowsTheFile(frame);
  app.MainFrame()->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideChange,
                         ::testing::Values(Case{"TutorReplacesTheLastRecordOfAFullFile", RESULTS_TUTOR_LIMIT,
                                                TutorAppends},
                                           Case{"AnotherViewerRenamesASlot", 40, OtherViewerRenames}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewer_test

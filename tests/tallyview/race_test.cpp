// The viewer's rewrites racing the tutor's appends from another process: whichever holds
// the lock, no result the tutor appended and no name or deletion the viewer made is lost.
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <QComboBox>
#include <iostream>

#include "tallyview/delete_oldest_dlg.h"
#include "tallyview/main_frame.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/user_name_dlg.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

constexpr int ROUNDS = 200;
constexpr int ORIGINAL = 150;
constexpr int APPENDED_BASE = 1000;  // test numbers of the tutor's records

// As the tutor appends a result: exclusive lock (retried while the viewer holds it), the
// path checked to still name the locked file, the record after the last, the count + 1.
void AppendLikeTheTutor(const fs::path& path, int i) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0) continue;
    struct stat held{}, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino) {
      ::close(fd);
      ::usleep(50);
      continue;
    }
    std::byte head[4] = {};
    if (::pread(fd, head, 4, 0) != 4) ::_exit(3);
    const ResultsHeader h = records::DecodeHeader(head);
    ResultRecord r = ResultsFixture::Record(i);
    r.testNumber = APPENDED_BASE + i;
    const auto rec = records::EncodeRecord(r);
    ResultsHeader grown;
    grown.recordCount = h.recordCount + 1;
    const auto count = records::EncodeHeader(grown);
    if (::pwrite(fd, rec.data(), rec.size(), 932 + 40 * static_cast<off_t>(h.recordCount)) != 40 ||
        ::pwrite(fd, count.data(), 4, 0) != 4)
      ::_exit(4);
    ::usleep(i % 4 == 0 ? 1000 : 0);  // now and then the lock is held a while, as on a slow disk
    ::close(fd);
    return;
  }
}

class Race : public ViewerTest {
 protected:
  void TearDown() override {
    tallyview::SetUserNameAsker({});
    tallyview::SetDeleteCountAsker({});
    ViewerTest::TearDown();
  }
};

TEST_F(Race, RenamesAndDeletionsAgainstAppendsLoseNothing) {
  ResultsFixture f = ResultsFixture::WithRecords(ORIGINAL);
  for (int i = 0; i < ORIGINAL; ++i) f.recs[i].testNumber = i;
  WriteBytes(Path(), f.Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  tallyview::CMainFrame* frame = app.MainFrame();

  const pid_t tutor = ::fork();
  ASSERT_GE(tutor, 0);
  if (tutor == 0) {
    for (int i = 0; i < ROUNDS; ++i) AppendLikeTheTutor(Path(), i);
    ::_exit(0);
  }

  QString name;
  tallyview::SetUserNameAsker([&](QWidget*, const QString&) { return std::optional<QString>(name); });
  tallyview::SetDeleteCountAsker([](QWidget*, int) { return std::optional<int>(1); });
  std::map<int, std::string> names;
  int deleted = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    if (round % 2 == 0) {
      const int slot = 1 + (round / 2) % 32;
      name = QString("Pupil %1").arg(round);
      frame->UserCombo()->setCurrentIndex(slot);
      emit frame->UserCombo()->activated(slot);
      frame->OnCommand(tallyview::IDC_EDIT_USER_NAME);
      names[slot] = name.toStdString();
    } else {
      frame->OnCommand(tallyview::ID_EDIT_DELETE_OLDEST);
      ++deleted;
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(tutor, &status, 0), tutor);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // A save the tutor's lock refused is kept in memory; the next one writes it.
  const std::vector<std::string> refused = TakeMessages();
  for (const auto& m : refused) EXPECT_EQ(m, "Tallyview|Error saving database");
  std::cout << "[ NOTE ] " << refused.size() << " of " << ROUNDS << " saves met the tutor's lock\n";
  ASSERT_EQ(app.Document()->WriteDatabase(), 1);

  const auto bytes = ReadBytes(Path());
  const ResultsHeader h = records::DecodeHeader(bytes);
  ASSERT_EQ(bytes.size(), 932u + 40u * static_cast<std::size_t>(h.recordCount));
  std::vector<int> originals, appended;
  for (int k = 0; k < h.recordCount; ++k) {
    const ResultRecord r = records::DecodeRecord(std::span(bytes).subspan(932 + 40 * static_cast<std::size_t>(k), 40));
    ASSERT_EQ(r.marker, RESULT_RECORD_MARKER);
    (r.testNumber >= APPENDED_BASE ? appended : originals).push_back(r.testNumber);
  }
  std::vector<int> expectOriginals, expectAppended;
  for (int i = deleted; i < ORIGINAL; ++i) expectOriginals.push_back(i);
  for (int i = 0; i < ROUNDS; ++i) expectAppended.push_back(APPENDED_BASE + i);
  EXPECT_EQ(originals, expectOriginals);
  EXPECT_EQ(appended, expectAppended);
  for (const auto& [slot, text] : names) EXPECT_STREQ(h.userNames[slot], text.c_str()) << "slot " << slot;
}

}  // namespace
}  // namespace viewer_test

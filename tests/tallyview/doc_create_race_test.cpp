// The viewer's first start in an empty folder racing the tutor's first result: whichever
// makes "results.dat", the viewer never says it cannot create the file, and the tutor's
// record is kept.
#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "tallyview/tallybook_doc.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

constexpr int ROUNDS = 200;
constexpr int TUTOR_TEST_NUMBER = 9;

// As the tutor stores a result: a busy file (or a name another program is making) is tried
// again for two seconds.
records::FileError StoreLikeTheTutor(const fs::path& path) {
  ResultRecord r = ResultsFixture::Record(1);
  r.testNumber = TUTOR_TEST_NUMBER;
  records::FileError err = records::FileError::Locked;
  for (int tries = 0; tries < 400 && err == records::FileError::Locked; ++tries) {
    err = records::AppendResult(path, r, "View All Users");
    if (err == records::FileError::Locked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return err;
}

class CreateRace : public ViewerTest {};

TEST_F(CreateRace, AFileMadeMeanwhileIsLoadedNotReportedUncreatable) {
  const std::string NO_FILE = "Information|" + std::string(tallyview::MSG_NO_FILE);
  int loadedTheTutors = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path folder = dir_ / std::to_string(round);
    fs::create_directory(folder);
    const fs::path path = folder / "results.dat";

    std::atomic<bool> go{false};
    records::FileError stored = records::FileError::Io;
    // The tutor starts a little later each round, so that the rounds sweep the viewer's
    // look, its creation and its load.
    const auto delay = std::chrono::microseconds(25 * (round % 40));
    std::thread tutor([&] {
      while (!go.load()) {
      }
      std::this_thread::sleep_for(delay);
      stored = StoreLikeTheTutor(path);
    });
    tallyview::CTallybookDoc doc;
    doc.SetPathName(path);
    go = true;
    doc.OnNewDocument();
    tutor.join();

    const std::vector<std::string> said = TakeMessages();
    ASSERT_EQ(stored, records::FileError::None);
    if (said.empty()) {
      // The tutor's file was there first: loaded with its one record.
      ++loadedTheTutors;
      ASSERT_EQ(doc.IsLoaded(), 1);
      ASSERT_EQ(doc.Records().size(), 1u);
      EXPECT_EQ(doc.Records()[0].testNumber, TUTOR_TEST_NUMBER);
    } else {
      ASSERT_EQ(said, std::vector<std::string>{NO_FILE});  // the viewer made it, the tutor then added to it
    }
    const std::vector<std::byte> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 932u + 40u);
    ASSERT_EQ(records::DecodeHeader(bytes).recordCount, 1);
    EXPECT_EQ(records::DecodeRecord(std::span(bytes).subspan(932, 40)).testNumber, TUTOR_TEST_NUMBER);
  }
  std::cout << "[ NOTE ] the viewer loaded the tutor's new file in " << loadedTheTutors << " of " << ROUNDS
            << " rounds\n";
}

}  // namespace
}  // namespace viewer_test

// The viewer started while another program holds "results.dat": the load waits as long as
// a save does, and a file still busy after that is named busy and left as it is.
#include <QLineEdit>
#include <chrono>

#include "tallyview/main_frame.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "tests/support/lock_holder.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

using Clock = std::chrono::steady_clock;

// One holder of the lock: how long it keeps the file, and whether the viewer is expected to get
// the file within its own wait.
struct BusyCase {
  const char* name;
  int         heldMs;
  bool        loads;
};
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

class BusyLoad : public ViewerTest, public ::testing::WithParamInterface<BusyCase> {};

// Held for 500 ms, the file comes free during the wait and its three records load. Held for 10000
// ms, it outlasts the wait, so the viewer starts with an empty list and a blank count.
TEST_P(BusyLoad, TheLoadWaitsForTheLockTwoSecondsAtMost) {
  const ResultsFixture f = ResultsFixture::WithRecords(3);
  WriteBytes(Path(), f.Bytes());
  LockHolder tutor(Path(), GetParam().heldMs);
  ASSERT_TRUE(tutor.Holding());

  // Taken once the lock is known to be held, so the time covers the whole wait inside
  // InitInstance.
  const Clock::time_point start = Clock::now();
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  tutor.Release();

  tallyview::CMainFrame* frame = app.MainFrame();
  if (GetParam().loads) {
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    EXPECT_EQ(app.Document()->IsLoaded(), 1);
    EXPECT_EQ(frame->GetActiveView()->RowCount(), 3);
    EXPECT_EQ(frame->RecordCountField()->text().toStdString(), "3");
  } else {
    // 100 ms of slack below the two seconds; a viewer that gave up at the first refusal would fail
    // here.
    EXPECT_GE(waited.count(), 1900);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Information|Unable to read results database\n"
                                                       "(the file is in use by another program)"});
    EXPECT_EQ(app.Document()->IsLoaded(), 0);
    EXPECT_EQ(frame->GetActiveView()->RowCount(), 0);
    EXPECT_EQ(frame->RecordCountField()->text().toStdString(), "") << "the file holds 3, not 0";
  }
  // Holds for both cases: neither a late load nor a refused one changes a byte.
  EXPECT_EQ(ReadBytes(Path()), f.Bytes());
  frame->close();
}

INSTANTIATE_TEST_SUITE_P(Locks, BusyLoad,
                         ::testing::Values(BusyCase{"HalfASecond", 500, true}, BusyCase{"TenSeconds", 10000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewer_test

// The tutor's append written in place (the file has a second hard link) that fails at one of
// its steps and is undone, with a step of the undo failing too, or with the process killed
// before any step of the append or of its undo: whatever is left, its count stands over
// records that are all there, so that the tutor stores its next result after them and the
// viewer lists them and writes the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "records/results_file.h"
#include "records_fixture.h"
#include "step_faults.h"
#include "viewer_edits.h"

namespace {

using namespace recordstest;
using records::FileError;

const ResultRecord FAILING = NumberedRecord(4000);  // the result whose store fails
const ResultRecord NEXT = NumberedRecord(4001);     // the tutor's next one

struct Case {
  const char* name;
  int         records;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"SevenRecords", 7},
    {"AFullFile", RESULTS_TUTOR_LIMIT},  // the last record is replaced: one stretch, no count
};

class UndoneAppend : public RecordsFile, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    RecordsFile::SetUp();
    old_ = NumberedFile(GetParam().records);
    stored_ = WithTutorsNext(old_, FAILING);
  }

  void PutTheOldFile() {
    fs::remove(dir_ / "second.dat");
    WriteBytes(path_, old_);
    ASSERT_EQ(::link(path_.c_str(), (dir_ / "second.dat").c_str()), 0);
  }

  // The store of FAILING with the steps numbered in failing failing (EIO): what it returned,
  // and the steps it took.
  FileError AppendFailing(const std::vector<int>& failing, std::vector<std::string>* steps = nullptr) {
    int n = 0;
    FailingSteps fail([&](const records::RewriteStep& step) {
      if (steps) steps->emplace_back(step.what);
      return std::find(failing.begin(), failing.end(), ++n) != failing.end() ? EIO : 0;
    });
    return records::AppendResult(path_, FAILING, "View All Records");
  }

  // The store of FAILING in a child, its step failAt failing (0: none) and ended before its
  // step dieAt (torn: in the middle of that write): 0 when ended there, else 100 + its steps.
  int AppendDying(int dieAt, bool torn, int failAt, std::string* steps = nullptr) {
    return RunTellingSteps(
        [&](int stepsFd) {
          int n = 0;
          DieBeforeStep(dieAt, torn, stepsFd, n, failAt);
          records::AppendResult(path_, FAILING, "View All Records");
          return 100 + n;
        },
        steps);
  }

  // What is left counts the old records or the stored ones, all there; the tutor stores the
  // next result after them, and the viewer, from what is left too, lists them and writes.
  void ExpectBothProgramsTakeIt(const std::string& where) {
    SCOPED_TRACE(where);
    const std::vector<std::byte> left = ReadBytes(path_), counted = CountedPart(left);
    ASSERT_TRUE(counted == old_ || counted == stored_)
        << "count " << records::DecodeHeader(left).recordCount << " over " << left.size() << " bytes";
    ASSERT_EQ(records::AppendResult(path_, NEXT, "View All Records"), FileError::None);
    EXPECT_EQ(NumbersIn(ReadBytes(path_)), NumbersIn(WithTutorsNext(counted, NEXT)));
    WriteBytes(path_, left);
    EXPECT_EQ(ViewerTakesAndRenames(path_, counted), 0);
  }

  std::vector<std::byte> old_, stored_;
};

// Any step failing alone is undone whole: the file is the old one again. A step of the undo
// failing after it stops the undo where it is.
TEST_P(UndoneAppend, AStepFailingAndThenOneOfItsUndoLeaveAFileBothProgramsTake) {
  PutTheOldFile();
  std::vector<std::string> steps;
  ASSERT_EQ(AppendFailing({}, &steps), FileError::None);
  ASSERT_EQ(ReadBytes(path_), stored_);
  for (int failed = 1; failed <= static_cast<int>(steps.size()); ++failed) {
    const std::string where = "step " + std::to_string(failed) + " (" + steps[failed - 1] + ") failed";
    PutTheOldFile();
    std::vector<std::string> taken;
    EXPECT_NE(AppendFailing({failed}, &taken), FileError::None) << where;
    EXPECT_EQ(ReadBytes(path_), old_) << where << ", steps " << ::testing::PrintToString(taken);
    for (int undo = failed + 1; undo <= static_cast<int>(taken.size()); ++undo) {
      PutTheOldFile();
      EXPECT_NE(AppendFailing({failed, undo}), FileError::None);
      ExpectBothProgramsTakeIt(where + ", then step " + std::to_string(undo) + " (" + taken[undo - 1] + ")");
      if (HasFailure()) return;
    }
  }
}

// Killed before each step, and in the middle of each write that spans pages: of the append,
// and of its undo after each of its steps failed.
TEST_P(UndoneAppend, AKillBeforeAnyStepOfTheAppendOrOfItsUndoLeavesAFileBothProgramsTake) {
  PutTheOldFile();
  std::string forward;
  const int finished = AppendDying(-1, false, 0, &forward);
  ASSERT_EQ(finished, 100 + static_cast<int>(forward.size()));
  for (int failed = 0; failed <= static_cast<int>(forward.size()); ++failed) {
    PutTheOldFile();
    std::string taken;
    ASSERT_GE(AppendDying(-1, false, failed, &taken), 100);
    for (int dieAt = failed + 1; dieAt <= static_cast<int>(taken.size()); ++dieAt) {
      for (const bool torn : {false, true}) {
        if (torn && taken[dieAt - 1] != 'w') continue;
        PutTheOldFile();
        ASSERT_EQ(AppendDying(dieAt, torn, failed), 0);
        ExpectBothProgramsTakeIt((failed ? "step " + std::to_string(failed) + " failed, " : std::string()) +
                                 "killed " + (torn ? "in the middle of" : "before") + " step " +
                                 std::to_string(dieAt) + " of " + taken);
        if (HasFailure()) return;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, UndoneAppend, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

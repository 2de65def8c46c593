// What a power cut or a failing disc leaves of a rewrite in place, and what both programs
// make of it in a class folder. The deletion's steps, and an undone append's, are recorded once;
// every state the disc may hold when the power goes follows from them: what the last sync
// made durable, and any of the writes since, whole, torn at a page, or only their new size
// over zeros. The teacher's viewer and a pupil's tutor then open each state: both take the
// old content or the new one whole, and the tutor stores its result. A read that fails
// while an open recovers the deletion refuses that open and leaves the file for the next; a
// step that fails once the trailer is synced is finished at once, and the store says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "records/results_file.h"
#include "records/testing/rewrite_seam.h"
#include "records_fixture.h"
#include "step_faults.h"
#include "tallyview/tallybook_doc.h"
#include "tests/support/run_as.h"
#include "viewer_edits.h"

namespace {

using namespace recordstest;
using records::FileError;
using Kind = records::RewriteStep::Kind;

// May read the class folder's files, not write them.
const TestUser READER{40020, 40020, {}};

// As user where the test may switch users, else as the test itself.
int As(const TestUser& user, const std::function<int()>& body) { return CanSwitchUsers() ? RunAs(user, body) : body(); }

// A step of the recorded deletion that changes what the disc holds, or makes it durable.
struct DiscOp {
  Kind                   kind;
  std::string            what;
  std::vector<std::byte> bytes;  // a write's
  std::size_t            at;     // a write's offset, a cut's length
};

// The viewer's deletion of the two oldest of old, written in place (the file has a second
// hard link), as the steps it takes.
std::vector<DiscOp> RecordedDeletion(const fs::path& dir, const std::vector<std::byte>& old) {
  const fs::path file = dir / "recorded.dat", second = dir / "recorded-link.dat";
  WriteBytes(file, old);
  EXPECT_EQ(::link(file.c_str(), second.c_str()), 0);
  tallyview::CTallybookDoc doc;
  LoadQuietly(doc, file);
  EXPECT_TRUE(doc.IsWritable());
  kEdits[0].change(doc);  // delete the two oldest
  std::vector<DiscOp> ops;
  records::seam::OnRewriteStep([&](const records::RewriteStep& step) {
    if (step.kind == Kind::Write || step.kind == Kind::Sync || step.kind == Kind::Cut)
      ops.push_back({step.kind, std::string(step.what), {step.bytes.begin(), step.bytes.end()}, step.at});
  });
  EXPECT_EQ(doc.Save(), tallyview::CTallybookDoc::SaveOutcome::Written);
  records::seam::OnRewriteStep({});
  fs::remove(file);
  fs::remove(second);
  return ops;
}

// How much of a write since the last sync reached the disc.
enum class Reached { Nothing, Whole, FirstPage, SizeOnly };

void Apply(std::vector<std::byte>& disc, const DiscOp& op, Reached reached) {
  if (reached == Reached::Nothing) return;
  if (op.kind == Kind::Cut) {
    disc.resize(op.at);
    return;
  }
  const std::size_t n = reached == Reached::FirstPage ? PAGE - op.at % PAGE : op.bytes.size();
  const std::size_t end = op.at + (reached == Reached::FirstPage ? n : op.bytes.size());
  if (disc.size() < end) disc.resize(end);  // zeros, as a file system keeps a size whose data never came
  if (reached == Reached::SizeOnly) return;
  std::copy_n(op.bytes.begin(), n, disc.begin() + static_cast<long>(op.at));
}

// What of op can have reached the disc (a size that was no extension is as nothing).
std::vector<Reached> Outcomes(const DiscOp& op) {
  if (op.kind == Kind::Cut) return {Reached::Nothing, Reached::Whole};
  std::vector<Reached> out{Reached::Nothing, Reached::Whole, Reached::SizeOnly};
  if (PAGE - op.at % PAGE < op.bytes.size()) out.push_back(Reached::FirstPage);
  return out;
}

const char* NameOf(Reached r) {
  switch (r) {
    case Reached::Nothing: return "nothing";
    case Reached::Whole: return "whole";
    case Reached::FirstPage: return "first page";
    case Reached::SizeOnly: return "size only";
  }
  return "?";
}

struct DiscState {
  std::string            name;
  std::vector<std::byte> bytes;
};

// Every state a power cut can leave (each once): at each sync, what is durable, with any of
// the writes and cuts since it taken each way it can reach the disc.
std::vector<DiscState> PowerCutStates(const std::vector<std::byte>& old, const std::vector<DiscOp>& ops) {
  std::vector<DiscState> out;
  std::vector<std::byte> durable = old;
  std::string since = "before the first sync";
  std::vector<const DiscOp*> pending;
  const auto emit = [&] {
    std::vector<std::size_t> choice(pending.size(), 0);
    for (;;) {
      std::vector<std::byte> disc = durable;
      std::string name = since;
      for (std::size_t i = 0; i < pending.size(); ++i) {
        const Reached r = Outcomes(*pending[i])[choice[i]];
        Apply(disc, *pending[i], r);
        name += ", " + pending[i]->what + ": " + NameOf(r);
      }
      const bool seen = std::any_of(out.begin(), out.end(), [&](const DiscState& s) { return s.bytes == disc; });
      if (!seen) out.push_back({name, std::move(disc)});
      std::size_t i = 0;
      while (i < pending.size() && ++choice[i] == Outcomes(*pending[i]).size()) choice[i++] = 0;
      if (i == pending.size()) return;
    }
  };
  for (const DiscOp& op : ops) {
    if (op.kind != Kind::Sync) {
      pending.push_back(&op);
      continue;
    }
    emit();
    for (const DiscOp* p : pending) Apply(durable, *p, Reached::Whole);
    pending.clear();
    since = "after " + op.what;
  }
  emit();
  return out;
}

std::vector<std::byte> DeletedTwo(int records) { return NumberedFile(records - 2, 2); }

class ClassFolder : public RecordsFile {
 protected:
  void SetUp() override {
    RecordsFile::SetUp();
    folder_ = dir_ / "class";
    file_ = folder_ / "results.dat";
    fs::create_directories(folder_);
    if (CanSwitchUsers()) {
      ASSERT_EQ(::chown(folder_.c_str(), 0, PUPILS_GROUP), 0);
      ASSERT_EQ(::chmod(folder_.c_str(), 02775), 0);
    }
  }
  // Pupil A's file, as the disc holds it; the teacher and the other pupils write it through the group.
  void PutTheFile(const std::vector<std::byte>& bytes) {
    fs::remove(file_);
    WriteBytes(file_, bytes);
    if (!CanSwitchUsers()) return;
    ASSERT_EQ(::chown(file_.c_str(), PUPIL_A.uid, PUPILS_GROUP), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0664), 0);
  }
  fs::path folder_, file_;
};

enum class First { Viewer, Tutor };

struct PowerCase {
  const char* name;
  int         records;
  First       first;
};

void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }

const PowerCase kPowerCases[] = {
    {"SevenRecords_ViewerOpensFirst", 7, First::Viewer},
    {"SevenRecords_TutorOpensFirst", 7, First::Tutor},
    {"AFullFile_ViewerOpensFirst", RESULTS_TUTOR_LIMIT, First::Viewer},
    {"AFullFile_TutorOpensFirst", RESULTS_TUTOR_LIMIT, First::Tutor},
};

class PowerCut : public ClassFolder, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerCut, EveryStateTheWriteOrderAllowsIsTakenWholeAndTheTutorStoresOn) {
  const std::vector<std::byte> before = NumberedFile(GetParam().records), after = DeletedTwo(GetParam().records);
  const std::vector<DiscOp> ops = RecordedDeletion(dir_, before);
  const std::vector<DiscState> states = PowerCutStates(before, ops);
  ASSERT_GT(states.size(), 4u);
  for (const DiscState& state : states) {
    SCOPED_TRACE("power cut " + state.name + " (" + std::to_string(state.bytes.size()) + " bytes)");
    // Whatever the extension holds, an open leaves the new content, or the old with no more
    // than zeros past it.
    PutTheFile(state.bytes);
    {
      records::LockedFile f;
      ASSERT_EQ(records::LockedFile::Open(file_, records::LockedFile::Access::ReadWrite, f), FileError::None);
    }
    const std::vector<std::byte> opened = ReadBytes(file_);
    const bool oldAndZeros = opened.size() >= before.size() && std::equal(before.begin(), before.end(), opened.begin()) &&
                             std::all_of(opened.begin() + static_cast<long>(before.size()), opened.end(),
                                         [](std::byte b) { return b == std::byte{0}; });
    EXPECT_TRUE(opened == after || oldAndZeros) << "the open left " << opened.size() << " bytes";

    PutTheFile(state.bytes);
    std::vector<std::byte> seen;
    if (GetParam().first == First::Viewer) {
      ASSERT_EQ(As(TEACHER, [&] { return ViewerTakes(file_, before, after); }), 0);
      seen = CountedPart(ReadBytes(file_));
    }
    ASSERT_EQ(As(PUPIL_B, [&] { return Append(file_, 5000); }), 0) << "the tutor stored nothing";
    const std::vector<std::byte> now = ReadBytes(file_);
    if (GetParam().first == First::Viewer) {
      EXPECT_EQ(NumbersIn(now), NumbersIn(WithTutorsNext(seen))) << "the tutor took another file than the viewer";
    } else {
      EXPECT_TRUE(now == WithTutorsNext(before) || now == WithTutorsNext(after)) << ::testing::PrintToString(NumbersIn(now));
    }
    EXPECT_EQ(As(TEACHER, [&] { return ViewerTakes(file_, now, now); }), 0);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(States, PowerCut, ::testing::ValuesIn(kPowerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The deletion killed with its records moved and the count not yet: the file holds records
// 2, 3, ... with the old count, and the trailer that finishes it. Any read of the recovery
// that fails refuses the open of each program (never the torn records, never "no trailer"),
// and leaves the file as it is; the first open that reads it whole finishes the deletion.
enum class Who { Tutor, Teacher, Reader };

struct ReadCase {
  const char* name;
  const char* read;  // the read that fails
  Who         who;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const ReadCase kReadCases[] = {
    {"Footer_Tutor", "read trailer footer", Who::Tutor},
    {"Footer_TeachersViewer", "read trailer footer", Who::Teacher},
    {"Footer_ReadersViewer", "read trailer footer", Who::Reader},
    {"Content_Tutor", "read trailer content", Who::Tutor},
    {"Content_TeachersViewer", "read trailer content", Who::Teacher},
    {"Content_ReadersViewer", "read trailer content", Who::Reader},
};

class FailedRead : public ClassFolder, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(FailedRead, InTheRecoveryRefusesTheOpenAndLeavesTheFileForTheNext) {
  const int records = 300;
  const std::vector<std::byte> before = NumberedFile(records), after = DeletedTwo(records);
  const std::vector<DiscOp> ops = RecordedDeletion(dir_, before);
  std::vector<std::byte> torn = before;
  for (const DiscOp& op : ops) {
    Apply(torn, op, Reached::Whole);
    if (op.what == "write records") break;
  }
  ASSERT_GT(torn.size(), before.size());
  PutTheFile(torn);

  const TestUser& user = GetParam().who == Who::Tutor ? PUPIL_B : GetParam().who == Who::Teacher ? TEACHER : READER;
  const std::string read = GetParam().read;
  const int code = As(user, [&] {
    int failed = 0;
    records::seam::FailRewriteSteps([&](const records::RewriteStep& step) {
      if (step.what != read) return 0;
      ++failed;
      return EIO;
    });
    int result = 0;
    if (GetParam().who == Who::Tutor) {
      result = records::AppendResult(file_, TUTORS_NEXT, "View All Records") == FileError::Io ? 0 : 1;
    } else {
      tallyview::CTallybookDoc doc;
      std::vector<std::string> shown;
      LoadQuietly(doc, file_, &shown);
      const std::vector<std::string> expect{"Unable to read results database\n(the file could not be read or written)"};
      result = doc.IsLoaded() == 0 && doc.RecordCount() == 0 && shown == expect ? 0 : 2;
    }
    records::seam::FailRewriteSteps({});
    return failed == 0 ? 3 : result;
  });
  EXPECT_EQ(code, 0) << "1: the tutor stored, 2: the viewer showed something, 3: no such read";
  EXPECT_TRUE(ReadBytes(file_) == torn) << "the file was changed";

  EXPECT_EQ(As(GetParam().who == Who::Reader ? READER : TEACHER, [&] { return ViewerTakes(file_, after, after); }), 0);
  ASSERT_EQ(As(PUPIL_B, [&] { return Append(file_, 5000); }), 0);
  EXPECT_EQ(NumbersIn(ReadBytes(file_)), NumbersIn(WithTutorsNext(after)));
}

INSTANTIATE_TEST_SUITE_P(Recovery, FailedRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tutor's append whose sync after the count fails, undone: a failed sync makes nothing
// durable, so the record, the raised count and the restored one may reach the disc in any
// order until the restore's sync. Every state a power cut can leave counts records that are
// all there: the viewer takes the old file or the stored one, and the tutor stores on.
TEST_F(ClassFolder, APowerCutDuringAnUndoneAppendLeavesACountTheRecordsBearOut) {
  const std::vector<std::byte> before = NumberedFile(7), stored = FileOf({0, 1, 2, 3, 4, 5, 6, 4000});
  const fs::path recorded = dir_ / "recorded.dat", second = dir_ / "recorded-link.dat";
  WriteBytes(recorded, before);
  ASSERT_EQ(::link(recorded.c_str(), second.c_str()), 0);  // so that the append is written in place
  std::vector<DiscOp> ops;
  bool failed = false;
  std::string previous;
  {
    const FailingSteps record([&](const records::RewriteStep& step) {
      const bool fail = step.kind == Kind::Sync && previous == "write header";
      previous = step.what;
      if (fail) return failed = true, EIO;
      if (step.kind == Kind::Write || step.kind == Kind::Sync || step.kind == Kind::Cut)
        ops.push_back({step.kind, std::string(step.what), {step.bytes.begin(), step.bytes.end()}, step.at});
      return 0;
    });
    EXPECT_NE(records::AppendResult(recorded, NumberedRecord(4000), "View All Records"), FileError::None);
  }
  ASSERT_TRUE(failed) << "the append did not reach its count's sync";
  ASSERT_EQ(ReadBytes(recorded), before) << "the undo did not put the old file back";

  const std::vector<DiscState> states = PowerCutStates(before, ops);
  ASSERT_TRUE(std::any_of(states.begin(), states.end(), [&](const DiscState& s) { return s.bytes == stored; }))
      << "no state holds the raised count";
  for (const DiscState& state : states) {
    SCOPED_TRACE("power cut " + state.name + " (" + std::to_string(state.bytes.size()) + " bytes)");
    PutTheFile(state.bytes);
    ASSERT_EQ(As(TEACHER, [&] { return ViewerTakes(file_, before, stored); }), 0);
    const std::vector<std::byte> seen = CountedPart(ReadBytes(file_));
    ASSERT_EQ(As(PUPIL_B, [&] { return Append(file_, 5000); }), 0) << "the tutor stored nothing";
    EXPECT_EQ(NumbersIn(ReadBytes(file_)), NumbersIn(WithTutorsNext(seen)));
    if (HasFailure()) return;
  }
}

// The tutor's store over a file with a tail (what a write in place cut short left) that it
// fails to cut off, so that its rewrite moves records, with one step after its trailer is
// synced failing once, as a share that hiccups fails a write or a sync: finished in the same
// call, so the store says stored, and the file holds the result once.
TEST_F(ClassFolder, AStoreItsTrailerWillFinishIsFinishedAtOnce) {
  std::vector<std::byte> old = NumberedFile(7);
  old.resize(old.size() + 2 * records::RECORD_BYTES);
  const std::vector<std::byte> stored = FileOf({0, 1, 2, 3, 4, 5, 6, 5000});
  const fs::path second = dir_ / "second.dat";  // so that every store is written in place
  const auto putTheOldFile = [&] {
    fs::remove(second);
    PutTheFile(old);
    ASSERT_EQ(::link(file_.c_str(), second.c_str()), 0);
  };
  // The store's steps, the cut of the tail refused, and step failing (0: none) failing once.
  const auto storeFailing = [&](std::size_t failing, std::vector<std::string>* steps) {
    std::size_t n = 0;
    const FailingSteps fail([&](const records::RewriteStep& step) {
      if (step.what == "cut uncounted") return EIO;
      if (steps) steps->emplace_back(step.what);
      return ++n == failing ? EIO : 0;
    });
    return records::AppendResult(file_, NumberedRecord(5000), "View All Records");
  };
  putTheOldFile();
  std::vector<std::string> steps;
  ASSERT_EQ(storeFailing(0, &steps), FileError::None);
  ASSERT_EQ(ReadBytes(file_), stored);
  const auto synced = std::find(steps.begin(), steps.end(), "trailer sync");
  ASSERT_NE(synced, steps.end()) << "the store moved no records";

  for (std::size_t failing = static_cast<std::size_t>(synced - steps.begin()) + 2; failing <= steps.size(); ++failing) {
    SCOPED_TRACE("step " + std::to_string(failing) + " (" + steps[failing - 1] + ") failed once");
    putTheOldFile();
    EXPECT_EQ(storeFailing(failing, nullptr), FileError::None);
    EXPECT_TRUE(ReadBytes(file_) == stored) << ::testing::PrintToString(NumbersIn(ReadBytes(file_)));
  }
}

}  // namespace

// A results file with bytes past the records its count covers: a whole record that a killed
// append wrote and never counted (the tutor said it stored nothing), or zeros a power cut
// left. Neither program takes them: the viewer lists the counted records and its save keeps
// them and its own change, whenever the tail came; the tutor stores after them. Both cut the
// tail off before they write, so that on a full disc the store still goes in place.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "records/results_file.h"
#include "records_fixture.h"
#include "step_faults.h"
#include "tests/support/full_disc.h"
#include "tests/support/run_as.h"
#include "viewer_edits.h"

namespace {

using namespace recordstest;
using records::FileError;

const ResultRecord UNCOUNTED = NumberedRecord(9000);

// bytes with UNCOUNTED past them, as an append killed before its count leaves them.
std::vector<std::byte> WithUncounted(std::vector<std::byte> bytes) {
  const auto rec = records::EncodeRecord(UNCOUNTED);
  bytes.insert(bytes.end(), rec.begin(), rec.end());
  return bytes;
}

struct TailCase {
  const char* name;
  int         records;
  bool        storedMeanwhile = false;  // the tutor stores a result between the viewer's load and its save
};

void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }

const TailCase kFiles[] = {
    {"SevenRecords", 7},
    {"TheTutorsFullFile", RESULTS_TUTOR_LIMIT},  // 52,172 bytes with the tail: the most the viewer reads whole
    {"TheViewersLargest", RESULTS_MAX_RECORDS},  // a record more than that with the tail
};

class UncountedTail : public RecordsFile, public ::testing::WithParamInterface<TailCase> {};

TEST_P(UncountedTail, IsNeitherListedNorStoredOver) {
  const std::vector<std::byte> counted = NumberedFile(GetParam().records);
  WriteBytes(path_, WithUncounted(counted));
  EXPECT_EQ(ViewerTakes(path_, counted, counted), 0);
  ASSERT_EQ(Append(path_, 5000), 0);
  EXPECT_EQ(ReadBytes(path_), WithTutorsNext(counted));

  WriteBytes(path_, WithUncounted(counted));
  EXPECT_EQ(ViewerTakesAndRenames(path_, counted), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, UncountedTail, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The load before the tail came, the save after: the save keeps what the count covers (and
// a result the tutor stored meanwhile) with its own change, never the uncounted record.
const TailCase kSaves[] = {
    {"SevenRecords", 7},
    {"SevenRecordsAndOneTheTutorStoredSinceTheLoad", 7, true},
    {"TheTutorsFullFile", RESULTS_TUTOR_LIMIT},
    {"TheViewersLargest", RESULTS_MAX_RECORDS},
};

class TailBeforeTheSave : public RecordsFile, public ::testing::WithParamInterface<TailCase> {};

TEST_P(TailBeforeTheSave, IsNotTakenIn) {
  const std::vector<std::byte> before = NumberedFile(GetParam().records);
  WriteBytes(path_, before);
  tallyview::CTallybookDoc doc;
  ASSERT_EQ(LoadOneOf(doc, path_, before, before), 0);
  if (GetParam().storedMeanwhile) {
    ASSERT_EQ(Append(path_, 5000), 0);
  }
  const std::vector<std::byte> counted = ReadBytes(path_);
  WriteBytes(path_, WithUncounted(counted));

  RenameASlot(doc.Header());
  ASSERT_EQ(doc.Save(), tallyview::CTallybookDoc::SaveOutcome::Written);
  EXPECT_EQ(doc.KeptFromFile(), GetParam().storedMeanwhile ? 1 : 0);
  const std::vector<std::byte> saved = Renamed(counted), now = CountedPart(ReadBytes(path_));
  EXPECT_TRUE(now == saved) << ::testing::PrintToString(NumbersIn(now));
  EXPECT_EQ(ViewerTakes(path_, saved, saved), 0);
  ASSERT_EQ(Append(path_, 5001), 0);
  EXPECT_EQ(NumbersIn(ReadBytes(path_)), NumbersIn(WithTutorsNext(saved, NumberedRecord(5001))));
}

INSTANTIATE_TEST_SUITE_P(Files, TailBeforeTheSave, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// A full disc: a 64 KiB tmpfs with no page left beside the file. With its tail the next
// store would move records, and the trailer that guards that has no room; cut, the tutor's
// append and the viewer's rename are written in place.
struct FullDiscCase {
  const char* name;
  int         records;
  std::size_t length;  // the file's length with its tail: an uncounted record, then zeros
};

void PrintTo(const FullDiscCase& c, std::ostream* os) { *os << c.name; }

const FullDiscCase kFullDiscs[] = {
    {"SevenRecordsAndZerosToTheEndOfTheirPage", 7, PAGE},  // a trailer would take another page
    {"TheTutorsFullFile", RESULTS_TUTOR_LIMIT, 0},          // the append replaces the last record
};

class OnAFullDisc : public RecordsFile, public ::testing::WithParamInterface<FullDiscCase> {
 protected:
  void SetUp() override {
    RecordsFile::SetUp();
    if (!CanSwitchUsers()) GTEST_SKIP() << "mounting needs root";
    disc_ = std::make_unique<FullDisc>(dir_ / "disc");
    if (!disc_->Mounted()) GTEST_SKIP() << "no tmpfs: " << std::strerror(errno);
    file_ = dir_ / "disc" / "results.dat";
    counted_ = NumberedFile(GetParam().records);
    left_ = WithUncounted(counted_);
    left_.resize(std::max(left_.size(), GetParam().length));
  }
  void TearDown() override {
    disc_.reset();
    RecordsFile::TearDown();
  }
  void PutTheFileOnTheFullDisc() {
    disc_->Free();
    WriteBytes(file_, left_);
    disc_->Fill();
  }

  std::unique_ptr<FullDisc> disc_;
  fs::path                  file_;
  std::vector<std::byte>    counted_, left_;
};

TEST_P(OnAFullDisc, TheTailIsCutAndTheTutorStoresAndTheViewerWrites) {
  PutTheFileOnTheFullDisc();
  EXPECT_EQ(records::AppendResult(file_, TUTORS_NEXT, "View All Records"), FileError::None);
  EXPECT_TRUE(ReadBytes(file_) == WithTutorsNext(counted_)) << ::testing::PrintToString(NumbersIn(ReadBytes(file_)));
  PutTheFileOnTheFullDisc();
  EXPECT_EQ(ViewerTakesAndRenames(file_, counted_), 0);
}

// A cut that fails leaves the way the rewrite took before: with no room for its trailer,
// each program says the disc is full, and the file is as it was.
TEST_P(OnAFullDisc, WhereTheCutFailsBothSayTheDiscIsFullAndLeaveTheFile) {
  PutTheFileOnTheFullDisc();
  int refused = 0;
  const FailingSteps failing([&](const records::RewriteStep& step) {
    if (step.what != "cut uncounted") return 0;
    ++refused;
    return EIO;
  });
  EXPECT_EQ(records::AppendResult(file_, TUTORS_NEXT, "View All Records"), FileError::DiscFull);
  tallyview::CTallybookDoc doc;
  ASSERT_EQ(LoadOneOf(doc, file_, counted_, counted_), 0);
  RenameASlot(doc.Header());
  EXPECT_EQ(doc.Save(), tallyview::CTallybookDoc::SaveOutcome::Failed);
  EXPECT_EQ(doc.SaveError(), FileError::DiscFull);
  EXPECT_TRUE(ReadBytes(file_) == left_);
  EXPECT_EQ(refused, 2);
}

INSTANTIATE_TEST_SUITE_P(Files, OnAFullDisc, ::testing::ValuesIn(kFullDiscs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

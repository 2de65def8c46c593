// A results file with bytes past the records its count covers: a whole record that a killed
// append wrote and never counted (the tutor said it stored nothing), or zeros a power cut
// left. Neither program takes them: the viewer lists the counted records and its save keeps
// them and its own change, whenever the tail came; the tutor stores after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/results_file.h"
#include "records_fixture.h"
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

}  // namespace

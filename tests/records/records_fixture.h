// Shared by the records tests: whole-file reads and writes, a scratch folder with its
// "results.dat" path, and results files of n numbered records.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "records/results_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_folder.h"

namespace recordstest {

namespace fs = std::filesystem;

using ::ReadBytes;
using ::WriteBytes;

// Record n: every field follows from n (its testTime), so a record made of two is seen.
inline ResultRecord NumberedRecord(int n) {
  ResultRecord r;
  r.marker = RESULT_RECORD_MARKER;
  r.testTime = 1000 + n;
  r.userSlot = n % 33;
  r.topic = 2;
  r.testNumber = 1 + n % 9;
  r.score = n % 20;
  r.total = 20;
  r.folder = n % 3;
  r.answerOption = n % 2;
  r.reserved = n;
  return r;
}

inline bool IsNumberedRecord(const ResultRecord& r) {
  const ResultRecord expect = NumberedRecord(r.testTime - 1000);
  return std::memcmp(&r, &expect, sizeof r) == 0;
}

inline std::vector<int> Numbers(int first, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(first + i);
  return out;
}

// A header with its names, and the records numbered as given, as the tutor's appends leave them.
inline std::vector<std::byte> FileOf(const std::vector<int>& numbers) {
  ResultsHeader h;
  h.recordCount = static_cast<int32_t>(numbers.size());
  records::SetUserName(h, 0, "View All Records");
  for (int k = 1; k < RESULTS_NAME_SLOTS; ++k) records::SetUserName(h, k, "Pupil " + std::to_string(k));
  std::vector<ResultRecord> recs;
  for (int n : numbers) recs.push_back(NumberedRecord(n));
  return records::EncodeFile(h, recs);
}

// A header with its names and records first..first+count-1.
inline std::vector<std::byte> NumberedFile(int count, int first = 0) { return FileOf(Numbers(first, count)); }

// The numbers of a file's records in order, for messages that say which ones it holds;
// {-1} when its length is not what its count says.
inline std::vector<int> NumbersIn(const std::vector<std::byte>& bytes) {
  const ResultsHeader h = records::DecodeHeader(bytes);
  if (h.recordCount < 0 || bytes.size() != records::HEADER_BYTES + records::RECORD_BYTES * h.recordCount) return {-1};
  std::vector<int> out;
  for (int i = 0; i < h.recordCount; ++i)
    out.push_back(
        records::DecodeRecord(std::span(bytes).subspan(records::HEADER_BYTES + records::RECORD_BYTES * i)).testTime -
        1000);
  return out;
}

// The header and the records its count covers, as both programs take a file; a file shorter
// than that, whole.
inline std::vector<std::byte> CountedPart(std::vector<std::byte> bytes) {
  const int32_t count = std::max(records::DecodeHeader(bytes).recordCount, int32_t{0});
  bytes.resize(std::min(bytes.size(), records::HEADER_BYTES + records::RECORD_BYTES * static_cast<std::size_t>(count)));
  return bytes;
}

// The tutor's append of record n: 0 when stored.
inline int Append(const fs::path& file, int n) {
  return records::AppendResult(file, NumberedRecord(n), "View All Records") == records::FileError::None ? 0 : 1;
}

inline std::vector<std::string> FolderEntries(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class RecordsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("records_test");
    path_ = dir_ / "results.dat";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_, path_;
};

}  // namespace recordstest

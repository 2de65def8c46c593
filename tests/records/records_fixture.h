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

namespace recordstest {

namespace fs = std::filesystem;

inline std::vector<std::byte> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> out(chars.size());
  if (!chars.empty()) std::memcpy(out.data(), chars.data(), chars.size());
  return out;
}

inline void WriteBytes(const fs::path& p, std::span<const std::byte> bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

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

// A header with its names and records first..first+count-1.
inline std::vector<std::byte> NumberedFile(int count, int first = 0) {
  ResultsHeader h;
  h.recordCount = count;
  records::SetUserName(h, 0, "View All Records");
  for (int k = 1; k < RESULTS_NAME_SLOTS; ++k) records::SetUserName(h, k, "Pupil " + std::to_string(k));
  std::vector<ResultRecord> recs;
  for (int i = 0; i < count; ++i) recs.push_back(NumberedRecord(first + i));
  return records::EncodeFile(h, recs);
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
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    dir_ = fs::temp_directory_path() / ("records_test_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "results.dat";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_, path_;
};

}  // namespace recordstest

// What the checker's parts share: the report of failed items and warnings, and the parts
// themselves (one per area of the content checklist). Used by check/*.cpp and by the
// checker's tests, which run only the part that shows a fault.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace assetgen::check {

class Report {
 public:
  explicit Report(std::ostream& out) : out_(out) {}
  void Fail(const std::string& item, const std::string& what) { out_ << "FAIL " << item << ": " << what << "\n", ++failed_; }
  void Warn(const std::string& item, const std::string& what) { out_ << "warn " << item << ": " << what << "\n"; }
  // Fails with the condition's text when it does not hold; returns the condition.
  bool Expect(bool ok, const std::string& item, const std::string& what) {
    if (!ok) Fail(item, what);
    return ok;
  }
  int failed() const { return failed_; }

 private:
  std::ostream& out_;
  int           failed_ = 0;
};

// C1..C13. With only, the file list is checked whole and the models' own checks run on
// those ids alone.
void CheckModels(const std::filesystem::path& dir, Report& r, const std::set<int>* only = nullptr);
void CheckBitmaps(const std::filesystem::path& dir, Report& r);   // C14, C15
void CheckClips(const std::filesystem::path& dir, Report& r);     // C16..C18
void CheckTests(const std::filesystem::path& dir, Report& r);     // C19..C22
// One test file (questions 0: any count from 1 to 20); custom sounds are looked up under play.
void CheckTestFile(const std::string& where, const std::vector<uint8_t>& bytes, int questions,
                   const std::filesystem::path& play, Report& r);
void CheckHelp(const std::filesystem::path& dir, Report& r);      // C23
void CheckManifest(const std::filesystem::path& dir, Report& r);  // C24 (the files still match it)

}  // namespace assetgen::check

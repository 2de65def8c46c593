// A teacher's edit written in place (a pupil's file in the class folder, the teacher's
// access by an ACL entry, or a file with a second hard link, then opened by its other
// name), killed before each of its steps and in the middle of each write that spans pages;
// then the tutor's append and the viewer's load, in either order. Each time both take the
// file, and it holds the old content or the new one whole: no record twice, none lost, the
// count matching the length.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "records/results_file.h"
#include "records/testing/rewrite_seam.h"
#include "records_fixture.h"
#include "tallyview/tallybook_doc.h"
#include "step_faults.h"
#include "tests/support/run_as.h"
#include "viewer_edits.h"

namespace {

using namespace recordstest;
using records::FileError;

// A teacher in no group of the file's: an ACL entry alone lets them write it.
const TestUser TEACHER_BY_ACL{40010, 40010, {}};

// Why the edit is written in place, and who sees it after.
enum class InPlace {
  PupilsFileInTheClassFolder,
  TeachersAclEntry,            // then a classmate of the pupil's stores, through the group
  SecondHardLinkSeenFromTheOther,  // written through one name, opened through the other
};
enum class First { Tutor, Viewer };

struct Case {
  const Edit* edit;
  InPlace     why;
  First       first;
};

std::string CaseName(const Case& c) {
  const char* why = c.why == InPlace::PupilsFileInTheClassFolder ? "_PupilsFile"
                    : c.why == InPlace::TeachersAclEntry        ? "_TeachersAclEntry"
                                                                : "_SecondHardLinkSeenFromTheOther";
  return std::string(c.edit->name) + why + (c.first == First::Tutor ? "_TutorOpensFirst" : "_ViewerOpensFirst");
}

void PrintTo(const Case& c, std::ostream* os) { *os << CaseName(c); }

class KilledRewrite : public RecordsFile, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    RecordsFile::SetUp();
    if (!CanSwitchUsers()) GTEST_SKIP() << "the teacher, the pupil and the viewer are other users; needs root";
    folder_ = dir_ / "class";
    file_ = folder_ / "results.dat";
    second_ = dir_ / "backup" / "results.dat";
    switch (GetParam().why) {
      case InPlace::PupilsFileInTheClassFolder: writer_ = TEACHER, tutor_ = PUPIL_A, seen_ = file_; break;
      case InPlace::TeachersAclEntry: writer_ = TEACHER_BY_ACL, tutor_ = PUPIL_B, seen_ = file_; break;
      case InPlace::SecondHardLinkSeenFromTheOther: writer_ = ROOT, tutor_ = ROOT, seen_ = second_; break;
    }
  }

  // The file as it was before the edit, nothing beside it.
  void PutTheOldFile() {
    fs::remove_all(folder_);
    fs::remove_all(second_.parent_path());
    fs::create_directories(folder_);
    WriteBytes(file_, NumberedFile(RECORDS));
    if (GetParam().why == InPlace::SecondHardLinkSeenFromTheOther) {
      fs::create_directories(second_.parent_path());
      ASSERT_EQ(::link(file_.c_str(), second_.c_str()), 0);
      return;
    }
    // The pupil made it; the teacher may write it and the folder, not give a file to the pupil.
    // Without the folder's set-group-id bit, what the teacher makes there is in the
    // teacher's own group, which the other pupils are not in.
    const bool acl = GetParam().why == InPlace::TeachersAclEntry;
    ASSERT_EQ(::chown(folder_.c_str(), 0, PUPILS_GROUP), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), acl ? 0775 : 02775), 0);
    ASSERT_EQ(::chown(file_.c_str(), PUPIL_A.uid, PUPILS_GROUP), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0664), 0);
    if (acl) {
      // The folder as well: the teacher may make files there, as in the group.
      const std::string acl = "setfacl -m u:40010:rwx '" + folder_.string() + "' && setfacl -m u:40010:rw '" +
                              file_.string() + "' 2>/dev/null";
      if (std::system(acl.c_str()) != 0) GTEST_SKIP() << "the file system takes no ACL here";
    }
  }

  // The teacher's edit in a child, ended before its step dieAt (torn: after the part of
  // that write up to its first page boundary). Returns the child's exit code: 0 when it was
  // ended there, 100 + its number of steps when it finished; steps gets one letter per step
  // ('w' a write a kill can cut, '.' any other).
  int EditDyingAt(int dieAt, bool torn, std::string* steps = nullptr) {
    return RunTellingSteps(
        [&](int stepsFd) {
          tallyview::CTallybookDoc doc;
          LoadQuietly(doc, file_);
          if (!doc.IsLoaded()) return 10;
          int n = 0;
          DieBeforeStep(dieAt, torn, stepsFd, n);
          GetParam().edit->change(doc);
          if (doc.Save() != tallyview::CTallybookDoc::SaveOutcome::Written) return 13;
          return 100 + n;
        },
        steps, &writer_);
  }

  // The viewer's load, as the teacher: 0 when the document holds exactly expect (one of
  // them, when two are given) and may be edited; otherwise a code saying what it saw.
  int ViewerSees(const std::vector<std::byte>& a, const std::vector<std::byte>& b) {
    return RunAs(writer_, [&] {
      tallyview::CTallybookDoc doc;
      std::vector<std::string> shown;
      LoadQuietly(doc, seen_, &shown);
      if (!doc.IsWritable()) return 1;  // no records shown, or none it may change
      const std::vector<std::byte> held = records::EncodeFile(doc.Header(), doc.Records());
      if (held != a && held != b) return 2;
      for (const std::string& text : shown)
        if (text != "Results file exits but contains no records") return 3;
      return 0;
    });
  }

  void ExpectBothProgramsTakeIt(const std::string& where) {
    SCOPED_TRACE(where);
    const std::vector<std::byte> before = NumberedFile(RECORDS), after = GetParam().edit->after;
    if (GetParam().first == First::Viewer) {
      EXPECT_EQ(ViewerSees(before, after), 0);
    }
    const std::vector<std::byte> seen = ReadBytes(seen_);
    EXPECT_EQ(RunAs(tutor_, [&] { return records::AppendResult(seen_, TUTORS_NEXT, "View All Records") == FileError::None ? 0 : 1; }), 0);
    const std::vector<std::byte> now = ReadBytes(seen_);
    if (GetParam().first == First::Viewer) {
      EXPECT_EQ(now, WithTutorsNext(seen)) << "the tutor took another file than the viewer";
    } else {
      EXPECT_TRUE(now == WithTutorsNext(before) || now == WithTutorsNext(after)) << "size " << now.size();
    }
    EXPECT_EQ(ViewerSees(now, now), 0);
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"results.dat"});
    if (GetParam().why == InPlace::SecondHardLinkSeenFromTheOther) {
      EXPECT_EQ(FolderEntries(second_.parent_path()), std::vector<std::string>{"results.dat"});
      EXPECT_EQ(ReadBytes(file_), now) << "the names were split";
    }
  }

  fs::path folder_, file_, second_, seen_;
  TestUser writer_{}, tutor_{};
};

TEST_P(KilledRewrite, AtEveryStepBothProgramsTakeTheOldOrTheNewFileWhole) {
  PutTheOldFile();
  if (IsSkipped()) return;
  std::string steps;
  const int finished = EditDyingAt(-1, false, &steps);
  ASSERT_GE(finished, 100) << "the edit did not finish (" << finished << ")";
  ASSERT_EQ(static_cast<size_t>(finished - 100), steps.size());
  ExpectBothProgramsTakeIt("no kill");
  if (GetParam().edit->movesRecords) {
    EXPECT_NE(steps.find('w'), std::string::npos) << "no write long enough to be cut: " << steps;
  }

  for (int n = 1; n <= static_cast<int>(steps.size()); ++n) {
    for (const bool torn : {false, true}) {
      if (torn && steps[n - 1] != 'w') continue;
      PutTheOldFile();
      ASSERT_EQ(EditDyingAt(n, torn), 0) << "step " << n;
      ExpectBothProgramsTakeIt("killed " + std::string(torn ? "in the middle of" : "before") + " step " +
                               std::to_string(n) + " of " + steps);
      if (HasFatalFailure() || HasFailure()) return;
    }
  }
}

std::vector<Case> AllCases() {
  std::vector<Case> out;
  for (const Edit& e : kEdits)
    for (InPlace why :
         {InPlace::PupilsFileInTheClassFolder, InPlace::TeachersAclEntry, InPlace::SecondHardLinkSeenFromTheOther})
      for (First first : {First::Tutor, First::Viewer}) out.push_back({&e, why, first});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Edits, KilledRewrite, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return CaseName(info.param); });

// The viewer of a user who may read the file but not write it, after an edit killed with
// the records moved and the count not yet, or killed while its trailer was written: it
// shows what the file stands for (the edit's content, or the old one), never the
// half-written file, and leaves the file to the next program that may write it.
struct ReaderCase {
  const char* name;
  const char* killedAt;  // the step the writer dies in the middle of
  bool        edited;    // what the reader sees: the edit's content, else the old one
};

const ReaderCase kReaderCases[] = {
    {"RecordsMovedCountNot", "write header", true},
    {"TrailerHalfWritten", "trailer content", false},
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class ReaderOnly : public RecordsFile, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderOnly, TakesWhatTheFileStandsFor) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "the reader is another user; needs root";
  const fs::path folder = dir_ / "class", file = folder / "results.dat";
  fs::create_directories(folder);
  fs::create_directories(dir_ / "backup");
  const std::vector<std::byte> before = NumberedFile(RECORDS), after = NumberedFile(RECORDS - 2, 2);
  WriteBytes(file, before);
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  ASSERT_EQ(::link(file.c_str(), (dir_ / "backup" / "results.dat").c_str()), 0);  // so it is written in place
  const std::string killedAt = GetParam().killedAt;
  ASSERT_EQ(RunAs(ROOT,
                  [&] {
                    records::seam::OnRewriteStep([&](const records::RewriteStep& step) {
                      if (step.what != killedAt) return;
                      if (::pwrite(step.fd, step.bytes.data(), step.bytes.size() / 2, static_cast<off_t>(step.at)) < 0)
                        ::_exit(3);
                      ::_exit(0);
                    });
                    records::LockedFile f;
                    if (records::LockedFile::Open(file, records::LockedFile::Access::ReadWrite, f) != FileError::None)
                      return 1;
                    f.Rewrite(after);
                    return 2;
                  }),
            0);
  const std::vector<std::byte> left = ReadBytes(file);
  ASSERT_GT(left.size(), before.size());
  ASSERT_EQ(std::equal(before.begin(), before.end(), left.begin()), !GetParam().edited)
      << "the kill came elsewhere than meant";
  const std::vector<std::byte>& expect = GetParam().edited ? after : before;

  EXPECT_EQ(RunAs(PUPIL_A,
                  [&] {
                    tallyview::CTallybookDoc doc;
                    LoadQuietly(doc, file);
                    if (!doc.IsLoaded()) return 1;
                    return records::EncodeFile(doc.Header(), doc.Records()) == expect ? 0 : 2;
                  }),
            0);
  EXPECT_EQ(ReadBytes(file), left) << "a reader that may not write changed the file";
  ASSERT_EQ(records::AppendResult(file, TUTORS_NEXT, "View All Records"), FileError::None);
  EXPECT_EQ(ReadBytes(file), WithTutorsNext(expect));
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"results.dat"});
}

INSTANTIATE_TEST_SUITE_P(Kills, ReaderOnly, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The export written in place (resultex.txt has a second hard link) and shorter than the
// text before it, killed before each of its steps and in the middle of each write that
// spans pages: the teacher's text file holds the old text, the new one, or the new one cut
// short, and nothing else, at every moment.
std::string Lines(int n, const char* what) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string(what) + " line " + std::to_string(i) + "\tscore 7\ttotal 10\n";
  return out;
}

TEST_F(RecordsFile, AnExportKilledAtAnyMomentHoldsOnlyText) {
  const std::string before = Lines(500, "Older"), after = Lines(300, "Newer");
  const fs::path text = dir_ / std::string(tallyview::EXPORT_FILE_NAME), second = dir_ / "backup.txt";
  ASSERT_GT(after.size(), 2 * PAGE);
  // The export in a child, ended before its step dieAt (torn: after that write's first
  // page); the child's code is 0 when it was ended there, 100 + its steps when it finished.
  const auto exportDyingAt = [&](int dieAt, bool torn, std::string* kinds) {
    fs::remove(second);
    fs::remove(text);
    WriteBytes(text, std::as_bytes(std::span(before)));
    EXPECT_EQ(::link(text.c_str(), second.c_str()), 0);
    return RunTellingSteps(
        [&](int stepsFd) {
          if (::chdir(dir_.c_str()) != 0) return 10;
          int n = 0;
          DieBeforeStep(dieAt, torn, stepsFd, n);
          tallyview::CTallybookDoc doc;
          return doc.WriteExportFile(after) == 1 ? 100 + n : 13;
        },
        kinds);
  };
  const auto expectOnlyText = [&](const std::string& where) {
    const std::vector<std::byte> held = ReadBytes(text);
    const std::string now(reinterpret_cast<const char*>(held.data()), held.size());
    EXPECT_TRUE(now == before || after.compare(0, now.size(), now) == 0)
        << where << ": " << now.size() << " bytes, ending \"" << now.substr(now.size() - std::min<size_t>(now.size(), 40)) << "\"";
    EXPECT_EQ(ReadBytes(second), held) << where << ": the names were split";
  };

  std::string kinds;
  const int finished = exportDyingAt(-1, false, &kinds);
  ASSERT_EQ(static_cast<size_t>(finished - 100), kinds.size());
  EXPECT_TRUE(ReadBytes(text) == std::vector<std::byte>(std::as_bytes(std::span(after)).begin(), std::as_bytes(std::span(after)).end()));
  for (int n = 1; n <= static_cast<int>(kinds.size()); ++n) {
    for (const bool torn : {false, true}) {
      if (torn && kinds[n - 1] != 'w') continue;
      ASSERT_EQ(exportDyingAt(n, torn, nullptr), 0) << "step " << n;
      expectOnlyText(std::string(torn ? "killed in the middle of" : "killed before") + " step " + std::to_string(n) +
                     " of " + kinds);
    }
  }
  EXPECT_EQ(FolderEntries(dir_), (std::vector<std::string>{"backup.txt", "resultex.txt"}));
}

}  // namespace

// A teacher's edit written in place (a pupil's file in the class folder, or a file with a
// second hard link), killed before each of its steps and in the middle of each write that
// spans pages; then the tutor's append and the viewer's load, in either order. Each time
// both take the file, and it holds the old content or the new one whole: no record twice,
// none lost, the count matching the length.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "records/results_file.h"
#include "records/testing/rewrite_seam.h"
#include "records_fixture.h"
#include "tallyview/messages.h"
#include "tallyview/tallybook_doc.h"
#include "tests/support/run_as.h"

namespace {

using namespace recordstest;
using records::FileError;

constexpr int    RECORDS = 300;  // 12 KB of records: writes of them span pages
constexpr size_t PAGE = 4096;    // a kill can cut a write only between pages
const TestUser   ROOT{0, 0, {}};
const TestUser   TEACHER{40010, 40010, {PUPILS_GROUP}};
const ResultRecord TUTORS_NEXT = NumberedRecord(5000);

// The teacher's edits, made through the viewer's document as its commands make them.
struct Edit {
  const char*                                     name;
  std::function<void(tallyview::CTallybookDoc&)> change;
  std::vector<std::byte>                          after;  // what the file holds afterwards
  bool                                            movesRecords;  // so its writes span pages
};

std::vector<std::byte> Renamed() {
  std::vector<std::byte> bytes = NumberedFile(RECORDS);
  ResultsHeader h = records::DecodeHeader(bytes);
  records::SetUserName(h, 5, "Renamed Pupil");
  const auto head = records::EncodeHeader(h);
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

const Edit kEdits[] = {
    {"DeleteTheTwoOldest",
     [](tallyview::CTallybookDoc& doc) {
       auto recs = doc.Records();
       std::copy(recs.begin() + 2, recs.end(), recs.begin());
       doc.SetRecordCount(static_cast<int>(recs.size()) - 2);
     },
     NumberedFile(RECORDS - 2, 2), true},
    {"RenameASlot", [](tallyview::CTallybookDoc& doc) { records::SetUserName(doc.Header(), 5, "Renamed Pupil"); },
     Renamed(), false},
    {"DeleteAll", [](tallyview::CTallybookDoc& doc) { doc.SetRecordCount(0); }, NumberedFile(0), false},
};

// Why the edit is written in place.
enum class InPlace { PupilsFileInTheClassFolder, SecondHardLink };
enum class First { Tutor, Viewer };

struct Case {
  const Edit* edit;
  InPlace     why;
  First       first;
};

std::string CaseName(const Case& c) {
  return std::string(c.edit->name) + (c.why == InPlace::SecondHardLink ? "_SecondHardLink" : "_PupilsFile") +
         (c.first == First::Tutor ? "_TutorOpensFirst" : "_ViewerOpensFirst");
}

void PrintTo(const Case& c, std::ostream* os) { *os << CaseName(c); }

std::vector<std::byte> WithTutorsNext(std::vector<std::byte> bytes) {
  ResultsHeader h = records::DecodeHeader(bytes);
  ++h.recordCount;
  const auto head = records::EncodeHeader(h);
  std::copy(head.begin(), head.end(), bytes.begin());
  const auto rec = records::EncodeRecord(TUTORS_NEXT);
  bytes.insert(bytes.end(), rec.begin(), rec.end());
  return bytes;
}

int LoadQuietly(tallyview::CTallybookDoc& doc, const fs::path& file, std::vector<std::string>* shown = nullptr) {
  tallyview::SetMessageHandler([shown](const tallyview::Message& m) {
    if (shown) shown->push_back(m.text);
    return tallyview::MessageResult::Ok;
  });
  doc.SetPathName(file);
  return doc.OnNewDocument();
}

class KilledRewrite : public RecordsFile, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    RecordsFile::SetUp();
    if (!CanSwitchUsers()) GTEST_SKIP() << "the teacher, the pupil and the viewer are other users; needs root";
    folder_ = dir_ / "class";
    file_ = folder_ / "results.dat";
    second_ = dir_ / "backup" / "results.dat";
    const bool pupils = GetParam().why == InPlace::PupilsFileInTheClassFolder;
    writer_ = pupils ? TEACHER : ROOT;
    tutor_ = pupils ? PUPIL_A : ROOT;
  }

  // The file as it was before the edit, nothing beside it.
  void PutTheOldFile() {
    fs::remove_all(folder_);
    fs::remove_all(second_.parent_path());
    fs::create_directories(folder_);
    WriteBytes(file_, NumberedFile(RECORDS));
    if (GetParam().why == InPlace::PupilsFileInTheClassFolder) {
      // The pupil made it; the teacher may write it and the folder, not give a file to the pupil.
      ASSERT_EQ(::chown(folder_.c_str(), 0, PUPILS_GROUP), 0);
      ASSERT_EQ(::chmod(folder_.c_str(), 02775), 0);
      ASSERT_EQ(::chown(file_.c_str(), PUPIL_A.uid, PUPILS_GROUP), 0);
      ASSERT_EQ(::chmod(file_.c_str(), 0664), 0);
    } else {
      fs::create_directories(second_.parent_path());
      ASSERT_EQ(::link(file_.c_str(), second_.c_str()), 0);
    }
  }

  // The teacher's edit in a child, ended before its step dieAt (torn: after the part of
  // that write up to its first page boundary). Returns the child's exit code: 0 when it was
  // ended there, 100 + its number of steps when it finished; steps gets one letter per step
  // ('w' a write a kill can cut, '.' any other).
  int EditDyingAt(int dieAt, bool torn, std::string* steps = nullptr) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const int code = RunAs(writer_, [&] {
      ::close(pipeFds[0]);
      tallyview::CTallybookDoc doc;
      LoadQuietly(doc, file_);
      if (!doc.IsLoaded()) return 10;
      int n = 0;
      records::seam::OnRewriteStep([&](const records::RewriteStep& step) {
        const size_t toPage = PAGE - step.at % PAGE;
        const bool cuttable = toPage < step.bytes.size();
        const char kind = cuttable ? 'w' : '.';
        if (::write(pipeFds[1], &kind, 1) != 1) ::_exit(11);
        if (++n != dieAt) return;
        if (torn && ::pwrite(step.fd, step.bytes.data(), toPage, static_cast<off_t>(step.at)) < 0) ::_exit(12);
        ::_exit(0);
      });
      GetParam().edit->change(doc);
      if (doc.Save() != tallyview::CTallybookDoc::SaveOutcome::Written) return 13;
      return 100 + n;
    });
    ::close(pipeFds[1]);
    char c;
    while (::read(pipeFds[0], &c, 1) == 1)
      if (steps) steps->push_back(c);
    ::close(pipeFds[0]);
    return code;
  }

  // The viewer's load, as the teacher: 0 when the document holds exactly expect (one of
  // them, when two are given) and may be edited; otherwise a code saying what it saw.
  int ViewerSees(const std::vector<std::byte>& a, const std::vector<std::byte>& b) {
    return RunAs(writer_, [&] {
      tallyview::CTallybookDoc doc;
      std::vector<std::string> shown;
      LoadQuietly(doc, file_, &shown);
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
    const std::vector<std::byte> seen = ReadBytes(file_);
    EXPECT_EQ(RunAs(tutor_, [&] { return records::AppendResult(file_, TUTORS_NEXT, "View All Records") == FileError::None ? 0 : 1; }), 0);
    const std::vector<std::byte> now = ReadBytes(file_);
    if (GetParam().first == First::Viewer) {
      EXPECT_EQ(now, WithTutorsNext(seen)) << "the tutor took another file than the viewer";
    } else {
      EXPECT_TRUE(now == WithTutorsNext(before) || now == WithTutorsNext(after)) << "size " << now.size();
    }
    EXPECT_EQ(ViewerSees(now, now), 0);
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"results.dat"});
    if (GetParam().why == InPlace::SecondHardLink) {
      EXPECT_EQ(ReadBytes(second_), now) << "the second name was split off";
    }
  }

  fs::path folder_, file_, second_;
  TestUser writer_{}, tutor_{};
};

TEST_P(KilledRewrite, AtEveryStepBothProgramsTakeTheOldOrTheNewFileWhole) {
  PutTheOldFile();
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
    for (InPlace why : {InPlace::PupilsFileInTheClassFolder, InPlace::SecondHardLink})
      for (First first : {First::Tutor, First::Viewer}) out.push_back({&e, why, first});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Edits, KilledRewrite, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return CaseName(info.param); });

// The viewer of a user who may read the file but not write it, after an edit killed with
// the records moved and the count not yet: it shows the edit's content from the journal,
// never the half-written file, and leaves the journal to the next program that may write.
TEST_F(RecordsFile, AReaderThatMayNotWriteTakesTheJournalsContent) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "the reader is another user; needs root";
  const fs::path folder = dir_ / "class", file = folder / "results.dat";
  fs::create_directories(folder);
  fs::create_directories(dir_ / "backup");
  const std::vector<std::byte> before = NumberedFile(RECORDS), after = NumberedFile(RECORDS - 2, 2);
  WriteBytes(file, before);
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  ASSERT_EQ(::link(file.c_str(), (dir_ / "backup" / "results.dat").c_str()), 0);  // so it is written in place
  ASSERT_EQ(RunAs(ROOT,
                  [&] {
                    records::seam::OnRewriteStep([](const records::RewriteStep& step) {
                      if (step.what == "write header") ::_exit(0);
                    });
                    records::LockedFile f;
                    if (records::LockedFile::Open(file, records::LockedFile::Access::ReadWrite, f) != FileError::None)
                      return 1;
                    f.Rewrite(after);
                    return 2;
                  }),
            0);
  ASSERT_NE(ReadBytes(file), before) << "the kill came before the records moved";

  EXPECT_EQ(RunAs(PUPIL_A,
                  [&] {
                    tallyview::CTallybookDoc doc;
                    LoadQuietly(doc, file);
                    if (!doc.IsLoaded()) return 1;
                    return records::EncodeFile(doc.Header(), doc.Records()) == after ? 0 : 2;
                  }),
            0);
  EXPECT_TRUE(fs::exists(folder / records::JournalName("results.dat")));
  ASSERT_EQ(records::AppendResult(file, TUTORS_NEXT, "View All Records"), FileError::None);
  EXPECT_EQ(ReadBytes(file), WithTutorsNext(after));
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"results.dat"});
}

}  // namespace

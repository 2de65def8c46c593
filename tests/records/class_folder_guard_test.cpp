// A pupil's results.dat among the other users of a class folder, and a rewrite in place
// left part way: what a classmate puts beside the file is never taken for the file's
// content nor stops an edit; an edit killed part way is finished once, under every later
// result; a failure at any step leaves the old content or the new one whole; and a rewrite
// with no room for its trailer is refused before it touches the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "records/crc32.h"
#include "records/results_file.h"
#include "records/testing/rewrite_seam.h"
#include "records_fixture.h"
#include "step_faults.h"
#include "tallyview/tallybook_doc.h"
#include "tests/support/fat_mount.h"
#include "tests/support/full_disc.h"
#include "tests/support/run_as.h"
#include "viewer_edits.h"

namespace {

using namespace recordstest;
using records::FileError;

// The name an earlier version of the programs kept a rewrite's journal under, beside the
// file, where anyone who may make files in the folder can make one.
constexpr const char* BESIDE = ".results.dat.journal";

// A complete journal as that version wrote it and applied it: 48 bytes (magic, the file's
// device and inode, its size and the content's, a CRC-32 over those 40 bytes and the
// content), then the content. Everything in it follows from a stat of the file.
std::vector<std::byte> EarlierJournal(const fs::path& file, std::span<const std::byte> content) {
  struct stat st{};
  ::stat(file.c_str(), &st);
  std::vector<std::byte> out(48 + content.size());
  std::memcpy(out.data(), "SRJRNL01", 8);
  const auto put = [&](std::size_t at, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out[at + i] = static_cast<std::byte>((v >> (8 * i)) & 0xFF);
  };
  put(8, st.st_dev, 8);
  put(16, st.st_ino, 8);
  put(24, static_cast<uint64_t>(st.st_size), 8);
  put(32, content.size(), 8);
  std::copy(content.begin(), content.end(), out.begin() + 48);
  put(40, records::Crc32(records::Crc32(0, std::span(out).first(40)), content), 4);
  return out;
}

// The teacher's viewer: 0 when it lists exactly expect (and may edit it).
int ViewerLists(const fs::path& file, const std::vector<std::byte>& expect) {
  tallyview::CTallybookDoc doc;
  LoadQuietly(doc, file);
  if (!doc.IsWritable()) return 1;
  return records::EncodeFile(doc.Header(), doc.Records()) == expect ? 0 : 2;
}

// The teacher's deletion of the oldest k through the viewer's document: 0 when written.
int ViewerDeletesOldest(const fs::path& file, int k) {
  tallyview::CTallybookDoc doc;
  LoadQuietly(doc, file);
  if (!doc.IsLoaded()) return 1;
  auto recs = doc.Records();
  std::copy(recs.begin() + k, recs.end(), recs.begin());
  doc.SetRecordCount(static_cast<int>(recs.size()) - k);
  return doc.Save() == tallyview::CTallybookDoc::SaveOutcome::Written ? 0 : 2;
}

// A class folder root:pupils with the given mode, and pupil A's results.dat in it.
class ClassFolder : public RecordsFile {
 protected:
  void SetUp() override {
    RecordsFile::SetUp();
    if (!CanSwitchUsers()) GTEST_SKIP() << "the pupils and the teacher are other users; needs root";
    folder_ = dir_ / "class";
    file_ = folder_ / "results.dat";
  }

  void PutFolder(mode_t folderMode, mode_t fileMode, const std::vector<std::byte>& bytes) {
    fs::create_directories(folder_);
    ASSERT_EQ(::chown(folder_.c_str(), 0, PUPILS_GROUP), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), folderMode), 0);
    WriteBytes(file_, bytes);
    ASSERT_EQ(::chown(file_.c_str(), PUPIL_A.uid, PUPILS_GROUP), 0);
    ASSERT_EQ(::chmod(file_.c_str(), fileMode), 0);
  }

  fs::path folder_, file_;
};

// What a classmate leaves under the journal's old name.
enum class Left { Journal, JournalOnlyItsMakerReads, SixteenMiBOfZeros, Folder };

struct Classmates {
  const char* name;
  Left        left;
  mode_t      folderMode;
};

void PrintTo(const Classmates& c, std::ostream* os) { *os << c.name; }

// Pupil B leaves it, with content that would replace pupil A's records.
void LeaveBeside(const fs::path& folder, const fs::path& file, Left left) {
  ASSERT_EQ(RunAs(PUPIL_B,
                  [&] {
                    const fs::path beside = folder / BESIDE;
                    if (left == Left::Folder) return ::mkdir(beside.c_str(), 0755) == 0 ? 0 : 1;
                    const std::vector<std::byte> content = left == Left::SixteenMiBOfZeros
                                                               ? std::vector<std::byte>(16u << 20)
                                                               : FileOf({900, 901, 902});
                    WriteBytes(beside, EarlierJournal(file, content));
                    return ::chmod(beside.c_str(), left == Left::JournalOnlyItsMakerReads ? 0600 : 0644) == 0 ? 0 : 2;
                  }),
            0);
}

const Classmates kForgers[] = {
    {"AJournalOfForgedRecords", Left::Journal, 0775},
    {"AJournalOfForgedRecordsInAStickyFolder", Left::Journal, 01775},
    {"AJournalOnlyItsMakerReads", Left::JournalOnlyItsMakerReads, 01775},
    {"SixteenMiBOfZeros", Left::SixteenMiBOfZeros, 01775},
};

// A classmate who may make files in the folder but may not write pupil A's 0644 file.
class Forged : public ClassFolder, public ::testing::WithParamInterface<Classmates> {};

TEST_P(Forged, IsNeitherShownNorStoredOver) {
  PutFolder(GetParam().folderMode, 0644, FileOf(Numbers(0, 5)));
  LeaveBeside(folder_, file_, GetParam().left);
  EXPECT_EQ(RunAs(TEACHER, [&] { return ViewerLists(file_, FileOf(Numbers(0, 5))); }), 0)
      << "the teacher's viewer did not list the five real records";
  EXPECT_EQ(RunAs(PUPIL_A, [&] { return Append(file_, 5); }), 0);
  EXPECT_EQ(NumbersIn(ReadBytes(file_)), Numbers(0, 6));
  EXPECT_EQ(ReadBytes(file_), FileOf(Numbers(0, 6)));
  EXPECT_EQ(RunAs(TEACHER, [&] { return ViewerLists(file_, FileOf(Numbers(0, 6))); }), 0);
}

INSTANTIATE_TEST_SUITE_P(Classmates, Forged, ::testing::ValuesIn(kForgers),
                         [](const auto& info) { return std::string(info.param.name); });

const Classmates kTakers[] = {
    {"AFolder", Left::Folder, 0775},
    {"AFolderInAStickyFolder", Left::Folder, 01775},
    {"AJournalOnlyItsMakerReads", Left::JournalOnlyItsMakerReads, 0775},
    {"AJournalOnlyItsMakerReadsInAStickyFolder", Left::JournalOnlyItsMakerReads, 01775},
};

// The class's file, 0664: the teacher's deletion is written in place (the teacher may not
// give a new file to pupil A), and every pupil of the group stores.
class NameTaken : public ClassFolder, public ::testing::WithParamInterface<Classmates> {};

TEST_P(NameTaken, StopsNeitherTheTeachersEditNorAnyonesStore) {
  PutFolder(GetParam().folderMode, 0664, FileOf(Numbers(0, 7)));
  LeaveBeside(folder_, file_, GetParam().left);
  struct stat st{};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  const ino_t inode = st.st_ino;
  EXPECT_EQ(RunAs(PUPIL_C, [&] { return Append(file_, 7); }), 0);
  EXPECT_EQ(RunAs(TEACHER, [&] { return ViewerDeletesOldest(file_, 2); }), 0);
  EXPECT_EQ(NumbersIn(ReadBytes(file_)), Numbers(2, 6));
  EXPECT_EQ(RunAs(PUPIL_C, [&] { return Append(file_, 8); }), 0);
  EXPECT_EQ(NumbersIn(ReadBytes(file_)), Numbers(2, 7));
  EXPECT_EQ(ReadBytes(file_), FileOf(Numbers(2, 7)));
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, inode) << "the deletion was not written in place";
}

INSTANTIATE_TEST_SUITE_P(Classmates, NameTaken, ::testing::ValuesIn(kTakers),
                         [](const auto& info) { return std::string(info.param.name); });

// What the teacher's deletion of the two oldest of seven left in a sticky class folder,
// where nobody but its maker may remove a name: then pupil B stores four results.
struct Leftover {
  const char* name;
  const char* killedAt;  // the step the deletion dies before; null: an earlier version's journal
  bool        deleted;   // the file stands for the deletion's content, else for the old one
};

const Leftover kLeftovers[] = {
    {"KilledOnceItsTrailerWasSynced", "write records", true},
    {"KilledBeforeItsCut", "cut", true},
    {"AnEarlierVersionsJournal", nullptr, false},
};

void PrintTo(const Leftover& l, std::ostream* os) { *os << l.name; }

class LeftPartWay : public ClassFolder, public ::testing::WithParamInterface<Leftover> {};

TEST_P(LeftPartWay, IsTakenOnceAndEveryLaterResultStays) {
  PutFolder(01775, 0664, FileOf(Numbers(0, 7)));
  const char* killedAt = GetParam().killedAt;
  ASSERT_EQ(RunAs(TEACHER,
                  [&] {
                    if (!killedAt) {
                      // Killed with the journal written and the file not yet touched.
                      const fs::path beside = folder_ / BESIDE;
                      WriteBytes(beside, EarlierJournal(file_, FileOf(Numbers(2, 5))));
                      return ::chmod(beside.c_str(), 0664) == 0 ? 0 : 1;
                    }
                    records::seam::OnRewriteStep([&](const records::RewriteStep& step) {
                      if (step.what == killedAt) ::_exit(0);
                    });
                    ViewerDeletesOldest(file_, 2);
                    return 2;
                  }),
            0);
  std::vector<int> expect = GetParam().deleted ? Numbers(2, 5) : Numbers(0, 7);
  for (int n = 100; n < 104; ++n) {
    EXPECT_EQ(RunAs(PUPIL_B, [&] { return Append(file_, n); }), 0) << "result " << n;
    expect.push_back(n);
    EXPECT_EQ(NumbersIn(ReadBytes(file_)), expect) << "after result " << n;
  }
  EXPECT_EQ(RunAs(TEACHER, [&] { return ViewerLists(file_, FileOf(expect)); }), 0);
}

INSTANTIATE_TEST_SUITE_P(Deletions, LeftPartWay, ::testing::ValuesIn(kLeftovers),
                         [](const auto& info) { return std::string(info.param.name); });

// A step of the teacher's edit that fails: refused before the call (as a full disc
// refuses), failed part way through its write, or failing with every step after it too.
enum class Failure { Refused, PartWritten, RefusedFromThereOn };

struct FailureCase {
  const Edit* edit;
  Failure     failure;
};

std::string FailureName(const FailureCase& c) {
  return std::string(c.edit->name) + (c.failure == Failure::Refused       ? "_Refused"
                                      : c.failure == Failure::PartWritten ? "_PartWritten"
                                                                          : "_RefusedFromThereOn");
}

void PrintTo(const FailureCase& c, std::ostream* os) { *os << FailureName(c); }

// The file has a second hard link, so that every edit is written in place.
class FailedRewrite : public RecordsFile, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void PutTheOldFile() {
    fs::remove_all(dir_ / "class");
    fs::remove_all(dir_ / "backup");
    fs::create_directories(dir_ / "class");
    fs::create_directories(dir_ / "backup");
    file_ = dir_ / "class" / "results.dat";
    WriteBytes(file_, NumberedFile(RECORDS));
    ASSERT_EQ(::link(file_.c_str(), (dir_ / "backup" / "results.dat").c_str()), 0);
  }

  // The edit with step failAt failing as the case says (0: none); returns its outcome.
  tallyview::CTallybookDoc::SaveOutcome EditFailingAt(int failAt, std::vector<std::string>* steps = nullptr) {
    tallyview::CTallybookDoc doc;
    LoadQuietly(doc, file_);
    int n = 0;
    const Failure failure = GetParam().failure;
    FailingSteps failing([&](const records::RewriteStep& step) {
      ++n;
      if (steps) steps->emplace_back(step.what);
      if (failAt == 0 || n < failAt || (n > failAt && failure != Failure::RefusedFromThereOn)) return 0;
      if (failure == Failure::PartWritten && !step.bytes.empty() &&
          ::pwrite(step.fd, step.bytes.data(), (step.bytes.size() + 1) / 2, static_cast<off_t>(step.at)) < 0)
        return errno;
      return failure == Failure::RefusedFromThereOn ? ENOSPC : EIO;
    });
    GetParam().edit->change(doc);
    return doc.Save();
  }

  fs::path file_;
};

TEST_P(FailedRewrite, AtEveryStepBothProgramsTakeTheOldOrTheNewFileWhole) {
  const std::vector<std::byte> before = NumberedFile(RECORDS), after = GetParam().edit->after;
  PutTheOldFile();
  std::vector<std::string> steps;
  ASSERT_EQ(EditFailingAt(0, &steps), tallyview::CTallybookDoc::SaveOutcome::Written);
  ASSERT_EQ(ReadBytes(file_), after);
  // From the trailer's sync on, the new content is the file's: a single failure after it is
  // finished in the same save.
  const int synced = static_cast<int>(std::find(steps.begin(), steps.end(), "trailer sync") - steps.begin()) + 1;
  for (int n = 1; n <= static_cast<int>(steps.size()); ++n) {
    SCOPED_TRACE("step " + std::to_string(n) + " of " + std::to_string(steps.size()) + " (" + steps[n - 1] +
                 ") failed");
    PutTheOldFile();
    const bool written = EditFailingAt(n) == tallyview::CTallybookDoc::SaveOutcome::Written;
    // The viewer first, then the tutor: each takes one of the two contents, whole.
    tallyview::CTallybookDoc doc;
    std::vector<std::string> shown;
    LoadQuietly(doc, file_, &shown);
    ASSERT_TRUE(doc.IsWritable()) << (shown.empty() ? "" : shown.front());
    const std::vector<std::byte> seen = records::EncodeFile(doc.Header(), doc.Records());
    ASSERT_TRUE(seen == before || seen == after) << "the viewer took " << seen.size() << " bytes";
    if (written) {
      EXPECT_EQ(seen, after) << "the save said written";
    }
    if (n > synced && GetParam().failure != Failure::RefusedFromThereOn) {
      EXPECT_TRUE(written) << "the trailer was synced, and the save said it failed";
    }
    ASSERT_EQ(records::AppendResult(file_, TUTORS_NEXT, "View All Records"), FileError::None);
    ASSERT_EQ(ReadBytes(file_), WithTutorsNext(seen));
    ASSERT_EQ(ReadBytes(dir_ / "backup" / "results.dat"), WithTutorsNext(seen));
  }
}

std::vector<FailureCase> AllFailures() {
  std::vector<FailureCase> out;
  for (const Edit& e : kEdits)
    for (Failure f : {Failure::Refused, Failure::PartWritten, Failure::RefusedFromThereOn}) out.push_back({&e, f});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Edits, FailedRewrite, ::testing::ValuesIn(AllFailures()),
                         [](const auto& info) { return FailureName(info.param); });

// A stick whose folder the pupil may not write (so the deletion is written in place), taken
// out after a kill at each step of the deletion and put back: the next open, on a new mount
// where nothing of the file's identity need hold, takes the old content or the new one whole.
TEST_F(RecordsFile, OnAStickPutBackAfterAKillTheDeletionIsTakenWhole) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "mounting needs root";
  const fs::path stick = dir_ / "stick";
  FatMount mount(dir_ / "fat.img", stick, "uid=40001,gid=40000,fmask=0113,dmask=0222");
  if (mount.how().empty()) GTEST_SKIP() << "no FAT file system can be mounted here (vfat or exFAT through FUSE)";
  const fs::path file = stick / "results.dat";
  const std::vector<int> old = Numbers(0, RECORDS), kept = Numbers(2, RECORDS - 2);
  for (int dieAt = 1;; ++dieAt) {
    SCOPED_TRACE("killed before step " + std::to_string(dieAt) + " on " + mount.how());
    WriteBytes(file, FileOf(old));
    const int code = RunAs(PUPIL_A, [&] {
      int n = 0;
      records::seam::OnRewriteStep([&](const records::RewriteStep&) {
        if (++n == dieAt) ::_exit(0);
      });
      return ViewerDeletesOldest(file, 2) == 0 ? 100 : 1;
    });
    ASSERT_TRUE(code == 0 || code == 100) << code;
    ASSERT_TRUE(mount.Remount());
    ASSERT_EQ(RunAs(PUPIL_A, [&] { return Append(file, 5000); }), 0);
    std::vector<int> withOld = old, withKept = kept;
    withOld.push_back(5000);
    withKept.push_back(5000);
    const std::vector<std::byte> now = ReadBytes(file);
    ASSERT_TRUE(now == FileOf(withOld) || now == FileOf(withKept)) << ::testing::PrintToString(NumbersIn(now));
    if (code == 100) {
      EXPECT_EQ(now, FileOf(withKept));
      EXPECT_GT(dieAt, 3) << "the deletion was not written in place";
      break;
    }
  }
  EXPECT_EQ(FolderEntries(stick), std::vector<std::string>{"results.dat"});
}

// A rewrite that moves records needs room for its trailer; on a full disc it is refused
// with the file whole and still locked, and goes through once there is room.
TEST_F(RecordsFile, AMovingRewriteOnAFullDiscIsRefusedWithTheFileWhole) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "mounting needs root";
  const fs::path disc = dir_ / "disc";
  const FullDisc full(disc);
  if (!full.Mounted()) GTEST_SKIP() << "no tmpfs: " << std::strerror(errno);
  const fs::path file = disc / "results.dat";
  const std::vector<std::byte> before = NumberedFile(RECORDS), after = NumberedFile(RECORDS - 2, 2);
  WriteBytes(file, before);
  ASSERT_EQ(::link(file.c_str(), (disc / "second.dat").c_str()), 0);  // written in place
  full.Fill();

  records::LockedFile f;
  ASSERT_EQ(records::LockedFile::Open(file, records::LockedFile::Access::ReadWrite, f), FileError::None);
  EXPECT_EQ(f.Rewrite(after), FileError::DiscFull);
  EXPECT_EQ(ReadBytes(file), before);
  records::LockedFile other;
  EXPECT_EQ(records::LockedFile::Open(file, records::LockedFile::Access::Read, other), FileError::Locked);
  f.Close();

  full.Free();
  ASSERT_EQ(records::LockedFile::Open(file, records::LockedFile::Access::ReadWrite, f), FileError::None);
  EXPECT_EQ(f.Rewrite(after), FileError::None);
  EXPECT_EQ(ReadBytes(file), after);
}

}  // namespace

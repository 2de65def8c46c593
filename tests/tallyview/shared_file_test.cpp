// The viewer's writes where schools keep "results.dat": beside a teacher's copies, in a
// class folder several users share, while the tutor holds the file a moment, and on a full
// disc at the export.
#include <sys/stat.h>

#include <QComboBox>
#include <optional>

#include "tallyview/delimiter_dlg.h"
#include "tallyview/main_frame.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/user_name_dlg.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/lock_holder.h"
#include "tests/support/run_as.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {


class SharedFile : public ViewerTest {
 protected:
  void TearDown() override {
    tallyview::SetDelimiterAsker({});
    ViewerTest::TearDown();
  }
  static std::vector<std::byte> Renamed(ResultsFixture f, const char* name) {
    records::SetUserName(f.header, 2, name);
    return f.Bytes();
  }
};

TEST_F(SharedFile, ARenameLeavesTheCopiesBesideTheFile) {
  const ResultsFixture f = ResultsFixture::WithRecords(3);
  WriteBytes(Path(), f.Bytes());
  const std::vector<std::string> copies = {"results.dat.backup", "results.dat.2024ab", "results.dat.bak",
                                           "results.dat.tmp"};
  for (const auto& name : copies) WriteBytes(dir_ / name, f.Bytes());
  WriteBytes(dir_ / ".results.dat.tmp-Q7zk2P", {});  // left by a killed rewrite
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  TakeMessages();
  RenameWithButton(app.MainFrame(), 2, "Ann");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  EXPECT_EQ(ReadBytes(Path()), Renamed(f, "Ann"));
  for (const auto& name : copies) EXPECT_EQ(ReadBytes(dir_ / name), f.Bytes()) << name;
  EXPECT_FALSE(fs::exists(dir_ / ".results.dat.tmp-Q7zk2P"));
}

// The tutor appending holds the file for milliseconds; a save waits up to two seconds for it
// before "Error saving database" (the change then stays in memory only).
struct BusyCase {
  const char* name;
  int         heldMs;
  bool        saved;
};

void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

class BusySave : public SharedFile, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusySave, ASaveWaitsForTheTutorsLockTwoSecondsAtMost) {
  const ResultsFixture f = ResultsFixture::WithRecords(3);
  WriteBytes(Path(), f.Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  TakeMessages();
  LockHolder tutor(Path(), GetParam().heldMs);
  ASSERT_TRUE(tutor.Holding());
  RenameWithButton(app.MainFrame(), 2, "Ann");
  tutor.Release();
  EXPECT_EQ(TakeMessages(), GetParam().saved ? std::vector<std::string>{}
                                             : std::vector<std::string>{"Tallyview|Error saving database"});
  EXPECT_EQ(ReadBytes(Path()), GetParam().saved ? Renamed(f, "Ann") : f.Bytes());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Locks, BusySave,
                         ::testing::Values(BusyCase{"HalfASecond", 500, true}, BusyCase{"TenSeconds", 10000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A teacher of the class group saving in the class's folder, and in a folder only the file
// of which is theirs to write: saved, and the file stays root:pupils 0664.
struct ClassFolder {
  const char* name;
  gid_t       group;
  mode_t      mode;
};

void PrintTo(const ClassFolder& c, std::ostream* os) { *os << c.name; }

class TeacherSave : public SharedFile, public ::testing::WithParamInterface<ClassFolder> {};

TEST_P(TeacherSave, TheFileKeepsItsOwnerGroupAndMode) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "acting as a teacher of the group needs root";
  const fs::path folder = dir_ / "class";
  fs::create_directories(folder);
  ASSERT_EQ(::chown(folder.c_str(), 0, GetParam().group), 0);
  ASSERT_EQ(::chmod(folder.c_str(), GetParam().mode), 0);
  const fs::path file = folder / "results.dat";
  const ResultsFixture f = ResultsFixture::WithRecords(3);
  WriteBytes(file, f.Bytes());
  ASSERT_EQ(::chown(file.c_str(), 0, PUPILS_GROUP), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0664), 0);

  EXPECT_EQ(RunAs(TEACHER,
                  [&] {
                    tallyview::CTallybookDoc doc;
                    doc.OpenDocument(file);
                    if (!doc.IsLoaded()) return 1;
                    records::SetUserName(doc.Header(), 2, "Ms Rowe");
                    return doc.WriteDatabase() == 1 ? 0 : 2;
                  }),
            0);
  EXPECT_EQ(ReadBytes(file), Renamed(f, "Ms Rowe"));
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, PUPILS_GROUP);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Folders, TeacherSave,
                         ::testing::Values(ClassFolder{"ClassFolderOfTheGroup", PUPILS_GROUP, 0775},
                                           ClassFolder{"FolderTheTeacherCannotWrite", 0, 0755}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full disc at the export: no empty "resultex.txt", and an earlier export left as it was.
TEST_F(SharedFile, AnExportThatCannotBeWrittenLeavesNoFileOrTheOldOne) {
  WriteBytes(Path(), ResultsFixture::WithRecords(3).Bytes());
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  TakeMessages();
  tallyview::SetDelimiterAsker([](QWidget*, int) { return std::optional<int>(0); });
  const std::vector<std::byte> earlier(20, std::byte{'e'});
  for (const bool hadOne : {false, true}) {
    SCOPED_TRACE(hadOne ? "an earlier export" : "no earlier export");
    if (hadOne) WriteBytes(dir_ / "resultex.txt", earlier);
    {
      const FileSizeLimit full(64);
      ASSERT_TRUE(full.Set());
      app.MainFrame()->OnCommand(tallyview::ID_FILE_EXPORT_TEXT);
    }
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Tallyview|Error saving Tab delimited Text"});
    EXPECT_EQ(fs::exists(dir_ / "resultex.txt"), hadOne);
    if (hadOne) {
      EXPECT_EQ(ReadBytes(dir_ / "resultex.txt"), earlier);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), hadOne ? 2 : 1);
  }
}

}  // namespace
}  // namespace viewer_test

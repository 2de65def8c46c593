// The viewer's settings files at start: a huge one or a FIFO is not read, the viewer starts at
// once with its defaults and says so once, and nothing is written over it.
#include <unistd.h>

#include <QApplication>
#include <QSettings>
#include <chrono>
#include <set>

#include "tallyview/main_frame.h"
#include "tallyview/persistent_frame.h"
#include "tallyview/settings_guard.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_view.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

constexpr off_t GIBIBYTE = off_t{1} << 30;
const QRect DEFAULT_PLACE(QPoint(10, 10), QPoint(499, 399));
const QRect STORED_PLACE(QPoint(100, 100), QPoint(699, 499));

// The files Qt itself names for the viewer's settings (user scope): the application's own
// and the organisation's, which it reads behind it.
fs::path AppFile() { return QSettings().fileName().toStdString(); }
fs::path OrgFile() {
  return QSettings(QSettings::defaultFormat(), QSettings::UserScope, "Kestravon").fileName().toStdString();
}

std::set<fs::path> Listing(const fs::path& folder) {
  std::set<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec)) out.insert(e.path());
  return out;
}

// Ten records and a stored place; the file names are taken before any file is spoilt (Qt
// reads the files to name them).
class Settings : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    WriteBytes(Path(), ResultsFixture::WithRecords(10).Bytes());
    QSettings().clear();
    QSettings().setValue("Window size/Rect", tallyview::FormatFrameRect(STORED_PLACE));
    app_ = AppFile();
    org_ = OrgFile();
  }
  void TearDown() override {
    fs::remove(app_);
    fs::remove(org_);
    tallyview::PlaceSettings();  // the folder as it was, for the tests that follow
    ViewerTest::TearDown();
  }
  fs::path app_, org_;
};

TEST(SettingsFiles, NameEveryFileQtReadsForTheViewer) {
  const QStringList files = tallyview::SettingsFiles();
  const QSettings::Format format = QSettings::defaultFormat();
  for (const QString& qt : {QSettings().fileName(), QSettings(format, QSettings::UserScope, "Kestravon").fileName(),
                            QSettings(format, QSettings::SystemScope, "Kestravon", "Tallyview").fileName(),
                            QSettings(format, QSettings::SystemScope, "Kestravon").fileName()}) {
    EXPECT_TRUE(files.contains(qt)) << qt.toStdString();
    EXPECT_TRUE(files.contains(qt + ".lock")) << qt.toStdString();
  }
}

struct SpoiltCase {
  const char* name;
  bool        orgFile;  // else the application's
  off_t       size;     // a sparse file of this size; 0: a FIFO
  const char* reason;
};
void PrintTo(const SpoiltCase& c, std::ostream* os) { *os << c.name; }

class SpoiltSettings : public Settings, public ::testing::WithParamInterface<SpoiltCase> {};

// The place stored beside the spoilt file is not taken either: the run holds to the defaults,
// and the frame's close writes nothing anywhere in the settings folder.
TEST_P(SpoiltSettings, StartAtOnceWithDefaultsAndAreLeftAlone) {
  const SpoiltCase& c = GetParam();
  const fs::path file = c.orgFile ? org_ : app_;
  std::optional<Fifo> fifo;
  if (c.size == 0) {
    fs::remove(file);
    fifo.emplace(file, 5000);
    ASSERT_TRUE(fifo->Made());
  } else {
    { std::ofstream grown(file, std::ios::app); }
    if (::truncate(file.c_str(), c.size) != 0) GTEST_SKIP() << "this file system takes no sparse file of that size";
  }
  const fs::path folder = app_.parent_path().parent_path();
  const std::set<fs::path> before = Listing(folder);
  const Stamp stamp = StampOf(file);

  const auto start = std::chrono::steady_clock::now();
  {
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    QApplication::processEvents();
    EXPECT_EQ(app.MainFrame()->frameGeometry(), DEFAULT_PLACE);
    EXPECT_EQ(app.MainFrame()->GetActiveView()->RowCount(), 10);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Tallyview|The viewer's settings file was not read:\n" +
                                                       file.string() + "\n(" + c.reason +
                                                       ").\nThe viewer opens at its default place and leaves the "
                                                       "file as it is."});
    app.MainFrame()->move(300, 200);
    app.MainFrame()->close();
  }
  EXPECT_EQ(StampOf(file), stamp);
  EXPECT_EQ(Listing(folder), before);
}

const char* const TOO_LARGE = "it is larger than 64 KiB, far more than the viewer's settings take";

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiltSettings,
    ::testing::Values(SpoiltCase{"AppFile64GiB", false, 64 * GIBIBYTE, TOO_LARGE},
                      SpoiltCase{"OrgFile1TiB", true, 1024 * GIBIBYTE, TOO_LARGE},
                      SpoiltCase{"AppFileOneByteOver", false, off_t{tallyview::SETTINGS_MAX_BYTES} + 1, TOO_LARGE},
                      SpoiltCase{"AppFileFifo", false, 0, "it is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file as large as the bound is still the viewer's: its place is restored, and a close
// stores the new one.
TEST_F(Settings, AFileOfTheBoundsSizeIsRead) {
  {
    std::ofstream out(app_, std::ios::app);
    out << ";" << std::string(tallyview::SETTINGS_MAX_BYTES - fs::file_size(app_) - 2, 'x') << "\n";
  }
  ASSERT_EQ(fs::file_size(app_), tallyview::SETTINGS_MAX_BYTES);
  tallyview::CTallybookApp app;
  ASSERT_EQ(app.InitInstance({}), 1);
  QApplication::processEvents();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  EXPECT_EQ(app.MainFrame()->frameGeometry(), STORED_PLACE);
  app.MainFrame()->move(300, 200);
  QApplication::processEvents();
  app.MainFrame()->close();
  EXPECT_EQ(QSettings().value("Window size/Rect").toString(),
            tallyview::FormatFrameRect(QRect(QPoint(300, 200), STORED_PLACE.size())));
}

}  // namespace
}  // namespace viewer_test

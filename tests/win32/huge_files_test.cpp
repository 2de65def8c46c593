// Every reader of an outside file, given a sparse file of a terabyte (64 GiB where that is
// refused) with a plausible head: each reads only what such a file can hold, at once, and
// the readers bounded by a size take their own failure path; none allocates by the size.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/kit/kit_texture.h"
#include "platform/testing/seam.h"
#include "platform/win32/windows.h"
#include "platform/xfile/dxfile.h"
#include "sumroom/board/question_record.h"
#include "sumroom/board/test_files.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/shell_globals.h"
#include "sumroom/shell/sound_engine.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

struct HugeCase {
  const char* name;
  const char* file;
  std::string head;     // the bytes at the start; the rest reads as zeros
  bool (*read)(const char* file);  // true when the reader took the file
  bool taken;           // what the reader must answer
};
void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }

std::string littleEndian(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

bool readSettings(const char*) {
  ResetShellGlobals();
  UserSettings s{};
  return LoadUserSettings(&s) == 1;
}
bool readTest(const char* file) {
  TestHeader header{};
  QuestionRecord question{};
  const bool ok = OpenTestFileByPath(file, &header) && header.questionTotal == 1 && ReadQuestionRecord(&question);
  CloseTestFile();
  return ok;
}
bool readClip(const char* file) {
  CWaveReader reader;
  return SUCCEEDED(reader.Open(file));
}
bool readModel(const char* file) {
  IDirectXFile* x = nullptr;
  if (FAILED(DirectXFileCreate(&x))) return false;
  IDirectXFileEnumObject* e = nullptr;
  const HRESULT hr = x->CreateEnumObject(const_cast<char*>(file), DXFILELOAD_FROMFILE, &e);
  if (e) e->Release();
  x->Release();
  return SUCCEEDED(hr);
}
bool readTexture(const char* file) { return SUCCEEDED(LoadNamedTexture(file, 0, 0)); }

class HugeOutsideFile : public ::testing::TestWithParam<HugeCase> {
 protected:
  void SetUp() override {
    seam::Reset();
    oldDir = fs::current_path();
    dir = FreshTestFolder("sumroom_huge");
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(oldDir);
    fs::remove_all(dir);
  }
  fs::path oldDir, dir;
};

TEST_P(HugeOutsideFile, IsReadOnlyAsFarAsSuchAFileGoes) {
  const HugeCase& c = GetParam();
  const int fd = ::open(c.file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, c.head.data(), c.head.size()), static_cast<ssize_t>(c.head.size()));
  const bool sparse = ::ftruncate(fd, off_t(1) << 40) == 0 || ::ftruncate(fd, off_t(64) << 30) == 0;
  ::close(fd);
  if (!sparse) GTEST_SKIP() << "this file system takes no sparse file that large";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(c.read(c.file), c.taken);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LT(ms.count(), 2000) << "read as far as the size";
}

const std::string kTestHead = std::string(36, '\0') + littleEndian(1) + std::string(4, '\0');

INSTANTIATE_TEST_SUITE_P(
    Readers, HugeOutsideFile,
    ::testing::Values(
        // Records read by their own sizes: the one settings record, a test's header and questions.
        HugeCase{"SettingsRecord", "userdata.dat", littleEndian(2), readSettings, true},
        HugeCase{"TestFile", "test3001.dat", kTestHead, readTest, true},
        // Files read by their size: refused past what the tutor's own can hold.
        HugeCase{"WaveClip", "clip.wav", "RIFF" + littleEndian(0xFFFFFFF0u) + "WAVE", readClip, false},
        HugeCase{"Model", "model.x", "xof 0302txt 0032\n", readModel, false},
        HugeCase{"TextureFile", "wall.bmp", "BM", readTexture, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

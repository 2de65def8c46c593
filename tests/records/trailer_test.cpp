// The trailer of a rewrite in place by itself: its footer never spans two pages wherever the
// content ends, a complete trailer is written into the file and cut away, and one whose
// content did not all reach the file is cut off with the old bytes left as they were.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "records/trailer.h"
#include "records_fixture.h"

namespace {

using namespace recordstest;
namespace trailer = records::trailer;

std::vector<std::byte> Pattern(std::size_t n, int seed) {
  std::vector<std::byte> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::byte>((i * 7 + static_cast<std::size_t>(seed)) % 251);
  return out;
}

struct Sizes {
  const char* name;
  std::size_t oldSize, newSize;  // the content lies at the larger, and ends newSize after it
};

void PrintTo(const Sizes& s, std::ostream* os) { *os << s.name; }

const Sizes kSizes[] = {
    {"ADeletionOfTwo", 932 + 300 * 40, 932 + 298 * 40},
    {"LongerThanTheOld", 1000, 1200},
    {"FooterEndingAPage", 2028, 2028},        // the content ends 40 bytes before a page's end
    {"FooterThatWouldSpanTwo", 2029, 2028},   // one byte later: the footer moves to the next page
    {"ContentEndingAPage", 2048, 2048},
};

class Trailer : public RecordsFile, public ::testing::WithParamInterface<Sizes> {
 protected:
  // The old file, open for writing, with the new content's trailer written and synced.
  int Written() {
    WriteBytes(path_, Pattern(GetParam().oldSize, 1));
    const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(trailer::Write(fd, Pattern(GetParam().newSize, 2), GetParam().oldSize), 0);
    return fd;
  }
};

TEST_P(Trailer, ACompleteOneIsFinishedAndAnIncompleteOneCutOff) {
  const std::vector<std::byte> before = Pattern(GetParam().oldSize, 1), after = Pattern(GetParam().newSize, 2);
  int fd = Written();
  const std::vector<std::byte> left = ReadBytes(path_);
  ASSERT_GE(left.size(), std::max(before.size(), after.size()) + after.size() + 40);
  EXPECT_LE((left.size() - 40) % trailer::PAGE_BYTES + 40, trailer::PAGE_BYTES) << "the footer spans two pages";
  EXPECT_TRUE(std::equal(before.begin(), before.end(), left.begin())) << "the file's own bytes were touched";
  trailer::Recovery done = trailer::Recover(path_, fd, true);
  EXPECT_EQ(done.error, records::FileError::None);
  EXPECT_FALSE(done.pending);
  EXPECT_EQ(ReadBytes(path_), after);
  ::close(fd);

  // One byte of the content that never reached the file.
  fd = Written();
  const std::byte wrong{0xEE};
  ASSERT_EQ(::pwrite(fd, &wrong, 1, static_cast<off_t>(std::max(before.size(), after.size()) + after.size() / 2)), 1);
  done = trailer::Recover(path_, fd, true);
  EXPECT_EQ(done.error, records::FileError::None);
  EXPECT_EQ(ReadBytes(path_), before);
  ::close(fd);

  // A file of the old bytes alone has no trailer: left as it is.
  fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  done = trailer::Recover(path_, fd, true);
  EXPECT_EQ(done.error, records::FileError::None);
  EXPECT_EQ(ReadBytes(path_), before);
  ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Contents, Trailer, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

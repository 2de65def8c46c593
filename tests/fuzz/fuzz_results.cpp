// Fuzz entry for "results.dat" as both programs open it: any bytes, with or without a
// rewrite's trailer at their end, are read by a locked open (the trailer finished or cut
// off) and then appended to or refused cleanly. The file has a second name, so that every
// rewrite is written in place; an append that succeeds leaves a file whose length agrees
// with its count and whose last record is the new one.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "records/results_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path& File() {
  static const fs::path file = [] {
    const fs::path dir = fs::temp_directory_path() / ("fuzz_results_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path f = dir / "results.dat";
    const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::link(f.c_str(), (dir / "second.dat").c_str()) != 0) std::abort();
    ::close(fd);
    return f;
  }();
  return file;
}

std::vector<std::byte> ReadAll(const fs::path& path) {
  std::vector<std::byte> out(static_cast<std::size_t>(fs::file_size(path)));
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0 || ::pread(fd, out.data(), out.size(), 0) != static_cast<ssize_t>(out.size())) std::abort();
  ::close(fd);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& file = File();
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0 || (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size))) std::abort();
  ::close(fd);

  {
    records::LockedFile f;
    if (records::LockedFile::Open(file, records::LockedFile::Access::Read, f) == records::FileError::None) {
      const long n = f.Size();
      if (n < 0) std::abort();
      std::vector<std::byte> bytes(static_cast<std::size_t>(std::min<long>(n, 1 << 20)) + 1);
      if (f.Read(bytes) != std::min<long>(n, static_cast<long>(bytes.size()))) std::abort();
    }
  }

  ResultRecord r;
  r.marker = RESULT_RECORD_MARKER;
  r.testTime = 123456789;
  r.topic = 2;
  r.testNumber = 1;
  r.score = 4;
  r.total = 5;
  if (records::AppendResult(file, r, "View All Records") != records::FileError::None) return 0;
  const std::vector<std::byte> after = ReadAll(file);
  const ResultsHeader h = records::DecodeHeader(after);
  if (h.recordCount < 1 || after.size() != records::HEADER_BYTES + records::RECORD_BYTES * h.recordCount)
    std::abort();
  const auto last = records::EncodeRecord(r);
  if (std::memcmp(after.data() + after.size() - records::RECORD_BYTES, last.data(), last.size()) != 0) std::abort();
  return 0;
}

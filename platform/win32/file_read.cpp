// Bounded whole-file reads (file_read.h).
#include "platform/win32/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

FileRead ReadBoundedFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
  out.clear();
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat could
  // reject it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
  struct stat st{};
  FileRead result = FileRead::Ok;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) result = FileRead::Unreadable;
  else if (static_cast<uint64_t>(st.st_size) > maxBytes) result = FileRead::TooLong;
  if (result == FileRead::Ok) {
    // One byte more than the size at open, to see a file that grew past the bound meanwhile.
    out.resize(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1);
    size_t got = 0;
    while (got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result = FileRead::Unreadable;
      // Zero is the end of the file, so one that shrank after fstat still gives Ok with the bytes
      // that were left.
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // With maxBytes = 100 and a 100-byte file the buffer holds 101; filling it proves the file
    // grew.
    if (result == FileRead::Ok && got > maxBytes) result = FileRead::TooLong;
    // Drops the spare byte on success, and partial data on failure.
    out.resize(result == FileRead::Ok ? got : 0);
  }
  ::close(fd);
  return result;
}

}  // namespace platform

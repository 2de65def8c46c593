// The system calls a rewrite and its trailer share, retried where a signal cut them short,
// each read, write, sync and cut announced to the test seam first (which may fail it, as the
// system would). Internal to records/.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <span>
#include <string>

#include "records/results_file.h"
#include "records/rewrite_hooks.h"

namespace records::io {

FileError FromErrno(int err);

// 0, or the errno the test seam fails the step with.
inline int Step(std::string_view what, RewriteStep::Kind kind, int fd, std::span<const std::byte> bytes = {},
                std::size_t at = 0) {
  return hooks::AnnounceStep(RewriteStep{what, kind, fd, bytes, at});
}

// 0, or the errno of the failing write.
inline int WriteAllAt(int fd, std::span<const std::byte> bytes, std::size_t at, std::string_view what) {
  if (const int err = Step(what, RewriteStep::Kind::Write, fd, bytes, at); err != 0) return err;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

inline int DataSync(int fd, std::string_view what = "sync") {
  if (const int err = Step(what, RewriteStep::Kind::Sync, fd); err != 0) return err;
  return ::fdatasync(fd) == 0 ? 0 : errno;
}

inline int Cut(int fd, std::size_t size, std::string_view what = "cut") {
  if (const int err = Step(what, RewriteStep::Kind::Cut, fd, {}, size); err != 0) return err;
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

// Reads bytes.size() bytes from offset at: 0, or the errno of the failing read (EIO for a
// file that ends first, which under the lock only a failing disc or share can give).
inline int ReadAllAt(int fd, std::span<std::byte> bytes, std::size_t at, std::string_view what) {
  if (const int err = Step(what, RewriteStep::Kind::Read, fd, {}, at); err != 0) return err;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Makes a new or removed name in the folder durable.
inline void SyncFolder(const std::filesystem::path& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  if (Step("folder sync", RewriteStep::Kind::Sync, dir) == 0) ::fsync(dir);
  ::close(dir);
}

}  // namespace records::io

// The results file opened under an exclusive flock, and its whole-file rewrite by rename.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <string>

#include "records/results_file.h"

namespace records {
namespace {

constexpr int OPEN_ATTEMPTS = 8;  // a rename racing our open is rare; a few retries settle it

FileError FromErrno(int err) {
  switch (err) {
    case ENOENT: return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::Permission;
    case EWOULDBLOCK: return FileError::Locked;
    case ENXIO:  // a FIFO opened for writing with no reader
    case EISDIR: return FileError::NotRegular;
    default: return FileError::Io;
  }
}

bool WriteAll(int fd, std::span<const std::byte> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Opens and locks; the path must still name the locked file afterwards.
FileError OpenLocked(const std::filesystem::path& path, int flags, int& outFd) {
  for (int attempt = 0; attempt < OPEN_ATTEMPTS; ++attempt) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer (or a reader) forever.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return FromErrno(errno);
    struct stat what{};
    if (::fstat(fd, &what) != 0 || !S_ISREG(what.st_mode)) {
      ::close(fd);
      return FileError::NotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      return err == EWOULDBLOCK ? FileError::Locked : FromErrno(err);
    }
    struct stat held{}, named{};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      outFd = fd;
      return FileError::None;
    }
    ::close(fd);  // replaced or removed between our open and our lock: look again
  }
  return FileError::Io;
}

constexpr std::string_view TEMP_SUFFIX_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";  // what mkstemp puts in XXXXXX

// Removes "<name>.XXXXXX" files beside the target that a rewrite killed part way left.
// Called with the target's lock held, so none of them belongs to a rewrite still running.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dfd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view file = entry->d_name;
    if (file.size() != name.size() + 7 || file.substr(0, name.size()) != name || file[name.size()] != '.') continue;
    if (file.substr(name.size() + 1).find_first_not_of(TEMP_SUFFIX_CHARS) != std::string_view::npos) continue;
    struct stat st{};
    if (::fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    ::unlinkat(dfd, entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

std::string_view DescribeError(FileError error) {
  switch (error) {
    case FileError::None: return "no error";
    case FileError::NotFound: return "the file does not exist";
    case FileError::Locked: return "the file is in use by another program";
    case FileError::Permission: return "access to the file was refused";
    case FileError::NotRegular: return "the name is not a regular file";
    case FileError::Io: return "the file could not be read or written";
  }
  return "unknown error";
}

LockedFile::LockedFile(LockedFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

LockedFile::~LockedFile() { Close(); }

void LockedFile::Close() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
  fd_ = -1;
}

FileError LockedFile::Open(const std::filesystem::path& path, Access access, LockedFile& out) {
  out.Close();
  int fd = -1;
  const FileError err = OpenLocked(path, access == Access::Read ? O_RDONLY : O_RDWR, fd);
  if (err != FileError::None) return err;
  out.fd_ = fd;
  out.path_ = path;
  return FileError::None;
}

FileError LockedFile::OpenOrCreate(const std::filesystem::path& path, LockedFile& out) {
  out.Close();
  int fd = -1;
  const FileError err = OpenLocked(path, O_RDWR | O_CREAT, fd);
  if (err != FileError::None) return err;
  out.fd_ = fd;
  out.path_ = path;
  return FileError::None;
}

long LockedFile::Read(std::span<std::byte> bytes) {
  if (fd_ < 0) return -1;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

long LockedFile::Size() const {
  struct stat st{};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

FileError LockedFile::Rewrite(std::span<const std::byte> bytes) {
  if (fd_ < 0) return FileError::Io;
  // A name that is a symbolic link is rewritten where it points, and stays a link.
  std::error_code ec;
  std::filesystem::path target = std::filesystem::canonical(path_, ec);
  if (ec) target = path_;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  RemoveStaleTemporaries(folder, target.filename().string());
  std::string temp = (folder / (target.filename().string() + ".XXXXXX")).string();
  const int tmp = ::mkstemp(temp.data());
  if (tmp < 0) return FromErrno(errno);

  auto fail = [&](int err) {
    ::close(tmp);
    ::unlink(temp.c_str());
    return FromErrno(err);
  };
  struct stat old{};
  if (::fstat(fd_, &old) == 0) ::fchmod(tmp, old.st_mode & 07777);  // keep the file's permissions
  if (!WriteAll(tmp, bytes)) return fail(errno == 0 ? EIO : errno);
  if (::fsync(tmp) != 0) return fail(errno);
  // Lock the new file before it takes the name, so no one can open and lock it in between.
  if (::flock(tmp, LOCK_EX | LOCK_NB) != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);

  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);  // make the rename itself durable
    ::close(dir);
  }
  ::close(fd_);
  fd_ = tmp;
  return FileError::None;
}

}  // namespace records

// The results file opened under an exclusive flock, and its whole-file rewrite: by rename
// where the folder allows it, else in place in a crash-safe order.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/xattr.h>

#include "records/file_io.h"
#include "records/trailer.h"
#include "records/results_file.h"

namespace records {
namespace {

using io::FromErrno;

constexpr int OPEN_ATTEMPTS = 8;  // a rename racing our open is rare; a few retries settle it

constexpr std::string_view TEMP_INFIX = ".tmp-";
constexpr std::size_t      TEMP_SUFFIX_LENGTH = 6;  // mkstemp's XXXXXX
constexpr std::string_view TEMP_SUFFIX_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";  // what mkstemp puts there

// Where a new file cannot be made or given the old one's owner, the file itself may still
// take the bytes in place (and a full disc may still hold one more record).
bool WriteInPlaceInstead(int err) {
  return err == EACCES || err == EPERM || err == EROFS || err == ENOSPC || err == EDQUOT;
}

// 0, or the errno of the failing write (at the descriptor's position).
int WriteAll(int fd, std::span<const std::byte> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

using io::SameFile;
using io::SyncFolder;

// Where a file's rewrites make their temporaries: the folder and name of the file the path
// names (through a symbolic link, the file it points to).
struct Target {
  std::filesystem::path folder;
  std::string           name;
};

Target TargetOf(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path target = std::filesystem::canonical(path, ec);
  if (ec) target = path;
  return {target.has_parent_path() ? target.parent_path() : ".", target.filename().string()};
}

// The rename makes a new file: it would drop an ACL or any other extended attribute, and
// part a second hard link from this name. Such a file is written in place instead.
bool RenameKeepsTheFile(int fd, const struct stat& st) {
  if (st.st_nlink != 1) return false;
  const ssize_t names = ::flistxattr(fd, nullptr, 0);
  return names == 0 || (names < 0 && (errno == ENOTSUP || errno == ENOSYS));
}

// Opens and locks; the path must still name the locked file afterwards.
FileError OpenLocked(const std::filesystem::path& path, int flags, int& outFd) {
  for (int attempt = 0; attempt < OPEN_ATTEMPTS; ++attempt) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer (or a reader) forever.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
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
    struct stat named{};
    if (::stat(path.c_str(), &named) == 0 && SameFile(what, named)) {
      outFd = fd;
      return FileError::None;
    }
    ::close(fd);  // replaced or removed between our open and our lock: look again
  }
  return FileError::Io;
}

FileError OpenWaiting(const std::filesystem::path& path, int flags, LockWait wait, int& outFd) {
  for (int attempt = 1;; ++attempt) {
    const FileError err = OpenLocked(path, flags, outFd);
    if (err != FileError::Locked || attempt >= wait.attempts) return err;
    std::this_thread::sleep_for(wait.step);
  }
}

bool IsTemporaryName(std::string_view file, std::string_view prefix) {
  return file.size() == prefix.size() + TEMP_SUFFIX_LENGTH && file.substr(0, prefix.size()) == prefix &&
         file.substr(prefix.size()).find_first_not_of(TEMP_SUFFIX_CHARS) == std::string_view::npos;
}

// Removes the temporaries of this file that a rewrite killed part way left: only regular
// files of ours, of the exact name, that no rewrite holds locked (a rewrite locks its
// temporary from the moment it exists), or that are a second name of the file we hold (a
// creation killed between its link and its unlink). heldFd is -1 before a creation.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& name, int heldFd) {
  struct stat held{};
  if (heldFd >= 0 && ::fstat(heldFd, &held) != 0) return;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dfd = ::dirfd(dir);
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    const int fd = ::openat(dfd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st{}, named{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ((heldFd >= 0 && SameFile(st, held)) || ::flock(fd, LOCK_EX | LOCK_NB) == 0) &&
        ::fstatat(dfd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(st, named))
      ::unlinkat(dfd, entry->d_name, 0);
    ::close(fd);  // held until the name is gone, so a new rewrite cannot take it meanwhile
  }
  ::closedir(dir);
}

// A new temporary beside the target, locked from the start and checked to still have its
// name (a clean-up that took it first removes it). 0 or an errno.
struct Temporary {
  int         fd = -1;
  std::string path;
};

int MakeTemporary(const std::filesystem::path& folder, const std::string& name, Temporary& out) {
  for (int attempt = 0; attempt < OPEN_ATTEMPTS; ++attempt) {
    std::string temp = (folder / (TemporaryPrefix(name) + std::string(TEMP_SUFFIX_LENGTH, 'X'))).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat made{}, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &made) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
        SameFile(made, named)) {
      out.fd = fd;
      out.path = std::move(temp);
      return 0;
    }
    ::close(fd);
  }
  return EIO;
}

void Discard(Temporary& temp) {
  ::close(temp.fd);
  ::unlink(temp.path.c_str());
  temp.fd = -1;
}

// The mode a plain creat() would give: 0666 less the umask, read without changing it.
mode_t NewFileMode() {
  mode_t mask = 022;
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    unsigned value = 0;
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "Umask: %o", &value) == 1) mask = static_cast<mode_t>(value);
    std::fclose(status);
  }
  return 0666 & ~mask;
}

bool Unsupported(int err) { return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP; }

// Gives temp's name to target unless target exists: renameat2 where the file system has it,
// else link and unlink (a kill between the two leaves the temporary as a second name of the
// target, which the next rewrite's clean-up removes). Without either (FAT, exFAT, many SMB
// shares) the name is first taken by an empty file of ours, locked, and the temporary
// renamed over it; a kill in between leaves that empty file, which both programs read as
// no file.
int PlaceWithoutReplacing(const std::string& temp, const std::filesystem::path& target) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (!Unsupported(errno)) return errno;
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return 0;
  }
  if (!Unsupported(errno) && errno != EPERM && errno != EXDEV && errno != EMLINK) return errno;
  const int holder = ::open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (holder < 0) return errno;
  if (::flock(holder, LOCK_EX | LOCK_NB) != 0) {  // another program opened it first: its file now
    ::close(holder);
    return EEXIST;
  }
  int err = ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
  struct stat made{}, named{};
  if (err != 0 && ::fstat(holder, &made) == 0 && ::lstat(target.c_str(), &named) == 0 && SameFile(made, named))
    ::unlink(target.c_str());
  ::close(holder);
  return err;
}

}  // namespace

FileError io::FromErrno(int err) {
  switch (err) {
    case 0: return FileError::None;
    case ENOENT: return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::Permission;
    case EWOULDBLOCK:
    case EEXIST: return FileError::Locked;  // another program made the name as we did
    case ENOSPC:
    case EDQUOT: return FileError::DiscFull;
    case ENXIO:  // a FIFO opened for writing with no reader
    case ELOOP:  // a name that is a link where none is followed
    case EISDIR: return FileError::NotRegular;
    default: return FileError::Io;
  }
}

std::string TemporaryPrefix(std::string_view targetName) {
  // Appended, not joined with +: g++ 12 warns (-Wrestrict) of an overlap in the insert that
  // "." + makes, which cannot happen.
  return std::string(".").append(targetName).append(TEMP_INFIX);
}

std::string_view DescribeError(FileError error) {
  switch (error) {
    case FileError::None: return "no error";
    case FileError::NotFound: return "the file does not exist";
    case FileError::Locked: return "the file is in use by another program";
    case FileError::Permission: return "access to the file was refused";
    case FileError::NotRegular: return "the name is not a regular file";
    case FileError::Io: return "the file could not be read or written";
    case FileError::TooLarge: return "the file is larger than a results file can be";
    case FileError::DiscFull: return "the disc is full";
  }
  return "unknown error";
}

LockedFile::LockedFile(LockedFile&& other) noexcept { *this = std::move(other); }

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    create_ = std::exchange(other.create_, false);
    path_ = std::move(other.path_);
    pending_ = std::exchange(other.pending_, false);
    pendingContent_ = std::move(other.pendingContent_);
    pendingAt_ = std::exchange(other.pendingAt_, 0);
  }
  return *this;
}

LockedFile::~LockedFile() { Close(); }

void LockedFile::Close() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
  fd_ = -1;
  create_ = false;
  pending_ = false;
  pendingContent_.clear();
  pendingAt_ = 0;
}

FileError LockedFile::Open(const std::filesystem::path& path, Access access, LockedFile& out, LockWait wait) {
  out.Close();
  int fd = -1;
  const bool writable = access == Access::ReadWrite;
  const FileError err = OpenWaiting(path, writable ? O_RDWR : O_RDONLY, wait, fd);
  if (err != FileError::None) return err;
  trailer::Recovery recovered = trailer::Recover(path, fd, writable);
  if (recovered.error != FileError::None) {
    ::close(fd);
    return recovered.error;
  }
  if (recovered.pending && writable) {  // cannot happen: the file was written through fd
    ::close(fd);
    return FileError::Io;
  }
  out.fd_ = fd;
  out.path_ = path;
  out.pending_ = recovered.pending;
  out.pendingContent_ = std::move(recovered.content);
  return FileError::None;
}

FileError LockedFile::OpenOrCreate(const std::filesystem::path& path, LockedFile& out, LockWait wait) {
  for (int attempt = 0; attempt < OPEN_ATTEMPTS; ++attempt) {
    const FileError err = Open(path, Access::ReadWrite, out, wait);
    if (err != FileError::NotFound) return err;
    (void)io::Step("look for the name", RewriteStep::Kind::Look, -1);
    struct stat named{}, target{};
    if (::lstat(path.c_str(), &named) != 0) {
      out.path_ = path;
      out.create_ = true;
      return FileError::None;
    }
    if (S_ISLNK(named.st_mode) && ::stat(path.c_str(), &target) != 0) return FileError::NotRegular;
    // Another program made the file between our open and our look: open that one.
  }
  return FileError::Locked;
}

long LockedFile::Read(std::span<std::byte> bytes) {
  if (create_) return 0;
  if (fd_ < 0) return -1;
  if (pending_) {
    const std::size_t n = std::min(bytes.size(), pendingContent_.size() - pendingAt_);
    std::copy_n(pendingContent_.begin() + static_cast<long>(pendingAt_), n, bytes.begin());
    pendingAt_ += n;
    return static_cast<long>(n);
  }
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
  if (create_) return 0;
  if (pending_) return static_cast<long>(pendingContent_.size());
  struct stat st{};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

FileError LockedFile::Create(std::span<const std::byte> bytes) {
  const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
  const std::string name = path_.filename().string();
  RemoveStaleTemporaries(folder, name, -1);  // a first creation killed before its link left one
  Temporary temp;
  if (const int err = MakeTemporary(folder, name, temp); err != 0) return FromErrno(err);
  ::fchmod(temp.fd, NewFileMode());  // a file system without modes keeps its own
  int err = WriteAll(temp.fd, bytes);
  if (err == 0 && ::fsync(temp.fd) != 0) err = errno;
  if (err == 0) err = PlaceWithoutReplacing(temp.path, path_);
  if (err != 0) {
    Discard(temp);
    struct stat named{};
    if (err == EEXIST && ::lstat(path_.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
      return FileError::NotRegular;  // a link to nothing took the name, not another program
    return FromErrno(err);
  }
  SyncFolder(folder);
  fd_ = temp.fd;
  create_ = false;
  return FileError::None;
}

FileError LockedFile::RewriteInPlace(std::span<const std::byte> bytes) {
  const long size = Size();
  if (size < 0) return FileError::Io;
  const std::size_t oldSize = static_cast<std::size_t>(size);
  // Only the old bytes the new content covers are compared (and put back on a failure): a
  // longer old file is cut, and never read whole.
  std::vector<std::byte> old(std::min(oldSize, bytes.size()));
  if (io::ReadAllAt(fd_, old, 0, "read old bytes") != 0) return FileError::Io;

  // Only what differs is written: for an append, the one record and then the count.
  const std::size_t head = std::min(HEADER_BYTES, bytes.size());
  auto same = [&](std::size_t at) { return at < old.size() && bytes[at] == old[at]; };
  std::size_t body = head;
  while (body < bytes.size() && same(body)) ++body;
  std::size_t from = 0, to = head;
  while (from < to && same(from)) ++from;
  while (to > from && same(to - 1)) --to;

  // One write into the old bytes (a rename of a slot, the last record of a full file
  // replaced) with, at most, a record past their end before it is whole at any moment a kill
  // can come; two, or a cut, are not, and go through the trailer.
  const bool bodyInside = body < oldSize && body < bytes.size();
  const bool headInside = from < to;
  if (oldSize > bytes.size() || (bodyInside && headInside)) return RewriteMoving(bytes, oldSize, body, from, to);

  int err = io::WriteAllAt(fd_, bytes.subspan(body), body, "write records");
  if (err == 0) err = io::DataSync(fd_);
  if (err == 0) err = io::WriteAllAt(fd_, bytes.subspan(from, to - from), from, "write header");
  if (err == 0) err = io::DataSync(fd_);
  if (err == 0) return FileError::None;
  // Put the old content back (the new content is no shorter, so the old bytes are all here),
  // and only once that is on the disc cut off what was added past them: cut first, a count
  // already raised would stand over fewer records than it names. Where the restore fails,
  // nothing is cut; past the count it left lies only what both programs pass over.
  if (io::WriteAllAt(fd_, old, 0, "restore") == 0 && io::DataSync(fd_, "restore sync") == 0 &&
      io::Cut(fd_, oldSize, "cut back") == 0)
    io::DataSync(fd_, "cut back sync");
  return FromErrno(err);
}

FileError LockedFile::RewriteMoving(std::span<const std::byte> bytes, std::size_t oldSize, std::size_t body,
                                    std::size_t from, std::size_t to) {
  // Where no trailer fits (a full disc), the rewrite is refused with the file untouched:
  // done unguarded, a kill part way would show records twice.
  if (const int err = trailer::Write(fd_, bytes, oldSize); err != 0) return FromErrno(err);
  // From here on the trailer finishes the rewrite, whatever fails or kills it: nothing is
  // put back, so nothing is cut back into zeros. The final cut removes the trailer.
  int err = io::WriteAllAt(fd_, bytes.subspan(body), body, "write records");
  if (err == 0) err = io::WriteAllAt(fd_, bytes.subspan(from, to - from), from, "write header");
  if (err == 0) err = io::DataSync(fd_);
  if (err == 0) err = io::Cut(fd_, bytes.size());
  if (err == 0) err = io::DataSync(fd_);
  if (err == 0) return FileError::None;
  // A passing fault (a share that hiccups, a sync refused once) is finished here as the next
  // open would finish it, so that the save that the trailer makes come true says so. All of
  // the content is written again: a sync that failed may have let its pages go unwritten.
  if (trailer::Finish(fd_, bytes) == 0) return FileError::None;
  Close();  // the lock goes with it: the next open finishes the file
  return FromErrno(err);
}

FileError LockedFile::RewriteText(std::span<const std::byte> bytes) { return RewriteAs(bytes, true); }

FileError LockedFile::Rewrite(std::span<const std::byte> bytes) { return RewriteAs(bytes, false); }

FileError LockedFile::RewriteTextInPlace(std::span<const std::byte> bytes) {
  // Cut first, so that at every moment the file holds the old text or a start of the new.
  int err = io::Cut(fd_, 0, "cut text");
  if (err == 0) err = io::WriteAllAt(fd_, bytes, 0, "write text");
  if (err == 0) err = io::DataSync(fd_);
  return FromErrno(err);
}

FileError LockedFile::RewriteAs(std::span<const std::byte> bytes, bool text) {
  if (create_) return Create(bytes);
  if (fd_ < 0 || pending_) return FileError::Io;
  // A name that is a symbolic link is rewritten where it points, and stays a link.
  const Target where = TargetOf(path_);
  const std::filesystem::path& folder = where.folder;
  const std::filesystem::path target = folder / where.name;
  RemoveStaleTemporaries(folder, where.name, fd_);

  struct stat old{};
  if (::fstat(fd_, &old) != 0) return FromErrno(errno);
  const auto inPlace = [&] { return text ? RewriteTextInPlace(bytes) : RewriteInPlace(bytes); };
  if (!RenameKeepsTheFile(fd_, old)) return inPlace();
  Temporary temp;
  int err = MakeTemporary(folder, where.name, temp);
  if (err != 0) return WriteInPlaceInstead(err) ? inPlace() : FromErrno(err);
  // The new file is the old one's for everyone who shares it: its owner, group and mode.
  struct stat made{};
  if (::fstat(temp.fd, &made) != 0) err = errno;
  if (err == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      ::fchown(temp.fd, old.st_uid, old.st_gid) != 0)
    err = errno;
  if (err == 0 && ::fchmod(temp.fd, old.st_mode & 07777) != 0) err = errno;
  if (err == 0) err = WriteAll(temp.fd, bytes);
  if (err == 0 && ::fsync(temp.fd) != 0) err = errno;
  if (err == 0 && ::rename(temp.path.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    Discard(temp);
    return WriteInPlaceInstead(err) ? inPlace() : FromErrno(err);
  }
  SyncFolder(folder);
  ::close(fd_);
  fd_ = temp.fd;
  return FileError::None;
}

}  // namespace records

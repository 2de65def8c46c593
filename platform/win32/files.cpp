// Win32 files over POSIX descriptors (files.h). Handles are small numbers in a table, so
// a stale or foreign handle is refused rather than used.
#include "platform/win32/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/layer.h"
#include "platform/win32/layer_hooks.h"

namespace {

constexpr uintptr_t kFirstFileHandle = 0x4000;
constexpr int kReopenAttempts = 5;
constexpr int kTempAttempts = 5;
constexpr size_t kTempSuffixLength = 6;
constexpr char kTempInfix[] = ".tmp-";

// A write past the file-size limit (ulimit -f) then fails with EFBIG and takes its normal
// failure path, where SIGXFSZ would end the program in the middle of a save.
const bool g_fileSizeSignalIgnored = [] {
  std::signal(SIGXFSZ, SIG_IGN);
  return true;
}();

struct FileTable {
  std::mutex lock;
  std::map<uintptr_t, int> fds;
  uintptr_t next = kFirstFileHandle;
};
FileTable& table() {
  static FileTable t;
  return t;
}

thread_local DWORD t_lastError = 0;
std::function<void(const std::string&)> g_openedHook;

DWORD errorOf(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENXIO:  // a FIFO opened for writing without a reader
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: return ERROR_WRITE_FAULT;
  }
}

int fdOf(HANDLE h) {
  FileTable& t = table();
  std::lock_guard g(t.lock);
  auto it = t.fds.find(reinterpret_cast<uintptr_t>(h));
  return it == t.fds.end() ? -1 : it->second;
}

uintptr_t addHandle(int fd) {
  FileTable& t = table();
  std::lock_guard g(t.lock);
  const uintptr_t handle = t.next++;
  t.fds[handle] = fd;
  return handle;
}

// The file a symbolic link points to, or path itself when it is no link or a dangling one.
std::string linkTarget(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

// A symbolic link whose file is not there: an open would create that file elsewhere, or
// report the name missing although a link holds it.
bool isDanglingLink(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// Temporaries are hidden and marked, ".<name>.tmp-XXXXXX" with mkstemp's six letters and
// digits, so that no name a person gives a copy of the file is ever taken for one.
std::string tempPrefix(const std::string& targetName) { return "." + targetName + kTempInfix; }

bool isTempName(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + kTempSuffixLength || entry.substr(0, prefix.size()) != prefix) return false;
  for (char c : entry.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Removes the temporaries of an earlier rewrite that was killed before its rename: regular
// files of ours that no one holds locked (a rewrite in progress holds its lock), and any
// that is only a second name of the target itself (a first creation killed between link
// and unlink; the caller's lock on the target covers it, and removing it loses nothing).
void removeStaleTemps(const std::string& folder, const std::string& prefix, const std::string& target) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return;
  struct stat targetSt{};
  const bool haveTarget = ::stat(target.c_str(), &targetSt) == 0;
  while (dirent* e = ::readdir(d)) {
    if (!isTempName(e->d_name, prefix)) continue;
    const std::string full = folder + e->d_name;
    const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st{}, named{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      const bool secondName = haveTarget && st.st_dev == targetSt.st_dev && st.st_ino == targetSt.st_ino;
      const bool abandoned = st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      if ((secondName || abandoned) && ::lstat(full.c_str(), &named) == 0 && named.st_ino == st.st_ino &&
          named.st_dev == st.st_dev) {
        const bool ok = ::unlink(full.c_str()) == 0;
        platform::Trace("file", "delete stale path=" + platform::TraceQuote(full) + " result=" + (ok ? "ok" : "fail"));
      }
    }
    ::close(fd);
  }
  ::closedir(d);
}

// The process's umask, read without changing it (umask(2) can only set it).
mode_t currentUmask() {
  std::FILE* f = std::fopen("/proc/self/status", "re");
  unsigned mask = 022;
  if (f) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    std::fclose(f);
  }
  return static_cast<mode_t>(mask & 0777);
}

// True when the file has an ACL or any other extended attribute, or when they cannot be
// listed where the file system keeps them (taken as having some).
bool hasExtendedAttributes(const std::string& path) {
  const ssize_t n = ::listxattr(path.c_str(), nullptr, 0);
  return n > 0 || (n < 0 && errno != ENOTSUP && errno != EOPNOTSUPP);
}

// Gives a new temporary the owner, group and mode of the file it will replace (or, with
// no old file, what a plain create would have given it). False when the old file's
// cannot be given: a rename would then hand the file to this user or change its mode.
bool takeOldFilesIdentity(int fd, bool haveOld, const std::string& oldPath, const struct stat& old) {
  struct stat now{};
  if (::fstat(fd, &now) != 0) return false;
  if (!haveOld) {
    ::fchmod(fd, 0666 & ~currentUmask());  // a folder that keeps no modes (FAT) refuses; nothing is lost
    return true;
  }
  // A rename keeps none of the old file's ACL or other extended attributes (an ACL's mask
  // would become its group bits) and takes the name from a second hard link: only a file
  // with none of them, replaced by a temporary with none either, stays as it was.
  if (old.st_nlink != 1 || hasExtendedAttributes(oldPath) || ::flistxattr(fd, nullptr, 0) > 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
    return false;
  if (::fstat(fd, &now) != 0) return false;  // again: a chown may clear the set-id bits
  // Only a mode that differs is set, so a folder that keeps no modes (FAT) is no refusal.
  return (now.st_mode & 07777) == (old.st_mode & 07777) || ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A failure point that stands for one system call: the armed result is the errno it fails with.
template <typename Call>
int systemCall(std::string_view point, Call call) {
  if (auto fault = platform::TakeFault(point)) {
    errno = static_cast<int>(*fault);
    return -1;
  }
  return call();
}

// What a file system that has no hard links (FAT, exFAT, many network shares) answers a link.
bool linkUnsupported(int e) { return e == EPERM || e == ENOTSUP || e == EOPNOTSUPP || e == EXDEV || e == ENOSYS; }
// What a kernel or file system without a non-replacing rename answers one.
bool noReplaceUnsupported(int e) { return e == EINVAL || e == ENOSYS || e == ENOTSUP || e == EOPNOTSUPP; }

// Creates dst, which must not exist, with src's bytes, then removes src. The last way of a
// move without replacing: a kill part way leaves a short new file, never a lost old one.
bool copyToNewName(const std::string& src, const std::string& dst) {
  const int in = ::open(src.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st{};
  if (in < 0 || ::fstat(in, &st) != 0) {
    const int e = errno;
    if (in >= 0) ::close(in);
    errno = e;
    return false;
  }
  const int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
  bool ok = out >= 0;
  // Locked while it is filled, so that a reader of the new name waits rather than taking part of it.
  if (ok) ::flock(out, LOCK_EX | LOCK_NB);
  char buffer[16384];
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += w;
      else if (w == 0) errno = EIO;
    }
  }
  ok = ok && ::fsync(out) == 0;
  const int e = errno;
  if (out >= 0) ::close(out);
  ::close(in);
  if (!ok && out >= 0) ::unlink(dst.c_str());  // ours: created exclusively above
  errno = e;
  return ok && ::unlink(src.c_str()) == 0;
}

// Moves src to the new name dst, never over an existing file: a hard link and the old
// name's removal, else a non-replacing rename, else a copy to an exclusively created
// name. Returns the way taken, or null with errno set (EEXIST: dst exists).
const char* moveToNewName(const std::string& src, const std::string& dst) {
  // The old name may already be gone: another program's clean-up takes a temporary that is
  // only a second name of its file (removeStaleTemps); the move is made all the same.
  if (systemCall("MoveFileExA(link)", [&] { return ::link(src.c_str(), dst.c_str()); }) == 0)
    return ::unlink(src.c_str()) == 0 || errno == ENOENT ? "link" : nullptr;
  if (!linkUnsupported(errno)) return nullptr;
  if (systemCall("MoveFileExA(renameat2)",
                 [&] { return ::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE); }) == 0)
    return "renameat2";
  if (!noReplaceUnsupported(errno)) return nullptr;
  return copyToNewName(src, dst) ? "copy" : nullptr;
}

// The error an armed failure point gives: the errno's when the armed result is one.
DWORD faultError(HRESULT armed, DWORD otherwise) {
  return armed > 0 && armed < 4096 ? errorOf(static_cast<int>(armed)) : otherwise;
}

const char* accessText(DWORD access) {
  bool r = access & GENERIC_READ, w = access & GENERIC_WRITE;
  return r && w ? "rw" : w ? "w" : r ? "r" : "-";
}

}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES*, DWORD disposition, DWORD,
                   HANDLE) {
  const std::string given = name ? name : "";
  const std::string path = platform::ResolvePath(given);
  auto trace = [&](DWORD error, const char* why = "") {
    std::string line = "open name=" + platform::TraceQuote(given) + " path=" + platform::TraceQuote(path) +
                       " access=" + accessText(access) + " share=" + std::to_string(shareMode) +
                       " disp=" + std::to_string(disposition);
    line += error == ERROR_SUCCESS ? " result=ok" : " result=fail error=" + std::to_string(error) + why;
    platform::Trace("file", line);
  };
  auto fail = [&](DWORD error, const char* why = "") {
    SetLastError(error);
    trace(error, why);
    return INVALID_HANDLE_VALUE;
  };
  if (auto fault = platform::TakeFault("CreateFileA")) return fail(static_cast<DWORD>(*fault) & 0xFFFF);
  if (given.empty()) return fail(ERROR_PATH_NOT_FOUND);

  // Non-blocking, so that a FIFO cannot hold the open; cleared once the file is known regular.
  int flags = O_CLOEXEC | O_NONBLOCK;
  const bool r = access & GENERIC_READ, w = access & GENERIC_WRITE;
  flags |= r && w ? O_RDWR : w ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING: break;
    default: return fail(ERROR_INVALID_PARAMETER);
  }
  // Truncation waits until the lock is held, so that a refused open changes nothing.
  const bool truncate = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  if (truncate && !w) return fail(ERROR_ACCESS_DENIED);

  // A writer that replaces the whole file renames a new one over it while holding the
  // lock; a lock taken on the file just replaced would guard a file nobody reads again,
  // so the open is repeated until the lock is on the file the name names.
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    // Checked first, as a create would follow the link and make its file elsewhere.
    if (isDanglingLink(path)) return fail(ERROR_ACCESS_DENIED, " dangling-link");
    fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return fail(errorOf(errno));
    if (g_openedHook) g_openedHook(path);
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return fail(ERROR_ACCESS_DENIED);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (::flock(fd, (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      const int e = errno;
      ::close(fd);
      return fail(e == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : errorOf(e));
    }
    struct stat named{};
    const bool same = ::stat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino;
    if (!same && attempt < kReopenAttempts && !(flags & O_EXCL)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (truncate && ::ftruncate(fd, 0) != 0) {
    const int e = errno;
    ::close(fd);
    return fail(errorOf(e));
  }

  const uintptr_t handle = addHandle(fd);
  SetLastError(ERROR_SUCCESS);
  trace(ERROR_SUCCESS);
  return reinterpret_cast<HANDLE>(handle);
}

HANDLE CreateTempFileBeside(LPCSTR name, LPSTR tempName, DWORD tempNameSize) {
  const std::string given = name ? name : "";
  const std::string target = linkTarget(platform::ResolvePath(given));
  auto finish = [&](const std::string& temp, DWORD error) {
    platform::Trace("file", "temp name=" + platform::TraceQuote(given) + " path=" + platform::TraceQuote(temp) +
                                " result=" + (error == ERROR_SUCCESS ? "ok" : "fail error=" + std::to_string(error)));
    SetLastError(error);
  };
  if (tempName && tempNameSize) tempName[0] = '\0';
  if (auto fault = platform::TakeFault("CreateTempFileBeside")) {
    finish("", static_cast<DWORD>(*fault) & 0xFFFF);
    return INVALID_HANDLE_VALUE;
  }
  if (given.empty() || !tempName) {
    finish("", ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string prefix = tempPrefix(target.substr(folder.size()));
  removeStaleTemps(folder, prefix, target);

  struct stat old{};
  const bool haveOld = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  std::string temp;
  int fd = -1;
  // mkstemp creates exclusively: a name that exists, a planted link among them, is never
  // opened. The lock is taken at once and the name checked after: another program's clean-up
  // that locked the new file first took it for a leftover and removed it, so another is made.
  for (int attempt = 0; fd < 0 && attempt < kTempAttempts; ++attempt) {
    temp = folder + prefix + std::string(kTempSuffixLength, 'X');
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
      finish(temp, errorOf(errno));
      return INVALID_HANDLE_VALUE;
    }
    struct stat mine{}, named{};
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &mine) == 0 &&
                      ::lstat(temp.c_str(), &named) == 0 && named.st_ino == mine.st_ino && named.st_dev == mine.st_dev;
    if (!held) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    finish(temp, ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  auto refuse = [&](DWORD error) {
    ::close(fd);
    ::unlink(temp.c_str());
    finish(temp, error);
    return INVALID_HANDLE_VALUE;
  };
  if (temp.size() >= tempNameSize) return refuse(ERROR_INSUFFICIENT_BUFFER);
  if (!takeOldFilesIdentity(fd, haveOld, target, old)) return refuse(ERROR_ACCESS_DENIED);
  std::memcpy(tempName, temp.c_str(), temp.size() + 1);
  const uintptr_t handle = addHandle(fd);
  finish(temp, ERROR_SUCCESS);
  return reinterpret_cast<HANDLE>(handle);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, OVERLAPPED*) {
  if (read) *read = 0;
  const int fd = fdOf(file);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (platform::TakeFault("ReadFile")) {
    SetLastError(ERROR_READ_FAULT);
    return FALSE;
  }
  if (!buffer && toRead > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD done = 0;
  while (done < toRead) {
    const ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, toRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (read) *read = done;
      SetLastError(errorOf(errno) == ERROR_WRITE_FAULT ? ERROR_READ_FAULT : errorOf(errno));
      return FALSE;
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (read) *read = done;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, DWORD* written, OVERLAPPED*) {
  if (written) *written = 0;
  const int fd = fdOf(file);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (auto fault = platform::TakeFault("WriteFile")) {
    SetLastError(faultError(*fault, ERROR_WRITE_FAULT));
    return FALSE;
  }
  if (!buffer && toWrite > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD done = 0;
  while (done < toWrite) {
    const ssize_t n = ::write(fd, static_cast<const char*>(buffer) + done, toWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (written) *written = done;
      SetLastError(n < 0 ? errorOf(errno) : ERROR_WRITE_FAULT);
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
  const int fd = fdOf(file);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  int64_t offset = distanceHigh ? (int64_t(*distanceHigh) << 32) | uint32_t(distance) : int64_t(distance);
  const int whence = method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : SEEK_SET;
  if (method > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  const off_t current = ::lseek(fd, 0, SEEK_CUR);
  const off_t end = whence == SEEK_END ? ::lseek(fd, 0, SEEK_END) : 0;
  if (whence == SEEK_END) ::lseek(fd, current, SEEK_SET);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? current : end;
  if (base + offset < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  const off_t pos = ::lseek(fd, static_cast<off_t>(base + offset), SEEK_SET);
  if (pos < 0) {
    SetLastError(errorOf(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(uint64_t(pos) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(uint64_t(pos) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
  const int fd = fdOf(file);
  struct stat st{};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(uint64_t(st.st_size) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(uint64_t(st.st_size) & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE file) {
  const int fd = fdOf(file);
  const off_t pos = fd < 0 ? -1 : ::lseek(fd, 0, SEEK_CUR);
  if (pos < 0 || ::ftruncate(fd, pos) != 0) {
    SetLastError(fd < 0 ? ERROR_INVALID_HANDLE : errorOf(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
  const int fd = fdOf(file);
  if (auto fault = fd < 0 ? std::nullopt : platform::TakeFault("FlushFileBuffers")) {
    SetLastError(faultError(*fault, ERROR_WRITE_FAULT));
    return FALSE;
  }
  if (fd < 0 || ::fsync(fd) != 0) {
    SetLastError(fd < 0 ? ERROR_INVALID_HANDLE : errorOf(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  FileTable& t = table();
  int fd;
  {
    std::lock_guard g(t.lock);
    auto it = t.fds.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.fds.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    fd = it->second;
    t.fds.erase(it);
  }
  ::close(fd);  // releases the lock
  return TRUE;
}

BOOL DeleteFileA(LPCSTR name) {
  const std::string given = name ? name : "";
  const std::string path = platform::ResolvePath(given);
  const bool ok = !given.empty() && ::unlink(path.c_str()) == 0;
  if (!ok) SetLastError(given.empty() ? ERROR_PATH_NOT_FOUND : errorOf(errno));
  platform::Trace("file", "delete name=" + platform::TraceQuote(given) + " path=" + platform::TraceQuote(path) +
                              " result=" + (ok ? "ok" : "fail"));
  return ok ? TRUE : FALSE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  const std::string src = platform::ResolvePath(from ? from : "");
  std::string dst = platform::ResolvePath(to ? to : "");
  // A link is replaced where it points and stays a link, as the results file is.
  if (flags & MOVEFILE_REPLACE_EXISTING) dst = linkTarget(dst);
  const char* way = nullptr;
  if (src.empty() || dst.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
  } else if (platform::TakeFault("MoveFileExA")) {
    SetLastError(ERROR_ACCESS_DENIED);
  } else if (flags & MOVEFILE_REPLACE_EXISTING) {
    if (::rename(src.c_str(), dst.c_str()) == 0) way = "rename";
    else SetLastError(errorOf(errno));
  } else if (!(way = moveToNewName(src, dst))) {
    SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : errorOf(errno));
  }
  platform::Trace("file", "move from=" + platform::TraceQuote(src) + " to=" + platform::TraceQuote(dst) +
                              (way ? std::string(" result=ok by=") + way : std::string(" result=fail")));
  return way ? TRUE : FALSE;
}

DWORD GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    if (buffer && size) buffer[0] = '\0';
    return 0;
  }
  std::string text(path, static_cast<size_t>(n));
  for (char& ch : text)
    if (ch == '/') ch = '\\';
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (text.size() >= size) {
    std::memcpy(buffer, text.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(text.size());
}

void platform::hooks::SetFileOpenedHook(std::function<void(const std::string& path)> hook) {
  g_openedHook = std::move(hook);
}

// Win32 files over POSIX descriptors (files.h). Handles are small numbers in a table, so
// a stale or foreign handle is refused rather than used.
#include "platform/win32/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/win32/layer.h"
#include "platform/win32/layer_hooks.h"

namespace {

constexpr uintptr_t kFirstFileHandle = 0x4000;
constexpr int kReopenAttempts = 5;
constexpr int kTempNameAttempts = 64;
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
    case EFBIG: return ERROR_DISK_FULL;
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

std::string tempSuffix() {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<uint64_t> counter{0};
  // Unique enough to rarely collide; the exclusive create is what makes it safe.
  uint64_t x = (uint64_t(::getpid()) << 32) ^ platform::NowMicros() ^ (++counter * 0x9E3779B97F4A7C15ull);
  std::string out;
  for (size_t i = 0; i < kTempSuffixLength; ++i) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 29;
    out += kChars[x % (sizeof kChars - 1)];
  }
  return out;
}

bool isTempName(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + kTempSuffixLength || entry.substr(0, prefix.size()) != prefix) return false;
  for (char c : entry.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Removes the temporaries of an earlier rewrite that was killed before its rename: only
// regular files of ours that no one holds locked (a rewrite in progress holds its lock).
void removeStaleTemps(const std::string& folder, const std::string& prefix) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    if (!isTempName(e->d_name, prefix)) continue;
    const std::string full = folder + e->d_name;
    const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st{}, named{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(full.c_str(), &named) == 0 && named.st_ino == st.st_ino &&
        named.st_dev == st.st_dev) {
      const bool ok = ::unlink(full.c_str()) == 0;
      platform::Trace("file", "delete stale path=" + platform::TraceQuote(full) + " result=" + (ok ? "ok" : "fail"));
    }
    ::close(fd);
  }
  ::closedir(d);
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
  auto trace = [&](DWORD error) {
    std::string line = "open name=" + platform::TraceQuote(given) + " path=" + platform::TraceQuote(path) +
                       " access=" + accessText(access) + " share=" + std::to_string(shareMode) +
                       " disp=" + std::to_string(disposition);
    line += error == ERROR_SUCCESS ? " result=ok" : " result=fail error=" + std::to_string(error);
    platform::Trace("file", line);
  };
  auto fail = [&](DWORD error) {
    SetLastError(error);
    trace(error);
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
    fd = ::open(path.c_str(), flags, 0644);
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
  const std::string prefix = target.substr(folder.size()) + kTempInfix;
  removeStaleTemps(folder, prefix);

  struct stat old{};
  const bool keepMode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::string temp = folder + prefix + tempSuffix();
    // O_EXCL: a name that exists, a planted link among them, is never opened.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      finish(temp, errorOf(errno));
      return INVALID_HANDLE_VALUE;
    }
    if (temp.size() >= tempNameSize) {
      ::close(fd);
      ::unlink(temp.c_str());
      finish(temp, ERROR_INSUFFICIENT_BUFFER);
      return INVALID_HANDLE_VALUE;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);  // a new file: no one else can hold it
    if (keepMode) ::fchmod(fd, old.st_mode & 07777);
    std::memcpy(tempName, temp.c_str(), temp.size() + 1);
    const uintptr_t handle = addHandle(fd);
    finish(temp, ERROR_SUCCESS);
    return reinterpret_cast<HANDLE>(handle);
  }
  finish("", ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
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
  if (platform::TakeFault("WriteFile")) {
    SetLastError(ERROR_WRITE_FAULT);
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
  bool ok = false;
  if (src.empty() || dst.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
  } else if (platform::TakeFault("MoveFileExA")) {
    SetLastError(ERROR_ACCESS_DENIED);
  } else if (flags & MOVEFILE_REPLACE_EXISTING) {
    ok = ::rename(src.c_str(), dst.c_str()) == 0;
    if (!ok) SetLastError(errorOf(errno));
  } else if (::link(src.c_str(), dst.c_str()) == 0) {
    ok = ::unlink(src.c_str()) == 0;
    if (!ok) SetLastError(errorOf(errno));
  } else {
    SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : errorOf(errno));
  }
  platform::Trace("file", "move from=" + platform::TraceQuote(src) + " to=" + platform::TraceQuote(dst) +
                              " result=" + (ok ? "ok" : "fail"));
  return ok ? TRUE : FALSE;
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

// Win32 files over POSIX descriptors (files.h). Handles are small numbers in a table, so
// a stale or foreign handle is refused rather than used.
#include "platform/win32/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/win32/layer.h"
#include "platform/win32/layer_hooks.h"

namespace {

constexpr uintptr_t kFirstFileHandle = 0x4000;
constexpr int kReopenAttempts = 5;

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
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
    case ENOSPC: return ERROR_DISK_FULL;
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

  int flags = O_CLOEXEC;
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
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      return fail(ERROR_ACCESS_DENIED);
    }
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

  FileTable& t = table();
  uintptr_t handle;
  {
    std::lock_guard g(t.lock);
    handle = t.next++;
    t.fds[handle] = fd;
  }
  SetLastError(ERROR_SUCCESS);
  trace(ERROR_SUCCESS);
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
  const std::string dst = platform::ResolvePath(to ? to : "");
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

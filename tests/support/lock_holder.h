// Another program holding a file's lock: a child process takes flock(LOCK_EX) on the file,
// as the tutor's and the viewer's exclusive opens do, and keeps it for a while.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

class LockHolder {
 public:
  // Returns once the child holds the lock (Holding() false when it could not take it). The
  // child lets go after holdMs, or when Release is called.
  LockHolder(const std::filesystem::path& path, int holdMs) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      const char one = 1;
      if (::write(ready[1], &one, 1) != 1) ::_exit(2);
      ::poll(nullptr, 0, holdMs);
      ::_exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    holding_ = child_ > 0 && ::read(ready[0], &got, 1) == 1;
    ::close(ready[0]);
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool Holding() const { return holding_; }
  // Ends the child now; its lock goes with it.
  void Release() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    child_ = -1;
    holding_ = false;
  }
  // Waits for the child to let go by itself.
  void Wait() {
    if (child_ <= 0) return;
    ::waitpid(child_, nullptr, 0);
    child_ = -1;
    holding_ = false;
  }

 private:
  pid_t child_ = -1;
  bool  holding_ = false;
};

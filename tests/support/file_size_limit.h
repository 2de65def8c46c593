// Writes that fail part way, as on a full disk, for the tests of saving a file: while a
// FileSizeLimit lives, no file of this process grows past its limit (the SIGXFSZ that would
// end the process is ignored); the old limit and signal handler are put back after.
#pragma once

#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    set_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Set() const { return set_; }  // false: the limit could not be set

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
  bool set_ = false;
};

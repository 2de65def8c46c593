// Shared by the tests of rewrites cut short: a rewrite's steps failed as a failing disc
// fails them, or the process ended before one of them as a kill ends it, in a forked child
// that tells the test which steps it took.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "records/testing/rewrite_seam.h"
#include "tests/support/run_as.h"
#include "viewer_edits.h"

namespace recordstest {

// The steps fail as f says (0: taken) while this lives; the seam is cleared however the test ends.
struct FailingSteps {
  explicit FailingSteps(std::function<int(const records::RewriteStep&)> f) {
    records::seam::FailRewriteSteps(std::move(f));
  }
  ~FailingSteps() { records::seam::FailRewriteSteps({}); }
  FailingSteps(const FailingSteps&) = delete;
  FailingSteps& operator=(const FailingSteps&) = delete;
};

// In a forked child: ends the process before step dieAt of what follows (torn: after the
// part of that write up to its first page boundary), as a kill there would, and fails step
// failAt (0: none) with EIO; n counts the steps taken, and each writes one letter to fd
// ('w' a write a kill can cut, '.' any other).
inline void DieBeforeStep(int dieAt, bool torn, int fd, int& n, int failAt = 0) {
  records::seam::FailRewriteSteps([dieAt, torn, fd, failAt, &n](const records::RewriteStep& step) {
    const size_t toPage = PAGE - step.at % PAGE;
    const char kind = toPage < step.bytes.size() ? 'w' : '.';
    if (::write(fd, &kind, 1) != 1) ::_exit(11);
    if (++n == failAt) return EIO;
    if (n != dieAt) return 0;
    if (torn && ::pwrite(step.fd, step.bytes.data(), toPage, static_cast<off_t>(step.at)) < 0) ::_exit(12);
    ::_exit(0);
  });
}

// The letters DieBeforeStep wrote, read to the end of the pipe, which is then closed.
inline std::string StepsFrom(int fd) {
  std::string out;
  char c;
  while (::read(fd, &c, 1) == 1) out.push_back(c);
  ::close(fd);
  return out;
}

// body in a forked child (as user, when one is given), handed the pipe end DieBeforeStep
// writes to: the child's exit code (-1 when it did not exit by itself), and in steps, when
// given, the letters it wrote.
inline int RunTellingSteps(const std::function<int(int stepsFd)>& body, std::string* steps = nullptr,
                           const TestUser* user = nullptr) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const auto child = [&] {
    ::close(pipeFds[0]);
    return body(pipeFds[1]);
  };
  int code = -1;
  if (user) {
    code = RunAs(*user, child);
  } else if (const pid_t pid = ::fork(); pid == 0) {
    ::_exit(child());
  } else if (int status = 0; pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    code = WEXITSTATUS(status);
  }
  ::close(pipeFds[1]);
  const std::string taken = StepsFrom(pipeFds[0]);
  if (steps) *steps = taken;
  return code;
}

}  // namespace recordstest

// Runs a piece of a test as another user, in a forked child, for the files that several
// users of one machine share (a class folder). Needs root, as the tests run; CanSwitchUsers
// says whether it can, so that a test can skip otherwise.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

struct TestUser {
  uid_t              uid;
  gid_t              gid;
  std::vector<gid_t> groups;  // supplementary groups
};

// Numeric ids of no real account: a class group, three of its pupils and their teacher.
inline constexpr gid_t    PUPILS_GROUP = 40000;
inline const TestUser     PUPIL_A{40001, 40001, {PUPILS_GROUP}};
inline const TestUser     PUPIL_B{40002, 40002, {PUPILS_GROUP}};
inline const TestUser     PUPIL_C{40003, 40003, {PUPILS_GROUP}};
inline const TestUser     TEACHER{40010, 40010, {PUPILS_GROUP}};
inline const TestUser     ROOT{0, 0, {}};

inline bool CanSwitchUsers() { return ::geteuid() == 0; }

// Starts body as user in a child and returns its pid (-1 when fork failed). The child exits
// with body's result, or 250 when it could not become the user; it ends with _exit, so
// nothing of the parent's state is torn down twice.
inline pid_t StartAs(const TestUser& user, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (::setgroups(user.groups.size(), user.groups.data()) != 0 || ::setresgid(user.gid, user.gid, user.gid) != 0 ||
      ::setresuid(user.uid, user.uid, user.uid) != 0)
    ::_exit(250);
  ::_exit(body());
}

// body's exit code (0..255) run as user in a child; -1 when the child did not exit by itself.
inline int RunAs(const TestUser& user, const std::function<int()>& body) {
  const pid_t child = StartAs(user, body);
  if (child < 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

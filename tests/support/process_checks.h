// Helpers of the tests of what killed instances leave behind.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace kptest {

// A process number that no process has any more.
inline long DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Whether anything has the name, a dangling link too.
inline bool PathExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace kptest

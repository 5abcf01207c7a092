#include "platform/process_mark.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>

namespace kp {

std::optional<unsigned long long> ProcessStartTime(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return std::nullopt;
  // The command name in parentheses may hold spaces: fields follow the last ')'.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // Fields 3 to 21, then the start time (22).
  for (int i = 3; i <= 21; ++i)
    if (!(fields >> field)) return std::nullopt;
  unsigned long long start = 0;
  if (!(fields >> start)) return std::nullopt;
  return start;
}

ProcessMark OwnProcessMark() {
  static std::mutex mutex;
  static ProcessMark mark;
  const std::lock_guard<std::mutex> lock(mutex);
  // Read once per process: a forked child reads its own.
  if (mark.pid != ::getpid()) {
    mark.pid = ::getpid();
    mark.start = ProcessStartTime(mark.pid);
  }
  return mark;
}

bool IsProcessGone(const ProcessMark& mark) {
  if (mark.pid <= 0) return false;
  if (::kill(static_cast<pid_t>(mark.pid), 0) != 0) return errno == ESRCH;
  // The number lives on in a later process.
  const std::optional<unsigned long long> now = ProcessStartTime(mark.pid);
  return mark.start && now && *now != *mark.start;
}

}  // namespace kp

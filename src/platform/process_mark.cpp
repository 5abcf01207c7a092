#include "platform/process_mark.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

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

int RemoveLeftByGoneProcesses(
    const std::string& folder, const std::function<bool(const std::string& name)>& hasKindsName,
    const std::function<std::optional<ProcessMark>(const std::string& name, const struct stat& st)>& ownerOf,
    const std::function<bool(int folderFd, const std::string& name)>& remove) {
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return 0;
  DIR* dir = ::fdopendir(folderFd);
  if (!dir) {
    ::close(folderFd);
    return 0;
  }
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // The name first: a folder of thousands of pictures is not stat'ed through.
    if (!hasKindsName(name)) continue;
    struct stat st;
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid()) continue;
    const std::optional<ProcessMark> owner = ownerOf(name, st);
    if (owner && IsProcessGone(*owner)) stale.push_back(name);
  }
  int removed = 0;
  for (const std::string& name : stale) removed += remove(folderFd, name) ? 1 : 0;
  ::closedir(dir);
  return removed;
}

}  // namespace kp

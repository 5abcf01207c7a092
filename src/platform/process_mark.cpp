#include "platform/process_mark.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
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

std::string FormatProcessMark(const ProcessMark& mark, char separator) {
  std::string text = std::to_string(mark.pid);
  if (mark.start) text += separator + std::to_string(*mark.start);
  return text;
}

std::optional<ProcessMark> ParseProcessMark(std::string_view text, char separator, std::size_t trailing) {
  std::vector<unsigned long long> numbers;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(separator, at), text.size());
    unsigned long long value = 0;
    const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, value);
    if (end == at || error != std::errc() || stop != text.data() + end) return std::nullopt;
    numbers.push_back(value);
    if (end == text.size()) break;
    at = end + 1;
  }
  if (numbers.size() < 1 + trailing || numbers.size() > 2 + trailing) return std::nullopt;
  // A larger number would reach kill() cut down to another one, even to a
  // process group.
  if (numbers[0] == 0 || numbers[0] > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()))
    return std::nullopt;
  ProcessMark mark;
  mark.pid = static_cast<long>(numbers[0]);
  if (numbers.size() == 2 + trailing) mark.start = numbers[1];
  return mark;
}

bool IsProcessGone(int killError, std::optional<unsigned long long> markedStart,
                   std::optional<unsigned long long> startNow) {
  if (killError == ESRCH) return true;
  // A process has the number, this user's or (not to be signalled) another
  // user's: the marked one unless it started at another time. Any other
  // error tells nothing.
  if (killError != 0 && killError != EPERM) return false;
  return markedStart && startNow && *startNow != *markedStart;
}

bool IsProcessGone(const ProcessMark& mark) {
  if (mark.pid <= 0) return false;
  const int killError = ::kill(static_cast<pid_t>(mark.pid), 0) == 0 ? 0 : errno;
  // The start time now is of use only against a marked one.
  std::optional<unsigned long long> now;
  if (mark.start && (killError == 0 || killError == EPERM)) now = ProcessStartTime(mark.pid);
  return IsProcessGone(killError, mark.start, now);
}

bool ForEachEntry(int folderFd, const std::function<bool(const char* name)>& visit) {
  // A listing of its own: the caller's descriptor keeps its position.
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return false;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return false;
  }
  bool read = true;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      read = errno == 0;
      break;
    }
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (!visit(entry->d_name)) break;
  }
  ::closedir(dir);
  return read;
}

int RemoveLeftByGoneProcesses(
    const std::string& folder, const std::function<bool(const std::string& name)>& hasKindsName,
    const std::function<std::optional<ProcessMark>(int folderFd, const std::string& name, const struct stat& st)>&
        ownerOf,
    const std::function<bool(int folderFd, const std::string& name, const struct stat& st, const ProcessMark& owner)>&
        remove) {
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return 0;
  struct Stale {
    std::string name;
    struct stat st;
    ProcessMark owner;
  };
  std::vector<Stale> stale;
  ForEachEntry(folderFd, [&](const char* name) {
    // The name first: a folder of thousands of pictures is not stat'ed through.
    if (!hasKindsName(name)) return true;
    struct stat st;
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid()) return true;
    const std::optional<ProcessMark> owner = ownerOf(folderFd, name, st);
    if (owner && IsProcessGone(*owner)) stale.push_back(Stale{name, st, *owner});
    return true;
  });
  int removed = 0;
  for (const Stale& entry : stale) removed += remove(folderFd, entry.name, entry.st, entry.owner) ? 1 : 0;
  ::close(folderFd);
  return removed;
}

}  // namespace kp

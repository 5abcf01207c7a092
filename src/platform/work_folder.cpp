#include "platform/work_folder.h"

#include "platform/process_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kp {

namespace {

std::function<void(int, const char*)>& SweepOpenHook() {
  static std::function<void(int, const char*)> hook;
  return hook;
}

void BeforeSweepOpens(int folderFd, const char* name) {
  if (SweepOpenHook()) SweepOpenHook()(folderFd, name);
}

bool IsOwnPrivateFolder(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

bool HasWorkFolderName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 7 || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] != '-')
    return false;
  for (std::size_t i = prefix.size() + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens the folder that was looked at as `listed`; -1 when the name now
// holds anything else. A link put in its place is never followed.
int OpenListedFolder(int parentFd, const char* name, const struct stat& listed) {
  BeforeSweepOpens(parentFd, name);
  const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) == 0 && SameFile(st, listed)) return fd;
  ::close(fd);
  return -1;
}

// The mark in the marker of the folder open at folderFd; nothing unless it
// is a plain file of this user's.
std::optional<ProcessMark> ReadMarker(int folderFd) {
  BeforeSweepOpens(folderFd, kWorkFolderMarker);
  // Whatever has taken its place, the open returns at once (a named pipe
  // waits for no writer) and follows no link; what it opened is checked
  // after.
  const int fd = ::openat(folderFd, kWorkFolderMarker, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  char text[64];
  ssize_t size = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size <= 64)
    size = ::read(fd, text, sizeof text);
  ::close(fd);
  if (size < 0) return std::nullopt;
  const std::string_view marker(text, static_cast<std::size_t>(size));
  return ParseProcessMark(marker.substr(0, marker.find('\n')), ' ');
}

// Empties the folder open at top, all but its entry `keep`. Every folder is
// entered by a descriptor that refuses links, and only when it is still the
// folder that was looked at, on top's file system; everything is removed
// relative to the folder holding it. Whatever is swapped in on the way is
// therefore removed itself or stops the walk, and is never followed. A
// folder is left through "..", which must be the folder it was entered
// from: one descriptor at a time, so no tree is too deep. False when
// anything could not be removed.
bool EmptyFolder(int top, const char* keep) {
  struct stat topStat;
  if (::fstat(top, &topStat) != 0) return false;
  struct Entered {
    std::string name;
    struct stat st;
  };
  std::vector<Entered> entered;  // from below top down to the folder at fd
  int fd = ::fcntl(top, F_DUPFD_CLOEXEC, 0);
  bool ok = fd >= 0;
  while (ok) {
    // One pass: what is not a folder goes; the first folder is entered, and
    // the pass starts again once it is gone.
    std::optional<Entered> sub;
    bool failed = false;
    const bool read = ForEachEntry(fd, [&](const char* name) {
      if (entered.empty() && std::strcmp(name, keep) == 0) return true;
      struct stat st;
      if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        failed = errno != ENOENT;
      } else if (S_ISDIR(st.st_mode)) {
        sub = Entered{name, st};
        return false;
      } else {
        failed = ::unlinkat(fd, name, 0) != 0 && errno != ENOENT;
      }
      return !failed;
    });
    if (!read || failed) {
      ok = false;
    } else if (sub) {
      const int child = sub->st.st_dev == topStat.st_dev ? OpenListedFolder(fd, sub->name.c_str(), sub->st) : -1;
      if (child < 0) {
        ok = false;
      } else {
        ::close(fd);
        fd = child;
        entered.push_back(std::move(*sub));
      }
    } else if (entered.empty()) {
      break;
    } else {
      const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const struct stat& from = entered.size() > 1 ? entered[entered.size() - 2].st : topStat;
      struct stat st;
      ok = parent >= 0 && ::fstat(parent, &st) == 0 && SameFile(st, from);
      ::close(fd);
      fd = parent;
      ok = ok && (::unlinkat(fd, entered.back().name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT);
      entered.pop_back();
    }
  }
  if (fd >= 0) ::close(fd);
  return ok;
}

}  // namespace

void SetSweepOpenHook(std::function<void(int folderFd, const char* name)> hook) { SweepOpenHook() = std::move(hook); }

bool EnsurePrivateFolder(const std::string& path) {
  if (path.empty()) return false;
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

std::string CreateWorkFolder(const std::string& parent, const std::string& prefix) {
  if (parent.empty()) return {};
  std::string name = parent + "/" + prefix + "-XXXXXX";
  // mkdtemp makes a fresh folder that only its owner can enter.
  if (!::mkdtemp(name.data())) return {};
  const std::string marker = FormatProcessMark(OwnProcessMark(), ' ') + "\n";
  // The marker appears complete or not at all.
  const std::string markerPath = name + "/" + kWorkFolderMarker;
  const std::string partPath = markerPath + ".part";
  const int fd = ::open(partPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool written = fd >= 0 && ::write(fd, marker.data(), marker.size()) == static_cast<ssize_t>(marker.size());
  if (fd >= 0) written = ::close(fd) == 0 && written;
  if (!written || ::rename(partPath.c_str(), markerPath.c_str()) != 0) {
    ::unlink(partPath.c_str());
    ::rmdir(name.c_str());
    return {};
  }
  return name;
}

int RemoveStaleWorkFolders(const std::string& parent, const std::string& prefix) {
  return RemoveLeftByGoneProcesses(
      parent, [&](const std::string& name) { return HasWorkFolderName(name, prefix); },
      [](int parentFd, const std::string& name, const struct stat& st) -> std::optional<ProcessMark> {
        if (!IsOwnPrivateFolder(st)) return std::nullopt;
        const int fd = OpenListedFolder(parentFd, name.c_str(), st);
        if (fd < 0) return std::nullopt;
        const std::optional<ProcessMark> owner = ReadMarker(fd);
        ::close(fd);
        return owner;
      },
      [](int parentFd, const std::string& name, const struct stat& st) {
        const int fd = OpenListedFolder(parentFd, name.c_str(), st);
        if (fd < 0) return false;
        // The marker goes last: a folder that could not be emptied is still
        // known for a stale one next time.
        const bool emptied = EmptyFolder(fd, kWorkFolderMarker) && ::unlinkat(fd, kWorkFolderMarker, 0) == 0;
        ::close(fd);
        return emptied && ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
      });
}

}  // namespace kp

#include "platform/work_folder.h"

#include "platform/process_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

std::function<int(int, const char*)>& SweepRemoveHook() {
  static std::function<int(int, const char*)> hook;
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

// Removes the entry `name` of the folder open at folderFd (flags as for
// unlinkat); the test hook may make it fail first.
bool RemoveEntry(int folderFd, const char* name, int flags) {
  if (SweepRemoveHook()) {
    if (const int error = SweepRemoveHook()(folderFd, name)) {
      errno = error;
      return false;
    }
  }
  return ::unlinkat(folderFd, name, flags) == 0;
}

// A folder of the walk: where it was entered, what it held when listed, and
// how far the walk has got through that listing.
struct Level {
  std::string name;  // in the folder above
  struct stat st;
  std::vector<std::string> listed;
  std::size_t next = 0;
};

// The names in the folder open at fd, read once; nothing when it cannot be
// read.
std::optional<std::vector<std::string>> ListFolder(int fd) {
  std::vector<std::string> names;
  if (!ForEachEntry(fd, [&](const char* name) {
        names.emplace_back(name);
        return true;
      }))
    return std::nullopt;
  return names;
}

// Whether the folder open at fd, at depth levels below top, still lies below
// top: going up that many times through ".." from it leads to top. A folder
// moved out of the tree, or below a folder moved out, leads elsewhere. One
// path of ".." for a thousand levels at a time, so that a deep folder costs
// few calls.
bool StillInTree(int fd, std::size_t levels, const struct stat& topStat) {
  constexpr std::size_t kPerPath = 1000;  // "../" each: within PATH_MAX
  int at = fd;
  bool ok = true;
  struct stat st;
  while (ok && levels > 0) {
    const std::size_t up = std::min(levels, kPerPath);
    levels -= up;
    std::string path;
    for (std::size_t i = 0; i < up; ++i) path += i == 0 ? ".." : "/..";
    if (levels == 0) {
      ok = ::fstatat(at, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(st, topStat);
    } else {
      const int next = ::openat(at, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      ok = next >= 0;
      if (at != fd) ::close(at);
      at = next;
    }
  }
  if (at != fd && at >= 0) ::close(at);
  return ok;
}

// Empties the folder open at top, all but its entry `keep`. Each folder is
// listed once, as it is entered, and only what that listing held is
// removed, and only when the folder was still below top once the listing
// was taken: whatever comes into a folder later (after it has been moved
// out of the tree, say) stays, and the folder then cannot be removed, which
// stops the walk. Every folder is entered by a descriptor that refuses
// links, and only when it is still the folder that was looked at, on top's
// file system; everything is removed relative to the folder holding it.
// Whatever is swapped in on the way is therefore removed itself or stops
// the walk, and is never followed. A folder is left through "..", which
// must be the folder it was entered from: a descriptor or two at a time, so
// no tree is too deep. False when anything could not be removed, or top
// holds anything but keep at the end.
bool EmptyFolder(int top, const char* keep) {
  struct stat topStat;
  if (::fstat(top, &topStat) != 0) return false;
  int fd = ::fcntl(top, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return false;
  std::vector<Level> levels;  // top, then down to the folder at fd
  std::optional<std::vector<std::string>> listed = ListFolder(fd);
  bool ok = listed.has_value();
  if (ok) {
    std::erase(*listed, std::string(keep));
    levels.push_back(Level{"", topStat, std::move(*listed)});
  }
  while (ok) {
    Level& here = levels.back();
    if (here.next < here.listed.size()) {
      // A copy: entering a folder moves the levels.
      const std::string name = here.listed[here.next++];
      struct stat st;
      if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        ok = errno == ENOENT;
      } else if (!S_ISDIR(st.st_mode)) {
        ok = RemoveEntry(fd, name.c_str(), 0) || errno == ENOENT;
      } else {
        const int child = st.st_dev == topStat.st_dev ? OpenListedFolder(fd, name.c_str(), st) : -1;
        if (child < 0) {
          ok = false;
        } else {
          ::close(fd);
          fd = child;
          listed = ListFolder(fd);
          ok = listed.has_value();
          if (ok) {
            levels.push_back(Level{name, st, std::move(*listed)});
            ok = levels.back().listed.empty() || StillInTree(fd, levels.size() - 1, topStat);
          }
        }
      }
    } else if (levels.size() == 1) {
      break;
    } else {
      const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      struct stat st;
      ok = parent >= 0 && ::fstat(parent, &st) == 0 && SameFile(st, levels[levels.size() - 2].st);
      ::close(fd);
      fd = parent;
      // Not empty: something came in after the listing.
      ok = ok && (RemoveEntry(fd, here.name.c_str(), AT_REMOVEDIR) || errno == ENOENT);
      levels.pop_back();
    }
  }
  if (ok) {
    // Whatever came into top during the walk stays, and so does its marker.
    bool onlyKeep = true;
    ok = ForEachEntry(fd, [&](const char* name) {
      onlyKeep = std::strcmp(name, keep) == 0;
      return onlyKeep;
    });
    ok = ok && onlyKeep;
  }
  if (fd >= 0) ::close(fd);
  return ok;
}

// Writes the marker of mark as the new file `name` of the folder open at
// folderFd, never over anything there; a file that could not be written whole
// is taken away again.
bool WriteMarkerFile(int folderFd, const char* name, const ProcessMark& mark) {
  const int fd = ::openat(folderFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string text = FormatProcessMark(mark, ' ') + "\n";
  // Readable by its owner whatever the umask: the sweep must read it.
  bool written = ::fchmod(fd, 0600) == 0 &&
                 ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = ::close(fd) == 0 && written;
  if (!written) ::unlinkat(folderFd, name, 0);
  return written;
}

// Writes the marker of owner back into the folder open at fd after the
// folder could not be removed, so that the next start still knows it for a
// stale one; only while it is still the folder that was looked at, at its
// name and private.
void RestoreMarker(int parentFd, const char* name, const struct stat& listed, int fd, const ProcessMark& owner) {
  struct stat st;
  if (::fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(st, listed) ||
      !IsOwnPrivateFolder(st) || ::fstat(fd, &st) != 0 || !SameFile(st, listed))
    return;
  WriteMarkerFile(fd, kWorkFolderMarker, owner);
}

}  // namespace

void SetSweepOpenHook(std::function<void(int folderFd, const char* name)> hook) { SweepOpenHook() = std::move(hook); }

void SetSweepRemoveHook(std::function<int(int folderFd, const char* name)> hook) {
  SweepRemoveHook() = std::move(hook);
}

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
  // The marker appears complete or not at all.
  const std::string part = std::string(kWorkFolderMarker) + ".part";
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  bool marked = fd >= 0 && WriteMarkerFile(fd, part.c_str(), OwnProcessMark());
  if (marked && ::renameat(fd, part.c_str(), fd, kWorkFolderMarker) != 0) {
    ::unlinkat(fd, part.c_str(), 0);
    marked = false;
  }
  if (fd >= 0) ::close(fd);
  if (!marked) {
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
      [](int parentFd, const std::string& name, const struct stat& st, const ProcessMark& owner) {
        const int fd = OpenListedFolder(parentFd, name.c_str(), st);
        if (fd < 0) return false;
        bool removed = false;
        // The marker goes last: a folder that could not be emptied is still
        // known for a stale one next time; one that could not be removed
        // after all gets its marker back.
        if (EmptyFolder(fd, kWorkFolderMarker) && RemoveEntry(fd, kWorkFolderMarker, 0)) {
          removed = RemoveEntry(parentFd, name.c_str(), AT_REMOVEDIR);
          if (!removed) RestoreMarker(parentFd, name.c_str(), st, fd, owner);
        }
        ::close(fd);
        return removed;
      });
}

}  // namespace kp

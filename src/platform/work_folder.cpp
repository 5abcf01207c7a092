#include "platform/work_folder.h"

#include "platform/process_mark.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace kp {

namespace {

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

std::optional<ProcessMark> ReadMarker(const std::string& folder) {
  const std::string path = folder + "/" + kWorkFolderMarker;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_size > 64)
    return std::nullopt;
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  std::istringstream fields(line);
  ProcessMark p;
  if (!(fields >> p.pid) || p.pid <= 0) return std::nullopt;
  unsigned long long start = 0;
  if (fields >> start) p.start = start;
  return p;
}

int RemoveVisited(const char* path, const struct stat*, int type, struct FTW*) {
  return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

// Removes the folder and what it holds, never following a link out of it.
bool RemoveTree(const std::string& folder) {
  return ::nftw(folder.c_str(), RemoveVisited, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT) == 0;
}

}  // namespace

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
  const ProcessMark own = OwnProcessMark();
  std::string marker = std::to_string(own.pid);
  if (own.start) marker += " " + std::to_string(*own.start);
  marker += "\n";
  // The marker appears complete or not at all.
  const std::string markerPath = name + "/" + kWorkFolderMarker;
  const std::string partPath = markerPath + ".part";
  const int fd = ::open(partPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool written = fd >= 0 && ::write(fd, marker.data(), marker.size()) == static_cast<ssize_t>(marker.size());
  if (fd >= 0) written = ::close(fd) == 0 && written;
  if (!written || ::rename(partPath.c_str(), markerPath.c_str()) != 0) {
    RemoveTree(name);
    return {};
  }
  return name;
}

int RemoveStaleWorkFolders(const std::string& parent, const std::string& prefix) {
  return RemoveLeftByGoneProcesses(
      parent, [&](const std::string& name) { return HasWorkFolderName(name, prefix); },
      [&](const std::string& name, const struct stat& st) {
        return IsOwnPrivateFolder(st) ? ReadMarker(parent + "/" + name) : std::nullopt;
      },
      [&](int, const std::string& name) { return RemoveTree(parent + "/" + name); });
}

}  // namespace kp

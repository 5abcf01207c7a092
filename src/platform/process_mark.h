// Which process left a file behind, and whether it is gone: the clean-up of
// what killed instances leave (working folders, partial files) asks this.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

namespace kp {

struct ProcessMark {
  long pid = 0;
  // When the process started, in clock ticks after boot; tells a process from
  // a later one that was given the same number. Unknown without /proc.
  std::optional<unsigned long long> start;
};

// The mark of this process.
ProcessMark OwnProcessMark();

// The start time of a running process, when it can be read.
std::optional<unsigned long long> ProcessStartTime(long pid);

// True only when the marked process surely no longer runs: no process has the
// number, or the one that has it started at another time.
bool IsProcessGone(const ProcessMark& mark);

// Removes from the folder what processes of this user that are gone left
// behind, and returns how many entries went. Each entry of the kind's name is
// looked at as it is (no link followed); ownerOf gives the mark of one of this
// user's entries of the kind, nothing for any other; remove takes one away.
int RemoveLeftByGoneProcesses(
    const std::string& folder, const std::function<bool(const std::string& name)>& hasKindsName,
    const std::function<std::optional<ProcessMark>(const std::string& name, const struct stat& st)>& ownerOf,
    const std::function<bool(int folderFd, const std::string& name)>& remove);

}  // namespace kp

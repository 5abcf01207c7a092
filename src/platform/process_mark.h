// Which process left a file behind, and whether it is gone: the clean-up of
// what killed instances leave (working folders, partial files) asks this.
#pragma once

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

}  // namespace kp

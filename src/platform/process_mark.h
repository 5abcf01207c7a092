// Which process left a file behind, and whether it is gone: the clean-up of
// what killed instances leave (working folders, partial files) asks this.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kp {

struct ProcessMark {
  long pid = 0;
  // When the process started, in clock ticks after boot; tells a process from
  // a later one that was given the same number. Unknown without /proc.
  std::optional<unsigned long long> start;
};

// The mark of this process.
ProcessMark OwnProcessMark();

// A mark as text: the process number, then the start time when known,
// joined by separator.
std::string FormatProcessMark(const ProcessMark& mark, char separator);

// Reads FormatProcessMark's text followed by `trailing` more numbers (of the
// caller's own), all plain decimal digits. Nothing for any other text, nor
// for a number that no process can have: the mark is someone else's then.
std::optional<ProcessMark> ParseProcessMark(std::string_view text, char separator, std::size_t trailing = 0);

// The start time of a running process, when it can be read.
std::optional<unsigned long long> ProcessStartTime(long pid);

// True only when the marked process surely no longer runs: no process has the
// number, or the one that has it started at another time, whoever's process
// it is.
bool IsProcessGone(const ProcessMark& mark);

// IsProcessGone's decision from what it found: killError, the error of
// kill(pid, 0) (0 when it succeeded; EPERM for another user's process);
// markedStart, the start time in the mark; startNow, that of the process that
// has the number now, when it could be read. Whatever is not known keeps the
// process alive.
bool IsProcessGone(int killError, std::optional<unsigned long long> markedStart,
                   std::optional<unsigned long long> startNow);

// Calls visit with the name of each entry of the folder open at folderFd
// (not "." and ".."), until visit returns false. False when the folder could
// not be read.
bool ForEachEntry(int folderFd, const std::function<bool(const char* name)>& visit);

// Removes from the folder what processes of this user that are gone left
// behind, and returns how many entries went. Each entry of the kind's name is
// looked at as it is (no link followed), st; ownerOf gives the mark of one of
// this user's entries of the kind, nothing for any other; remove takes one
// away, given the mark it was judged by. Both get the folder's descriptor to
// reach the entry by.
int RemoveLeftByGoneProcesses(
    const std::string& folder, const std::function<bool(const std::string& name)>& hasKindsName,
    const std::function<std::optional<ProcessMark>(int folderFd, const std::string& name, const struct stat& st)>&
        ownerOf,
    const std::function<bool(int folderFd, const std::string& name, const struct stat& st, const ProcessMark& owner)>&
        remove);

}  // namespace kp

// The private working folder of one running program, and the clean-up of the
// folders that killed instances left behind.
#pragma once

#include <functional>
#include <string>

namespace kp {

// The file inside a working folder that names the process owning it.
inline constexpr const char* kWorkFolderMarker = ".instance.pid";

// Makes the folder (mode 0700) when it is missing. True when path is then a
// folder of this user's own, not a symbolic link.
bool EnsurePrivateFolder(const std::string& path);

// Creates a fresh folder "<parent>/<prefix>-XXXXXX", mode 0700, holding the
// marker of this process. Empty when it cannot be made.
std::string CreateWorkFolder(const std::string& parent, const std::string& prefix);

// Removes, below parent, each folder that is plainly a working folder of an
// instance that is gone: named "<prefix>-" and six letters or digits, a real
// folder owned by this user with mode exactly 0700, holding a marker (a
// plain file of this user's) that names a process that no longer exists.
// Anything else is left alone. The folder is emptied at any depth without
// following a link or leaving its file system, of what each of its folders
// held when the sweep listed it, its marker last: one that cannot be
// emptied keeps its marker, and one that cannot be removed once empty gets
// it back, and is tried again next time. Returns how many folders were
// removed.
int RemoveStaleWorkFolders(const std::string& parent, const std::string& prefix);

// For tests: called whenever the sweep is about to open an entry it has
// looked at (a folder or a marker), with the descriptor of the folder that
// holds it; a test changes the entry there. Empty by default.
void SetSweepOpenHook(std::function<void(int folderFd, const char* name)> hook);

// For tests: called just before the sweep removes an entry (anything inside
// a folder, the marker, the folder itself), with the descriptor of the
// folder that holds it; a test changes the entry there, or returns an error
// number that the removal then fails with instead (0 lets it go ahead).
// Empty by default.
void SetSweepRemoveHook(std::function<int(int folderFd, const char* name)> hook);

}  // namespace kp

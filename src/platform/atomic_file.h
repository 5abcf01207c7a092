// Writing a file so that the target name only ever holds a complete file:
// the data goes to a hidden file beside the target, which replaces the
// target only when everything was written and flushed to the disk. A
// replaced file keeps its permissions; a new one gets what the umask gives
// any new file. A target that is a symbolic link stays one: the file it
// points to is the one replaced.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace kp {

class AtomicFile {
 public:
  // When the file reaches the disk: before its rename (then the folder after
  // it); later, when a whole series is flushed at once (FlushFolder), its
  // writes started by BeginDiskWrites or at Commit; or whenever the system
  // likes (a work file of the program's own, deleted soon).
  enum class Flush { each, later, never };

  // Creates the file beside target; file() is null when that failed (or the
  // target exists and is not a regular file).
  explicit AtomicFile(const std::string& target, Flush flush = Flush::each);
  // Removes the partial file unless Commit succeeded.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool ok() const { return file_ != nullptr; }
  std::FILE* file() const { return file_; }
  // The file the data replaces: the target, or where its links lead.
  const std::string& destination() const { return target_; }

  // Hands everything written so far to the system and starts its disk
  // writes, without waiting for them (a series file, from the thread that
  // wrote it); false when the data could not be handed over.
  bool BeginDiskWrites();

  // Flushes and closes the file and renames it over the target; false (and
  // the target untouched) when any of that fails. The blocks of a replaced
  // file are freed later, on another thread (ReleaseReplacedFiles).
  bool Commit();

 private:
  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  Flush flush_;
  bool diskWritesBegun_ = false;
  class WriteBehind;
  std::unique_ptr<WriteBehind> writeBehind_;
};

// Removes from folder the partial files that writers of this program left
// when they were killed: regular files of this user's, named as the writer
// names them, whose writing process no longer exists. Nothing else is
// touched. Writing into a folder does this once per process and folder;
// returns how many files were removed.
int RemoveStalePartFiles(const std::string& folder);

// Returns once the files replaced by commits so far are let go (their blocks
// freed).
void ReleaseReplacedFiles();

// Flushes the files of the folder holding path (with everything else on its
// file system) to the disk; false when that fails.
bool FlushFolder(const std::string& path);

}  // namespace kp

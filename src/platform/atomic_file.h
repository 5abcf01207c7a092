// Writing a file so that the target name only ever holds a complete file:
// the data goes to a hidden file beside the target, which replaces the
// target only when everything was written. A replaced file keeps its
// permissions; a new one gets what the umask gives any new file.
#pragma once

#include <cstdio>
#include <string>

namespace kp {

class AtomicFile {
 public:
  // Creates the file beside target; file() is null when that failed (or the
  // target exists and is not a regular file).
  explicit AtomicFile(const std::string& target);
  // Removes the partial file unless Commit succeeded.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool ok() const { return file_ != nullptr; }
  std::FILE* file() const { return file_; }

  // Flushes and closes the file and renames it over the target; false (and
  // the target untouched) when any of that fails.
  bool Commit();

 private:
  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
};

}  // namespace kp

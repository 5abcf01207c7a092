// Writing a file so that the target name only ever holds a complete file:
// the data goes to a private temporary file beside the target, which
// replaces the target only when everything was written.
#pragma once

#include <cstdio>
#include <string>

namespace kp {

class AtomicFile {
 public:
  // Creates the temporary file beside target; ok() tells whether that worked.
  explicit AtomicFile(const std::string& target);
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool ok() const { return file_ != nullptr; }
  std::FILE* file() const { return file_; }
  const std::string& tempPath() const { return temp_; }

  // Flushes and closes the temporary file and renames it onto the target.
  // The target keeps the permissions a newly created file would get.
  bool Commit();
  // For writers that open the temporary path themselves: closes our handle
  // first, then Commit renames whatever the writer left there.
  void CloseHandle();

 private:
  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
  bool closed_ = false;
};

}  // namespace kp

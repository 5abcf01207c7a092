// Exceptions of the image code: a layer that cannot be allocated, and a file
// that cannot be opened, read, written or that is not what it claims to be.
#pragma once

#include <new>
#include <stdexcept>
#include <string>

class CMemoryException : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "memory exhausted"; }
};

class CFileException : public std::runtime_error {
 public:
  enum Cause { generic, fileNotFound, accessDenied, endOfFile, badFormat, diskFull };
  CFileException(Cause cause, const std::string& path, const std::string& detail)
      : std::runtime_error(path + ": " + detail), cause_(cause), path_(path) {}
  Cause cause() const { return cause_; }
  const std::string& path() const { return path_; }

 private:
  Cause cause_;
  std::string path_;
};

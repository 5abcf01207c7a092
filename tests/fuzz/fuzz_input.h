// Fuzz inputs reach the decoders as files: the entry points take paths.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace kpfuzz {

// One file per process, rewritten for every input and removed at exit.
class InputFile {
 public:
  InputFile()
      : path_((std::filesystem::temp_directory_path() / ("kestrova-fuzz-" + std::to_string(::getpid()))).string()) {}
  ~InputFile() { std::remove(path_.c_str()); }

  const std::string& Write(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (f) {
      if (size) std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
    return path_;
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline InputFile& Input() {
  static InputFile file;
  return file;
}

}  // namespace kpfuzz

// Little pieces every file format of the program needs: little-endian fields
// and an owned C file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/types.h"

namespace kp {

inline std::uint16_t GetLE16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t GetLE32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t GetSignedLE32(const BYTE* p) { return static_cast<std::int32_t>(GetLE32(p)); }
inline void PutLE16(BYTE* p, std::uint32_t v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}
inline void PutLE32(BYTE* p, std::uint32_t v) {
  PutLE16(p, v);
  PutLE16(p + 2, v >> 16);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Size of an open regular file, or -1.
std::int64_t FileSize(std::FILE* f);

// Every file the program reads is opened through these: a path that names a
// named pipe, a device or a folder is refused at once instead of blocking
// the open or the first read. The descriptor (close-on-exec, blocking again)
// or -1 with errno set (EINVAL when the file is not a regular one).
int OpenRegularFile(const char* path);
// The same as a binary C stream for reading; null when refused.
File OpenRegularFileStream(const char* path);
inline File OpenRegularFileStream(const std::string& path) { return OpenRegularFileStream(path.c_str()); }

// The program's private work files are written through these. Whatever but
// a folder has the name (a file, a link, a named pipe) is removed first and a
// new regular file is made exclusively: a link is never followed and a pipe
// never waited on. A folder stays, and the file cannot be made (EISDIR). The
// descriptor (close-on-exec) or -1 with errno set.
int CreateFreshFile(const char* path);
// The same as a binary C stream for writing; null when it failed.
File CreateFreshFileStream(const std::string& path);

// Removes whatever but a folder has the name, without following a link.
// True when nothing has the name afterwards; false with errno set otherwise
// (EISDIR for a folder, which is left alone).
bool RemoveEntry(const char* path);

}  // namespace kp

#include "platform/file_io.h"

#include <sys/stat.h>

namespace kp {

std::int64_t FileSize(std::FILE* f) {
  struct stat st;
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

}  // namespace kp

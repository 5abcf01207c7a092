#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kp {

std::int64_t FileSize(std::FILE* f) {
  struct stat st;
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

int OpenRegularFile(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  // Without O_NONBLOCK the open of a pipe waits for a writer; the type is
  // judged on the open descriptor, so a file swapped in between cannot slip
  // through.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
  }
  if (error) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

namespace {

// A C stream on fd, which it then owns; null (fd closed, errno kept) when
// fd is -1 or no stream can be made.
File StreamOn(int fd, const char* mode) {
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return File(f);
}

}  // namespace

File OpenRegularFileStream(const char* path) { return StreamOn(OpenRegularFile(path), "rb"); }

bool RemoveEntry(const char* path) {
  if (!path) {
    errno = EINVAL;
    return false;
  }
  if (::unlink(path) == 0 || errno == ENOENT) return true;
  // unlink refuses a folder with EISDIR (Linux) or EPERM (POSIX).
  if (errno == EPERM) {
    struct stat st;
    errno = ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode) ? EISDIR : EPERM;
  }
  return false;
}

int CreateFreshFile(const char* path) {
  // Something may take the name again between the removal and the create.
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (!RemoveEntry(path)) return -1;
    // O_EXCL never opens what exists, so neither a link nor a pipe.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

File CreateFreshFileStream(const std::string& path) { return StreamOn(CreateFreshFile(path.c_str()), "wb"); }

}  // namespace kp

#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace kp {

namespace {

mode_t CreationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& target) : target_(target) {
  std::string templ = target + ".kestrova-XXXXXX";
  const int fd = mkstemp(templ.data());
  if (fd < 0) return;
  temp_ = templ;
  // mkstemp makes the file private; a saved picture gets ordinary permissions.
  fchmod(fd, CreationMode());
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    unlink(temp_.c_str());
    temp_.clear();
  }
}

AtomicFile::~AtomicFile() {
  if (file_ && !closed_) std::fclose(file_);
  if (!committed_ && !temp_.empty()) unlink(temp_.c_str());
}

void AtomicFile::CloseHandle() {
  if (file_ && !closed_) {
    std::fclose(file_);
    closed_ = true;
  }
}

bool AtomicFile::Commit() {
  if (temp_.empty()) return false;
  if (!closed_) {
    const bool flushed = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    const bool closedOk = std::fclose(file_) == 0;
    closed_ = true;
    if (!flushed || !closedOk) return false;
  }
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) return false;
  committed_ = true;
  return true;
}

}  // namespace kp

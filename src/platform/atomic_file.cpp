#include "platform/atomic_file.h"

#include "platform/process_mark.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

namespace kp {

namespace {

std::string FolderOf(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

// Where a chain of symbolic links ends (the path itself when it is none);
// empty for a loop or a link that cannot be read.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return {};
    const std::string to(buffer, static_cast<std::size_t>(n));
    path = to.front() == '/' ? to : FolderOf(path) + "/" + to;
  }
  return {};
}

bool SyncFolder(const std::string& path, bool wholeFileSystem) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = (wholeFileSystem ? ::syncfs(fd) : ::fsync(fd)) == 0;
  ::close(fd);
  return ok;
}

// Lets go of replaced files on a thread of its own: the last close of a file
// whose name is gone frees its blocks, which waits for the disk for
// milliseconds, and nobody needs to wait for that. Whatever is still queued
// at exit is closed then (or by the system: the names are gone already).
class Releaser {
 public:
  static Releaser& Instance() {
    static Releaser releaser;
    return releaser;
  }

  void Release(int fd) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Descriptors are limited: beyond the bound the caller waits instead.
      if (started_ && queue_.size() < kMaxQueued) {
        queue_.push_back(fd);
        wake_.notify_one();
        return;
      }
    }
    ::close(fd);
  }

  void Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !closing_; });
  }

 private:
  static constexpr std::size_t kMaxQueued = 256;

  Releaser() {
    try {
      thread_ = std::thread([this] { Run(); });
      started_ = true;
    } catch (const std::system_error&) {
      // No thread to spare: every close happens in place.
    }
  }
  ~Releaser() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;
      const int fd = queue_.front();
      queue_.pop_front();
      closing_ = true;
      lock.unlock();
      ::close(fd);
      lock.lock();
      closing_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<int> queue_;
  bool started_ = false;
  bool closing_ = false;
  bool stop_ = false;
  std::thread thread_;
};

constexpr char kPartPrefix[] = ".kestrova-";
constexpr char kPartSuffix[] = ".part";

// ".kestrova-<pid>-<start>-<n>.part"; without a known start time
// ".kestrova-<pid>-<n>.part". The name says whose it is once its writer is
// killed.
std::string PartFileName(const ProcessMark& writer, unsigned n) {
  return kPartPrefix + FormatProcessMark(writer, '-') + "-" + std::to_string(n) + kPartSuffix;
}

// The writer a partial file's name gives; nothing for any other name.
std::optional<ProcessMark> PartFileWriter(const std::string& name) {
  const std::size_t prefix = sizeof kPartPrefix - 1, suffix = sizeof kPartSuffix - 1;
  if (name.size() <= prefix + suffix || name.compare(0, prefix, kPartPrefix) != 0 ||
      name.compare(name.size() - suffix, suffix, kPartSuffix) != 0)
    return std::nullopt;
  return ParseProcessMark(std::string_view(name).substr(prefix, name.size() - prefix - suffix), '-', 1);
}

// Each folder is swept the first time this process writes into it: only a
// killed instance leaves partial files, and sweeping before every write would
// read a folder of thousands of pictures thousands of times.
void SweepFolderOnce(const std::string& dir) {
  static std::mutex mutex;
  static std::set<std::pair<dev_t, ino_t>> swept;
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) return;
  const std::lock_guard<std::mutex> lock(mutex);
  if (!swept.insert({st.st_dev, st.st_ino}).second) return;
  RemoveStalePartFiles(dir);
}

}  // namespace

int RemoveStalePartFiles(const std::string& folder) {
  return RemoveLeftByGoneProcesses(
      folder, [](const std::string& name) { return PartFileWriter(name).has_value(); },
      [](int, const std::string& name, const struct stat& st) {
        return S_ISREG(st.st_mode) ? PartFileWriter(name) : std::nullopt;
      },
      [](int folderFd, const std::string& name, const struct stat&, const ProcessMark&) {
        return ::unlinkat(folderFd, name.c_str(), 0) == 0;
      });
}

// While the data is being written, starts the disk writes of what has
// reached the file so far, and flushes every megabyte, so that the flush
// before the rename waits only for the last part instead of the whole file.
class AtomicFile::WriteBehind {
 public:
  explicit WriteBehind(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  ~WriteBehind() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void Run() {
    constexpr off_t kStep = 1 << 18;
    constexpr off_t kFlushStep = 1 << 20;
    off_t started = 0, flushed = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(4), [this] { return stop_; })) {
      const off_t end = ::lseek(fd_, 0, SEEK_CUR);
      if (end < started + kStep) continue;
      // Only a start: the flush at the end still checks every byte.
      (void)::sync_file_range(fd_, started, end - started, SYNC_FILE_RANGE_WRITE);
      started = end;
      // A device's flush takes time in proportion to what reached it since
      // the last one: flushing along the way leaves the last stretch only.
      if (end >= flushed + kFlushStep) {
        lock.unlock();
        (void)::fdatasync(fd_);
        lock.lock();
        flushed = end;
      }
    }
  }

  const int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

AtomicFile::AtomicFile(const std::string& target, Flush flush) : target_(FollowLinks(target)), flush_(flush) {
  if (target_.empty()) return;
  struct stat existing;
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return;
  const std::string dir = FolderOf(target_);
  SweepFolderOnce(dir);
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = dir + "/" + PartFileName(OwnProcessMark(), ++counter);
    // 0666 lets the umask decide, as for any new file of the user's.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return;
    }
    temp_ = std::move(temp);
    if (exists) (void)::fchmod(fd, existing.st_mode & 07777);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      ::close(fd);
      return;
    }
    if (flush_ == Flush::each) {
      try {
        writeBehind_ = std::make_unique<WriteBehind>(fd);
      } catch (const std::system_error&) {
        // No thread to spare: the flush at the end does all of it.
      }
    }
    return;
  }
}

AtomicFile::~AtomicFile() {
  writeBehind_.reset();
  if (file_) std::fclose(file_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool AtomicFile::Commit() {
  if (!file_) return false;
  writeBehind_.reset();
  bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  // On the disk before it takes the name: a crash then leaves the old file
  // or the new one, never an empty one.
  if (written && flush_ == Flush::each) written = ::fsync(::fileno(file_)) == 0;
  // The series' flush at the end then finds most of it on the disk already.
  if (written && flush_ == Flush::later && !diskWritesBegun_) BeginDiskWrites();
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed) return false;
  // The file being replaced lives on in this descriptor after the rename,
  // until the releaser lets it go.
  const int replaced = ::open(target_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    if (replaced >= 0) ::close(replaced);
    return false;
  }
  if (replaced >= 0) Releaser::Instance().Release(replaced);
  temp_.clear();
  // The rename itself lives in the folder. The file is in place whatever
  // this reports.
  if (flush_ == Flush::each) (void)SyncFolder(target_, false);
  return true;
}

bool AtomicFile::BeginDiskWrites() {
  if (!file_ || std::fflush(file_) != 0) return false;
  // Only a start: the flush still checks every byte.
  (void)::sync_file_range(::fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
  diskWritesBegun_ = true;
  return true;
}

void ReleaseReplacedFiles() { Releaser::Instance().Drain(); }

bool FlushFolder(const std::string& path) { return SyncFolder(path, true); }

}  // namespace kp

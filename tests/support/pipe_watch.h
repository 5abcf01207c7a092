// Reading from a named pipe without a writer blocks for ever, and so does
// opening one for writing without a reader. A call that regressed into
// blocking must fail its test, not hang it: a watchdog gives the pipe a
// writer that leaves at once and a reader that takes whatever comes, which
// ends any wait on it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kptest {

// Makes a named pipe at path; true on success.
inline bool MakePipe(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Runs read on this thread. True when it returned on its own; false when it
// was still waiting after several seconds and had to be released.
inline bool ReturnsWithoutWaitingOn(const std::string& pipe, const std::function<void()>& read) {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool released = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (finished.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) return;
    released = true;
    // Each writer that comes and goes ends one open or read that waits; the
    // reader stays, so that a waiting writer is let through and never stopped
    // by a full pipe.
    int reader = -1;
    while (!done) {
      lock.unlock();
      const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      if (reader < 0) reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      char sink[4096];
      while (reader >= 0 && ::read(reader, sink, sizeof sink) > 0) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      lock.lock();
    }
    if (reader >= 0) ::close(reader);
  });
  read();
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  finished.notify_one();
  watchdog.join();
  return !released;
}

}  // namespace kptest

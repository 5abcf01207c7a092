#include "image/jpeg_series.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/atomic_file.h"

namespace kp {

struct JpegSeriesWriter::Job {
  enum State { queued, encoding, encoded, failed };
  ik5::BlockPtr block;
  std::string path;
  // The encoded file beside its target, until it replaces the target in turn.
  std::unique_ptr<AtomicFile> file;
  State state = queued;
};

JpegSeriesWriter::JpegSeriesWriter(int threads, std::size_t layerBytes, std::size_t memoryBudget) {
  const std::size_t perJob = std::max<std::size_t>(layerBytes, 1);
  const std::size_t byBudget = std::max<std::size_t>(memoryBudget / perJob, 1);
  // A few more than the threads, so that none waits for the next picture.
  maxJobs_ = std::min<std::size_t>(byBudget, static_cast<std::size_t>(std::max(threads, 1)) + 2);
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

JpegSeriesWriter::~JpegSeriesWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int JpegSeriesWriter::DefaultThreads() {
  // One processor stays with the caller, which repaints the next picture.
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, processors - 1);
}

bool JpegSeriesWriter::Encode(HGLOBAL block, std::vector<BYTE>& out) {
  out.clear();
  if (!ik5::BlockIsSound(block)) return false;
  return EncodeView(ik5::ViewOf(block), out);
}

bool JpegSeriesWriter::EncodeView(const ik5::PictureView& picture, std::vector<BYTE>& out) {
  out.clear();
  if (!picture.Sound()) return false;
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* f = ::open_memstream(&data, &size);
  if (!f) return false;
  // The same encoder and settings as the JPEG save.
  bool ok = ik5::EncodeJpeg(f, picture, false, 100);
  ok = std::fclose(f) == 0 && ok;
  try {
    if (ok) out.assign(data, data + size);
  } catch (...) {
    ok = false;
  }
  std::free(data);
  return ok;
}

bool JpegSeriesWriter::EncodeLayer(const BYTE* layer, int width, int height, std::vector<BYTE>& out) {
  out.clear();
  return EncodeView({layer, width, height}, out);
}

bool JpegSeriesWriter::EncodeJob(Job& job) {
  // As the JPEG save writes a file, but the file replaces its target only
  // when its turn comes.
  try {
    if (job.path.empty() || !ik5::BlockIsSound(job.block.get())) return false;
    // The series reaches the disk at once when it is finished.
    job.file = std::make_unique<AtomicFile>(job.path, AtomicFile::Flush::later);
    // The disk writes start here, on the encoding threads, not in the
    // commits, which go one at a time.
    return job.file->ok() && ik5::EncodeJpeg(job.file->file(), ik5::ViewOf(job.block.get()), false, 100) &&
           job.file->BeginDiskWrites();
  } catch (...) {
    return false;
  }
}

bool JpegSeriesWriter::HasRoom() {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size() < maxJobs_;
}

void JpegSeriesWriter::WaitForProgress(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (jobs_.empty() || failed_) return;
  progress_.wait_for(lock, timeout);
}

void JpegSeriesWriter::Add(const BYTE* layer, int width, int height, const std::string& path) {
  auto job = std::make_unique<Job>();
  job->path = path;
  std::unique_lock<std::mutex> lock(mutex_);
  if (failed_) return;
  if (layer && width > 0 && height > 0) {
    // A block of a written picture is taken again: a fresh one of a large
    // picture costs a page fault per page.
    if (!spare_.empty() && Ik5Width(spare_.back().get()) == width && Ik5Height(spare_.back().get()) == height) {
      job->block = std::move(spare_.back());
      spare_.pop_back();
    }
    lock.unlock();
    if (!job->block) job->block.reset(ik5::AllocBlock(width, height));
    if (job->block) std::memcpy(Ik5Bits(job->block.get()), layer, ik5::BlockStride(job->block.get()) * height);
    lock.lock();
    if (failed_) return;
  }
  if (!job->block) job->state = Job::failed;
  Job& added = *job;
  jobs_.push_back(std::move(job));
  if (threads_.empty()) {
    if (added.state == Job::queued) {
      lock.unlock();
      const bool ok = EncodeJob(added);
      lock.lock();
      Encoded(added, ok);
    }
    WriteReady(lock);
    return;
  }
  lock.unlock();
  work_.notify_one();
}

void JpegSeriesWriter::Encoded(Job& job, bool ok) {
  job.state = ok ? Job::encoded : Job::failed;
  if (job.block && spare_.size() < maxJobs_) spare_.push_back(std::move(job.block));
  job.block.reset();
}

void JpegSeriesWriter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    Job* next = nullptr;
    work_.wait(lock, [&] {
      if (stop_) return true;
      for (auto& job : jobs_)
        if (job->state == Job::queued) {
          next = job.get();
          return true;
        }
      return false;
    });
    if (!next) return;
    next->state = Job::encoding;
    lock.unlock();
    const bool ok = EncodeJob(*next);
    lock.lock();
    Encoded(*next, ok);
    WriteReady(lock);
  }
}

void JpegSeriesWriter::WriteReady(std::unique_lock<std::mutex>& lock) {
  // The thread writing now also writes whatever becomes ready meanwhile.
  if (writing_) return;
  writing_ = true;
  while (!jobs_.empty() && !failed_ && !stop_) {
    Job& job = *jobs_.front();
    if (job.state != Job::encoded && job.state != Job::failed) break;
    lock.unlock();
    const bool ok = job.state == Job::encoded && job.file->Commit();
    lock.lock();
    if (ok) unflushed_ = job.file->destination();
    jobs_.pop_front();
    if (ok) {
      ++written_;
    } else {
      failed_ = true;
    }
  }
  if (failed_) {
    // Later pictures are dropped; those being encoded finish on their own.
    std::erase_if(jobs_, [](const std::unique_ptr<Job>& job) { return job->state != Job::encoding; });
  }
  writing_ = false;
  progress_.notify_all();
}

void JpegSeriesWriter::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  progress_.wait(lock, [&] {
    if (failed_) return std::none_of(jobs_.begin(), jobs_.end(), [](auto& j) { return j->state == Job::encoding; });
    return jobs_.empty();
  });
  // One flush for every file written (a series writes into one folder),
  // after the files it replaced are let go, so that it covers them too.
  if (!unflushed_.empty()) {
    const std::string path = std::move(unflushed_);
    unflushed_.clear();
    lock.unlock();
    ReleaseReplacedFiles();
    const bool flushed = FlushFolder(path);
    lock.lock();
    if (!flushed) failed_ = true;
  }
}

bool JpegSeriesWriter::Failed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return failed_;
}

int JpegSeriesWriter::Written() {
  std::lock_guard<std::mutex> lock(mutex_);
  return written_;
}

}  // namespace kp

// A series of pictures written as JPEG files of quality 100, byte for byte
// what CKpImage::SaveJpeg writes, with the encoding spread over worker
// threads. The files are written in the order the pictures were given, each
// through a file beside its target that replaces the target only when
// complete; after the first file that cannot be written, no later one is.
// The series is flushed to the disk once, by Finish.
//
// Only the thread that owns the writer calls its methods; the workers touch
// nothing but the pictures handed to them and their files.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "imaging/ik5.h"
#include "imaging/ik5_internal.h"
#include "platform/types.h"

namespace kp {

class JpegSeriesWriter {
 public:
  // threads: encoding threads, 0 to encode and write inside Add. Pictures
  // of layerBytes each are held at most until memoryBudget is used (at
  // least one at a time); their files wait beside their targets.
  JpegSeriesWriter(int threads, std::size_t layerBytes, std::size_t memoryBudget = std::size_t{1} << 30);
  // Files not yet written are dropped; the threads are joined.
  ~JpegSeriesWriter();
  JpegSeriesWriter(const JpegSeriesWriter&) = delete;
  JpegSeriesWriter& operator=(const JpegSeriesWriter&) = delete;

  // One encoding thread per processor but one.
  static int DefaultThreads();

  // True when Add takes another picture without waiting.
  bool HasRoom();
  // Returns once a file is done, or after timeout.
  void WaitForProgress(std::chrono::milliseconds timeout);
  // Copies the layer (width x height, layer format) and queues its file.
  // Nothing is queued once a file has failed.
  void Add(const BYTE* layer, int width, int height, const std::string& path);
  // Returns once every queued file is written or dropped after a failure,
  // and the files written are flushed to the disk.
  void Finish();

  // A file could not be encoded or written.
  bool Failed();
  int Written();

  // The JPEG file of a picture block, in memory, exactly as the save writes
  // it. False when it cannot be encoded.
  static bool Encode(HGLOBAL block, std::vector<BYTE>& out);
  // The same for a layer (width x height, layer format).
  static bool EncodeLayer(const BYTE* layer, int width, int height, std::vector<BYTE>& out);
  static bool EncodeView(const ik5::PictureView& picture, std::vector<BYTE>& out);

 private:
  struct Job;

  void Work();
  // Encodes the job's picture and releases it; false when that failed.
  static bool EncodeJob(Job& job);
  // Marks the job encoded (or failed) and keeps its block for a later picture.
  void Encoded(Job& job, bool ok);
  // Writes the files that are next in order and ready; one thread at a time.
  void WriteReady(std::unique_lock<std::mutex>& lock);

  std::size_t maxJobs_;
  std::mutex mutex_;
  std::condition_variable work_;           // a job to encode, or stop
  std::condition_variable progress_;       // a job done
  std::deque<std::unique_ptr<Job>> jobs_;  // in order, until written
  std::vector<ik5::BlockPtr> spare_;
  bool writing_ = false;
  bool failed_ = false;
  bool stop_ = false;
  int written_ = 0;
  std::string unflushed_;  // a file written since the last flush
  std::vector<std::thread> threads_;
};

}  // namespace kp

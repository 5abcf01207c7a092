// Memory for whole pictures. A fresh buffer of tens of megabytes costs a
// page fault per 4 KiB page on first touch, far more than filling it; asked
// for huge pages before anything touches it, the kernel backs each whole
// 2 MiB stretch with one page instead.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/types.h"

namespace kp {

// Gives the huge-page advice for the untouched buffer p of `bytes` bytes
// (nothing for buffers of a few huge pages or less).
void AdviseHugePages(void* p, std::size_t bytes);

// An uninitialised buffer that delete[] releases, with the huge-page advice
// given. Throws std::bad_alloc when memory runs out.
BYTE* NewPictureBuffer(std::size_t bytes);
// The same, null when memory runs out.
BYTE* NewPictureBufferOrNull(std::size_t bytes);

// The buffers of both come with their pages present: a picture buffer is
// written whole straight after it is made. ReleasePictureBuffer releases them
// too.

// Whether a buffer from new[] (NewPictureBuffer among them) holds at least
// `bytes` and not much more: then it may be written over rather than
// replaced by a fresh one, whose every page faults on first touch.
bool PictureBufferFits(const BYTE* buffer, std::size_t bytes);

// Releases a buffer from new[]; while a PictureBufferReuse lives on this
// thread, a large one is kept for the next NewPictureBuffer instead.
void ReleasePictureBuffer(BYTE* buffer);

// For a run of steps that frees layers and makes layers of the same size
// again: while it lives, the large buffers released on its thread are kept
// and handed out again; it releases what is left. Nested ones keep their own.
class PictureBufferReuse {
 public:
  PictureBufferReuse();
  ~PictureBufferReuse();
  PictureBufferReuse(const PictureBufferReuse&) = delete;
  PictureBufferReuse& operator=(const PictureBufferReuse&) = delete;

  // A kept buffer that fits `bytes`, or null.
  static BYTE* Take(std::size_t bytes);

 private:
  friend void ReleasePictureBuffer(BYTE* buffer);
  PictureBufferReuse* outer_;
  std::vector<BYTE*> kept_;
};

}  // namespace kp

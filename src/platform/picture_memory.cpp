#include "platform/picture_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <vector>

namespace kp {

namespace {

// The reuse in force on this thread, if any.
thread_local PictureBufferReuse* activeReuse = nullptr;

// Smaller buffers come from the allocator's heap, mostly already touched:
// they get no advice and are not kept for reuse.
constexpr std::size_t kLargeFrom = std::size_t{8} << 20;

// Advises the whole pages of the given size inside the buffer; the allocator
// keeps its own bookkeeping in the partial pages at either end. Only advice:
// where the kernel declines, the pages serve and fault in as before.
void AdviseInnerPages(void* p, std::size_t bytes, std::uintptr_t page, int advice) {
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
  if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

// Every picture buffer is written whole straight after it is made: its
// pages are made present in one call rather than one fault each (a fault is
// dear, on a virtual machine most of all).
void PopulatePages(BYTE* p, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  if (bytes >= kLargeFrom) AdviseInnerPages(p, bytes, 4096, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)bytes;
#endif
}

}  // namespace

void AdviseHugePages(void* p, std::size_t bytes) {
  if (bytes >= kLargeFrom) AdviseInnerPages(p, bytes, std::uintptr_t{1} << 21, MADV_HUGEPAGE);
}

BYTE* NewPictureBuffer(std::size_t bytes) {
  if (BYTE* kept = PictureBufferReuse::Take(bytes)) return kept;
  BYTE* p = new BYTE[bytes];
  AdviseHugePages(p, bytes);
  PopulatePages(p, bytes);
  return p;
}

BYTE* NewPictureBufferOrNull(std::size_t bytes) {
  if (BYTE* kept = PictureBufferReuse::Take(bytes)) return kept;
  BYTE* p = new (std::nothrow) BYTE[bytes];
  if (p) AdviseHugePages(p, bytes);
  if (p) PopulatePages(p, bytes);
  return p;
}

bool PictureBufferFits(const BYTE* buffer, std::size_t bytes) {
  if (!buffer) return false;
  // new[] of bytes is the allocator's block: its usable size is what it holds.
  const std::size_t holds = ::malloc_usable_size(const_cast<BYTE*>(buffer));
  // A layer of a much larger picture would keep its memory for a small one.
  return holds >= bytes && holds - bytes <= bytes / 8 + 4096;
}

// A few: a run of steps holds no more layers than a picture has.
constexpr std::size_t kKeepAtMost = 4;

PictureBufferReuse::PictureBufferReuse() : outer_(activeReuse) { activeReuse = this; }

PictureBufferReuse::~PictureBufferReuse() {
  activeReuse = outer_;
  for (BYTE* buffer : kept_) delete[] buffer;
}

BYTE* PictureBufferReuse::Take(std::size_t bytes) {
  if (!activeReuse || bytes < kLargeFrom) return nullptr;
  std::vector<BYTE*>& kept = activeReuse->kept_;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (!PictureBufferFits(*it, bytes)) continue;
    BYTE* buffer = *it;
    kept.erase(it);
    return buffer;
  }
  return nullptr;
}

void ReleasePictureBuffer(BYTE* buffer) {
  if (buffer && activeReuse && activeReuse->kept_.size() < kKeepAtMost &&
      ::malloc_usable_size(buffer) >= kLargeFrom) {
    activeReuse->kept_.push_back(buffer);
    return;
  }
  delete[] buffer;
}

}  // namespace kp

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

// Every picture buffer is written whole straight after it is made: its
// pages are made present in one call rather than one fault each (a fault is
// dear, on a virtual machine most of all).
void PopulatePages(BYTE* p, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  constexpr std::uintptr_t kPage = 4096;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kPage - 1);
  // Only advice: where the kernel declines, the pages fault in as before.
  if (bytes >= (std::size_t{8} << 20) && end > begin)
    (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)bytes;
#endif
}

constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;

// Smaller buffers come from the allocator's heap, mostly already touched.
constexpr std::size_t kAdviseFrom = 4 * kHugePage;

}  // namespace

// The whole huge pages inside the buffer; the allocator keeps its own
// bookkeeping in the partial pages at either end.
void AdviseHugePages(void* p, std::size_t bytes) {
  if (bytes < kAdviseFrom) return;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHugePage - 1);
  // Only advice: where the kernel declines, small pages serve as before.
  if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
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

// Large buffers only: small ones come from the allocator's heap, already
// touched. A few: a run of steps holds no more layers than a picture has.
constexpr std::size_t kKeepFrom = std::size_t{8} << 20;
constexpr std::size_t kKeepAtMost = 4;

PictureBufferReuse::PictureBufferReuse() : outer_(activeReuse) { activeReuse = this; }

PictureBufferReuse::~PictureBufferReuse() {
  activeReuse = outer_;
  for (BYTE* buffer : kept_) delete[] buffer;
}

BYTE* PictureBufferReuse::Take(std::size_t bytes) {
  if (!activeReuse || bytes < kKeepFrom) return nullptr;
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
      ::malloc_usable_size(buffer) >= kKeepFrom) {
    activeReuse->kept_.push_back(buffer);
    return;
  }
  delete[] buffer;
}

}  // namespace kp

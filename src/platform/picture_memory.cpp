#include "platform/picture_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace kp {

namespace {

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
  BYTE* p = new BYTE[bytes];
  AdviseHugePages(p, bytes);
  return p;
}

BYTE* NewPictureBufferOrNull(std::size_t bytes) {
  BYTE* p = new (std::nothrow) BYTE[bytes];
  if (p) AdviseHugePages(p, bytes);
  return p;
}

}  // namespace kp

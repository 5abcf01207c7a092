// Memory for whole pictures. A fresh buffer of tens of megabytes costs a
// page fault per 4 KiB page on first touch, far more than filling it; asked
// for huge pages before anything touches it, the kernel backs each whole
// 2 MiB stretch with one page instead.
#pragma once

#include <cstddef>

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

}  // namespace kp

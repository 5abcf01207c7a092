// The address of one pixel of a 24-bit layer.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace kp::kernel {

// Address of pixel (x, row) of a layer; rows are buffer rows.
inline BYTE* PixelAt(BYTE* layer, int stride, int x, int row) {
  return layer + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x) * 3;
}
inline const BYTE* PixelAt(const BYTE* layer, int stride, int x, int row) {
  return layer + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x) * 3;
}

}  // namespace kp::kernel

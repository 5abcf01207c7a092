// The threshold matrix of the ordered printed-matter looks.
#pragma once

#include <array>

namespace kp::kernel {

// The 4 x 4 Bayer index matrix with every entry times 16, row-major.
constexpr std::array<int, 16> BayerMatrix4x4() {
  return {0, 128, 32, 160, 192, 64, 224, 96, 48, 176, 16, 144, 240, 112, 208, 80};
}

}  // namespace kp::kernel

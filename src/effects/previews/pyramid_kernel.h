// The 11 x 11 pyramid weights, 8 minus the rounded distance from the centre
// (1 in the corners, 8 in the centre, sum 472), always used with divisor 472.
#pragma once

#include <array>
#include <cstdint>

namespace kp {

inline constexpr int kPyramidKernelSize = 11;
inline constexpr int kPyramidKernelDivisor = 472;

inline constexpr std::array<std::int16_t, 121> kPyramidKernel11 = [] {
  constexpr std::int16_t top[6][11] = {
      {1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1}, {2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2}, {2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2},
      {3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3}, {3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3}, {3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3},
  };
  std::array<std::int16_t, 121> w{};
  for (int row = 0; row < 11; ++row)
    for (int col = 0; col < 11; ++col) w[row * 11 + col] = top[row < 6 ? row : 10 - row][col];
  return w;
}();

}  // namespace kp

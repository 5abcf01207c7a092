// Distances of the added lights from their centre, shared by the light
// kernels and the light source dialog's preview.
#pragma once

#include <cmath>
#include <cstdint>

namespace kp {

// Squares of differences of int coordinates need 64 bits (and their sum an
// unsigned one) once the centre lies far outside the picture.
inline std::uint64_t LightSquare(std::int64_t v) {
  const std::uint64_t a = static_cast<std::uint64_t>(v < 0 ? -v : v);
  return a * a;
}

inline double LightSphereDistance(std::int64_t dx, std::int64_t dy) {
  return std::sqrt(static_cast<double>(LightSquare(dx) + LightSquare(dy)));
}

// sqrt|dx^2 - dy^2|: the light follows the two diagonals through the centre.
inline double LightCrossDistance(std::int64_t dx, std::int64_t dy) {
  const std::uint64_t a = LightSquare(dx);
  const std::uint64_t b = LightSquare(dy);
  return std::sqrt(static_cast<double>(a > b ? a - b : b - a));
}

}  // namespace kp

// Number-to-byte conversions shared by every image operation.
#pragma once

#include <climits>
#include <cmath>

#include "platform/types.h"

namespace kp {

// Above 255 -> 255; below 0 or NaN -> 0; otherwise truncated toward zero.
inline BYTE ToByte(double v) {
  if (v > 255.0) return 255;
  if (!(v >= 0.0)) return 0;
  return static_cast<BYTE>(static_cast<int>(v));
}

inline BYTE ClampByte(int v) {
  if (v > 255) return 255;
  if (v < 0) return 0;
  return static_cast<BYTE>(v);
}

inline BYTE ClampByte(long long v) {
  if (v > 255) return 255;
  if (v < 0) return 0;
  return static_cast<BYTE>(v);
}

// Truncation toward zero that is defined for every double: NaN -> 0,
// values beyond the int range saturate (a plain cast would be undefined).
inline int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

inline long long TruncToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return LLONG_MAX;
  if (v <= -9223372036854775808.0) return LLONG_MIN;
  return static_cast<long long>(v);
}

// The pi that every kernel uses (not the full double value).
constexpr double kPi = 3.14159265358979;

// Row stride of a 24-bit layer.
inline int Stride24(int width) {
  return static_cast<int>(((static_cast<long long>(width) * 24 + 31) >> 3) & ~3LL);
}

}  // namespace kp

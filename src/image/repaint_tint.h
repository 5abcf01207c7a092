// The colour formula of repaint for one target colour and one mean luminance
// J: per channel c, byte = clamp((t_c + Y) - J) truncated, with
// Y = (R x 0.30 + G x 0.59) + B x 0.11, all in double precision.
//
// The formula is evaluated once per possible value of the integer
// S = 30 R + 59 G + 11 B rather than once per pixel. The double Y of any
// pixel lies within 1.2e-13 of S / 100, and the formula is monotone in Y, so
// where the results at S / 100 - 1e-9 and S / 100 + 1e-9 agree they are the
// result of every pixel with that S. The few sums where they differ (an
// integer step of the result lies right there) are marked, and their pixels
// are computed with the formula itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace kp {

class RepaintTint {
 public:
  RepaintTint(BYTE red, BYTE green, BYTE blue, double meanLuminance);

  // The formula itself for one pixel (bytes blue, green, red).
  void Exact(const BYTE* src, BYTE* out) const;
  // count pixels of src recoloured into dst and over.
  void Run(const BYTE* src, BYTE* dst, BYTE* over, int count) const;
  // The same without vector instructions.
  void RunScalar(const BYTE* src, BYTE* dst, BYTE* over, int count) const;
  // Tests turn the vector instructions off (on only where the processor has them).
  static void UseVectorCode(bool on);

  // Luminance of a pixel, as the formula computes it.
  static double Luminance(BYTE red, BYTE green, BYTE blue);

 private:
  static constexpr int kSums = 30 * 255 + 59 * 255 + 11 * 255 + 1;
  static constexpr std::uint32_t kMarked = 1u << 31;

  double target_[3];  // blue, green, red
  double mean_;
  // Blue, green and red bytes in bits 0-23, kMarked (the top bit) when the
  // pixel needs the formula itself.
  std::vector<std::uint32_t> bySum_;
};

}  // namespace kp

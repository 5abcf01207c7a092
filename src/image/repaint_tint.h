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
//
// Where no sum is marked, the table is a step function of S: per channel,
// clamp(t_c + floor((S - C) / 100)) for one integer C (the steps of all three
// channels lie where (S - 100 J) / 100 crosses an integer). The constructor
// finds C and checks that function against the whole table; when it holds,
// the vector code computes it with integer arithmetic instead of looking
// pixels up, and so never leaves the memory streams.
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
  // count pixels of src recoloured into dst and over. Streaming: the targets
  // are not read back soon, so the stores may bypass the cache.
  void Run(const BYTE* src, BYTE* dst, BYTE* over, int count, bool streaming = false) const;
  // The same without vector instructions. Run takes the vector path of the
  // kernels' level (kp::kernel::ActiveVectorLevel).
  void RunScalar(const BYTE* src, BYTE* dst, BYTE* over, int count) const;

  // Whether the step function stands for the table.
  bool Stepped() const { return steps_; }

  // Luminance of a pixel, as the formula computes it.
  static double Luminance(BYTE red, BYTE green, BYTE blue);

 private:
  static constexpr int kSums = 30 * 255 + 59 * 255 + 11 * 255 + 1;
  static constexpr std::uint32_t kMarked = 1u << 31;

  // floor((s - C) / 100) for the C found, or false.
  bool FindSteps();
  static int StepOf(int s, int c);

  double target_[3];  // blue, green, red
  double mean_;
  bool steps_ = false;  // the table is the step function of stepOffset_
  int stepOffset_ = 0;  // C
  // Blue, green and red bytes in bits 0-23, kMarked (the top bit) when the
  // pixel needs the formula itself.
  std::vector<std::uint32_t> bySum_;
};

}  // namespace kp

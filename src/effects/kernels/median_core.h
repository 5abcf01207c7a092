// The window medians and the two per-pixel rules of MedianFilter and
// RemoveNoiseMedian on any 24-bit picture, without row steps, for previews
// that must compute what the kernels compute on their crop.
#pragma once

#include "effects/kernels/rank_window.h"
#include "platform/types.h"

namespace kp::kernel {

// dst (same size and stride, not overlapping src) receives the median blend
// of every pixel: spread > 0 pulls a channel toward its window median the
// more the closer it is; spread <= 0 keeps it.
void MedianBlendPlane(const RankPlane& src, BYTE* dst, int radius, double spread);
// dst receives the three window medians where any channel differs from its
// median by more than threshold, the source pixel elsewhere.
void RemoveNoisePlane(const RankPlane& src, BYTE* dst, int radius, double threshold);

}  // namespace kp::kernel

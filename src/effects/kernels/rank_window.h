// Per-channel rank values of the (2r + 1)^2 window around every pixel, shared
// by the median kernels, the painting kernel and the previews that rank a
// window (median, painting, Japanese paper). The value at an index equals
// that index of a full ascending sort of the window.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "effects/kernels/pixel_at.h"
#include "platform/types.h"

namespace kp::kernel {

// A 24-bit picture: rows 0 .. height - 1 lie stride bytes apart.
struct RankPlane {
  const BYTE* pixels;
  int width;
  int height;
  int stride;
};

// Histogram of one channel's window with the selected value kept up to date:
// cur is the last value found and below the number of samples smaller than
// it. Neighbouring windows share most of their values, so the next is found
// by walking from the last.
struct RunningRank {
  int count[256];
  int cur;
  int below;

  void Clear() {
    std::memset(count, 0, sizeof count);
    cur = 0;
    below = 0;
  }
  // Takes out the samples of one column of the window (none when out is
  // null) and puts in those of another, stride bytes apart.
  void Swap(const BYTE* out, const BYTE* in, int samples, std::ptrdiff_t stride) {
    int b = below;
    const int m = cur;
    for (int i = 0; i < samples; ++i, in += stride) {
      ++count[*in];
      b += *in < m;
    }
    for (int i = 0; out && i < samples; ++i, out += stride) {
      --count[*out];
      b -= *out < m;
    }
    below = b;
  }
  // The value at index k of the sorted window (k below the number held).
  int Select(int k) {
    int b = below;
    int m = cur;
    while (b > k) b -= count[--m];
    while (b + count[m] <= k) b += count[m++];
    below = b;
    cur = m;
    return m;
  }
};

// The values at index `rank` of the windows of the channels from .. to - 1 of
// a row (flat indices 3x + channel), written to out at the same indices;
// every window lies inside the picture and to - from is at least 16.
using RankSelectRow = void (*)(const BYTE* row, std::ptrdiff_t stride, int from, int to, int rank, BYTE* out);

// The lane-parallel selection for a radius where it beats the sliding
// histogram (up to 7), at the processor's vector level; null elsewhere.
RankSelectRow RankSelectRowFor(int radius, int rank);

// Window ranks row by row: where the window lies inside the picture the
// lanes select (or a histogram slides along the row); elsewhere the mirrored
// window is gathered afresh. The window sample at offset (dx, dy) is the
// first of (x+dx, y+dy), (x-dx, y-dy), (x-dx, y+dy), (x+dx, y-dy) inside the
// picture and, when none is (a picture at most 2 x radius wide or high), the
// picture's pixel nearest to (x+dx, y+dy).
class RankWindows {
 public:
  // radius >= 0 with (2 radius + 1)^2 in int; 0 <= rank < (2 radius + 1)^2.
  RankWindows(const RankPlane& img, int radius, int rank)
      : img_(img),
        r_(radius),
        k_(rank),
        select_(RankSelectRowFor(radius, rank)),
        ranks_(select_ ? 3 * static_cast<std::size_t>(img.width) : 0) {}

  // The ranks of every pixel of row y, handed to apply(x, values[3]).
  template <class Apply>
  void Row(int y, Apply&& apply) {
    const int w = img_.width;
    const bool sliding = y >= r_ && y + r_ < img_.height && w > 2 * r_;
    const int slideEnd = sliding ? w - r_ : 0;
    int x = 0;
    for (; x < (sliding ? r_ : w); ++x) Mirrored(x, y, apply);
    if (sliding && select_ && 3 * (slideEnd - r_) >= 16) {
      select_(At(0, y), img_.stride, 3 * r_, 3 * slideEnd, k_, ranks_.data());
      for (; x < slideEnd; ++x) {
        const int v[3] = {ranks_[3 * x], ranks_[3 * x + 1], ranks_[3 * x + 2]};
        apply(x, v);
      }
    } else if (sliding) {
      for (auto& h : hist_) h.Clear();
      for (int col = 0; col < 2 * r_ + 1; ++col) Slide(-1, col, y);
      for (; x < slideEnd; ++x) {
        if (x > r_) Slide(x - r_ - 1, x + r_, y);
        Emit(x, apply);
      }
    }
    for (; x < w; ++x) Mirrored(x, y, apply);
  }

 private:
  const BYTE* At(int x, int y) const { return PixelAt(img_.pixels, img_.stride, x, y); }

  // Moves the window one column: out (-1 for none) leaves, in enters.
  void Slide(int out, int in, int y) {
    for (int c = 0; c < 3; ++c)
      hist_[c].Swap(out < 0 ? nullptr : At(out, y - r_) + c, At(in, y - r_) + c, 2 * r_ + 1, img_.stride);
  }

  template <class Apply>
  void Emit(int x, Apply&& apply) {
    const int v[3] = {hist_[0].Select(k_), hist_[1].Select(k_), hist_[2].Select(k_)};
    apply(x, v);
  }

  const BYTE* Sample(int x, int y, int dx, int dy) const {
    const int cand[4][2] = {{x + dx, y + dy}, {x - dx, y - dy}, {x - dx, y + dy}, {x + dx, y - dy}};
    for (const auto& c : cand)
      if (c[0] >= 0 && c[0] < img_.width && c[1] >= 0 && c[1] < img_.height) return At(c[0], c[1]);
    return At(std::clamp(x + dx, 0, img_.width - 1), std::clamp(y + dy, 0, img_.height - 1));
  }

  template <class Apply>
  void Mirrored(int x, int y, Apply&& apply) {
    for (auto& h : hist_) h.Clear();
    for (int dx = -r_; dx <= r_; ++dx) {
      for (int dy = -r_; dy <= r_; ++dy) {
        const BYTE* p = Sample(x, y, dx, dy);
        for (int c = 0; c < 3; ++c) hist_[c].Swap(nullptr, p + c, 1, 0);
      }
    }
    Emit(x, apply);
  }

  const RankPlane img_;
  const int r_;
  const int k_;
  const RankSelectRow select_;
  std::vector<BYTE> ranks_;
  RunningRank hist_[3];
};

}  // namespace kp::kernel

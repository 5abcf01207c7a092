// Per-channel rank values of the (2r + 1)^2 window around every pixel, shared
// by the painting kernel and the previews that rank a window (painting,
// Japanese paper). Windows held as histograms slide along the interior of a
// row; the value at an index equals that index of a full ascending sort.
#pragma once

#include <cstring>

#include "platform/types.h"

namespace kp::kernel {

// Bytes of one channel of a window held as a histogram. Neighbouring windows
// share most of their values, so a rank is found by walking from the last one.
class RankTracker {
 public:
  void Clear() {
    std::memset(hist_, 0, sizeof hist_);
    cur_ = 0;
    below_ = 0;
  }
  void Add(BYTE v) {
    ++hist_[v];
    below_ += v < cur_;
  }
  // Replaces one value by another, without branches: the values of a noisy
  // picture fall on either side of the rank at random.
  void Replace(BYTE out, BYTE in) {
    --hist_[out];
    ++hist_[in];
    below_ += static_cast<int>(in < cur_) - static_cast<int>(out < cur_);
  }
  // The value at index k of the ascending order (k below the number held).
  int Select(int k) {
    while (below_ > k) below_ -= hist_[--cur_];
    while (below_ + hist_[cur_] <= k) below_ += hist_[cur_++];
    return cur_;
  }

 private:
  int hist_[256] = {};
  int cur_ = 0;
  int below_ = 0;  // values held below cur_
};

// Row y of a w x h grid: put(x, values) receives, for every x, the value at
// index k (below (2r + 1)^2) of each channel's window. pixel(x, y) is the
// grid's pixel; slot(x, y, dx, dy) the pixel that stands for window offset
// (dx, dy) where the window leaves the grid. Windows wholly inside slide.
template <class Pixel, class Slot, class Put>
void RankRow(RankTracker (&rank)[3], int w, int h, int y, int r, int k, Pixel&& pixel, Slot&& slot, Put&& put) {
  const bool rowInside = y >= r && y + r < h;
  for (int x = 0; x < w; ++x) {
    const bool inside = rowInside && x >= r && x + r < w;
    if (inside && x > r) {
      for (int dy = -r; dy <= r; ++dy) {
        const BYTE* out = pixel(x - r - 1, y + dy);
        const BYTE* in = pixel(x + r, y + dy);
        for (int c = 0; c < 3; ++c) rank[c].Replace(out[c], in[c]);
      }
    } else {
      for (auto& t : rank) t.Clear();
      for (int dx = -r; dx <= r; ++dx) {
        for (int dy = -r; dy <= r; ++dy) {
          const BYTE* s = slot(x, y, dx, dy);
          for (int c = 0; c < 3; ++c) rank[c].Add(s[c]);
        }
      }
    }
    const int values[3] = {rank[0].Select(k), rank[1].Select(k), rank[2].Select(k)};
    put(x, values);
  }
}

}  // namespace kp::kernel

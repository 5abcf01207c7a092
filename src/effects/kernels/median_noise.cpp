// Median smoothing, noise removal, brightness and chroma.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/tone_formulas.h"

namespace {

// Far beyond what the commands pass (13); keeps the window count in range.
constexpr int kMaxRadius = 127;

// Histogram of one channel's window with the median kept up to date: med is
// the current candidate and below the number of samples smaller than it.
struct RunningMedian {
  int count[256];
  int med;
  int below;

  void Clear() {
    std::memset(count, 0, sizeof count);
    med = 0;
    below = 0;
  }
  // Takes out the samples of one column of the window (none when out is
  // null) and puts in those of another, stride bytes apart.
  void Swap(const BYTE* out, const BYTE* in, int samples, int stride) {
    int b = below;
    const int m = med;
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
  // The value at index k of the sorted window.
  int Median(int k) {
    int b = below;
    int m = med;
    while (b > k) b -= count[--m];
    while (b + count[m] <= k) b += count[m++];
    below = b;
    med = m;
    return m;
  }
};

// Window medians row by row: where the window lies inside the picture a
// histogram slides along the row; elsewhere the mirrored window is gathered
// afresh. Either gives the medians of sorting the window.
class MedianWindows {
 public:
  MedianWindows(const CKpImage& img, int radius)
      : img_(img), stride_(img.Stride()), r_(std::clamp(radius, 0, kMaxRadius)), k_(((2 * r_ + 1) * (2 * r_ + 1) - 1) / 2) {}

  // Medians of every pixel of a row, handed to apply(x, medians).
  template <class Apply>
  void Row(int y, Apply&& apply) {
    const int w = img_.width;
    const bool sliding = y >= r_ && y + r_ < img_.height && w > 2 * r_;
    const int slideEnd = sliding ? w - r_ : 0;
    int x = 0;
    for (; x < (sliding ? r_ : w); ++x) Mirrored(x, y, apply);
    if (sliding) {
      for (auto& h : hist_) h.Clear();
      for (int col = 0; col < 2 * r_ + 1; ++col) Slide(-1, col, y);
      for (; x < slideEnd; ++x) {
        if (x > r_) Slide(x - r_ - 1, x + r_, y);
        Emit(x, apply);
      }
      for (; x < w; ++x) Mirrored(x, y, apply);
    }
  }

 private:
  const BYTE* At(int x, int y) const { return kp::kernel::PixelAt(img_.srcPixels, stride_, x, y); }

  // Moves the window one column: out (-1 for none) leaves, in enters.
  void Slide(int out, int in, int y) {
    for (int c = 0; c < 3; ++c)
      hist_[c].Swap(out < 0 ? nullptr : At(out, y - r_) + c, At(in, y - r_) + c, 2 * r_ + 1, stride_);
  }

  template <class Apply>
  void Emit(int x, Apply&& apply) {
    const int m[3] = {hist_[0].Median(k_), hist_[1].Median(k_), hist_[2].Median(k_)};
    apply(x, m);
  }

  // Window sample at offset (dx, dy): the first of (x+dx, y+dy),
  // (x-dx, y-dy), (x-dx, y+dy), (x+dx, y-dy) inside the picture. When none
  // is (a picture at most 2 x radius wide or high), the picture's pixel
  // nearest to (x+dx, y+dy).
  const BYTE* Sample(int x, int y, int dx, int dy) const {
    const int cand[4][2] = {{x + dx, y + dy}, {x - dx, y - dy}, {x - dx, y + dy}, {x + dx, y - dy}};
    for (const auto& c : cand)
      if (kp::kernel::Inside(img_, c[0], c[1])) return At(c[0], c[1]);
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

  const CKpImage& img_;
  const int stride_;
  const int r_;
  const int k_;
  RunningMedian hist_[3];
};

// Rows with the abortable step; perPixel(source, medians, out).
template <class PerPixel>
bool MedianKernel(CKpImage& img, int radius, PerPixel&& perPixel) {
  if (!kp::kernel::BeginKernel(img)) return true;
  const int stride = img.Stride();
  MedianWindows windows(img, radius);
  return kp::kernel::ForEachRowAbortable(img.height, [&](int y) {
    windows.Row(y, [&](int x, const int m[3]) {
      perPixel(kp::kernel::PixelAt(img.srcPixels, stride, x, y), m, kp::kernel::PixelAt(img.pixels, stride, x, y));
    });
  });
}

}  // namespace

bool CKpImage::MedianFilter(int radius, double spread) {
  // The result depends on the source and median bytes alone: one table per
  // call. A spread that is not positive would divide by zero; the channel
  // then keeps its value.
  std::vector<BYTE> table(256 * 256);
  for (int s = 0; s < 256; ++s) {
    for (int m = 0; m < 256; ++m) {
      const int d = std::abs(s - m);
      table[s * 256 + m] = spread > 0 ? kp::ToByte((1 - d / spread) * m + (s * d) / spread) : static_cast<BYTE>(s);
    }
  }
  return MedianKernel(*this, radius, [&](const BYTE* s, const int m[3], BYTE* out) {
    for (int c = 0; c < 3; ++c) out[c] = table[s[c] * 256 + m[c]];
  });
}

bool CKpImage::RemoveNoiseMedian(int radius, double threshold) {
  return MedianKernel(*this, radius, [&](const BYTE* s, const int m[3], BYTE* out) {
    bool noisy = false;
    for (int c = 0; c < 3; ++c) noisy = noisy || std::abs(s[c] - m[c]) > threshold;
    for (int c = 0; c < 3; ++c) out[c] = noisy ? static_cast<BYTE>(m[c]) : s[c];
  });
}

bool CKpImage::AdjustYcc(short hueShift, short chromaShift, short brightnessShift) {
  if (!kp::kernel::BeginKernel(*this)) return true;
  const int stride = Stride();
  // Photographs repeat colours a lot; a small cache of results by colour
  // saves the trigonometry without changing a byte.
  struct Entry {
    std::uint32_t key = 0;
    BYTE out[3] = {0, 0, 0};
  };
  std::vector<Entry> cache(1 << 16);
  return kp::kernel::ForEachRowAbortable(height, [&](int row) {
    for (int x = 0; x < width; ++x) {
      const BYTE* s = kp::kernel::PixelAt(srcPixels, stride, x, row);
      BYTE* d = kp::kernel::PixelAt(pixels, stride, x, row);
      const std::uint32_t colour = s[0] | (s[1] << 8) | (s[2] << 16);
      Entry& e = cache[(colour ^ (colour >> 8) * 0x9E37u) & 0xFFFF];
      if (e.key != (colour | 0x1000000u)) {
        kp::kernel::YccShift(s, hueShift, chromaShift, brightnessShift, kp::kPi, e.out);
        e.key = colour | 0x1000000u;
      }
      d[0] = e.out[0];
      d[1] = e.out[1];
      d[2] = e.out[2];
    }
  });
}

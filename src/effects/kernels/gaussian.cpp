// Gaussian blur and fine detail.
//
// Every output channel is the weighted mean of its window in double
// precision, the terms added in increasing offset. Samples outside the
// picture are left out; adding a zero term instead gives the same sum, so a
// row is padded with zeros and only the weight sums are per position.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "effects/kernels/kernel_pixels.h"

namespace {

class GaussWeights {
 public:
  // Each weight is exp(-i^2 / (2 sigma^2)) evaluated in long double and
  // rounded once to double; the centre weight is 1 whatever sigma is.
  // Offsets of longestSide or more never meet a sample and are dropped.
  GaussWeights(double sigma, int longestSide) {
    int r = kp::TruncToInt(3 * sigma);
    radius = std::clamp(r, 0, std::max(longestSide - 1, 0));
    w.resize(2 * static_cast<std::size_t>(radius) + 1);
    const long double twoSigma2 = 2.0L * static_cast<long double>(sigma) * static_cast<long double>(sigma);
    for (int i = -radius; i <= radius; ++i) {
      const long double ii = static_cast<long double>(i) * i;
      w[i + radius] = i == 0 ? 1.0 : static_cast<double>(std::exp(-ii / twoSigma2));
    }
  }

  // Weight sum of the window of every position 0 .. n - 1 along an axis.
  std::vector<double> WindowSums(int n) const {
    std::vector<double> sums(static_cast<std::size_t>(std::max(n, 0)));
    const double full = Sum(-radius, radius);
    for (int p = 0; p < n; ++p) {
      const int lo = std::max(-radius, -p);
      const int hi = std::min(radius, n - 1 - p);
      sums[p] = lo == -radius && hi == radius ? full : Sum(lo, hi);
    }
    return sums;
  }

  const double* At(int offset) const { return w.data() + offset + radius; }

  int radius = 0;
  std::vector<double> w;

 private:
  double Sum(int lo, int hi) const {
    double s = 0;
    for (int i = lo; i <= hi; ++i) s += w[i + radius];
    return s;
  }
};

using V2 = double __attribute__((vector_size(16)));

inline V2 Load(const double* p) {
  V2 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store(double* p, V2 v) { std::memcpy(p, &v, sizeof v); }

// acc[t] = sum over j of w[j] * rows[j][t], for t = 0 .. n - 1, each sum
// taken in increasing j from 0.
void WeightedSums(const double* const* rows, const double* w, int taps, double* acc, int n) {
  int t = 0;
  for (; t + 16 <= n; t += 16) {
    V2 a0{}, a1{}, a2{}, a3{}, a4{}, a5{}, a6{}, a7{};
    for (int j = 0; j < taps; ++j) {
      const V2 k{w[j], w[j]};
      const double* p = rows[j] + t;
      a0 += k * Load(p);
      a1 += k * Load(p + 2);
      a2 += k * Load(p + 4);
      a3 += k * Load(p + 6);
      a4 += k * Load(p + 8);
      a5 += k * Load(p + 10);
      a6 += k * Load(p + 12);
      a7 += k * Load(p + 14);
    }
    Store(acc + t, a0);
    Store(acc + t + 2, a1);
    Store(acc + t + 4, a2);
    Store(acc + t + 6, a3);
    Store(acc + t + 8, a4);
    Store(acc + t + 10, a5);
    Store(acc + t + 12, a6);
    Store(acc + t + 14, a7);
  }
  for (; t < n; ++t) {
    double a = 0;
    for (int j = 0; j < taps; ++j) a += w[j] * rows[j][t];
    acc[t] = a;
  }
}

void ToDoubles(const BYTE* in, double* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = in[i];
}

struct StandardStep {
  bool Begin() {
    kp::StepRowProgress(1);
    return true;
  }
  void End() { kp::EndRowStep(); }
};

struct AbortableStep {
  bool Begin() { return kp::AbortableRowStep(); }
  void End() {}
};

// Rows 0 .. height - 1 with one step each; false when a step stopped them.
template <class Step, class F>
bool Rows(int height, Step& step, F&& f) {
  for (int row = 0; row < height; ++row) {
    if (!step.Begin()) return false;
    f(row);
    step.End();
  }
  return true;
}

// Horizontal pass from src into dst, one step per row.
template <class Step>
bool HorizontalPass(const CKpImage& img, const BYTE* src, BYTE* dst, const GaussWeights& g, Step& step) {
  const int stride = img.Stride();
  const int n = img.width * 3;
  const int r = g.radius;
  const std::vector<double> sums = g.WindowSums(img.width);
  std::vector<double> padded(static_cast<std::size_t>(img.width + 2 * r) * 3, 0.0);
  std::vector<double> acc(static_cast<std::size_t>(n));
  std::vector<const double*> rows(2 * static_cast<std::size_t>(r) + 1);
  for (int j = 0; j <= 2 * r; ++j) rows[j] = padded.data() + 3 * j;
  return Rows(img.height, step, [&](int row) {
    const std::size_t off = static_cast<std::size_t>(row) * stride;
    ToDoubles(src + off, padded.data() + 3 * r, n);
    WeightedSums(rows.data(), g.At(-r), 2 * r + 1, acc.data(), n);
    BYTE* out = dst + off;
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) out[3 * x + c] = kp::ToByte(acc[3 * x + c] / sums[x]);
  });
}

// Vertical pass over src, one step per column. store(x0, row, mean, count)
// receives the weighted means of count pixels (3 per pixel) of a row
// starting at column x0. Columns are computed in blocks for the cache; the
// steps of a block's columns come before it, and after a stopped step only
// the columns before it are computed.
template <class Step, class StoreFn>
bool VerticalPass(const CKpImage& img, const BYTE* src, const GaussWeights& g, Step& step, StoreFn&& store) {
  constexpr int kBlock = 64;
  const int stride = img.Stride();
  const int h = img.height;
  const int r = g.radius;
  const std::vector<double> sums = g.WindowSums(h);
  const int slots = std::max(1, std::min(2 * r + 1, h));
  std::vector<double> ring(static_cast<std::size_t>(slots) * kBlock * 3);
  std::vector<double> acc(kBlock * 3);
  std::vector<double> mean(kBlock * 3);
  std::vector<const double*> rows(2 * static_cast<std::size_t>(r) + 1);
  for (int x0 = 0; x0 < img.width; x0 += kBlock) {
    const int want = std::min(kBlock, img.width - x0);
    int cols = 0;
    while (cols < want && step.Begin()) ++cols;
    const int n = cols * 3;
    auto slot = [&](int row) { return ring.data() + static_cast<std::size_t>(row % slots) * kBlock * 3; };
    for (int row = 0; row < std::min(r, h); ++row) ToDoubles(src + static_cast<std::size_t>(row) * stride + 3 * x0, slot(row), n);
    for (int y = 0; y < h && n > 0; ++y) {
      if (y + r < h) ToDoubles(src + static_cast<std::size_t>(y + r) * stride + 3 * x0, slot(y + r), n);
      const int lo = std::max(-r, -y);
      const int hi = std::min(r, h - 1 - y);
      for (int i = lo; i <= hi; ++i) rows[i - lo] = slot(y + i);
      WeightedSums(rows.data(), g.At(lo), hi - lo + 1, acc.data(), n);
      for (int t = 0; t < n; ++t) mean[t] = acc[t] / sums[y];
      store(x0, y, mean.data(), cols);
    }
    for (int c = 0; c < cols; ++c) step.End();
    if (cols < want) return false;
  }
  return true;
}

template <class Step>
bool Blur(CKpImage& img, double sigma, Step step) {
  if (!kp::kernel::BeginKernel(img)) return true;
  const GaussWeights g(sigma, std::max(img.width, img.height));
  if (!HorizontalPass(img, img.srcPixels, img.pixels, g, step)) return false;
  std::memcpy(img.srcPixels, img.pixels, img.LayerBytes());
  const int stride = img.Stride();
  return VerticalPass(img, img.srcPixels, g, step, [&](int x0, int row, const double* mean, int count) {
    BYTE* out = kp::kernel::PixelAt(img.pixels, stride, x0, row);
    for (int t = 0; t < count * 3; ++t) out[t] = kp::ToByte(mean[t]);
  });
}

// Per-channel means of a layer, one step per row.
bool ChannelMeans(const CKpImage& img, const BYTE* layer, AbortableStep& step, double means[3]) {
  const int stride = img.Stride();
  unsigned long long sum[3] = {0, 0, 0};
  const bool done = Rows(img.height, step, [&](int row) {
    const BYTE* p = layer + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < img.width; ++x, p += 3) {
      sum[0] += p[0];
      sum[1] += p[1];
      sum[2] += p[2];
    }
  });
  const double count = static_cast<double>(img.width) * img.height;
  for (int c = 0; c < 3; ++c) means[c] = count > 0 ? static_cast<double>(sum[c]) / count : 0.0;
  return done;
}

}  // namespace

void CKpImage::GaussBlur(double sigma) { Blur(*this, sigma, StandardStep{}); }

bool CKpImage::GaussBlurAbortable(double sigma) { return Blur(*this, sigma, AbortableStep{}); }

bool CKpImage::FineDetail(double sigma, float amount) {
  if (!kp::kernel::BeginKernel(*this)) return true;
  // The picture to sharpen is the source as it is now. A missing over layer
  // becomes that copy and is left behind; one already there (from an earlier
  // effect) is neither read nor changed.
  std::unique_ptr<BYTE[]> privateCopy;
  if (!overPixels) {
    overPixels = AllocLayerToOverwrite(width, height);
    std::memcpy(overPixels, srcPixels, LayerBytes());
  } else {
    privateCopy.reset(AllocLayerToOverwrite(width, height));
    std::memcpy(privateCopy.get(), srcPixels, LayerBytes());
  }
  const BYTE* sharp = privateCopy ? privateCopy.get() : overPixels;

  AbortableStep step;
  const int stride = Stride();
  double sourceMeans[3];
  if (!ChannelMeans(*this, srcPixels, step, sourceMeans)) return false;
  const GaussWeights g(sigma, std::max(width, height));
  if (!HorizontalPass(*this, srcPixels, pixels, g, step)) return false;
  std::memcpy(srcPixels, pixels, LayerBytes());
  const float k = 1 + amount;
  const bool done = VerticalPass(*this, srcPixels, g, step, [&](int x0, int row, const double* blur, int count) {
    const BYTE* o = kp::kernel::PixelAt(sharp, stride, x0, row);
    BYTE* out = kp::kernel::PixelAt(pixels, stride, x0, row);
    for (int t = 0; t < count * 3; ++t) {
      out[t] = kp::ClampByte(kp::TruncToInt(static_cast<double>(o[t]) * k - static_cast<double>(amount) * blur[t]));
    }
  });
  if (!done) return false;
  double resultMeans[3];
  if (!ChannelMeans(*this, pixels, step, resultMeans)) return false;
  const double shift[3] = {resultMeans[0] - sourceMeans[0], resultMeans[1] - sourceMeans[1],
                           resultMeans[2] - sourceMeans[2]};
  return Rows(height, step, [&](int row) {
    BYTE* p = pixels + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; ++x, p += 3)
      for (int c = 0; c < 3; ++c) p[c] = kp::ToByte(p[c] - shift[c]);
  });
}

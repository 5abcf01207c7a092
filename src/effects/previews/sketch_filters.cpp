// The arithmetic is the previews' own (it can differ from the full-picture
// kernels: white borders instead of mirrored edges, a reseeded generator per
// call); only the metal curve is shared with the kernels.
#include "effects/previews/sketch_filters.h"

#include <algorithm>
#include <cstdlib>

#include "effects/kernels/kernel_pixels.h"
#include "effects/previews/pyramid_kernel.h"
#include "platform/numeric.h"

namespace kp {

namespace {

// Rejects kernels Convolve cannot apply: an even or non-positive size has no centre, divisor 0
// would divide by zero, and too few weights would be read past the end. Convolve then copies the
// crop unchanged.
bool Usable(const PreviewKernel& k) {
  return k.size >= 1 && (k.size & 1) == 1 && k.divisor != 0 &&
         k.weights.size() >= static_cast<std::size_t>(k.size) * static_cast<std::size_t>(k.size);
}

// One convolution pass over the interior of `work` into `result`, written
// plainly: the reference of the fast pass below.
void ReferencePass(std::vector<std::int16_t>& work, std::vector<std::int32_t>& result, int width, int height,
                  const PreviewKernel& k, ConvolveStore store) {
  // d is the kernel's half-width. Pixels within d of an edge are never written and keep result's
  // initial 255; a crop no taller or wider than the kernel gets no interior at all.
  const int d = (k.size - 1) / 2;
  const std::size_t rowLen = static_cast<std::size_t>(width) * 3;
  for (int y = d; y < height - d; ++y)
    for (int x = d; x < width - d; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * rowLen + static_cast<std::size_t>(x) * 3;
      for (int ch = 0; ch < 3; ++ch) {
        long long sum = 0;
        for (int r = 0; r < k.size; ++r) {
          const std::int16_t* w = k.weights.data() + static_cast<std::size_t>(r) * k.size;
          const std::int16_t* p = work.data() + static_cast<std::size_t>(y - d + r) * rowLen +
                                  static_cast<std::size_t>(x - d) * 3 + ch;
          for (int c = 0; c < k.size; ++c) sum += static_cast<long long>(w[c]) * p[static_cast<std::size_t>(c) * 3];
        }
        // Example of the truncation: -7 / 2 gives -3, which the clamp then turns into 0.
        const long long q = sum / k.divisor;  // truncates toward zero
        if (store == ConvolveStore::WriteBack) {
          const BYTE v = ClampByte(q);
          result[at + ch] = v;
          work[at + ch] = v;
        } else {
          // Inverted example: a quotient of 40 stores 215; a quotient of 300 gives -45, clamped to
          // 0.
          result[at + ch] = ClampByte(store == ConvolveStore::Inverted ? 255 - q : q);
        }
      }
    }
}

// The same pass row by row: the taps whose pixels are final when the row
// starts (every tap without write-back; with it, all but the taps left of the
// centre on the row itself) are summed over whole rows at once, the rest per
// pixel in the reference's order. Needs sums that fit in 32 bits.
void FastPass(std::vector<std::int16_t>& work, std::vector<std::int32_t>& result, int width, int height,
              const PreviewKernel& k, ConvolveStore store, std::vector<std::int32_t>& acc) {
  const int d = (k.size - 1) / 2;
  // Without interior columns, n below would wrap as an unsigned value, so the pass returns first.
  if (width - 2 * d <= 0) return;
  const std::size_t rowLen = static_cast<std::size_t>(width) * 3;
  // acc[i] holds the sum for interior byte i; with src offset by tap column c, acc[i] meets the
  // work byte at pixel column (d + i / 3) - d + c, the reference's tap.
  const std::size_t n = static_cast<std::size_t>(width - 2 * d) * 3;
  const bool writeBack = store == ConvolveStore::WriteBack;
  acc.resize(n);
  for (int y = d; y < height - d; ++y) {
    std::fill(acc.begin(), acc.end(), 0);
    for (int r = 0; r < k.size; ++r) {
      const std::int16_t* row = work.data() + static_cast<std::size_t>(y - d + r) * rowLen;
      for (int c = 0; c < k.size; ++c) {
        const std::int32_t w = k.weights[static_cast<std::size_t>(r * k.size + c)];
        // Zero weights add nothing. With write-back, the taps left of the centre on row y read
        // pixels that this row rewrites, so they are left to the per-pixel loop below, which sees
        // the new values. Rows above are already final, and the other taps read pixels not yet
        // written.
        if (w == 0 || (writeBack && r == d && c < d)) continue;
        const std::int16_t* src = row + static_cast<std::size_t>(c) * 3;
        std::int32_t* a = acc.data();
        std::size_t i = 0;
        // Fixed-length blocks, which the compiler turns into vector code.
        for (; i + 16 <= n; i += 16)
          for (std::size_t j = 0; j < 16; ++j) a[i + j] += w * src[i + j];
        for (; i < n; ++i) a[i] += w * src[i];
      }
    }
    std::int32_t* out = result.data() + static_cast<std::size_t>(y) * rowLen + static_cast<std::size_t>(d) * 3;
    if (!writeBack) {
      for (std::size_t i = 0; i < n; ++i) {
        // Integer division truncates toward zero as the reference does, so the two passes agree.
        const std::int32_t q = acc[i] / k.divisor;
        out[i] = ClampByte(store == ConvolveStore::Inverted ? 255 - q : q);
      }
      continue;
    }
    std::int16_t* own = work.data() + static_cast<std::size_t>(y) * rowLen;
    const std::int16_t* left = k.weights.data() + static_cast<std::size_t>(d) * k.size;
    for (std::size_t i = 0; i < n; ++i) {
      std::int32_t sum = acc[i];
      // The tap at c = d - 1 reads the value the previous pixel of this row just stored, the same
      // order as the reference.
      for (int c = 0; c < d; ++c) sum += left[c] * own[i + static_cast<std::size_t>(c) * 3];
      const BYTE v = ClampByte(sum / k.divisor);
      out[i] = v;
      // Stores the centre back into work at pixel column d + i / 3, where later pixels and passes
      // read it.
      own[i + static_cast<std::size_t>(d) * 3] = v;
    }
  }
}

// Whether every sum of the kernel fits in 32 bits (values are 0..255).
bool Fits32(const PreviewKernel& k) {
  // Worst case: every |weight| times 255, summed. The pyramid kernel (sum 472) bounds at 120360.
  long long bound = 0;
  for (std::int16_t w : k.weights) bound += std::abs(static_cast<long long>(w)) * 255;
  return bound <= 2147483647LL;
}

void Convolve(const PreviewBuffer& crop, PreviewBuffer& out, const PreviewKernel& k, ConvolveStore store, int passes,
              bool reference) {
  if (!Usable(k)) {
    out = crop;
    return;
  }
  const std::size_t n = crop.bytes.size();
  // Only WriteBack changes the working copy, so extra Plain or Inverted passes recompute the same
  // result.
  std::vector<std::int16_t> work(crop.bytes.begin(), crop.bytes.end());
  // 255 fills the border that no pass writes, giving the white frame.
  std::vector<std::int32_t> result(n, 255);
  // A kernel whose sums could pass 32 bits always takes the reference pass.
  const bool fast = !reference && Fits32(k);
  std::vector<std::int32_t> acc;
  // With passes 0 or below no pass runs and the whole output comes out white.
  for (int pass = 0; pass < passes; ++pass) {
    if (fast)
      FastPass(work, result, crop.width, crop.height, k, store, acc);
    else
      ReferencePass(work, result, crop.width, crop.height, k, store);
  }
  out = PreviewBuffer(crop.width, crop.height);
  for (std::size_t i = 0; i < n; ++i) out.bytes[i] = ClampByte(result[i]);
}

// The run-time generator (state x 214013 + 2531011, bits 16..30) with a state
// of its own, so a preview never disturbs a kernel's sequence.
class PreviewRand {
 public:
  explicit PreviewRand(unsigned seed) : state_(seed) {}
  // Returns 0..32767; the state wraps modulo 2^32 through unsigned arithmetic.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  unsigned state_;
};

}  // namespace

PreviewKernel PyramidPreviewKernel() {
  return PreviewKernel{std::vector<std::int16_t>(kPyramidKernel11.begin(), kPyramidKernel11.end()),
                       kPyramidKernelSize, kPyramidKernelDivisor};
}

void ConvolvePreview(const PreviewBuffer& crop, PreviewBuffer& out, const PreviewKernel& kernel) {
  Convolve(crop, out, kernel, ConvolveStore::Plain, 1, false);
}

void ConvolveInvertedPreview(const PreviewBuffer& crop, PreviewBuffer& out, const PreviewKernel& kernel) {
  Convolve(crop, out, kernel, ConvolveStore::Inverted, 1, false);
}

void ConvolvePreviewRepeated(const PreviewBuffer& crop, PreviewBuffer& out, const RepeatedConvolveParams& params) {
  Convolve(crop, out, params.kernel, ConvolveStore::WriteBack, params.passes, false);
}

void ConvolvePreviewReference(const PreviewBuffer& crop, PreviewBuffer& out, const PreviewKernel& kernel,
                               ConvolveStore store, int passes) {
  Convolve(crop, out, kernel, store, passes, true);
}

// Example: amount 70 at i = 0 gives 36 x 70 / 10 = 252 and entry 3; i = 36 gives entry 255. The
// curve repeats every 73 levels, and a q above 255 keeps only the low byte.
std::array<std::uint8_t, 256> MetalCurve(int amount) {
  std::array<std::uint8_t, 256> e{};
  for (int i = 0; i < 256; ++i) {
    const long long q = static_cast<long long>(std::abs(36 - i % 73)) * amount / 10;
    e[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - q);
  }
  return e;
}

void RenderMetalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const MetalParams& params) {
  const std::array<std::uint8_t, 256> e = MetalCurve(params.amount);
  out = PreviewBuffer(crop.width, crop.height);
  const std::size_t n = crop.bytes.size();
  // i + 2 < n stops at the last whole pixel.
  for (std::size_t i = 0; i + 2 < n; i += 3) {
    const BYTE* p = crop.bytes.data() + i;
    BYTE* o = out.bytes.data() + i;
    if (params.grey) {
      // The grey look indexes the curve once per pixel, with its luma, for all three channels.
      const BYTE y = ToByte(kernel::LumaBlueGreenFirst(p));
      o[0] = o[1] = o[2] = e[y];
    } else {
      o[0] = e[p[0]];
      o[1] = e[p[1]];
      o[2] = e[p[2]];
    }
  }
}

void RenderSprayPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayParams& params) {
  const int radius = params.radius < 1 ? 1 : params.radius;  // rand() % 0 would divide by zero
  // half centres the offsets: radius 5 gives -2..2, radius 4 gives -2..1.
  const int half = radius / 2;
  const int w = crop.width, h = crop.height;
  out = crop;
  PreviewRand random(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // dy is drawn before dx; swapping the draws would change the pattern.
      const int dy = random.Next() % radius - half;
      const int dx = random.Next() % radius - half;
      // Tried in order: the offset, then mirrored in y, in x, in both; the first inside the crop
      // wins. If none is inside, the pixel keeps its own value from the copy in out.
      const int candidates[4][2] = {{x + dx, y + dy}, {x + dx, y - dy}, {x - dx, y + dy}, {x - dx, y - dy}};
      for (const auto& c : candidates)
        if (c[0] >= 0 && c[0] < w && c[1] >= 0 && c[1] < h) {
          const BYTE* s = crop.Pixel(c[0], c[1]);
          BYTE* d = out.Pixel(x, y);
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
          break;
        }
    }
}

// Example: direction 2, s 3, t 2 gives dr -1, dc 1, size 7; steps 2 and 3 put +1 at (1, 5) and (0,
// 6) and -1 at (5, 1) and (6, 0).
std::optional<PreviewKernel> BuildDirectionalKernel(int direction, int s, int t) {
  if (direction < 0 || direction > 8 || direction == kDirectionCentre) return std::nullopt;
  if (s < 1 || s > 5 || t < 1 || t > s) return std::nullopt;
  // Unit step (row, column) from the centre toward the radio's place.
  const int dr = direction / 3 - 1;
  const int dc = direction % 3 - 1;
  const int size = 2 * s + 1;
  // The weights sum to 0, so a flat area convolves to 0.
  PreviewKernel k{std::vector<std::int16_t>(static_cast<std::size_t>(size) * size, 0), size, 1};
  for (int step = s - t + 1; step <= s; ++step) {
    k.weights[static_cast<std::size_t>((s + step * dr) * size + (s + step * dc))] = 1;
    k.weights[static_cast<std::size_t>((s - step * dr) * size + (s - step * dc))] = -1;
  }
  return k;
}

void RenderOutlinePreview(const PreviewBuffer& crop, PreviewBuffer& out, const OutlineParams& params) {
  const std::optional<PreviewKernel> kernel =
      BuildDirectionalKernel(params.direction, params.sensitivity, params.strength);
  if (!kernel) {
    out = crop;
    return;
  }
  ConvolvePreview(crop, out, *kernel);
}

}  // namespace kp

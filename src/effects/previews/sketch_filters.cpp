// The arithmetic is the previews' own (it can differ from the full-picture
// kernels: white borders instead of mirrored edges, a reseeded generator per
// call); only the metal curve is shared with the kernels.
#include "effects/previews/sketch_filters.h"

#include <cstdlib>

#include "effects/kernels/kernel_pixels.h"
#include "effects/previews/pyramid_kernel.h"
#include "platform/numeric.h"

namespace kp {

namespace {

bool Usable(const PreviewKernel& k) {
  return k.size >= 1 && (k.size & 1) == 1 && k.divisor != 0 &&
         k.weights.size() >= static_cast<std::size_t>(k.size) * static_cast<std::size_t>(k.size);
}

enum class Store { Plain, Inverted, WriteBack };

// One convolution pass over the interior of `work` into `result`.
void ConvolvePass(std::vector<std::int16_t>& work, std::vector<std::int32_t>& result, int width, int height,
                  const PreviewKernel& k, Store store) {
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
        const long long q = sum / k.divisor;  // truncates toward zero
        if (store == Store::WriteBack) {
          const BYTE v = ClampByte(q);
          result[at + ch] = v;
          work[at + ch] = v;
        } else {
          result[at + ch] = ClampByte(store == Store::Inverted ? 255 - q : q);
        }
      }
    }
}

void Convolve(const PreviewBuffer& crop, PreviewBuffer& out, const PreviewKernel& k, Store store, int passes) {
  if (!Usable(k)) {
    out = crop;
    return;
  }
  const std::size_t n = crop.bytes.size();
  std::vector<std::int16_t> work(crop.bytes.begin(), crop.bytes.end());
  std::vector<std::int32_t> result(n, 255);
  for (int pass = 0; pass < passes; ++pass) ConvolvePass(work, result, crop.width, crop.height, k, store);
  out = PreviewBuffer(crop.width, crop.height);
  for (std::size_t i = 0; i < n; ++i) out.bytes[i] = ClampByte(result[i]);
}

// The run-time generator (state x 214013 + 2531011, bits 16..30) with a state
// of its own, so a preview never disturbs a kernel's sequence.
class PreviewRand {
 public:
  explicit PreviewRand(unsigned seed) : state_(seed) {}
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
  Convolve(crop, out, kernel, Store::Plain, 1);
}

void ConvolveInvertedPreview(const PreviewBuffer& crop, PreviewBuffer& out, const PreviewKernel& kernel) {
  Convolve(crop, out, kernel, Store::Inverted, 1);
}

void ConvolvePreviewRepeated(const PreviewBuffer& crop, PreviewBuffer& out, const RepeatedConvolveParams& params) {
  Convolve(crop, out, params.kernel, Store::WriteBack, params.passes);
}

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
  for (std::size_t i = 0; i + 2 < n; i += 3) {
    const BYTE* p = crop.bytes.data() + i;
    BYTE* o = out.bytes.data() + i;
    if (params.grey) {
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
  const int half = radius / 2;
  const int w = crop.width, h = crop.height;
  out = crop;
  PreviewRand random(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dy = random.Next() % radius - half;
      const int dx = random.Next() % radius - half;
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

std::optional<PreviewKernel> BuildDirectionalKernel(int direction, int s, int t) {
  if (direction < 0 || direction > 8 || direction == kDirectionCentre) return std::nullopt;
  if (s < 1 || s > 5 || t < 1 || t > s) return std::nullopt;
  // Unit step (row, column) from the centre toward the radio's place.
  const int dr = direction / 3 - 1;
  const int dc = direction % 3 - 1;
  const int size = 2 * s + 1;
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

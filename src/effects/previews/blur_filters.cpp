/*
 * Builds the preview kernels of the blur-family dialogs and renders each dialog's preview from a
 * crop. Kernel builders return std::nullopt outside their ranges, and the mode dispatchers then
 * leave out as a copy of the crop. The convolution previews go through ConvolvePreview and
 * ConvolvePreviewRepeated. The Gaussian and fine-detail previews flip the crop to bottom-up rows,
 * run the passes through GaussBottomUp, and flip the result back. The median and noise previews
 * hand a RankPlane view of the crop to the kernel routines, and unsharp mask runs its own
 * convolution so that it can use the unclamped blurred value.
 */
#include "effects/previews/blur_filters.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstring>

#include "effects/kernels/gauss_core.h"
#include "effects/kernels/median_core.h"
#include "effects/previews/pyramid_kernel.h"
#include "platform/numeric.h"

namespace kp {

namespace {

// The weights are zeroed, so callers set only the nonzero cells; size is not checked here.
PreviewKernel Square(int size, int divisor) {
  PreviewKernel k;
  k.size = size;
  k.divisor = divisor;
  k.weights.assign(static_cast<std::size_t>(size) * size, 0);
  return k;
}

int SumOf(const PreviewKernel& k) {
  int s = 0;
  for (std::int16_t w : k.weights) s += w;
  return s;
}

// The focus-correction kernels: the upper-left quadrant row by row (the
// kernels are symmetric in both directions).
constexpr std::array<std::array<std::int16_t, 6>, 6> kFocus3 = {{{10, 14}, {14, 20}}};
// Each quadrant is padded to 6 x 6 with zeros; FocusKernel reads only its first level + 1 rows and
// columns.
constexpr std::array<std::array<std::int16_t, 6>, 6> kFocus5 = {{{0, 5, 10}, {5, 14, 20}, {10, 20, 40}}};
constexpr std::array<std::array<std::int16_t, 6>, 6> kFocus7 = {
    {{0, 2, 5, 7}, {2, 7, 10, 15}, {5, 10, 19, 25}, {7, 15, 25, 45}}};
constexpr std::array<std::array<std::int16_t, 6>, 6> kFocus9 = {
    {{0, 1, 3, 5, 7}, {1, 5, 7, 10, 12}, {3, 7, 12, 15, 20}, {5, 10, 15, 24, 30}, {7, 12, 20, 30, 50}}};
constexpr std::array<std::array<std::int16_t, 6>, 6> kFocus11 = {{{0, 1, 2, 4, 6, 7},
                                                                  {1, 5, 6, 8, 10, 12},
                                                                  {2, 6, 10, 12, 15, 17},
                                                                  {4, 8, 12, 17, 20, 25},
                                                                  {6, 10, 15, 20, 29, 35},
                                                                  {7, 12, 17, 25, 35, 55}}};

// The flow lines: (row, column) of the eleven cells in weight order.
constexpr int kFlowCells[8][11][2] = {
    {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}},
    {{7, 0}, {7, 1}, {6, 2}, {6, 3}, {5, 4}, {5, 5}, {5, 6}, {4, 7}, {4, 8}, {3, 9}, {3, 10}},
    {{10, 0}, {9, 1}, {8, 2}, {7, 3}, {6, 4}, {5, 5}, {4, 6}, {3, 7}, {2, 8}, {1, 9}, {0, 10}},
    {{10, 3}, {9, 3}, {8, 4}, {7, 4}, {6, 5}, {5, 5}, {4, 5}, {3, 6}, {2, 6}, {1, 7}, {0, 7}},
    {{10, 5}, {9, 5}, {8, 5}, {7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}},
    {{0, 3}, {1, 3}, {2, 4}, {3, 4}, {4, 5}, {5, 5}, {6, 5}, {7, 6}, {8, 6}, {9, 7}, {10, 7}},
    {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}},
    {{3, 0}, {3, 1}, {4, 2}, {4, 3}, {5, 4}, {5, 5}, {5, 6}, {6, 7}, {6, 8}, {7, 9}, {7, 10}},
};

// Rows reversed: the kernels' passes see a layer bottom-up, so running them
// on the crop turned over adds every window in the kernel's own order.
PreviewBuffer Flipped(const PreviewBuffer& b) {
  // f has the same size; each row of width x 3 bytes goes to the mirrored row index, and memcpy is
  // skipped when the width is zero.
  PreviewBuffer f(b.width, b.height);
  const std::size_t row = static_cast<std::size_t>(b.width) * 3;
  for (int y = 0; y < b.height; ++y)
    if (row) std::memcpy(f.Pixel(0, b.height - 1 - y), b.Pixel(0, y), row);
  return f;
}

// The Gaussian passes on a bottom-up copy of the crop.
PreviewBuffer GaussBottomUp(const PreviewBuffer& bottomUp, double sigma, GaussAxes axes) {
  // a holds the latest result and b is scratch. Each pass writes b and the swap makes it current,
  // so with both axes the vertical pass runs on the horizontal pass's output.
  PreviewBuffer a = bottomUp;
  PreviewBuffer b(bottomUp.width, bottomUp.height);
  const int stride = bottomUp.width * 3;
  if (axes != GaussAxes::Vertical) {
    kernel::GaussPassHorizontal(a.bytes.data(), b.bytes.data(), a.width, a.height, stride, sigma);
    std::swap(a, b);
  }
  if (axes != GaussAxes::Horizontal) {
    kernel::GaussPassVertical(a.bytes.data(), b.bytes.data(), a.width, a.height, stride, sigma);
    std::swap(a, b);
  }
  return a;
}

void ChannelMeans(const PreviewBuffer& b, double means[3]) {
  unsigned long long sum[3] = {0, 0, 0};
  // Only complete pixels are summed. The count is width x height, and an empty buffer gives means
  // of 0.
  for (std::size_t i = 0; i + 2 < b.bytes.size(); i += 3)
    for (int c = 0; c < 3; ++c) sum[c] += b.bytes[i + c];
  const double count = static_cast<double>(b.width) * b.height;
  for (int c = 0; c < 3; ++c) means[c] = count > 0 ? static_cast<double>(sum[c]) / count : 0.0;
}

// The stride is width x 3, the packed row length that the other loops here also assume.
kernel::RankPlane PlaneOf(const PreviewBuffer& b) { return {b.bytes.data(), b.width, b.height, b.width * 3}; }

}  // namespace

std::optional<PreviewKernel> PyramidBlurKernel(int level) {
  if (level < 1 || level > 5) return std::nullopt;
  const int size = 2 * level + 1;
  PreviewKernel k = Square(size, 1);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      const int dy = r - level;
      const int dx = c - level;
      // Level 1: the axis cells get 8 - 1 = 7, the diagonals 8 - round(1.414) = 7 and the centre
      // 8, so the divisor is 64.
      k.weights[static_cast<std::size_t>(r * size + c)] =
          static_cast<std::int16_t>(8 - static_cast<int>(std::lround(std::sqrt(double(dx * dx + dy * dy)))));
    }
  k.divisor = SumOf(k);
  return k;
}

std::optional<PreviewKernel> SharpenKernel(int level) {
  if (level < 1 || level > 5) return std::nullopt;
  PreviewKernel k = Square(3, 6 - level);
  for (auto& w : k.weights) w = -1;
  // Index 4 is the centre of the 3 x 3 grid; the weights sum to 6 - level, which is the divisor.
  k.weights[4] = static_cast<std::int16_t>(14 - level);
  return k;
}

std::optional<PreviewKernel> FocusKernel(int level) {
  static constexpr const std::array<std::array<std::int16_t, 6>, 6>* kQuadrants[5] = {&kFocus3, &kFocus5, &kFocus7,
                                                                                         &kFocus9, &kFocus11};
  if (level < 1 || level > 5) return std::nullopt;
  const int size = 2 * level + 1;
  const auto& q = *kQuadrants[level - 1];
  PreviewKernel k = Square(size, 1);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      // Rows past the centre mirror back: for level 2 (size 5), row 3 reads quadrant row 1 and row
      // 4 reads row 0.
      const int qr = r <= level ? r : size - 1 - r;
      const int qc = c <= level ? c : size - 1 - c;
      k.weights[static_cast<std::size_t>(r * size + c)] = q[qr][qc];
    }
  k.divisor = SumOf(k);
  return k;
}

std::optional<PreviewKernel> FlowKernel(int step) {
  if (step < 1 || step > 9) return std::nullopt;
  static constexpr std::int16_t kWeights[11] = {3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3};
  // Step 9 reuses the step-1 line; steps 1..8 index kFlowCells directly.
  const auto& cells = kFlowCells[step == 9 ? 0 : step - 1];
  PreviewKernel k = Square(11, 58);
  // Each (row, column) pair indexes the row-major 11 x 11 grid, and the weights 3..8..3 sum to the
  // divisor 58.
  for (int i = 0; i < 11; ++i) k.weights[static_cast<std::size_t>(cells[i][0] * 11 + cells[i][1])] = kWeights[i];
  return k;
}

std::optional<PreviewKernel> ShakeKernel(int direction) {
  // (row, column) offsets from the centre, rows downward on screen. 縦横四方
  // takes the axis taps and 斜め四方 the diagonal ones, as their labels say.
  static constexpr int kTaps[6][4][2] = {
      {{0, -5}, {0, 5}},
      {{-5, 0}, {5, 0}},
      {{-5, -5}, {5, 5}},
      {{-5, 5}, {5, -5}},
      {{-5, 0}, {0, -5}, {0, 5}, {5, 0}},
      {{-5, -5}, {-5, 5}, {5, -5}, {5, 5}},
  };
  if (direction < 0 || direction > 5) return std::nullopt;
  const int taps = direction < 4 ? 2 : 4;
  PreviewKernel k = Square(11, taps);
  // Adding 5 turns an offset of -5..5 into a grid index 0..10; e.g. (0, -5) lands at row 5, column
  // 0.
  for (int i = 0; i < taps; ++i)
    k.weights[static_cast<std::size_t>((kTaps[direction][i][0] + 5) * 11 + kTaps[direction][i][1] + 5)] = 1;
  return k;
}

void RenderGaussPreview(const PreviewBuffer& crop, PreviewBuffer& out, const GaussPreviewParams& params) {
  if (crop.Empty()) {
    out = crop;
    return;
  }
  // Flipping before and after lets the bottom-up passes run in the kernels' own row order, while
  // out keeps the crop's top-down rows.
  out = Flipped(GaussBottomUp(Flipped(crop), params.sigma, params.axes));
}

void RenderBlurPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlurPreviewParams& params) {
  const int p = params.position;
  std::optional<PreviewKernel> k;
  switch (params.mode) {
    case 1:
      k = PyramidBlurKernel(p);
      break;
    case 2:
      k = SharpenKernel(p);
      break;
    case 3:
      // Only levels 1..5 run here, with level + 1 passes, so level 5 applies the pyramid kernel
      // six times. Other positions fall through to the copy.
      if (p >= 1 && p <= 5) {
        RepeatedConvolveParams r;
        r.kernel = PyramidPreviewKernel();
        r.passes = p + 1;
        ConvolvePreviewRepeated(crop, out, r);
        return;
      }
      break;
    case 4:
    case 5:
    case 6: {
      static constexpr GaussAxes kAxes[3] = {GaussAxes::Both, GaussAxes::Horizontal, GaussAxes::Vertical};
      // The slider position becomes sigma without a range check; mode 4 blurs both axes, 5 only
      // horizontally and 6 only vertically.
      RenderGaussPreview(crop, out, GaussPreviewParams{static_cast<double>(p), kAxes[params.mode - 4]});
      return;
    }
    default:
      break;
  }
  // If an unknown mode or level left no kernel, out becomes a copy of the crop.
  if (k)
    ConvolvePreview(crop, out, *k);
  else
    out = crop;
}

void RenderUnsharpPreview(const PreviewBuffer& crop, PreviewBuffer& out, const UnsharpPreviewParams& params) {
  // The blurred values are those of ConvolvePreview before its clamp, so
  // the quotients are taken here; the border stays white.
  const PreviewKernel& k = params.kernel;
  // An even or non-positive side, a zero divisor, or too few weights returns a copy of the crop.
  if (k.size < 1 || (k.size & 1) == 0 || k.divisor == 0 ||
      k.weights.size() < static_cast<std::size_t>(k.size) * static_cast<std::size_t>(k.size)) {
    out = crop;
    return;
  }
  out = PreviewBuffer(crop.width, crop.height);
  // Every pixel starts white, and only pixels at least c from each edge are overwritten, so a crop
  // smaller than the kernel comes out all white.
  std::fill(out.bytes.begin(), out.bytes.end(), BYTE(255));
  const int c = (k.size - 1) / 2;
  const double a = params.amount;
  // e.g. a 3 x 3 kernel (c = 1) on a 5 x 5 crop computes only the inner 3 x 3 pixels.
  for (int y = c; y < crop.height - c; ++y)
    for (int x = c; x < crop.width - c; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        // A long long holds the sum of up to 121 int16 weights times byte values without overflow.
        long long sum = 0;
        for (int i = 0; i < k.size; ++i)
          for (int j = 0; j < k.size; ++j)
            sum += static_cast<long long>(k.weights[static_cast<std::size_t>(i * k.size + j)]) *
                   crop.Pixel(x - c + j, y - c + i)[ch];
        // Integer division truncates toward zero, also for negative sums.
        const long long blur = sum / k.divisor;
        out.Pixel(x, y)[ch] = ToByte((1 + a) * crop.Pixel(x, y)[ch] - a * static_cast<double>(blur));
      }
}

void RenderFineDetailPreview(const PreviewBuffer& crop, PreviewBuffer& out, const FineDetailPreviewParams& params) {
  if (crop.Empty()) {
    out = crop;
    return;
  }
  double sourceMeans[3];
  // The source means are taken before sharpening so that the result can be shifted back to them.
  ChannelMeans(crop, sourceMeans);
  const PreviewBuffer blurred = Flipped(GaussBottomUp(Flipped(crop), params.sigma, GaussAxes::Both));
  // Unlike the kernel, the blurred byte is sharpened against, not the
  // unrounded vertical mean: the preview differs from FineDetail there.
  const float k = 1 + params.amount;
  out = PreviewBuffer(crop.width, crop.height);
  // Each byte becomes (1 + amount) x source - amount x blurred, truncated and then clamped.
  for (std::size_t i = 0; i < crop.bytes.size(); ++i)
    out.bytes[i] = ClampByte(TruncToInt(static_cast<double>(crop.bytes[i]) * k -
                                        static_cast<double>(params.amount) * blurred.bytes[i]));
  double resultMeans[3];
  ChannelMeans(out, resultMeans);
  // Subtracting each channel's mean drift re-centres the result on the source means. e.g. a red
  // mean that rose from 100 to 103 takes 3 off every red byte before ToByte.
  for (std::size_t i = 0; i < out.bytes.size(); ++i) {
    const int c = static_cast<int>(i % 3);
    out.bytes[i] = ToByte(out.bytes[i] - (resultMeans[c] - sourceMeans[c]));
  }
}

void RenderMedianBlendPreview(const PreviewBuffer& crop, PreviewBuffer& out, const MedianBlendPreviewParams& params) {
  out = PreviewBuffer(crop.width, crop.height);
  // An empty crop leaves out empty at the crop's size, and the kernel is not called.
  if (crop.Empty()) return;
  kernel::MedianBlendPlane(PlaneOf(crop), out.bytes.data(), params.radius, params.spread);
}

void RenderNoiseRemovalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const NoiseRemovalPreviewParams& params) {
  out = PreviewBuffer(crop.width, crop.height);
  if (crop.Empty()) return;
  kernel::RemoveNoisePlane(PlaneOf(crop), out.bytes.data(), params.radius, params.threshold);
}

void RenderCorrectionPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CorrectionPreviewParams& params) {
  const int p1 = params.strength;
  const int p2 = params.effect;
  switch (params.mode) {
    case 4:
      // Strength selects the focus kernel and effectScale is the unsharp amount; a strength
      // outside 1..5 falls through to the copy.
      if (auto k = FocusKernel(p1)) return RenderUnsharpPreview(crop, out, UnsharpPreviewParams{*k, params.effectScale});
      break;
    case 5:
      // Flow needs a valid angle step and an effect of 1..5, and then runs effect + 1 passes.
      if (auto k = FlowKernel(p1); k && p2 >= 1 && p2 <= 5)
        return ConvolvePreviewRepeated(crop, out, RepeatedConvolveParams{*k, p2 + 1});
      break;
    case 6:
      // Strength is passed unchecked as the Gaussian sigma.
      return RenderFineDetailPreview(crop, out, FineDetailPreviewParams{p1, params.effectScale});
    case 7:
    case 8:
      return RenderMedianBlendPreview(crop, out, MedianBlendPreviewParams{p1, static_cast<double>(p2)});
    case 9:
      // The effect slider is inverted into the threshold: an effect of 200 gives 56.
      return RenderNoiseRemovalPreview(crop, out, NoiseRemovalPreviewParams{p1, static_cast<double>(256 - p2)});
    default:
      break;
  }
  out = crop;
}

int ReadLeadingInt(const char* text) {
  // A null pointer gives 0. Otherwise the loop skips spaces and \t through \r, the characters
  // isspace accepts in the C locale.
  if (!text) return 0;
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long v = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    v = v * 10 + (*text - '0');
    // Capping at INT_MAX + 1 keeps v from overflowing and still lets "-2147483648" come out as
    // exactly INT_MIN.
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-v);
  // Positive values saturate: "99999999999" gives INT_MAX and "-99999999999" gives INT_MIN. Text
  // without digits, or a lone sign, gives 0.
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

void RenderCustomFilterPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CustomFilterPreviewParams& params) {
  // ConvolvePreview leaves the crop untreated for a divisor of 0.
  ConvolvePreview(crop, out, params.kernel);
}

void RenderShakePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShakePreviewParams& params) {
  // A direction of -1 (no radio checked), or any other value outside 0..5, gives no kernel and a
  // plain copy.
  if (auto k = ShakeKernel(params.direction))
    ConvolvePreview(crop, out, *k);
  else
    out = crop;
}

}  // namespace kp

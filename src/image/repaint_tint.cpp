#include "image/repaint_tint.h"

#include <bit>
#include <cstring>

namespace kp {

// A pixel is stored as one 32-bit word of the packed bytes.
static_assert(std::endian::native == std::endian::little);

namespace {

// The products of the luminance, exactly as the formula multiplies them out.
struct Weights {
  double red[256], green[256], blue[256];
  Weights() {
    for (int v = 0; v < 256; ++v) {
      red[v] = v * 0.30;
      green[v] = v * 0.59;
      blue[v] = v * 0.11;
    }
  }
};

const Weights& W() {
  static const Weights w;
  return w;
}

// Above 255 -> 255, below 0 or not a number -> 0, otherwise truncated.
inline BYTE Clamp(double v) {
  v = v > 0.0 ? v : 0.0;
  v = v < 255.0 ? v : 255.0;
  return static_cast<BYTE>(static_cast<int>(v));
}

// Far more than the 1.2e-13 by which the double luminance can miss S / 100.
constexpr double kLuminanceSlack = 1e-9;

}  // namespace

double RepaintTint::Luminance(BYTE red, BYTE green, BYTE blue) {
  const Weights& w = W();
  return (w.red[red] + w.green[green]) + w.blue[blue];
}

RepaintTint::RepaintTint(BYTE red, BYTE green, BYTE blue, double meanLuminance)
    : target_{double(blue), double(green), double(red)}, mean_(meanLuminance), bySum_(kSums) {
  for (int s = 0; s < kSums; ++s) {
    const double lo = s / 100.0 - kLuminanceSlack;
    const double hi = s / 100.0 + kLuminanceSlack;
    std::uint32_t packed = 0;
    for (int c = 0; c < 3; ++c) {
      const BYTE a = Clamp((target_[c] + lo) - mean_);
      const BYTE b = Clamp((target_[c] + hi) - mean_);
      packed |= static_cast<std::uint32_t>(a) << (8 * c);
      if (a != b) packed |= kMarked;
    }
    bySum_[s] = packed;
  }
}

void RepaintTint::Exact(const BYTE* src, BYTE* out) const {
  const double y = Luminance(src[2], src[1], src[0]);
  for (int c = 0; c < 3; ++c) out[c] = Clamp((target_[c] + y) - mean_);
}

void RepaintTint::Run(const BYTE* src, BYTE* dst, BYTE* over, int count) const {
  const std::uint32_t* table = bySum_.data();
  // Four bytes are stored per pixel, the fourth overwritten by the next
  // pixel; the last pixel of the run is stored byte by byte.
  for (int i = 0; i + 1 < count; ++i, src += 3, dst += 3, over += 3) {
    std::uint32_t v = table[30 * src[2] + 59 * src[1] + 11 * src[0]];
    if (v & kMarked) {
      BYTE exact[4] = {0, 0, 0, 0};
      Exact(src, exact);
      std::memcpy(&v, exact, 4);
    }
    std::memcpy(dst, &v, 4);
    std::memcpy(over, &v, 4);
  }
  if (count > 0) {
    Exact(src, dst);
    over[0] = dst[0];
    over[1] = dst[1];
    over[2] = dst[2];
  }
}

}  // namespace kp

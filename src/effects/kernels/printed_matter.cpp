// Printed-matter kernels: ordered dithers and gathered error diffusions.
#include "effects/kernels/dither_frame.h"

namespace {

using kp::kernel::LumaBlueGreenFirst;

// Output levels by trunc(v). Against whole-number bounds v itself compares
// the same way as its truncation (trunc(v) >= 171 exactly when v >= 171,
// trunc(v) <= 85 exactly when v < 86), which spares the conversion; the
// levels are picked without branches, as dithered levels follow no pattern.
constexpr auto kTwoLevels = [](double v) -> BYTE { return static_cast<BYTE>(-static_cast<int>(v >= 128)); };
constexpr auto kThreeLevels = [](double v) -> BYTE {
  constexpr BYTE levels[3] = {0, 128, 255};
  return levels[static_cast<int>(v >= 86) + static_cast<int>(v >= 171)];
};

// The black-and-white kernels measure a pixel by its luminance and write
// the level into all three channels.
struct LumaPlanes {
  using Value = double;
  static constexpr int kLanes = 1;
  static Value Measure(const BYTE* p, int) { return LumaBlueGreenFirst(p); }
  static void Write(BYTE* p, int, BYTE level) { p[0] = p[1] = p[2] = level; }
  // The measure of a pixel written with the level.
  static Value OfLevel(BYTE level) {
    const BYTE p[3] = {level, level, level};
    return LumaBlueGreenFirst(p);
  }
  static void CopyFrame(BYTE* to, const BYTE* from) { to[0] = to[1] = to[2] = from[0]; }
};

// The colour kernels diffuse each channel by itself, one pass per channel.
// A pass reads and writes only its own channel, so the three passes run side
// by side in one sweep and give the same bytes.
struct ChannelPlanes {
  using Value = int;
  static constexpr int kLanes = 3;
  static Value Measure(const BYTE* p, int lane) { return p[lane]; }
  static void Write(BYTE* p, int lane, BYTE level) { p[lane] = level; }
  static Value OfLevel(BYTE level) { return level; }
  static void CopyFrame(BYTE* to, const BYTE* from) { kp::kernel::CopyPixel(to, from); }
};

// The gathered error diffusion of the planes: a lane's value is its source
// measure plus the gathered errors / 48, and its error is the source measure
// minus the measure of the level written. Every interior row steps the
// progress once per pass.
template <class Planes, class Level>
struct PlanesRule {
  using Value = typename Planes::Value;
  static constexpr int kLanes = Planes::kLanes;
  Level level;
  Value measureOf[256];

  explicit PlanesRule(Level l) : level(l) {
    for (int i = 0; i < 256; ++i) measureOf[i] = Planes::OfLevel(static_cast<BYTE>(i));
  }
  Value Error(const BYTE* s, const BYTE* d, int lane) const {
    return Planes::Measure(s, lane) - Planes::Measure(d, lane);
  }
  Value Put(const BYTE* s, BYTE* d, int lane, Value sum) const {
    const Value sv = Planes::Measure(s, lane);
    const BYTE out = level(sv + sum * 0.020833333333333332);
    Planes::Write(d, lane, out);
    return sv - measureOf[out];
  }
};

// Pictures narrower or lower than 5 pixels have no interior, and below 4 the
// frame copy would leave the picture: such pictures are left as they are.
template <class Planes, class Level>
void Diffuse(CKpImage& img, Level level) {
  constexpr int side = CKpImage::kDiffusionMinSide;
  if (!kp::kernel::BeginKernel(img) || img.width < side || img.height < side) return;
  kp::kernel::GatheredDiffusion(img, PlanesRule<Planes, Level>(level), Planes::kLanes);
  kp::kernel::CopyDiffusionFrame(img, Planes::CopyFrame);
}

}  // namespace

void CKpImage::PrintBWOrdered(const int* matrix, int n) {
  kp::kernel::OrderedDither(*this, matrix, n, [](BYTE* d, const BYTE* s, int t) {
    d[0] = d[1] = d[2] = t < static_cast<int>(LumaBlueGreenFirst(s)) ? 255 : 0;
  });
}

void CKpImage::PrintColorOrdered(const int* matrix, int n) {
  kp::kernel::OrderedDither(*this, matrix, n, [](BYTE* d, const BYTE* s, int t) {
    for (int c = 0; c < 3; ++c) d[c] = t < s[c] ? 255 : 0;
  });
}

void CKpImage::PrintBWDiffusion() { Diffuse<LumaPlanes>(*this, kTwoLevels); }
void CKpImage::PrintColorDiffusion() { Diffuse<ChannelPlanes>(*this, kTwoLevels); }
void CKpImage::PrintBWThreeLevel() { Diffuse<LumaPlanes>(*this, kThreeLevels); }
void CKpImage::PrintColorThreeLevel() { Diffuse<ChannelPlanes>(*this, kThreeLevels); }

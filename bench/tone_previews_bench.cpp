// Preview renderers of the light, colour filter and hue dialogs, each timed
// against the kernel of its effect on a picture of the preview's size
// (interleaved, ratio = preview / kernel). The crops come from the
// 24-megapixel picture: the 1:1 crop of the light and hue gradient dialogs
// (160 x 172 pixels at the templates' size) and the colour filter and hue
// filter thumbnails of a 3:2 picture (213 x 142).
#include <memory>

#include "bench_support.h"
#include "effects/previews/colour_filter_previews.h"
#include "effects/previews/hue_previews.h"
#include "effects/previews/light_previews.h"
#include "platform/numeric.h"
#include "support/test_images.h"

namespace {

constexpr int kCropW = 160, kCropH = 172;
constexpr int kThumbW = 213, kThumbH = 142;

const CKpImage& Big() {
  static const std::unique_ptr<CKpImage> big = kpbench::BigPicture();
  return *big;
}

// Picture columns x0.., rows row0.. from the bottom, top-down.
kp::PreviewBuffer Crop(int w, int h) {
  const CKpImage& img = Big();
  // The crop starts at the centre column and the centre stored row; nothing here clamps x0 + w or
  // row0 + h, so the requested size must fit in the picture from the centre.
  const int x0 = img.width / 2, row0 = img.height / 2;
  kp::PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y) {
    // Output row y reads stored row row0 + h - 1 - y, so with h = 172 output row 0 takes row0 +
    // 171 and row 171 takes row0. Stride() is the byte step between rows, x0 * 3 the byte offset
    // of the first pixel, and the offset is computed in size_t.
    const BYTE* s = img.pixels + static_cast<std::size_t>(row0 + h - 1 - y) * img.Stride() + std::size_t(x0) * 3;
    // w * 3 bytes are copied unchanged, so the buffer keeps the picture's byte order.
    std::copy(s, s + std::size_t(w) * 3, b.Pixel(0, y));
  }
  return b;
}

// The crop as a picture of its own, ready for a kernel.
std::unique_ptr<CKpImage> AsPicture(const kp::PreviewBuffer& b) {
  // MakeImage asks for each pixel by column and row; b.height - 1 - row undoes the row flip made
  // in Crop, and the three bytes go to Rgb in reverse order.
  auto img = kptest::MakeImage(b.width, b.height, [&](int x, int row) {
    const BYTE* p = b.Pixel(x, b.height - 1 - row);
    return kptest::Rgb{p[2], p[1], p[0]};
  });
  // CopyPixelsToSrc runs once here, before timing, so its cost stays out of the kernel's time.
  img->CopyPixelsToSrc();
  return img;
}

// Times the effect kernel on a picture built from the crop against the preview renderer on the
// crop itself.
template <class Render, class Kernel>
void Time(benchmark::State& state, const kp::PreviewBuffer& crop, Render render, Kernel kernel) {
  // The picture is made once, outside both timed parts.
  auto img = AsPicture(crop);
  kp::PreviewBuffer out;
  kpbench::TimeAgainst(
      state, "kernel", [&] { kernel(*img); }, "preview",
      [&] {
        // out is reset to the crop before each render, so every run starts from the same input;
        // the copy is counted in the preview's time.
        out = crop;
        render(out);
      });
}

// Degrees to radians, for example Rad(90) = 90 * pi / 180 ≈ 1.5708; the kernels take radians while
// the preview parameters take whole degrees.
double Rad(int degrees) { return degrees * kp::kPi * (1.0 / 180); }

// ---- light (kernel angles as the command passes them; the preview's negated)

void BM_CloudDefault(benchmark::State& state) {
  const auto crop = Crop(kCropW, kCropH);
  Time(state, crop, [&](kp::PreviewBuffer& o) { kp::RenderCloudPreview(crop, o, {}); },
       [](CKpImage& i) { i.LightCloud(20, 255); });
}
BENCHMARK(BM_CloudDefault)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CloudHeaviest(benchmark::State& state) {
  const auto crop = Crop(kCropW, kCropH);
  // The heaviest setting gives radius 150 and threshold 0 to the preview parameters, and the same
  // two numbers go to the kernel.
  kp::CloudPreviewParams p;
  p.radius = 150;
  p.threshold = 0;
  Time(state, crop, [&](kp::PreviewBuffer& o) { kp::RenderCloudPreview(crop, o, p); },
       [](CKpImage& i) { i.LightCloud(150, 0); });
}
// Iterations(2) fixes the run count instead of letting the library choose it, keeping this
// heaviest case to two runs.
BENCHMARK(BM_CloudHeaviest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LineDefault(benchmark::State& state) {
  const auto crop = Crop(kCropW, kCropH);
  Time(state, crop, [&](kp::PreviewBuffer& o) { kp::RenderLinePreview(crop, o, {}); },
       [](CKpImage& i) { i.LightLine(20, 0.0, 255); });
}
BENCHMARK(BM_LineDefault)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SnowHeaviest(benchmark::State& state) {
  const auto crop = Crop(kCropW, kCropH);
  kp::SnowPreviewParams p;
  p.radius = 150;
  p.threshold = 0;
  // Preview angles 30, -30, -90 pair with kernel angles -30, 30, 90 in the same order, each
  // negated, and turned into radians by Rad.
  p.angle1 = 30, p.angle2 = -30, p.angle3 = -90;
  Time(state, crop, [&](kp::PreviewBuffer& o) { kp::RenderSnowPreview(crop, o, p); },
       [](CKpImage& i) { i.LightSnow(150, Rad(-30), Rad(30), Rad(90), 0); });
}
// Iterations(3) fixes the run count at three for this heaviest snow setting.
BENCHMARK(BM_SnowHeaviest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CrossDefault(benchmark::State& state) {
  const auto crop = Crop(kCropW, kCropH);
  kp::CrossPreviewParams p;
  // Preview -45 and 45 pair with kernel Rad(45) and Rad(-45): negated, in order.
  p.angle1 = -45, p.angle2 = 45;
  Time(state, crop, [&](kp::PreviewBuffer& o) { kp::RenderCrossPreview(crop, o, p); },
       [](CKpImage& i) { i.LightCross(20, Rad(45), Rad(-45), 255); });
}
BENCHMARK(BM_CrossDefault)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- colour filter on the thumbnail ------------------------------------------

kp::ColourFilterPreviewParams Colours(double bias, int cx, int cy) {
  // Both colours are fixed here; only bias and centre change from one benchmark to the next.
  kp::ColourFilterPreviewParams p;
  p.red1 = 250, p.green1 = 200, p.blue1 = 20;
  p.red2 = 10, p.green2 = 80, p.blue2 = 240;
  p.bias = bias;
  p.centreX = cx;
  p.centreY = cy;
  return p;
}

void BM_TwoColourFilter(benchmark::State& state) {
  const auto thumb = Crop(kThumbW, kThumbH);
  Time(state, thumb, [&](kp::PreviewBuffer& o) { kp::RenderTwoColorFilterPreview(thumb, o, Colours(0.5, 0, 0)); },
       [](CKpImage& i) { i.TwoColorFilter(250, 200, 20, 10, 80, 240); });
}
BENCHMARK(BM_TwoColourFilter)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GradientCircleWhite(benchmark::State& state) {
  const auto thumb = Crop(kThumbW, kThumbH);
  // Integer division gives a centre of 106, 71 for the 213 x 142 thumbnail, and the kernel call
  // gets the same two numbers.
  const auto p = Colours(1.0, kThumbW / 2, kThumbH / 2);
  Time(state, thumb, [&](kp::PreviewBuffer& o) { kp::RenderGradationCircleWhiteBasePreview(thumb, o, p); },
       [](CKpImage& i) { i.GradationCircleWhiteBase(0xF0500A, 0x14C8FA, kThumbW / 2, kThumbH / 2, 1.0); });
}
BENCHMARK(BM_GradientCircleWhite)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GradientLRBlack(benchmark::State& state) {
  const auto thumb = Crop(kThumbW, kThumbH);
  // Bias 0.5 with centre 0, 0, the same parameters as the two-colour filter; the kernel gets 0.5
  // too.
  Time(state, thumb, [&](kp::PreviewBuffer& o) { kp::RenderGradationLRBlackBasePreview(thumb, o, Colours(0.5, 0, 0)); },
       [](CKpImage& i) { i.GradationLRBlackBase(0xF0500A, 0x14C8FA, 0.5); });
}
BENCHMARK(BM_GradientLRBlack)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FadeOutCircle(benchmark::State& state) {
  const auto thumb = Crop(kThumbW, kThumbH);
  const auto p = Colours(1.0, kThumbW / 2, kThumbH / 2);
  Time(state, thumb, [&](kp::PreviewBuffer& o) { kp::RenderFadeOutCirclePreview(thumb, o, p); },
       [](CKpImage& i) { i.FadeOutCircle(0xF0500A, kThumbW / 2, kThumbH / 2, 1.0); });
}
BENCHMARK(BM_FadeOutCircle)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- hue -------------------------------------------------------------------------

kp::HueGradientPreviewParams HueGradient(int mode, int step) {
  kp::HueGradientPreviewParams p;
  p.mode = mode;
  p.step = step;
  // The preview position is the picture's width / 2 and height / 2, the same numbers Crop starts
  // from, and the size is the whole picture's.
  p.previewX = Big().width / 2;
  p.previewY = Big().height / 2;
  p.imageWidth = Big().width;
  p.imageHeight = Big().height;
  return p;
}

void BM_HueGradientHorizontal(benchmark::State& state) {
  const auto crop = Crop(kCropW, kCropH);
  // Mode 0 with step 10 in the preview pairs with HueGradientH(10, 0); below, mode 4 pairs with
  // rotation and mode 3 with concentric, both with step 30.
  Time(state, crop, [&](kp::PreviewBuffer& o) { kp::RenderHueGradientPreview(crop, o, HueGradient(0, 10)); },
       [](CKpImage& i) { i.HueGradientH(10, 0); });
}
BENCHMARK(BM_HueGradientHorizontal)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HueGradientRotation(benchmark::State& state) {
  const auto crop = Crop(kCropW, kCropH);
  Time(state, crop, [&](kp::PreviewBuffer& o) { kp::RenderHueGradientPreview(crop, o, HueGradient(4, 30)); },
       [](CKpImage& i) { i.HueGradientRotation(30, 0); });
}
BENCHMARK(BM_HueGradientRotation)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HueGradientConcentric(benchmark::State& state) {
  const auto crop = Crop(kCropW, kCropH);
  Time(state, crop, [&](kp::PreviewBuffer& o) { kp::RenderHueGradientPreview(crop, o, HueGradient(3, 30)); },
       [](CKpImage& i) { i.HueGradientConcentric(30, 0); });
}
BENCHMARK(BM_HueGradientConcentric)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HueHexagon(benchmark::State& state) {
  // The hexagon side comes from the benchmark argument and goes to both preview and kernel; the
  // kernel lambda captures it by value.
  const int side = static_cast<int>(state.range(0));
  const auto crop = Crop(kCropW, kCropH);
  Time(state, crop, [&](kp::PreviewBuffer& o) { kp::RenderHueGradientHexagonPreview(crop, o, {30, 0, side}); },
       [side](CKpImage& i) { i.HueGradientHexagon(side, 30, 0); });
}
// Each Arg registers a separate run, so the hexagon is timed at side 20 and again at side 5.
BENCHMARK(BM_HueHexagon)->Arg(20)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SingleHue(benchmark::State& state) {
  const auto thumb = Crop(kThumbW, kThumbH);
  // Hue 0 in both: the preview's parameters are brace-initialized from that one value, and the
  // kernel gets it directly.
  Time(state, thumb, [&](kp::PreviewBuffer& o) { kp::RenderSingleHueFilterPreview(thumb, o, {0}); },
       [](CKpImage& i) { i.SingleHueFilter(0); });
}
BENCHMARK(BM_SingleHue)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

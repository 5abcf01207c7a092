// The blur family's preview renderers on a crop larger than any of their
// preview statics, cut from the 24-megapixel picture, at the dialogs'
// default and heaviest parameters. The anchor, interleaved, is the crop
// extraction every render follows.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench_support.h"
#include "effects/previews/blur_filters.h"

namespace {

// A new 240 x 200 buffer from (1000, 1500) on each call: used once per benchmark for the crop
// rendered, then every iteration as the timed anchor.
kp::PreviewBuffer Crop() { return kpbench::BigPictureCrop(1000, 1500, 240, 200); }

using Renderer = std::function<void(const kp::PreviewBuffer&, kp::PreviewBuffer&)>;

// Each entry becomes benchmark BM_BlurPreview/<name>; the auto& parameters bind to the Renderer's
// const crop and writable output.
const struct {
  const char* name;
  Renderer render;
} kRenderers[] = {
    {"Blur/1", [](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {1, 1}); }},
    {"Blur/5", [](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {1, 5}); }},
    {"Sharpen/1", [](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {2, 1}); }},
    {"StrongBlur/1", [](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {3, 1}); }},
    {"StrongBlur/5", [](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {3, 5}); }},
    {"Gauss/5", [](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {4, 5}); }},
    {"Gauss/30", [](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {4, 30}); }},
    {"GaussHorizontal/30", [](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {5, 30}); }},
    {"GaussVertical/30", [](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {6, 30}); }},
    {"Focus/1", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {4, 1, 1, 0.1f}); }},
    {"Focus/5", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {4, 5, 40, 4.0f}); }},
    {"Flow/1x2", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {5, 1, 1, 0}); }},
    {"Flow/8x6", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {5, 8, 5, 0}); }},
    {"FineDetail/5", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {6, 5, 5, 0.5f}); }},
    {"FineDetail/29", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {6, 29, 10, 1.0f}); }},
    {"SmoothSkin/1", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {7, 1, 128, 0}); }},
    {"SmoothSkin/3", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {7, 3, 128, 0}); }},
    {"Illustration/6", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {8, 6, 128, 0}); }},
    {"Illustration/13", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {8, 13, 128, 0}); }},
    {"NoiseRemoval/1", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {9, 1, 255, 0}); }},
    {"NoiseRemoval/3", [](auto& c, auto& o) { kp::RenderCorrectionPreview(c, o, {9, 3, 255, 0}); }},
    {"Custom/identity", [](auto& c, auto& o) {
       kp::PreviewKernel k{std::vector<std::int16_t>(121, 0), 11, 1};
       // Index 60 is row 5, column 5 of the 11 x 11 grid, its centre (5 * 11 + 5).
       k.weights[60] = 1;
       kp::RenderCustomFilterPreview(c, o, {k});
     }},
    {"Custom/full", [](auto& c, auto& o) {
       // All 121 weights at 255, against the single nonzero weight of the identity entry.
       kp::RenderCustomFilterPreview(c, o, {kp::PreviewKernel{std::vector<std::int16_t>(121, 255), 11, 3200}});
     }},
    {"Shake/0", [](auto& c, auto& o) { kp::RenderShakePreview(c, o, {0}); }},
    {"Shake/5", [](auto& c, auto& o) { kp::RenderShakePreview(c, o, {5}); }},
};

// Runs during static initialisation, before main; [&r] refers to an element of the static table,
// which lives as long as the program.
[[maybe_unused]] const bool kRegistered = [] {
  for (const auto& r : kRenderers)
    benchmark::RegisterBenchmark((std::string("BM_BlurPreview/") + r.name).c_str(), [&r](benchmark::State& state) {
      // Taken once per benchmark run, untimed; every render reads the same crop.
      const kp::PreviewBuffer crop = Crop();
      // out starts empty here, where TimeRenderOnCrop starts it as a copy of the crop.
      kp::PreviewBuffer out;
      // Each iteration times a crop extraction, then the render; the render's time is the
      // iteration time for UseManualTime.
      kpbench::TimeAgainst(state, "crop", [] { benchmark::DoNotOptimize(Crop()); }, "render",
                           [&] { r.render(crop, out); });
    })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

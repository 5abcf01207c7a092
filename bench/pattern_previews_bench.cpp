// The pyramid and circle pattern previews on the 24-megapixel picture's crop,
// at the dialogs' default and heaviest parameters. The anchor, interleaved,
// is the crop extraction every render follows.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "effects/previews/circle_pattern_previews.h"
#include "effects/previews/square_pyramid_previews.h"

namespace {

constexpr int kCropW = 240, kCropH = 300;  // above both dialogs' preview statics

// Each call extracts a fresh kCropW x kCropH crop at (1000, 1500); it is passed to
// TimeRenderOnCrop both as a ready crop and as the function itself.
kp::PreviewBuffer Crop() { return kpbench::BigPictureCrop(1000, 1500, kCropW, kCropH); }

using Renderer = kpbench::PreviewRenderer;

// The braces fill CirclePatternParams in field order, so the fifth to seventh fields are 10, 20
// and 30 in every entry.
kp::CirclePatternParams Pattern(int a, int shading, int brightness, double ratio, int light) {
  return {a, shading, brightness, ratio, 10, 20, 30, light};
}

// One entry per benchmark, registered as BM_Preview/<name>. The Honeycomb entries reuse the sphere
// renderers with a ratio of 1.1 instead of 0.8.
const struct {
  const char* name;
  Renderer render;
} kRenderers[] = {
    {"Pyramid/default", [](auto& c, auto& o) { kp::RenderPyramidPreview(c, o, {40, 40, 20, 20}); }},
    {"Pyramid/4x4", [](auto& c, auto& o) { kp::RenderPyramidPreview(c, o, {4, 4, 1, 3}); }},
    {"Pyramid/200x200", [](auto& c, auto& o) { kp::RenderPyramidPreview(c, o, {200, 200, 150, 50}); }},
    {"PatternDisc/default", [](auto& c, auto& o) { kp::RenderPatternDiscPreview(c, o, Pattern(20, 5, 50, 0.8, 0)); }},
    {"PatternDisc/5", [](auto& c, auto& o) { kp::RenderPatternDiscPreview(c, o, Pattern(5, 5, 50, 0.8, 0)); }},
    {"PatternSphere/default",
     [](auto& c, auto& o) { kp::RenderPatternSpherePreview(c, o, Pattern(20, 5, 50, 0.8, 0)); }},
    {"PatternSphere/5", [](auto& c, auto& o) { kp::RenderPatternSpherePreview(c, o, Pattern(5, 100, 100, 0.8, 3)); }},
    {"PatternSphereFigured/default",
     [](auto& c, auto& o) { kp::RenderPatternSphereFiguredPreview(c, o, Pattern(20, 5, 50, 0.8, 0)); }},
    {"PatternSphereFigured/100",
     [](auto& c, auto& o) { kp::RenderPatternSphereFiguredPreview(c, o, Pattern(100, 5, 50, 0.92, 6)); }},
    {"PatternRaised/default",
     [](auto& c, auto& o) { kp::RenderPatternRaisedPreview(c, o, Pattern(20, 5, 50, 0.8, 0)); }},
    {"PatternDiscFigured/default",
     [](auto& c, auto& o) { kp::RenderPatternDiscFiguredPreview(c, o, Pattern(20, 5, 50, 0.8, 0)); }},
    {"Honeycomb/default", [](auto& c, auto& o) { kp::RenderPatternSpherePreview(c, o, Pattern(16, 5, 50, 1.1, 0)); }},
    {"Honeycomb/4", [](auto& c, auto& o) { kp::RenderPatternSpherePreview(c, o, Pattern(4, 5, 50, 1.1, 0)); }},
    {"HoneycombFigured/4",
     [](auto& c, auto& o) { kp::RenderPatternSphereFiguredPreview(c, o, Pattern(4, 5, 50, 1.1, 0)); }},
};

// The lambda runs during static initialisation, before main, so every entry is registered before
// benchmarks are listed or run; the flag itself is never read.
[[maybe_unused]] const bool kRegistered = [] {
  for (const auto& r : kRenderers)
    benchmark::RegisterBenchmark((std::string("BM_Preview/") + r.name).c_str(),
                                 [&r](benchmark::State& state) {
                                   // Capturing r by reference holds because kRenderers is a
                                   // namespace-scope array that outlives every run.
                                   kpbench::TimeRenderOnCrop(state, Crop(), Crop, r.render);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  // Returns true only so that the registration can initialise a constant.
  return true;
}();

}  // namespace

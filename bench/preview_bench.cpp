// The preview side of the dialogs on the 24-megapixel picture: thumbnail and
// crop (what opening a dialog costs before its first render) and every
// renderer of the sketch family on a crop larger than any preview static, at
// the dialogs' default and heaviest parameters. The anchor, interleaved, is
// the crop extraction every render follows.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench_support.h"
#include "effects/previews/preview_frame.h"
#include "effects/previews/sketch_filters.h"
#include "effects/previews/sketch_previews.h"

namespace {

constexpr int kCropW = 240, kCropH = 200;  // above the statics' pixel sizes
constexpr int kThumbW = 260, kThumbH = 230;

CKpImage& Big() { return kpbench::SharedBigPicture(); }

kp::PreviewBuffer Crop() { return kpbench::BigPictureCrop(1000, 1500, kCropW, kCropH); }

using Renderer = kpbench::PreviewRenderer;

void TimeRender(benchmark::State& state, const Renderer& render) { kpbench::TimeRenderOnCrop(state, Crop(), Crop, render); }

void BM_OpenThumbnailAndCrop(benchmark::State& state) {
  const float s = kp::ThumbnailScale(kThumbW, kThumbH, kpbench::kBigWidth, kpbench::kBigHeight);
  kpbench::TimeAgainst(state, "crop", [] { benchmark::DoNotOptimize(Crop()); }, "open", [&] {
    benchmark::DoNotOptimize(kp::MakePreviewThumbnail(Big(), s));
    benchmark::DoNotOptimize(Crop());
  });
}
BENCHMARK(BM_OpenThumbnailAndCrop)->UseManualTime()->Unit(benchmark::kMillisecond);

const struct {
  const char* name;
  Renderer render;
} kRenderers[] = {
    {"Metal/default", [](auto& c, auto& o) { kp::RenderMetalPreview(c, o, {70, false}); }},
    {"Metal/grey", [](auto& c, auto& o) { kp::RenderMetalPreview(c, o, {10, true}); }},
    {"Spray/15", [](auto& c, auto& o) { kp::RenderSprayPreview(c, o, {15}); }},
    {"Spray/300", [](auto& c, auto& o) { kp::RenderSprayPreview(c, o, {300}); }},
    {"Outline/default", [](auto& c, auto& o) { kp::RenderOutlinePreview(c, o, {0, 3, 2}); }},
    {"Outline/11x11", [](auto& c, auto& o) { kp::RenderOutlinePreview(c, o, {8, 5, 5}); }},
    {"InvertedEdge/11x11",
     [](auto& c, auto& o) { kp::ConvolveInvertedPreview(c, o, *kp::BuildDirectionalKernel(1, 5, 5)); }},
    {"Pyramid/1pass", [](auto& c, auto& o) { kp::ConvolvePreviewRepeated(c, o, {kp::PyramidPreviewKernel(), 1}); }},
    {"Pyramid/5passes", [](auto& c, auto& o) { kp::ConvolvePreviewRepeated(c, o, {kp::PyramidPreviewKernel(), 5}); }},
    {"Sketch/ink-default", [](auto& c, auto& o) { kp::RenderSketchPreview(c, o, {0, 0, 3, 2, 2, 30, 50}); }},
    {"Sketch/ink-5passes-11x11", [](auto& c, auto& o) { kp::RenderSketchPreview(c, o, {1, 8, 5, 5, 5, 70, 100}); }},
    {"Sketch/pencil-default", [](auto& c, auto& o) { kp::RenderSketchPreview(c, o, {5, 0, 3, 2, 5, 200, 0}); }},
    {"Sketch/pastel-15-11x11", [](auto& c, auto& o) { kp::RenderSketchPreview(c, o, {7, 8, 5, 5, 15, 254, 0}); }},
};

[[maybe_unused]] const bool kRegistered = [] {
  for (const auto& r : kRenderers)
    benchmark::RegisterBenchmark((std::string("BM_Preview/") + r.name).c_str(),
                                 [&r](benchmark::State& state) { TimeRender(state, r.render); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

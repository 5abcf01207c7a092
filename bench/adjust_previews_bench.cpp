// The tone family's preview renderers on the 24-megapixel picture's crop, at
// the dialogs' default and heaviest parameters, and what opening the
// histogram and mean-colour dialogs adds to the thumbnail (the histogram and
// the mean over the whole picture). The anchor, interleaved, is the crop
// extraction every render follows.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench_support.h"
#include "effects/previews/preview_frame.h"
#include "effects/previews/tone_previews.h"
#include "image/channel_means.h"

namespace {

constexpr int kCropW = 260, kCropH = 240;  // above the statics' pixel sizes

CKpImage& Big() { return kpbench::SharedBigPicture(); }

kp::PreviewBuffer Crop() { return kpbench::BigPictureCrop(1000, 1500, kCropW, kCropH); }

using Renderer = kpbench::PreviewRenderer;

void TimeRender(benchmark::State& state, const Renderer& render) { kpbench::TimeRenderOnCrop(state, Crop(), Crop, render); }

void BM_OpenHistogramAndMean(benchmark::State& state) {
  static int red[256], green[256], blue[256];
  kpbench::TimeAgainst(state, "crop", [] { benchmark::DoNotOptimize(Crop()); }, "open", [&] {
    Big().GetHistogram(red, green, blue);
    long long mean[3];
    kp::LayerChannelMeans(Big(), Big().pixels, mean);
    benchmark::DoNotOptimize(mean);
  });
}
BENCHMARK(BM_OpenHistogramAndMean)->UseManualTime()->Unit(benchmark::kMillisecond);

const struct {
  const char* name;
  Renderer render;
} kRenderers[] = {
    {"Contrast/60", [](auto& c, auto& o) { kp::RenderTonePreview(c, o, {1, 60}); }},
    {"Posterize/4", [](auto& c, auto& o) { kp::RenderTonePreview(c, o, {3, 4}); }},
    {"TwoLevels/128", [](auto& c, auto& o) { kp::RenderTonePreview(c, o, {4, 128}); }},
    {"ColorBalance/default", [](auto& c, auto& o) { kp::RenderColorAdjustPreview(c, o, {1, 0, 0, 0}); }},
    {"HueSaturation/default", [](auto& c, auto& o) { kp::RenderColorAdjustPreview(c, o, {3, 0, 0, 0}); }},
    {"HueSaturation/heaviest", [](auto& c, auto& o) { kp::RenderColorAdjustPreview(c, o, {3, 180, 255, -255}); }},
    {"Gamma/default", [](auto& c, auto& o) { kp::RenderColorAdjustPreview(c, o, {5, 10, 10, 10}); }},
    {"Histogram/default", [](auto& c, auto& o) { kp::RenderHistogramPreview(c, o, {0, 255, 0}); }},
    {"Extreme/default", [](auto& c, auto& o) { kp::RenderExtremePreview(c, o, {true, 10, 0}); }},
    {"Extreme/square20", [](auto& c, auto& o) { kp::RenderExtremePreview(c, o, {true, 20, 1}); }},
    {"Extreme/diamond20", [](auto& c, auto& o) { kp::RenderExtremePreview(c, o, {false, 20, 2}); }},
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

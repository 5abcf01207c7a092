// The crystal, weave, cylinder and random polygon previews on the
// 24-megapixel picture's crop, at the dialogs' default and heaviest
// parameters. The anchor, interleaved, is the crop extraction every render
// follows.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench_support.h"
#include "effects/previews/cell_relief_previews.h"
#include "effects/previews/preview_frame.h"
#include "effects/previews/random_polygon_previews.h"

namespace {

constexpr int kCropW = 300, kCropH = 360;  // above the largest static (the cylinder's)

CKpImage& Big() { return kpbench::SharedBigPicture(); }

// 300 x 360 from (1000, 1500) of the shared big picture, a new buffer each call.
kp::PreviewBuffer Crop() { return kpbench::BigPictureCrop(1000, 1500, kCropW, kCropH); }

using Renderer = kpbench::PreviewRenderer;

// Crop() is called once here for the crop every render reads, and Crop itself is passed as the
// extractor timed each iteration as the anchor.
void TimeRender(benchmark::State& state, const Renderer& render) { kpbench::TimeRenderOnCrop(state, Crop(), Crop, render); }

using S = kp::CrystalStyle;
// Each entry becomes benchmark BM_Preview/<name>, timed through TimeRender; S names
// kp::CrystalStyle for the crystal rows.
const struct {
  const char* name;
  Renderer render;
} kRenderers[] = {
    {"Crystal/default", [](auto& c, auto& o) { kp::RenderCrystalPreview(c, o, {S::Upward, 10, 100, 10}); }},
    {"Crystal/radius3", [](auto& c, auto& o) { kp::RenderCrystalPreview(c, o, {S::Downward, 3, 100, 10}); }},
    {"Crystal/radius100", [](auto& c, auto& o) { kp::RenderCrystalPreview(c, o, {S::Downward, 100, 100, 10}); }},
    {"Weave/default", [](auto& c, auto& o) { kp::RenderWeavePreview(c, o, {0, 10, 100, 10, 0}); }},
    {"Weave/dome100", [](auto& c, auto& o) { kp::RenderWeavePreview(c, o, {1, 100, 100, 10, 10}); }},
    {"Cylinder/default", [](auto& c, auto& o) { kp::RenderCylinderPreview(c, o, {100, 50, 100, 5, false, true, 1}); }},
    {"Cylinder/1x1", [](auto& c, auto& o) { kp::RenderCylinderPreview(c, o, {1, 1, 100, 5, true, false, 10}); }},
    {"RandomPolygon/default", [](auto& c, auto& o) { kp::RenderRandomPolygonPreview(c, o, {0, 32, 21}); }},
    {"RandomPolygon/finest", [](auto& c, auto& o) { kp::RenderRandomPolygonPreview(c, o, {0, 150, 100}); }},
};

// Registers every table entry during static initialisation; kRegistered exists only so the loop
// runs, and [&r] refers to the static table, which outlives the benchmarks.
[[maybe_unused]] const bool kRegistered = [] {
  for (const auto& r : kRenderers)
    benchmark::RegisterBenchmark((std::string("BM_Preview/") + r.name).c_str(),
                                 [&r](benchmark::State& state) { TimeRender(state, r.render); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

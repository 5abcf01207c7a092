// The tile mosaic, shape mosaic, glass, roll and add-noise renderers on a crop
// of the 24-megapixel picture larger than any of their statics, at the
// dialogs' default and heaviest parameters. The anchor, interleaved, is the
// crop extraction every render follows.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench_support.h"
#include "effects/previews/facet_previews.h"
#include "effects/previews/roll_noise_previews.h"
#include "effects/previews/tile_previews.h"

namespace {

constexpr int kCropW = 280, kCropH = 300;  // above the statics' pixel sizes

CKpImage& Big() { return kpbench::SharedBigPicture(); }

// Every call cuts the same kCropW by kCropH area at the fixed offsets 1000 and 1500 of the big
// picture.
kp::PreviewBuffer Crop() { return kpbench::BigPictureCrop(1000, 1500, kCropW, kCropH); }

using Renderer = kpbench::PreviewRenderer;

// A crop made now goes in together with Crop itself, which TimeRenderOnCrop can call again for
// further crops.
void TimeRender(benchmark::State& state, const Renderer& render) { kpbench::TimeRenderOnCrop(state, Crop(), Crop, render); }

// One entry per benchmark: the name gives its suffix, and the renderer takes a crop and an output,
// which the generic lambdas accept as whatever types Renderer passes.
const struct {
  const char* name;
  Renderer render;
} kRenderers[] = {
    {"Mosaic/10", [](auto& c, auto& o) { kp::RenderMosaicPreview(c, o, {10, 10}); }},
    {"Mosaic/2", [](auto& c, auto& o) { kp::RenderMosaicPreview(c, o, {2, 2}); }},
    {"ShiftMosaic/2", [](auto& c, auto& o) { kp::RenderShiftMosaicPreview(c, o, {2, 2, 0, 0}); }},
    {"TileMosaic/default", [](auto& c, auto& o) { kp::RenderTileMosaicPreview(c, o, {10, 10, 4, 25, 25, 2}); }},
    {"TileMosaic/2x2depth20", [](auto& c, auto& o) { kp::RenderTileMosaicPreview(c, o, {2, 2, 20, 100, 100, 2}); }},
    {"Triangle/20", [](auto& c, auto& o) { kp::RenderTriangleMosaicPreview(c, o, {20}); }},
    {"Triangle/5", [](auto& c, auto& o) { kp::RenderTriangleMosaicPreview(c, o, {5}); }},
    {"Hexagon/5", [](auto& c, auto& o) { kp::RenderHexagonMosaicPreview(c, o, {5}); }},
    {"GlassTriangle/10", [](auto& c, auto& o) { kp::RenderGlassTrianglePreview(c, o, {10, 10}); }},
    {"GlassDiamond/30", [](auto& c, auto& o) { kp::RenderGlassDiamondPreview(c, o, {30, 30}); }},
    {"GlassHexagon/3", [](auto& c, auto& o) { kp::RenderGlassHexagonPreview(c, o, {3, 3}); }},
    {"GlassHexagon/30", [](auto& c, auto& o) { kp::RenderGlassHexagonPreview(c, o, {30, 30}); }},
    {"NoiseGrid/default", [](auto& c, auto& o) { kp::RenderNoisePreview(c, o, {true, 1, 100}); }},
    {"NoiseRandom/10x10", [](auto& c, auto& o) { kp::RenderNoisePreview(c, o, {false, 10, 10}); }},
    {"RollH/thumb", [](auto& c, auto& o) { kp::RenderRollHPreview(c, o, {kpbench::kBigWidth, -0.01, 100}); }},
    {"RotateV/thumb", [](auto& c, auto& o) { kp::RenderRotateVPreview(c, o, {-300, 45}); }},
};

// Runs once during static initialisation, before main, and registers one benchmark per table
// entry, named BM_MosaicPreview/ followed by the entry's name.
[[maybe_unused]] const bool kRegistered = [] {
  // Each registered lambda holds a reference to its table entry, which has static storage duration
  // and so outlives every run.
  for (const auto& r : kRenderers)
    benchmark::RegisterBenchmark((std::string("BM_MosaicPreview/") + r.name).c_str(),
                                 [&r](benchmark::State& state) { TimeRender(state, r.render); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  // The value only serves to run the registration; nothing reads it.
  return true;
}();

}  // namespace

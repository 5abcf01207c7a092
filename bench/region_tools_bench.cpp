// Region tools over a polygon covering most of the 24-megapixel picture,
// against the whole-picture kernels of the same effect, interleaved.
#include <vector>

#include "kernel_bench.h"
#include "support/fake_host.h"

namespace {

// A hexagon covering about 90 % of the picture.
kp::PolygonRegion MostOfThePicture(RECT& box) {
  // The six corners run clockwise from the left middle point, at one twentieth of the width, over
  // the top and down the right edge.
  const int w = kpbench::kBigWidth, h = kpbench::kBigHeight;
  const std::vector<POINT> points{{w / 20, h / 2}, {w / 8, 0},     {w - w / 8, 0},
                                  {w - 1, h / 2},  {w - w / 8, h - 1}, {w / 8, h - 1}};
  // The bounding box of those six points: the left at w / 20 from the leftmost point, the right at
  // w - 1, and the top and bottom at 0 and h - 1.
  box = {w / 20, 0, w - 1, h - 1};
  return kp::PolygonRegion(points);
}

void Compare(benchmark::State& state, const std::string& kernelName, const kpbench::Kernel& kernel,
             const std::function<void(CKpImage&, const kp::PolygonRegion&, RECT*)>& tool) {
  kptest::FakeHost host;  // busy, never aborts
  // Two separate pictures, so the whole-picture kernel and the region tool never work on each
  // other's output.
  auto whole = kpbench::BigPicture();
  auto region = kpbench::BigPicture();
  RECT box{};
  const kp::PolygonRegion polygon = MostOfThePicture(box);
  kpbench::TimeAgainst(
      state, kernelName, [&] { kernel(*whole); },
      "region",
      [&] {
        // The tool takes a non-const pointer, so each run gets a fresh copy and the original box
        // stays the same for the next run.
        RECT b = box;
        tool(*region, polygon, &b);
      });
}

}  // namespace

static void BM_RegionBlurVsGaussBlur(benchmark::State& state) {
  Compare(
      state, "GaussBlur", [](CKpImage& i) { i.GaussBlur(5); },
      [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { i.BlurRegion(r, b, 5); });
}
// Iterations(3) fixes the count, because each run covers most of a 24-megapixel picture.
BENCHMARK(BM_RegionBlurVsGaussBlur)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_RegionTileMosaicVsChocolate(benchmark::State& state) {
  Compare(
      state, "MosaicChocolateH", [](CKpImage& i) { i.MosaicChocolateH(10, 10, 4, 25, 25, 1); },
      [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { i.TileMosaicRegion(r, b, 10, 10, 4, 25, 25, 1); });
}
// Both sides get the same tile arguments (10, 10, 4, 25, 25, 1), so only the region handling
// differs.
BENCHMARK(BM_RegionTileMosaicVsChocolate)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

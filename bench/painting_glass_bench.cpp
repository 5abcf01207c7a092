// Painting, glass and pyramid kernels on a 24-megapixel picture.
#include "kernel_bench.h"

using kpbench::RunKernel;

BENCHMARK_CAPTURE(RunKernel, Painting_r3, [](CKpImage& i) { i.Painting(3, 24); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, Painting_r7, [](CKpImage& i) { i.Painting(7, 112); })->Unit(benchmark::kMillisecond);
// The painting rank against the median kernel on the same window, run in
// turns (median rank, rank median) on the photo-like picture, put back before
// every run: args radius, rank. The median blend reads a table by source and
// median as the painting does. The ratio is rank / median over pairs of
// turns, as median and range.
static void BM_PaintingRankAgainstMedian(benchmark::State& state) {
  const int radius = static_cast<int>(state.range(0));
  const int rank = static_cast<int>(state.range(1));
  auto img = kpbench::PhotoPicture();
  kpbench::TimeInTurnsFromPhoto(
      state, {img.get()}, "median", [&] { img->MedianFilter(radius, 15.0); }, "rank",
      [&] { img->Painting(radius, rank); });
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_PaintingRankAgainstMedian)
    ->ArgsProduct({{1}, {0, 4, 8}})
    ->ArgsProduct({{2}, {0, 6, 12, 24}})
    ->ArgsProduct({{3}, {0, 12, 24, 36, 48}})
    ->ArgsProduct({{5}, {0, 60, 120}})
    ->ArgsProduct({{7}, {0, 56, 112, 224}})
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(RunKernel, GlassTriangle_10x10, [](CKpImage& i) { i.GlassTriangle(10, 10); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, GlassDiamond_30x30, [](CKpImage& i) { i.GlassDiamond(30, 30); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, GlassHexagon_3x3, [](CKpImage& i) { i.GlassHexagon(3, 3); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, GlassHexagon_30x30, [](CKpImage& i) { i.GlassHexagon(30, 30); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, GlassPyramid_40x40, [](CKpImage& i) { i.GlassPyramid(40, 40, 20, 20); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, GlassPyramid_200x200, [](CKpImage& i) { i.GlassPyramid(200, 200, 100, 100); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, GlassCutGrid_10, [](CKpImage& i) { i.GlassCutGrid(10); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, GlassBlock_10, [](CKpImage& i) { i.GlassBlock(10); })->Unit(benchmark::kMillisecond);

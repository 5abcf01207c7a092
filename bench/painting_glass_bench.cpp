// Painting, glass and pyramid kernels on a 24-megapixel picture.
#include "kernel_bench.h"

using kpbench::RunKernel;

BENCHMARK_CAPTURE(RunKernel, Painting_r3, [](CKpImage& i) { i.Painting(3, 24); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, Painting_r7, [](CKpImage& i) { i.Painting(7, 112); })->Unit(benchmark::kMillisecond);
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

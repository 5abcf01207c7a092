// Polygon mosaics and hexagon patterns on a 24-megapixel picture.
#include "kernel_bench.h"

using kpbench::RunKernel;

// The finest grid the random-polygon dialog offers: half the shorter side.
BENCHMARK_CAPTURE(RunKernel, RandomTriangle_2000, [](CKpImage& i) { i.MosaicRandomTriangle(2000, 1333); })
    ->Unit(benchmark::kMillisecond);
// Each BENCHMARK_CAPTURE registers RunKernel with the lambda as its extra argument, under the name
// RunKernel/<label>. This square run uses the same grid as the triangle run above.
BENCHMARK_CAPTURE(RunKernel, RandomSquare_2000, [](CKpImage& i) { i.MosaicRandomSquare(2000, 1333); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, RandomTriangle_300, [](CKpImage& i) { i.MosaicRandomTriangle(300, 200); })
    ->Unit(benchmark::kMillisecond);
// Triangle, diamond and hexagon each run at 20, and triangle and hexagon also run at 5, so the
// sizes can be compared.
BENCHMARK_CAPTURE(RunKernel, Triangle_5, [](CKpImage& i) { i.MosaicTriangle(5); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, Triangle_20, [](CKpImage& i) { i.MosaicTriangle(20); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, Diamond_20, [](CKpImage& i) { i.MosaicDiamond(20); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, Hexagon_5, [](CKpImage& i) { i.MosaicHexagon(5); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, Hexagon_20, [](CKpImage& i) { i.MosaicHexagon(20); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, PatternSphere_20, [](CKpImage& i) { i.PatternSphere(20, 5, 50, 0.8, 10, 20, 30, 1); })
    ->Unit(benchmark::kMillisecond);
// Uses a ratio of 1.1, as the Honeycomb entries of the pattern previews do.
BENCHMARK_CAPTURE(RunKernel, PatternSphereFigured_5, [](CKpImage& i) { i.PatternSphereFigured(5, 5, 50, 1.1, 10, 20, 30, 0); })
    ->Unit(benchmark::kMillisecond);
// PatternRaised takes four arguments, where the sphere kernels above take eight.
BENCHMARK_CAPTURE(RunKernel, PatternRaised_100, [](CKpImage& i) { i.PatternRaised(100, 2, 50, 0.92); })
    ->Unit(benchmark::kMillisecond);

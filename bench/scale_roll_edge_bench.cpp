/*
 * Times scaling, smoothing reduction, roll, noise and edge kernels of CKpImage through
 * BENCHMARK_CAPTURE. The scale, reduce and roll cases go through RunResizingKernel; the noise and
 * edge cases go through RunKernel. The case names state the target size or arguments.
 */
#include "kernel_bench.h"

using kpbench::RunKernel;
using kpbench::RunResizingKernel;

// The half, same and tenth cases pass targets of 3000 x 2000, 6000 x 4000 and 600 x 400.
BENCHMARK_CAPTURE(RunResizingKernel, ScaleBilinear_half, [](CKpImage& i) {
  i.ScaleBilinear(3000, 2000);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResizingKernel, ScaleBilinear_same, [](CKpImage& i) {
  i.ScaleBilinear(6000, 4000);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResizingKernel, ScaleNearest_same, [](CKpImage& i) {
  i.ScaleNearest(6000, 4000);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResizingKernel, SmoothReduce_half, [](CKpImage& i) {
  i.SmoothReduce(3000, 2000, 0xFFFFFF);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResizingKernel, SmoothReduce_tenth, [](CKpImage& i) {
  i.SmoothReduce(600, 400, 0xFFFFFF);
})->Unit(benchmark::kMillisecond);
// The roll cases also go through RunResizingKernel, with the same arguments in both directions.
BENCHMARK_CAPTURE(RunResizingKernel, RollH, [](CKpImage& i) { i.RollH(-0.05, 1000); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResizingKernel, RollV, [](CKpImage& i) { i.RollV(-0.05, 1000); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, NoiseFullColor_50, [](CKpImage& i) {
  i.NoiseFullColor(50);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, NoiseFullGray_50, [](CKpImage& i) { i.NoiseFullGray(50); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, EdgeWhiteBase, [](CKpImage& i) { i.EdgeWhiteBase(); })->Unit(benchmark::kMillisecond);
// In the name, m50 stands for the argument -50, because a BENCHMARK_CAPTURE name must be a valid
// identifier and cannot hold a minus sign.
BENCHMARK_CAPTURE(RunKernel, EdgeShaded_1_m50, [](CKpImage& i) {
  i.EdgeShaded(1, -50);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, EdgeGivenColor_1, [](CKpImage& i) {
  i.EdgeGivenColor(1, 0xFFFFFF);
})->Unit(benchmark::kMillisecond);

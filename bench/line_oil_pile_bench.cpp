/*
 * Times the oil painting, line, pile ramp and cut glass kernels on the big picture through
 * RunKernel, each lambda run again and again on one picture that is not put back between runs.
 */
#include "kernel_bench.h"

using kpbench::RunKernel;

// The dialog offers radius 1..5 and coarseness 1..50.
BENCHMARK_CAPTURE(RunKernel, OilPainting_5_10, [](CKpImage& i) {
  i.OilPainting(5, 10);
})->Unit(benchmark::kMillisecond);
// Together with the 5, 10 case, this and the next vary one of radius and coarseness at a time:
// coarseness 1 here, radius 1 next.
BENCHMARK_CAPTURE(RunKernel, OilPainting_5_1, [](CKpImage& i) { i.OilPainting(5, 1); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, OilPainting_1_10, [](CKpImage& i) {
  i.OilPainting(1, 10);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, LinesH_10_1, [](CKpImage& i) { i.LinesH(10, 1); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, LinesV_10_1, [](CKpImage& i) { i.LinesV(10, 1); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, PileRampRight_10_10, [](CKpImage& i) {
  i.PileRampRight(10, 1.0, 10, 1);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, PileRampDown_10_10, [](CKpImage& i) {
  i.PileRampDown(10, 1.0, 10, 0);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, CutGlassH_20, [](CKpImage& i) { i.CutGlassH(20); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, CutGlassV_20, [](CKpImage& i) { i.CutGlassV(20); })->Unit(benchmark::kMillisecond);

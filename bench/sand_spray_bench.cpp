/*
 * Registers seven spray and sand kernels of CKpImage with BENCHMARK_CAPTURE, each pairing a case
 * name with a lambda that kpbench::RunKernel calls on the picture. The name carries the arguments:
 * SprayAngle_300_30 calls SprayAngle(300, 30).
 */
#include "kernel_bench.h"

using kpbench::RunKernel;

BENCHMARK_CAPTURE(RunKernel, SandPainting_100, [](CKpImage& i) { i.SandPainting(100); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, SprayH_10, [](CKpImage& i) { i.SprayH(10); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, SprayRisingRight_10, [](CKpImage& i) {
  i.SprayRisingRight(10);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, SprayAngle_300_30, [](CKpImage& i) {
  i.SprayAngle(300, 30);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, SprayMoveLeftToRight_10, [](CKpImage& i) {
  i.SprayMoveLeftToRight(10);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, SprayMoveFromCenter_10, [](CKpImage& i) {
  i.SprayMoveFromCenter(10);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, SprayMoveFromPoint_300, [](CKpImage& i) {
  // Only the first of the three arguments, 300, appears in the case name.
  i.SprayMoveFromPoint(300, 1000, 3000);
})->Unit(benchmark::kMillisecond);

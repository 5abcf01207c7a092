/*
 * Times the median filter, median noise removal and YCC adjustment on the big picture through
 * RunKernel; each Arg registers a separate case whose radius state.range(0) reads back.
 */
#include "kernel_bench.h"

static void BM_MedianFilter(benchmark::State& state) {
  const int radius = static_cast<int>(state.range(0));
  kpbench::RunKernel(state, [radius](CKpImage& img) { img.MedianFilter(radius, 128.0); });
}
BENCHMARK(BM_MedianFilter)->Arg(2)->Arg(3)->Arg(6)->Arg(13)->Unit(benchmark::kMillisecond);

static void BM_RemoveNoiseMedian(benchmark::State& state) {
  const int radius = static_cast<int>(state.range(0));
  // Threshold 1.0 here, against -1.0 in the plain median below, so the two cases differ only in
  // that argument.
  kpbench::RunKernel(state, [radius](CKpImage& img) { img.RemoveNoiseMedian(radius, 1.0); });
}
BENCHMARK(BM_RemoveNoiseMedian)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

static void BM_AdjustYcc(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.AdjustYcc(0, 25, 0); });
}
// AdjustYcc takes no argument from the benchmark, so a single case is registered.
BENCHMARK(BM_AdjustYcc)->Unit(benchmark::kMillisecond);

// The plain median (a threshold below zero replaces every pixel), the
// operation the comparison scripts time against other programs.
static void BM_PlainMedian(benchmark::State& state) {
  const int radius = static_cast<int>(state.range(0));
  kpbench::RunKernel(state, [radius](CKpImage& img) { img.RemoveNoiseMedian(radius, -1.0); });
}
BENCHMARK(BM_PlainMedian)->Arg(2)->Unit(benchmark::kMillisecond);

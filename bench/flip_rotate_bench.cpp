/*
 * Times the flips and quarter turns of CKpImage in milliseconds, all registered from an anonymous
 * namespace.
 */
#include "kernel_bench.h"

namespace {

// A flip keeps width and height, so RunKernel can run it on the same picture in every iteration.
void BM_FlipHorizontal(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.FlipHorizontal(); });
}
BENCHMARK(BM_FlipHorizontal)->Unit(benchmark::kMillisecond);

void BM_FlipVertical(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.FlipVertical(); });
}
BENCHMARK(BM_FlipVertical)->Unit(benchmark::kMillisecond);

// The quarter turns change the size: each runs on a fresh picture.
void BM_Rotate90CW(benchmark::State& state) {
  // A quarter turn swaps width and height: a 6 x 4 picture comes out 4 x 6.
  kpbench::RunResizingKernel(state, [](CKpImage& img) { img.Rotate90CW(); });
}
BENCHMARK(BM_Rotate90CW)->Unit(benchmark::kMillisecond);

void BM_Rotate90CCW(benchmark::State& state) {
  kpbench::RunResizingKernel(state, [](CKpImage& img) { img.Rotate90CCW(); });
}
BENCHMARK(BM_Rotate90CCW)->Unit(benchmark::kMillisecond);

}  // namespace

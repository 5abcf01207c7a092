/*
 * Times four CKpImage kernels, the double-diagonal and vertical blinds, the button effect and the
 * frame effect, each through kpbench::RunKernel with fixed arguments, one benchmark apiece,
 * reported in milliseconds. The two blinds share their first two arguments, 16 and 2.5.
 */
#include "kernel_bench.h"

namespace {

void BM_BlindDoubleDiagonal(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.BlindDoubleDiagonal(16, 2.5, -1.5); });
}
BENCHMARK(BM_BlindDoubleDiagonal)->Unit(benchmark::kMillisecond);

void BM_BlindVertical(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.BlindVertical(16, 2.5); });
}
BENCHMARK(BM_BlindVertical)->Unit(benchmark::kMillisecond);

void BM_ButtonEffect(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.ButtonEffect(100, 40, 60); });
}
BENCHMARK(BM_ButtonEffect)->Unit(benchmark::kMillisecond);

void BM_FrameEffect(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.FrameEffect(100, 10, 20, 30); });
}
BENCHMARK(BM_FrameEffect)->Unit(benchmark::kMillisecond);

}  // namespace

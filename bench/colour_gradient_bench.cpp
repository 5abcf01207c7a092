#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace {

constexpr COLORREF kA = 0x3080F0;
constexpr COLORREF kB = 0xF02010;

void Report(benchmark::State& state, const CKpImage& img) {
  state.SetItemsProcessed(state.iterations() * img.width * img.height);
}

}  // namespace

static void BM_GradationLRWhiteBase(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->GradationLRWhiteBase(kA, kB, 0.3);
  Report(state, *img);
}
BENCHMARK(BM_GradationLRWhiteBase)->Unit(benchmark::kMillisecond);

static void BM_GradationTBBlackBase(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->GradationTBBlackBase(kA, kB, 0.3);
  Report(state, *img);
}
BENCHMARK(BM_GradationTBBlackBase)->Unit(benchmark::kMillisecond);

static void BM_GradationCircleWhiteBase(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->GradationCircleWhiteBase(kA, kB, img->width / 2, img->height / 2, 0.8);
  Report(state, *img);
}
BENCHMARK(BM_GradationCircleWhiteBase)->Unit(benchmark::kMillisecond);

static void BM_GradationSquareBlackBase(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->GradationSquareBlackBase(kA, kB, img->width / 2, img->height / 2, 1.2);
  Report(state, *img);
}
BENCHMARK(BM_GradationSquareBlackBase)->Unit(benchmark::kMillisecond);

#include "fresh_picture.h"

static void BM_PrintBWOrdered(benchmark::State& state) {
  static const int bayer[16] = {0, 128, 32, 160, 192, 64, 224, 96, 48, 176, 16, 144, 240, 112, 208, 80};
  kpbench::TimeOnFreshPicture(state, [](CKpImage& i) { i.PrintBWOrdered(bayer, 4); });
}
BENCHMARK(BM_PrintBWOrdered)->Unit(benchmark::kMillisecond);

static void BM_PrintBWDiffusion(benchmark::State& state) {
  kpbench::TimeOnFreshPicture(state, [](CKpImage& i) { i.PrintBWDiffusion(); });
}
BENCHMARK(BM_PrintBWDiffusion)->Unit(benchmark::kMillisecond);

static void BM_PrintColorDiffusion(benchmark::State& state) {
  kpbench::TimeOnFreshPicture(state, [](CKpImage& i) { i.PrintColorDiffusion(); });
}
BENCHMARK(BM_PrintColorDiffusion)->Unit(benchmark::kMillisecond);

static void BM_PrintColorThreeLevel(benchmark::State& state) {
  kpbench::TimeOnFreshPicture(state, [](CKpImage& i) { i.PrintColorThreeLevel(); });
}
BENCHMARK(BM_PrintColorThreeLevel)->Unit(benchmark::kMillisecond);

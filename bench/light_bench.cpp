#include <cstdint>

#include "kernel_bench.h"

// Dialog defaults: radius 20, threshold 255.
static void BM_LightCloud20(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.LightCloud(20, 255); });
}
BENCHMARK(BM_LightCloud20)->Unit(benchmark::kMillisecond);

static void BM_LightCloud60(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.LightCloud(60, 255); });
}
BENCHMARK(BM_LightCloud60)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_LightSnow20(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.LightSnow(20, 0.3, 1.2, -0.7, 240); });
}
BENCHMARK(BM_LightSnow20)->Unit(benchmark::kMillisecond);

static void BM_LightCrossLaser(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.LightCrossLaser(3000, 2000, 1500, 200, 255, 240, 200); });
}
BENCHMARK(BM_LightCrossLaser)->Unit(benchmark::kMillisecond);

// LightCloud on pictures where most bright pixels have no brighter-or-equal
// neighbour on their row or column; the radius is the argument.
namespace {

// The busy picture at half brightness with white pixels where bright(x, row).
template <class Bright>
void DimWithWhite(CKpImage& img, Bright&& bright) {
  const int stride = img.Stride();
  for (int row = 0; row < img.height; ++row) {
    BYTE* p = img.pixels + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < img.width; ++x, p += 3) {
      const bool white = bright(x, row);
      for (int c = 0; c < 3; ++c) p[c] = white ? BYTE{255} : static_cast<BYTE>(p[c] / 2);
    }
  }
  img.CopyPixelsToSrc();
}

}  // namespace

// Thin rising diagonal lines 64 columns apart.
static void BM_LightCloudDiagonalLines(benchmark::State& state) {
  const int r = static_cast<int>(state.range(0));
  kpbench::RunKernel(
      state, [r](CKpImage& i) { i.LightCloud(r, 255); },
      [](CKpImage& i) { DimWithWhite(i, [](int x, int row) { return (x - row) % 64 == 0; }); });
}
BENCHMARK(BM_LightCloudDiagonalLines)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);

// One pixel in 200 white, scattered at random.
static void BM_LightCloudSparkles(benchmark::State& state) {
  const int r = static_cast<int>(state.range(0));
  kpbench::RunKernel(
      state, [r](CKpImage& i) { i.LightCloud(r, 255); },
      [](CKpImage& i) {
        std::uint64_t seed = 88172645463325252u;
        DimWithWhite(i, [&](int, int) {
          seed ^= seed << 13;
          seed ^= seed >> 7;
          seed ^= seed << 17;
          return seed % 200 == 0;
        });
      });
}
BENCHMARK(BM_LightCloudSparkles)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every pixel bright.
static void BM_LightCloudThreshold0(benchmark::State& state) {
  const int r = static_cast<int>(state.range(0));
  kpbench::RunKernel(state, [r](CKpImage& i) { i.LightCloud(r, 0); });
}
BENCHMARK(BM_LightCloudThreshold0)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);

// Single white dots two columns right and one row down from each other, the
// lines of dots 64 columns apart: no dot has another on its row, column or
// diagonals within reach.
static void BM_LightCloudKnightDots(benchmark::State& state) {
  const int r = static_cast<int>(state.range(0));
  kpbench::RunKernel(
      state, [r](CKpImage& i) { i.LightCloud(r, 255); },
      [](CKpImage& i) { DimWithWhite(i, [](int x, int row) { return ((x - 2 * row) % 64 + 64) % 64 == 0; }); });
}
BENCHMARK(BM_LightCloudKnightDots)->Arg(20)->Arg(60)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every pixel bright, the busy picture cut to three values per channel.
static void BM_LightCloudFewValues(benchmark::State& state) {
  const int r = static_cast<int>(state.range(0));
  kpbench::RunKernel(
      state, [r](CKpImage& i) { i.LightCloud(r, 0); },
      [](CKpImage& i) {
        for (std::size_t k = 0; k < i.LayerBytes(); ++k) i.pixels[k] = static_cast<BYTE>(i.pixels[k] / 86 * 120);
        i.CopyPixelsToSrc();
      });
}
BENCHMARK(BM_LightCloudFewValues)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);

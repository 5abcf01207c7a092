// The photo-mosaic build: 500 tiles (640 x 480 JPEG files) into a 6000 x 4000
// background with cells of 30 x 30. In one run, interleaved:
// - the bare decode of the same 500 files on one core (the anchor);
// - the build, with its tile pass timed apart (decode, resize, mean, work
//   file) in tiles per second, and the whole build in seconds.
// ratio = tile-pass rate / (processors x one-core decode rate); on a shared
// machine pass_1thread_tiles_per_s (the pass on one worker, in the same run)
// tells what the threads gain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "image/photo_mosaic_build.h"
#include "platform/host.h"
#include "support/test_images.h"

namespace {

constexpr int kTiles = 500;

struct TileFiles {
  kptest::TempDir dir;
  std::vector<std::string> sources;
  std::vector<std::string> work;
  TileFiles() {
    for (int i = 0; i < kTiles; ++i) {
      sources.push_back(dir.File("tile" + std::to_string(i) + ".jpg"));
      work.push_back(dir.File("mmp_" + std::to_string(i) + ".tmp"));
      kptest::MakePattern(640, 480, static_cast<unsigned>(i + 1))->SaveJpeg(sources.back());
    }
  }
};

class TimingObserver final : public kp::mosaic::BuildObserver {
 public:
  bool Continue() override { return true; }
  void TilesReady() override { tilesReady = std::chrono::steady_clock::now(); }
  std::chrono::steady_clock::time_point tilesReady;
};

}  // namespace

static void BM_PhotoMosaicBuild500Tiles(benchmark::State& state) {
  static TileFiles files;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  kp::mosaic::BuildSettings s;
  s.tileWidth = 30;
  s.tileHeight = 30;
  s.columns = kpbench::kBigWidth / 30;
  s.rows = kpbench::kBigHeight / 30;
  s.correctTiles = 1;
  double decodeTotal = 0, passTotal = 0, buildTotal = 0, pass1Total = 0;
  // The tile pass alone on one worker: a small background, so that little
  // but the pass is timed.
  const auto passOnOneThread = [&] {
    auto small = kptest::MakePattern(300, 300, 5);
    kp::mosaic::BuildSettings one = s;
    one.columns = one.rows = 10;
    std::vector<int> used(kTiles, 1), counts, cellTiles, candidates;
    std::vector<double> tr, tg, tb, cr, cg, cb, distances;
    int usable = 0;
    kp::mosaic::BuildArrays a{used, counts, tr, tg, tb, cr, cg, cb, cellTiles, distances, candidates, usable};
    TimingObserver observer;
    const auto start = std::chrono::steady_clock::now();
    kp::mosaic::Build(*small, files.sources, files.work, one, a, observer, 1);
    return std::chrono::duration<double>(observer.tilesReady - start).count();
  };
  for (auto _ : state) {
    pass1Total += passOnOneThread();
    decodeTotal += kpbench::Seconds([&] {
      for (const std::string& path : files.sources) {
        CKpImage img;
        benchmark::DoNotOptimize(img.LoadImageFile(path));
      }
    });
    auto picture = kpbench::BigPicture();
    picture->FreeSrc();
    std::vector<int> used(kTiles, 1), counts, cellTiles, candidates;
    std::vector<double> tr, tg, tb, cr, cg, cb, distances;
    int usable = 0;
    kp::mosaic::BuildArrays a{used, counts, tr, tg, tb, cr, cg, cb, cellTiles, distances, candidates, usable};
    TimingObserver observer;
    const auto start = std::chrono::steady_clock::now();
    const kp::mosaic::BuildResult r = kp::mosaic::Build(*picture, files.sources, files.work, s, a, observer, cores);
    const auto end = std::chrono::steady_clock::now();
    if (r.outcome != kp::mosaic::Outcome::Done) state.SkipWithError("the build did not finish");
    passTotal += std::chrono::duration<double>(observer.tilesReady - start).count();
    const double build = std::chrono::duration<double>(end - start).count();
    buildTotal += build;
    state.SetIterationTime(build);
  }
  const double n = static_cast<double>(state.iterations());
  const double decodeRate = kTiles * n / decodeTotal;
  const double passRate = kTiles * n / passTotal;
  state.counters["cores"] = cores;
  state.counters["decode_1core_tiles_per_s"] = decodeRate;
  state.counters["tile_pass_tiles_per_s"] = passRate;
  state.counters["ratio"] = passRate / (cores * decodeRate);
  state.counters["pass_1thread_tiles_per_s"] = kTiles * n / pass1Total;
  state.counters["build_s"] = buildTotal / n;
}
BENCHMARK(BM_PhotoMosaicBuild500Tiles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

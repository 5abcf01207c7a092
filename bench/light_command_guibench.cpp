// The light diffusion commands on a 24-megapixel picture through their ids
// (the abortable frame: processing dialog, the watched row pumps, source copy,
// step file, list row, refresh) against the kernel alone, interleaved in every
// iteration, at the dialogs' radius 20 and at 60.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>

#include "app/CommandRouting.h"
#include "app/PictavonApp.h"
#include "bench_support.h"
#include "gui_bench_main.h"
#include "document/PictavonDoc.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/LightBlindCommands.h"
#include "image/KpImage.h"
#include "views/PictavonView.h"

namespace {

constexpr int kLightLine = 32868;
constexpr int kLightCloud = 32871;

// Threshold 255 (the dialogs' start): the pixels with a channel at 255 give light.
void Run(benchmark::State& state, int id, const std::function<void(CKpImage&)>& kernel) {
  const int radius = static_cast<int>(state.range(0));
  effects::ScopedMemberSource<effects::CloudMembers> cloud(
      [radius](int) { return std::optional(effects::CloudMembers{radius, 255}); });
  effects::ScopedMemberSource<effects::LineLightMembers> line(
      [radius](int) { return std::optional(effects::LineLightMembers{radius, 45, 255}); });
  kpbench::OpenBigPicture();
  auto alone = kpbench::BigPicture();
  alone->CopyPixelsToSrc();
  long long bright = 0;
  for (int row = 0; row < alone->height; ++row) {
    const BYTE* p = alone->srcPixels + static_cast<std::size_t>(row) * alone->Stride();
    for (int x = 0; x < alone->width; ++x, p += 3) bright += p[0] == 255 || p[1] == 255 || p[2] == 255;
  }
  double kernelTime = 0, commandTime = 0;
  for (auto _ : state) {
    kernelTime += kpbench::Seconds([&] { kernel(*alone); });
    // Every iteration starts from the same picture.
    const double t = kpbench::TimeCommandFrom(*alone, id);
    commandTime += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bright_pixels"] = static_cast<double>(bright);
  state.counters["kernel_ms"] = 1000 * kernelTime / n;
  state.counters["command_ms"] = 1000 * commandTime / n;
  state.counters["command_per_kernel"] = commandTime / kernelTime;
}

void BM_LightCloudCommand(benchmark::State& state) {
  const int r = static_cast<int>(state.range(0));
  Run(state, kLightCloud, [r](CKpImage& i) { i.LightCloud(r, 255); });
}
BENCHMARK(BM_LightCloudCommand)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_LightLineCommand(benchmark::State& state) {
  const int r = static_cast<int>(state.range(0));
  Run(state, kLightLine, [r](CKpImage& i) { i.LightLine(r, effects::DegreesToRadians(45), 255); });
}
BENCHMARK(BM_LightLineCommand)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return kpbench::ProgramBenchMain(argc, argv); }

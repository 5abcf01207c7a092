// Hue and saturation (色相・彩度) and the right-diagonal hue gradient
// (色相グラデーション（右斜め）) through their ids at the dialogs' defaults, on
// the photo-like 24-megapixel picture, end to end (source copy, kernel, step
// file, list row, refresh). Interleaved in every iteration: the kernel alone
// and its plain form (every pixel computed by itself, for hue and
// saturation; the walk through the 1,024-slot hue cache, for the gradient).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>
#include <functional>

#include "app/CommandRouting.h"
#include "app/PictavonApp.h"
#include "bench_support.h"
#include "document/PictavonDoc.h"
#include "effects/commands/ColorFilterCommands.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ToneCommands.h"
#include "gui_bench_main.h"
#include "hue_anchors.h"
#include "image/KpImage.h"
#include "photo_picture.h"

namespace {

double ThreadSeconds(const std::function<void()>& f) { return kpbench::ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID, f); }
// The command's processor time is the whole process's (its helper threads
// too), as another program's is counted.
double ProcessSeconds(const std::function<void()>& f) { return kpbench::ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID, f); }

constexpr int kHueSaturation = 32803;
constexpr int kHueGradientRightDiag = 32987;

void Run(benchmark::State& state, int id, const kpbench::Kernel& kernel, const kpbench::Kernel& plain) {
  // The dialogs' defaults: hue, saturation and brightness 0; interval 10, base hue 0.
  effects::ScopedMemberSource<effects::ColorAdjustMembers> adjust(
      [](int mode) { return std::optional(effects::ColorAdjustMembers{mode, 0, 0, 0}); });
  effects::ScopedMemberSource<effects::HueGradientMembers> gradient(
      [](int mode) { return std::optional(effects::HueGradientMembers{mode, 0, 10, 20}); });
  kpbench::OpenPicture(kpbench::PhotoPicture());
  auto alone = kpbench::PhotoPicture();
  double kernelTime = 0, plainTime = 0, commandTime = 0, kernelCpu = 0, plainCpu = 0, commandCpu = 0;
  for (auto _ : state) {
    plainCpu += ThreadSeconds([&] { plainTime += kpbench::Seconds([&] { plain(*alone); }); });
    kernelCpu += ThreadSeconds([&] { kernelTime += kpbench::Seconds([&] { kernel(*alone); }); });
    // Every iteration starts from the same picture.
    double t = 0;
    commandCpu += ProcessSeconds([&] { t = kpbench::TimeCommandFrom(*alone, id); });
    commandTime += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["command_ms"] = 1000 * commandTime / n;
  state.counters["kernel_ms"] = 1000 * kernelTime / n;
  state.counters["plain_kernel_ms"] = 1000 * plainTime / n;
  state.counters["command_cpu_ms"] = 1000 * commandCpu / n;
  state.counters["kernel_cpu_ms"] = 1000 * kernelCpu / n;
  state.counters["plain_kernel_cpu_ms"] = 1000 * plainCpu / n;
}

void BM_HueSaturationCommand(benchmark::State& state) {
  Run(state, kHueSaturation, [](CKpImage& i) { i.ChangeHSB(0, 0, 0); }, kpbench::PlainHsb(0, 0, 0));
}
BENCHMARK(BM_HueSaturationCommand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

void BM_HueGradientRightDiagCommand(benchmark::State& state) {
  Run(state, kHueGradientRightDiag, [](CKpImage& i) { i.HueGradientRightDiag(10, 0); },
      kpbench::Before([](const CKpImage&, int x, int row) {
        return kp::hue::GradientHue(10, static_cast<double>(x) - row, 0);
      }));
}
BENCHMARK(BM_HueGradientRightDiagCommand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

}  // namespace

int main(int argc, char** argv) { return kpbench::ProgramBenchMain(argc, argv); }

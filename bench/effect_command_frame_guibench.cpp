// The effect command frame's cost around its kernel on a 24-megapixel
// picture: one command through its id (begin, source copy, kernel, step file,
// list row, refresh) against the kernel alone and against writing the step
// file alone, the three interleaved in every iteration; for the standard
// sequence (invert) and the size-change variant (quarter turn).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>

#include "app/CommandRouting.h"
#include "app/PictavonApp.h"
#include "bench_support.h"
#include "gui_bench_main.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "views/PictavonView.h"

namespace {

constexpr int kInvert = 32832;
constexpr int kRotate90CW = 32967;

// One command through its id against its kernel alone (on a source copy of
// its own) and against the step write alone.
void MeasureFrame(benchmark::State& state, int id, void (CKpImage::*kernelAlone)()) {
  kpbench::OpenBigPicture();
  CPictavonDoc& doc = *g_pDoc;
  auto alone = kpbench::BigPicture();
  const std::string stepPath = doc.GetHistoryFilePath(1000);

  double kernel = 0, frame = 0, write = 0, refresh = 0, copy = 0;
  for (auto _ : state) {
    copy += kpbench::Seconds([&] {
      alone->FreeSrc();
      alone->CopyPixelsToSrc();
    });
    kernel += kpbench::Seconds([&] { (alone.get()->*kernelAlone)(); });
    write += kpbench::Seconds([&] { doc.baseImage->SaveHistory(stepPath); });
    const double command = kpbench::Seconds([&] { ExecuteCommand(id); });
    // The refresh it asked for.
    const double paint = kpbench::Seconds([] { QApplication::processEvents(); });
    const double t = command + paint;
    refresh += paint;
    frame += t;
    state.SetIterationTime(t);
    // Every iteration records step 0 anew.
    doc.historyPos = -1;
    doc.DropRedoTail();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["kernel_ms"] = 1000 * kernel / n;
  state.counters["frame_ms"] = 1000 * frame / n;
  state.counters["step_write_ms"] = 1000 * write / n;
  state.counters["refresh_ms"] = 1000 * refresh / n;
  state.counters["source_copy_ms"] = 1000 * copy / n;
  // The goal: at most 1.
  state.counters["overhead_per_write"] = (frame - kernel) / write;
  CKpImage::DeleteTempFile(stepPath);
}

void BM_EffectCommandFrame(benchmark::State& state) { MeasureFrame(state, kInvert, &CKpImage::Invert); }
BENCHMARK(BM_EffectCommandFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// The size-change variant: a new layer each time, new zoom and scroll sizes,
// the whole pane repainted.
void BM_EffectCommandFrameSizeChange(benchmark::State& state) {
  MeasureFrame(state, kRotate90CW, &CKpImage::Rotate90CW);
}
BENCHMARK(BM_EffectCommandFrameSizeChange)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace

int main(int argc, char** argv) { return kpbench::ProgramBenchMain(argc, argv); }

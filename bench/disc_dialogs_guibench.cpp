// The circle mosaic, beads and Japanese-paper dialogs on the 24-megapixel
// picture, offscreen: opening (build the controls, thumbnail, crop, first
// render, shown), and the Japanese paper's radius moved to 7 (re-rank and
// render on the worker). The anchor, interleaved, is the core part of
// opening: thumbnail and crop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>

#include "bench_support.h"
#include "effects/dialogs/mosaic/BeadsDialog.h"
#include "effects/dialogs/mosaic/CircleMosaicDialog.h"
#include "effects/dialogs/mosaic/WashiDialog.h"
#include "effects/previews/preview_frame.h"
#include "resources/preview_ids.h"

namespace {

CKpImage& Big() {
  static auto img = kpbench::BigPicture();
  return *img;
}

void CoreOpen() {
  const float s = kp::ThumbnailScale(260, 230, kpbench::kBigWidth, kpbench::kBigHeight);
  benchmark::DoNotOptimize(kp::MakePreviewThumbnail(Big(), s));
  benchmark::DoNotOptimize(
      kp::ExtractPreviewCrop(Big(), kp::PreviewCropArea(0, 0, 240, 200, kpbench::kBigWidth, kpbench::kBigHeight)));
}

void Settle(const CPreviewDialog& d) {
  do QApplication::processEvents();
  while (d.RenderPending());
}

template <class Dialog>
void BM_Open(benchmark::State& state) {
  Big();
  kpbench::TimeAgainst(state, "core", CoreOpen, "dialog", [] {
    Dialog d;
    d.SetPicture(&Big());
    d.CreateModeless();
    d.show();
    Settle(d);
    d.hide();
  });
}

// Radius 3 -> 7 -> 3: each change re-ranks the hidden order and renders.
void BM_WashiRadiusStep(benchmark::State& state) {
  CWashiDialog d;
  d.SetPicture(&Big());
  d.CreateModeless();
  d.show();
  Settle(d);
  int step = 0;
  kpbench::TimeAgainst(state, "core", CoreOpen, "step", [&] {
    d.radiusSlider->setValue(++step % 2 ? 7 : 3);
    Settle(d);
  });
}

}  // namespace

BENCHMARK(BM_Open<CCircleMosaicDialog>)->Name("BM_Open/circle mosaic")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CBeadsDialog>)->Name("BM_Open/beads")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CWashiDialog>)->Name("BM_Open/washi")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WashiRadiusStep)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

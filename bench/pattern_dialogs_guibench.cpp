// The pyramid and circle pattern dialogs on the 24-megapixel picture,
// offscreen: opening (build the controls, thumbnail, crop, first render,
// shown). The anchor, interleaved, is the core part of opening: thumbnail
// and crop.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_support.h"
#include "effects/dialogs/mosaic/CirclePatternDialog.h"
#include "effects/dialogs/mosaic/PyramidDialog.h"
#include "effects/previews/preview_frame.h"

namespace {

// A function-local static, so the picture is built on the first call only and then shared by every
// benchmark and by both timed closures.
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

template <class Dialog>
void Open(benchmark::State& state, int mode) {
  // Called before timing so that building the picture on first use is counted in neither closure.
  Big();
  kpbench::TimeAgainst(state, "core", CoreOpen, "dialog", [mode] {
    Dialog d;
    // Only a dialog type with a mode member gets it set; for any other type the check is false and
    // the mode argument goes unused.
    if constexpr (requires { d.mode; }) d.mode = mode;
    d.SetPicture(&Big());
    d.CreateModeless();
    d.show();
    // Pumps events at least once, then again while a render is still pending, so the timed span
    // ends after the first render.
    do QApplication::processEvents();
    while (d.RenderPending());
    d.hide();
  });
}

void BM_OpenPyramid(benchmark::State& s) { Open<CPyramidDialog>(s, 0); }
void BM_OpenCircleSphere(benchmark::State& s) { Open<CCirclePatternDialog>(s, 1); }
void BM_OpenCircleHoneycomb(benchmark::State& s) { Open<CCirclePatternDialog>(s, 6); }
BENCHMARK(BM_OpenPyramid)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCircleSphere)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCircleHoneycomb)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Falls back to the offscreen platform only when none is set, and does so before QApplication is
  // built, which is when Qt picks the platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

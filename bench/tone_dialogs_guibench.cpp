// The tone dialogs on the 24-megapixel picture, offscreen: opening (build
// the controls, thumbnail, crop, the histogram or mean where the dialog
// takes one, first render, shown). The anchor, interleaved, is the core part
// of opening: thumbnail and crop.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_support.h"
#include "gui_bench_main.h"
#include "effects/dialogs/tone/ColorAdjustDialog.h"
#include "effects/dialogs/tone/HistogramDialog.h"
#include "effects/dialogs/tone/MinMaxDialog.h"
#include "effects/dialogs/tone/SizeDialogs.h"
#include "effects/dialogs/tone/ToneDialog.h"
#include "effects/previews/preview_frame.h"

namespace {

// The picture is built on the first call and kept in a function-local static for the rest of the
// process, so every benchmark here shares one picture.
CKpImage& Big() {
  static auto img = kpbench::BigPicture();
  return *img;
}

// The anchor work is the thumbnail scale for a 260 x 230 box, the thumbnail of the whole picture,
// and the crop that PreviewCropArea derives from 0, 0, 240, 200 and the picture size;
// DoNotOptimize keeps both results from being discarded.
void CoreOpen() {
  const float s = kp::ThumbnailScale(260, 230, kpbench::kBigWidth, kpbench::kBigHeight);
  benchmark::DoNotOptimize(kp::MakePreviewThumbnail(Big(), s));
  benchmark::DoNotOptimize(
      kp::ExtractPreviewCrop(Big(), kp::PreviewCropArea(0, 0, 240, 200, kpbench::kBigWidth, kpbench::kBigHeight)));
}

template <class Dialog>
void Open(benchmark::State& state, int mode) {
  // Building the picture before timing keeps its one-time cost out of both measured parts.
  Big();
  kpbench::TimeAgainst(state, "core", CoreOpen, "dialog", [mode] {
    Dialog d;
    // Only dialog types that have a mode member get it set; for the others the requires test is
    // false and the assignment compiles away.
    if constexpr (requires { d.mode; }) d.mode = mode;
    d.SetPicture(&Big());
    d.CreateModeless();
    d.show();
    // Events are pumped at least once and then until the dialog reports no render pending, so the
    // first render falls inside the timed part.
    do QApplication::processEvents();
    while (d.RenderPending());
    d.hide();
  });
}

// The second argument becomes the dialog's mode where it has one; hue-saturation and mean colour
// open the same dialog class with modes 3 and 4.
void BM_OpenTone(benchmark::State& s) { Open<CToneDialog>(s, 3); }
void BM_OpenHueSaturation(benchmark::State& s) { Open<CColorAdjustDialog>(s, 3); }
void BM_OpenMeanColour(benchmark::State& s) { Open<CColorAdjustDialog>(s, 4); }
void BM_OpenHistogram(benchmark::State& s) { Open<CHistogramDialog>(s, 0); }
void BM_OpenMinMax(benchmark::State& s) { Open<CMinMaxDialog>(s, 0); }
void BM_OpenSmoothReduce(benchmark::State& s) { Open<CSmoothReduceDialog>(s, 0); }
// UseManualTime makes the library report only the iteration times set through the state, which
// TimeAgainst is left to supply.
BENCHMARK(BM_OpenTone)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHueSaturation)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMeanColour)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHistogram)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMinMax)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSmoothReduce)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kpbench::WidgetBenchMain(argc, argv); }

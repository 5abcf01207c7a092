// The preview dialogs on the 24-megapixel picture, offscreen: opening (build
// the controls, thumbnail, crop, first render, shown) and one slider step
// (echo and render). The anchor, interleaved, is the core part of opening:
// thumbnail and crop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>

#include "bench_support.h"
#include "gui_bench_main.h"
#include "effects/dialogs/mosaic/AddNoiseDialog.h"
#include "effects/dialogs/mosaic/CirclePatternDialog.h"
#include "effects/dialogs/mosaic/BeadsDialog.h"
#include "effects/dialogs/mosaic/CircleMosaicDialog.h"
#include "effects/dialogs/mosaic/GlassDialog.h"
#include "effects/dialogs/mosaic/MetalDialog.h"
#include "effects/dialogs/mosaic/PyramidDialog.h"
#include "effects/dialogs/mosaic/SprayDialog.h"
#include "effects/dialogs/mosaic/SprayMoveDialog.h"
#include "effects/dialogs/mosaic/RollDialog.h"
#include "effects/dialogs/mosaic/ShapeMosaicDialog.h"
#include "effects/dialogs/mosaic/TileMosaicDialog.h"
#include "effects/dialogs/mosaic/WashiDialog.h"
#include "effects/dialogs/sketch/OutlineDialog.h"
#include "effects/dialogs/sketch/SketchDialog.h"
#include "effects/dialogs/tone/ColorFilterDialog.h"
#include "effects/dialogs/tone/HueDialogs.h"
#include "effects/dialogs/tone/LightDialogs.h"
#include "effects/dialogs/tone/BlurDialog.h"
#include "effects/dialogs/tone/CustomFilterDialog.h"
#include "effects/dialogs/tone/ShakeDialog.h"
#include "effects/dialogs/tone/UnsharpMaskDialog.h"
#include "effects/previews/preview_frame.h"
#include "resources/preview_ids.h"

namespace {

// Function-local static, so the picture is built on the first call only and every benchmark in the
// process shares that one copy; the returned reference stays valid until exit.
CKpImage& Big() {
  static auto img = kpbench::BigPicture();
  return *img;
}

// The do-while pumps the event loop at least once, so the events posted by show() or setValue()
// are handled before RenderPending() is first asked; after that it keeps pumping until no render
// is outstanding, with no timeout.
void Settle(const CPreviewDialog& d) {
  do QApplication::processEvents();
  while (d.RenderPending());
}

// Scale to fit the picture into 260 x 230, then the thumbnail at that scale and a 240 x 200 crop
// at the origin; DoNotOptimize keeps both results alive so the work cannot be dropped.
void CoreOpen() {
  const float s = kp::ThumbnailScale(260, 230, kpbench::kBigWidth, kpbench::kBigHeight);
  benchmark::DoNotOptimize(kp::MakePreviewThumbnail(Big(), s));
  benchmark::DoNotOptimize(
      kp::ExtractPreviewCrop(Big(), kp::PreviewCropArea(0, 0, 240, 200, kpbench::kBigWidth, kpbench::kBigHeight)));
}

// Mode -1 (the default) leaves the dialog's own mode alone; any value of 0 or more is written to
// d.mode before the picture is set and the controls are built, so the first render already uses
// it.
template <class Dialog, int Mode = -1>
void BM_Open(benchmark::State& state) {
  // Builds the shared picture before timing starts, so its one-time load falls in neither timed
  // function.
  Big();
  kpbench::TimeAgainst(state, "core", CoreOpen, "dialog", [] {
    // A fresh dialog for every run, destroyed when the lambda returns, so construction and
    // destruction are inside the timed dialog part.
    Dialog d;
    if constexpr (Mode >= 0) d.mode = Mode;
    // Only a pointer to the static picture is passed, and that picture outlives every dialog made
    // here.
    d.SetPicture(&Big());
    d.CreateModeless();
    d.show();
    // Waiting here puts the first finished render inside the time, not just the call to show().
    Settle(d);
    d.hide();
  });
}
// With UseManualTime the reported time is only what is given to SetIterationTime, not the wall
// time of the whole loop.
BENCHMARK(BM_Open<CMetalDialog>)->Name("BM_Open/metal")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<COutlineDialog>)->Name("BM_Open/outline")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CSketchDialog>)->Name("BM_Open/sketch")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CCloudDialog>)->Name("BM_Open/cloud")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CSnowLightDialog>)->Name("BM_Open/snow")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CHueFilterDialog>)->Name("BM_Open/hue filter")->UseManualTime()->Unit(benchmark::kMillisecond);
// The second template argument picks the mode and is repeated in the name, so one dialog can be
// registered more than once, as hue gradient is with modes 4 and 6.
BENCHMARK(BM_Open<CColorFilterDialog, 4>)->Name("BM_Open/colour filter 4")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CHueGradientDialog, 4>)->Name("BM_Open/hue gradient 4")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CHueGradientDialog, 6>)->Name("BM_Open/hue gradient 6")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CBlurDialog, 4>)->Name("BM_Open/blur_gauss")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CUnsharpMaskDialog, 8>)->Name("BM_Open/illustration")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CCustomFilterDialog>)->Name("BM_Open/custom_filter")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CShakeDialog>)->Name("BM_Open/shake")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CTileMosaicDialog, 5>)->Name("BM_Open/tile mosaic 5")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CShapeMosaicDialog, 2>)->Name("BM_Open/shape mosaic 2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CRollDialog, 4>)->Name("BM_Open/roll 4")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CGlassDialog>)->Name("BM_Open/glass")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CAddNoiseDialog>)->Name("BM_Open/add noise")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CPyramidDialog>)->Name("BM_Open/pyramid")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CCirclePatternDialog, 1>)->Name("BM_Open/circle pattern 1")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CCirclePatternDialog, 6>)->Name("BM_Open/circle pattern 6")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CCircleMosaicDialog>)->Name("BM_Open/circle mosaic")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CBeadsDialog>)->Name("BM_Open/beads")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CWashiDialog>)->Name("BM_Open/washi")->UseManualTime()->Unit(benchmark::kMillisecond);

// Spray is registered in modes 0, 22 and 11, each as its own benchmark.
BENCHMARK(BM_Open<CSprayDialog, 0>)->Name("BM_Open/spray 0")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CSprayDialog, 22>)->Name("BM_Open/spray 22")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<CSprayDialog, 11>)->Name("BM_Open/spray 11")->UseManualTime()->Unit(benchmark::kMillisecond);

// The spray-move dialog: zoomed picture and first preview on a whole screen.
void BM_OpenSprayMove(benchmark::State& state) {
  // Loads the shared picture outside timing, as BM_Open does.
  Big();
  kpbench::TimeAgainst(state, "core", CoreOpen, "dialog", [] {
    CSprayMoveDialog d;
    d.SetPicture(&Big());
    d.CreateModeless();
    d.show();
    // The same wait as Settle: at least one pass of the event loop, then more until no render is
    // pending.
    do QApplication::processEvents();
    while (d.RenderPending());
    d.hide();
  });
}
BENCHMARK(BM_OpenSprayMove)->Name("BM_Open/spray move")->UseManualTime()->Unit(benchmark::kMillisecond);

// The dialog is opened and settled once, outside timing; only the slider steps are timed.
template <class Dialog>
void BM_SliderStep(benchmark::State& state) {
  Dialog d;
  d.SetPicture(&Big());
  d.CreateModeless();
  d.show();
  Settle(d);
  // The template keyword is needed because Item is a member template of the dependent type Dialog;
  // the slider is looked up by its resource id.
  auto* slider = d.template Item<QSlider>(IDC_PARAM_SLIDER_1);
  int step = 0;
  kpbench::TimeAgainst(state, "core", CoreOpen, "step", [&] {
    // step is incremented before the modulo, so values cycle away from the start. For example,
    // with minimum 0 and maximum 100 the range is 101 and the values run 1, 2, … 100, 0, 1.
    // Consecutive values therefore differ whenever the range holds two or more values, so QSlider
    // emits valueChanged on every step. With minimum equal to maximum the value never changes.
    slider->setValue(slider->minimum() + (++step % (slider->maximum() - slider->minimum() + 1)));
    // The step's time includes the render it triggers, not just the slider update.
    Settle(d);
  });
}
BENCHMARK(BM_SliderStep<CMetalDialog>)->Name("BM_SliderStep/metal")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderStep<COutlineDialog>)->Name("BM_SliderStep/outline")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderStep<CSketchDialog>)->Name("BM_SliderStep/sketch")->UseManualTime()->Unit(benchmark::kMillisecond);
// The Japanese paper's radius: each step re-ranks the hidden order index too.
BENCHMARK(BM_SliderStep<CWashiDialog>)->Name("BM_SliderStep/washi")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The static BENCHMARK objects above register before main runs; parsing the arguments and running
// the benchmarks are left to kpbench::WidgetBenchMain.
int main(int argc, char** argv) { return kpbench::WidgetBenchMain(argc, argv); }

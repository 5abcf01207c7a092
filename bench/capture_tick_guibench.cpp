// The tick of a 1920 x 1080 interval capture: the screen grab, its conversion
// into the layer format and the JPEG file written (atomically, flushed),
// against the bare JPEG encode of the same frame into memory, interleaved.
// The screen shows a busy picture, so the encode has real work. Run it on a
// display that Qt can grab, for example:
//   xvfb-run -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb ./capture_tick_guibench
// The counter fps is the sustained rate the tick-length check allows (one
// tick per interval, the interval at least one tick long).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <vector>

#include "bench_support.h"
#include "gui_bench_main.h"
#include "capture/CaptureController.h"
#include "capture/CaptureServices.h"
#include "image/jpeg_series.h"
#include "support/test_images.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void BM_CaptureTick(benchmark::State& state) {
  SystemScreenGrabber grabber;
  SystemFrameWriter writer;
  QTemporaryDir folder(QDir::currentPath() + "/capture_bench_XXXXXX");
  const QRect rect(0, 0, kWidth, kHeight);
  std::unique_ptr<CKpImage> frame = CCaptureController::GrabPicture(grabber, rect);
  if (!frame || !folder.isValid()) {
    state.SkipWithError("the screen cannot be grabbed here (a 1920x1080 display is needed)");
    return;
  }
  std::vector<BYTE> encoded;
  int number = 0;
  kpbench::TimeAgainst(
      state, "encode",
      [&] { benchmark::DoNotOptimize(kp::JpegSeriesWriter::EncodeLayer(frame->pixels, kWidth, kHeight, encoded)); },
      "tick",
      [&] {
        std::unique_ptr<CKpImage> shot = CCaptureController::GrabPicture(grabber, rect);
        const QString path = folder.path() + '/' + CCaptureController::FrameFileName("pic_", ++number % 8 + 1);
        if (!shot || !writer.WriteJpeg(*shot, path)) state.SkipWithError("the frame failed");
      });
  state.counters["fps"] = 1000.0 / state.counters["tick_ms"];
  state.counters["jpeg_kB"] = static_cast<double>(encoded.size()) / 1024;
}
BENCHMARK(BM_CaptureTick)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  kpbench::DefaultToOffscreen();
  QApplication app(argc, argv);
  // A busy picture over the whole screen area that is grabbed.
  std::unique_ptr<CKpImage> pattern = kptest::MakePattern(kWidth, kHeight);
  const QImage shown(pattern->pixels, kWidth, kHeight, pattern->Stride(), QImage::Format_BGR888);
  QLabel label;
  label.setWindowFlags(Qt::FramelessWindowHint);
  label.setPixmap(QPixmap::fromImage(shown.mirrored()));
  label.setGeometry(0, 0, kWidth, kHeight);
  label.show();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  kpbench::RunBenchmarks(argc, argv);
  return 0;
}

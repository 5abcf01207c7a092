// The open and repaint commands through the program itself (offscreen), each
// against its anchor in the same run:
// - opening a 24-megapixel JPEG (the document's load of the three pictures,
//   processing dialog included) against libjpeg-turbo decoding the same file
//   alone into a buffer kept from run to run: a photo-like picture at q90
//   4:2:0 (as photos are) and the busy synthetic one at q100 4:4:4 (the
//   slowest kind to decode, which hides the fixed cost);
// - the repaint command on it (region covering most of the picture) against
//   the bytes it moves, two copies of the layer, in turns (copies command,
//   command copies): the command with the paint of the panes that follows it
//   ("ratio"), and the command alone ("ratio_command"), each as the median and
//   range over pairs of turns.
//
// The first open after the program starts needs a fresh process per sample
// (bench/first_open.sh drives these):
//   command_bench --first-open=FILE.jpg     the program started, one open
//   command_bench --first-decode=FILE.jpg   libjpeg-turbo alone, once, into a
//                                           fresh buffer; then the warm decode
//                                           (file cached, buffer kept, best of 3)
//   command_bench --write-picture=FILE.jpg  the photo-like picture
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/CommandRouting.h"
#include "app/PictavonApp.h"
#include "bench_support.h"
#include "document/PictavonDoc.h"
#include "resources/resources.h"
#include "support/test_images.h"

namespace {

// 0: the photo-like q90 4:2:0 picture; 1: the busy q100 4:4:4 one.
std::string& PicturePath(int which) {
  static std::string paths[2];
  return paths[which];
}

}  // namespace

static void BM_OpenCommand(benchmark::State& state) {
  const std::string path = PicturePath(static_cast<int>(state.range(0)));
  state.SetLabel(state.range(0) == 0 ? "photo q90 4:2:0" : "busy q100 4:4:4");
  // Repeat opens: the first of the process (bench/first_open.sh) is not one.
  if (!g_pDoc->LoadImages(QString::fromStdString(path))) state.SkipWithError("open failed");
  kpbench::TimeAgainst(state, "bare_decode", [&] { kpbench::BareJpegDecode(path); }, "open", [&] {
    if (!g_pDoc->LoadImages(QString::fromStdString(path))) state.SkipWithError("open failed");
  });
}
BENCHMARK(BM_OpenCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// The time reported is the command with the paint of the panes after it.
static void BM_RepaintCommand(benchmark::State& state) {
  if (!g_pDoc->baseImage && !g_pDoc->LoadImages(QString::fromStdString(PicturePath(0)))) {
    state.SkipWithError("open failed");
    return;
  }
  const int w = g_pDoc->baseImage->width, h = g_pDoc->baseImage->height;
  g_pDoc->RemoveAllPoints();
  // The outline of the repaint bench, in picture coordinates.
  const int points[8][2] = {{w / 50, h / 40},          {w / 2, h / 60},      {w - w / 40, h / 30},
                            {w - w / 60, h / 2},       {w - w / 30, h - h / 50}, {w / 2, h - h / 70},
                            {w / 45, h - h / 35},      {w / 70, h / 2}};
  for (const auto& p : points) g_pDoc->AddPoint(p[0], p[1], 0, 0, 0);
  const std::size_t bytes = g_pDoc->baseImage->LayerBytes();
  std::vector<BYTE> a(bytes), b(bytes);
  ExecuteCommand(ID_REPAINT);  // the result's layers exist after the first
  QCoreApplication::processEvents();
  int colour = 0;
  std::vector<double> command, paint;
  const std::vector<std::vector<double>> times = kpbench::TimeInTurns(
      state, {{"two_copies",
               [&] {
                 std::memcpy(a.data(), g_pDoc->baseImage->pixels, bytes);
                 std::memcpy(b.data(), g_pDoc->baseImage->pixels, bytes);
                 benchmark::DoNotOptimize(a.data());
               }},
              {"command_with_paint", [&] {
                 command.push_back(kpbench::Seconds([&] {
                   g_pDoc->repaintColor = {BYTE(colour), 200, BYTE(255 - colour)};
                   colour = (colour + 37) & 255;
                   if (!ExecuteCommand(ID_REPAINT)) state.SkipWithError("repaint failed");
                 }));
                 // The panes draw the new result as they do for the user.
                 paint.push_back(kpbench::Seconds([] { QCoreApplication::processEvents(); }));
               }}});
  state.counters["command_ms"] = kpbench::MeanMs(command);
  state.counters["paint_ms"] = kpbench::MeanMs(paint);
  kpbench::SetPairRatioCounters(state, "ratio_command", command, times[0]);
}
BENCHMARK(BM_RepaintCommand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

int main(int argc, char** argv) {
  if (argc == 2) {
    const std::string arg = argv[1];
    if (const std::string path = kpbench::OptionValue(arg, "write-picture"); !path.empty())
      return kpbench::WritePhotoJpeg(path) ? 0 : 1;
    if (const std::string path = kpbench::OptionValue(arg, "first-decode"); !path.empty()) {
      const double first = kpbench::Seconds([&] { kpbench::BareJpegDecodeFresh(path); });
      kpbench::BareJpegDecode(path);  // faults the kept buffer in
      double warm = kpbench::Seconds([&] { kpbench::BareJpegDecode(path); });
      for (int i = 0; i < 2; ++i) warm = std::min(warm, kpbench::Seconds([&] { kpbench::BareJpegDecode(path); }));
      // The fresh decode stays the line's second field.
      std::printf("first_decode_ms %.1f warm_decode_ms %.1f\n", 1000 * first, 1000 * warm);
      return 0;
    }
  }
  QTemporaryDir config, runtime, pictures;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!theApp.InitInstance({"kestrova"})) return 1;
  if (argc == 2) {
    if (const std::string path = kpbench::OptionValue(argv[1], "first-open"); !path.empty()) {
      QCoreApplication::processEvents();  // the program up and drawn, as the user sees it
      bool opened = false;
      const double t = kpbench::Seconds([&] { opened = g_pDoc->LoadImages(QString::fromStdString(path)); });
      std::printf("first_open_ms %.1f\n", 1000 * t);
      theApp.ExitInstance();
      return opened ? 0 : 1;
    }
  }
  PicturePath(0) = pictures.filePath("photo.jpg").toStdString();
  PicturePath(1) = pictures.filePath("busy.jpg").toStdString();
  if (!kpbench::WritePhotoJpeg(PicturePath(0)) || !kpbench::BigPicture()->SaveJpeg(PicturePath(1))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theApp.ExitInstance();
  return 0;
}

// The open and repaint commands through the program itself (offscreen), each
// against its anchor in the same run:
// - opening a 24-megapixel JPEG (the document's load of the three pictures,
//   processing dialog and panes included) against libjpeg-turbo decoding the
//   same file alone;
// - the repaint command on it (region covering most of the picture) against
//   the bytes it moves: two copies of the layer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "app/CommandRouting.h"
#include "app/PictavonApp.h"
#include "bench_support.h"
#include "document/PictavonDoc.h"
#include "resources/resources.h"
#include "support/test_images.h"

namespace {

std::string& PicturePath() {
  static std::string path;
  return path;
}

}  // namespace

static void BM_OpenCommand(benchmark::State& state) {
  const std::string path = PicturePath();
  kpbench::TimeAgainst(state, "bare_decode", [&] { kpbench::BareJpegDecode(path); }, "open", [&] {
    if (!g_pDoc->LoadImages(QString::fromStdString(path))) state.SkipWithError("open failed");
  });
}
BENCHMARK(BM_OpenCommand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

static void BM_RepaintCommand(benchmark::State& state) {
  if (!g_pDoc->baseImage && !g_pDoc->LoadImages(QString::fromStdString(PicturePath()))) {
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
  int colour = 0;
  // The panes draw the previous result in the event loop, between commands,
  // as they do for the user: outside the times.
  double floor = 0, command = 0;
  for (auto _ : state) {
    QCoreApplication::processEvents();
    floor += kpbench::Seconds([&] {
      std::memcpy(a.data(), g_pDoc->baseImage->pixels, bytes);
      std::memcpy(b.data(), g_pDoc->baseImage->pixels, bytes);
      benchmark::DoNotOptimize(a.data());
    });
    QCoreApplication::processEvents();
    const double t = kpbench::Seconds([&] {
      g_pDoc->repaintColor = {BYTE(colour), 200, BYTE(255 - colour)};
      colour = (colour + 37) & 255;
      if (!ExecuteCommand(ID_REPAINT)) state.SkipWithError("repaint failed");
    });
    command += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["two_copies_ms"] = 1000 * floor / n;
  state.counters["repaint_command_ms"] = 1000 * command / n;
  state.counters["ratio"] = command / floor;
}
BENCHMARK(BM_RepaintCommand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

int main(int argc, char** argv) {
  QTemporaryDir config, runtime, pictures;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!theApp.InitInstance({"kestrova"})) return 1;
  PicturePath() = pictures.filePath("big.jpg").toStdString();
  if (!kpbench::BigPicture()->SaveJpeg(PicturePath())) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theApp.ExitInstance();
  return 0;
}

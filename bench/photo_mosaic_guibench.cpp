// The photo-mosaic build through its command in the running program: 40,000
// cells (a 200 x 200 background enlarged to 2000 x 2000, cells of 10 x 10)
// from 300 or 2,000 tiles, best match. Every placed cell raises its tile's
// count in the right bar's list. In one run, interleaved: the build with the
// right bar hidden (the anchor) and the same build with it shown, each first
// in every other iteration.
// ratio = shown / hidden (wall clock; also the median of the iterations'
// ratios, and the ratio of the process's CPU time, which a loaded machine
// disturbs less); the list should add under a tenth.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouting.h"
#include "app/DialogBar.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "bench_support.h"
#include "document/PictavonDoc.h"
#include "gui_bench_main.h"
#include "image/KpImage.h"
#include "resources/photo_mosaic_ids.h"
#include "resources/resource_ids.h"
#include "support/test_images.h"

namespace {

constexpr int kCellsPerSide = 200;
constexpr int kCell = 10;

// The tile list of the document, grown to the count asked for.
struct Tiles {
  kptest::TempDir dir;
  void GrowTo(int count) {
    for (int i = g_pDoc->tilePaths.size(); i < count; ++i) {
      const std::string path = dir.File("tile" + std::to_string(i) + ".jpg");
      kptest::MakePattern(64, 48, static_cast<unsigned>(i + 1))->SaveJpeg(path);
      g_pDoc->AppendTile(QFile::decodeName(path.c_str()));
    }
  }
};

void Configure(CPictavonDoc& doc) {
  doc.tileWidth = doc.tileHeight = kCell;
  doc.mosaicColumns = doc.mosaicRows = kCellsPerSide;
  doc.enlargedWidth = doc.enlargedHeight = kCell * kCellsPerSide;
  doc.tileSelectMode = 0;
  doc.randomness = 20;
  doc.mosaicSettingsDone = 1;
}

struct Times {
  double wall = 0;
  double cpu = 0;  // every thread of the process: steadier on a loaded machine
};

// One build from the same background, the right bar shown or hidden.
Times BuildOnce(bool barShown) {
  CPictavonDoc& doc = *g_pDoc;
  delete doc.resultImage;
  doc.resultImage = kptest::MakePattern(kCellsPerSide, kCellsPerSide, 7).release();
  doc.resultImage->FreeSrc();
  g_pMainFrame->historyBar->setVisible(barShown);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  Times t;
  t.cpu = kpbench::ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID, [&t] {
    t.wall = kpbench::Seconds([] {
      ExecuteCommand(ID_PHOTO_MOSAIC_BUILD);
      QApplication::processEvents();
    });
  });
  return t;
}

void BM_PhotoMosaicCommand40000Cells(benchmark::State& state) {
  static Tiles tiles;
  if (g_pDoc->tilePaths.size() > state.range(0)) g_pDoc->OnClearTiles();
  tiles.GrowTo(static_cast<int>(state.range(0)));
  Configure(*g_pDoc);
  const MessageBoxHook previous = SetMessageBoxHook([](const QString&, int) { return IDOK; });
  Times hidden, shown;
  std::vector<double> ratios;
  // Each comes first in every other iteration.
  bool shownFirst = false;
  for (auto _ : state) {
    Times h, v;
    if (shownFirst) v = BuildOnce(true);
    h = BuildOnce(false);
    if (!shownFirst) v = BuildOnce(true);
    shownFirst = !shownFirst;
    hidden.wall += h.wall;
    hidden.cpu += h.cpu;
    shown.wall += v.wall;
    shown.cpu += v.cpu;
    ratios.push_back(v.wall / h.wall);
    state.SetIterationTime(v.wall);
  }
  SetMessageBoxHook(previous);
  g_pMainFrame->historyBar->hide();
  std::sort(ratios.begin(), ratios.end());
  const double n = static_cast<double>(state.iterations());
  state.counters["cells"] = g_pDoc->cellTiles.size();
  state.counters["tiles"] = g_pDoc->tilePaths.size();
  state.counters["hidden_s"] = hidden.wall / n;
  state.counters["shown_s"] = shown.wall / n;
  state.counters["ratio"] = shown.wall / hidden.wall;
  state.counters["median_ratio"] = ratios[ratios.size() / 2];
  state.counters["cpu_ratio"] = shown.cpu / hidden.cpu;
}
BENCHMARK(BM_PhotoMosaicCommand40000Cells)
    ->Unit(benchmark::kMillisecond)
    ->Arg(300)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(8);

}  // namespace

int main(int argc, char** argv) { return kpbench::ProgramBenchMain(argc, argv); }

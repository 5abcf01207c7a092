// Repaint and the colour-range auto-save, each as a ratio measured in one run:
// - the repaint of a 24-megapixel picture over a region covering most of it,
//   against the bytes it moves (two copies of the layer) and three copies,
//   in turns, each ratio as the median and range over pairs of turns;
// - the 729-colour auto-save of a 2-megapixel picture in files per second,
//   into an empty folder and into one holding the files, against the bare
//   JPEG encode rate of repainted pictures on one core times the number of
//   processors, and against the rate the disk takes the same files in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "image/jpeg_series.h"
#include "platform/atomic_file.h"
#include "imaging/ik5_internal.h"
#include "model/colour_grid.h"
#include "model/outline.h"
#include "support/test_images.h"

namespace {

using kpbench::Seconds;

// An outline well inside the picture, as the user draws it (rows from the
// top), in eight points.
kp::BufferOutline Outline(int w, int h) {
  return kp::BufferOutline({{w / 50, h / 40},
                            {w / 2, h / 60},
                            {w - w / 40, h / 30},
                            {w - w / 60, h / 2},
                            {w - w / 30, h - h / 50},
                            {w / 2, h - h / 70},
                            {w / 45, h - h / 35},
                            {w / 70, h / 2}},
                           h);
}

}  // namespace

static void BM_Repaint24MP(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  const kp::BufferOutline outline = Outline(img->width, img->height);
  const std::size_t bytes = img->LayerBytes();
  std::vector<BYTE> a(bytes), b(bytes), c(bytes);
  // The layers exist after an open; the first repaint makes them here.
  img->Repaint(outline.region, outline.box, 250, 10, 0);
  int colour = 0;
  // Two floors, in turns with the repaint (two three repaint, repaint three
  // two): the bytes it must move (the source read into two layers: two
  // copies), and three copies.
  kpbench::TimeInTurns(state, {{"two_copies",
                                [&] {
                                  std::memcpy(a.data(), img->srcPixels, bytes);
                                  std::memcpy(b.data(), img->srcPixels, bytes);
                                  benchmark::DoNotOptimize(a.data());
                                }},
                               {"three_copies",
                                [&] {
                                  std::memcpy(a.data(), img->srcPixels, bytes);
                                  std::memcpy(b.data(), img->srcPixels, bytes);
                                  std::memcpy(c.data(), img->srcPixels, bytes);
                                  benchmark::DoNotOptimize(a.data());
                                }},
                               {"repaint", [&] {
                                  img->Repaint(outline.region, outline.box, BYTE(colour), 200, BYTE(255 - colour));
                                  colour = (colour + 37) & 255;
                                }}});
}
BENCHMARK(BM_Repaint24MP)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The document's road for each colour: the repaint from the base picture,
// then the centre pane's layer handed to the series writer, and the one flush
// at the end. Argument 1: the folder already holds the files, which the
// series replaces.
//
// Two anchors, interleaved with the series in every iteration:
// - the bare encoder: libjpeg-turbo with the save's settings, on one core,
//   into a buffer made once, on pictures the series writes (repainted ones
//   encode at another speed than the picture before repainting), times the
//   processors;
// - the disk: the same number of files of the same sizes, already encoded,
//   written by one thread with plain writes into the same folder (over the
//   old files where they exist) and flushed once. A series that writes more
//   than the disk takes in cannot go faster than that.
static void BM_AutoSave729(benchmark::State& state) {
  const bool replacing = state.range(0) != 0;
  const int w = 1732, h = 1155;  // 2 megapixels
  auto base = kptest::MakePattern(w, h, 7);
  auto result = kptest::MakePattern(w, h, 7);
  result->CopyPixelsToOver();
  result->CopyPixelsToSrc();
  const kp::BufferOutline outline = Outline(w, h);
  const std::vector<int> levels = kp::ColourGridLevels(32);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::vector<BYTE>> samples;
  for (int i = 0; i < 16; ++i) {
    const int r = levels[i % levels.size()], g = levels[(i * 3) % levels.size()], b = levels[(i * 5) % levels.size()];
    result->RepaintFrom(base->pixels, outline.region, outline.box, BYTE(r), BYTE(g), BYTE(b));
    samples.emplace_back(result->overPixels, result->overPixels + result->LayerBytes());
  }
  // A JPEG of quality 100 stays well below twice the raw bytes.
  std::vector<char> sink(2 * result->LayerBytes());
  std::vector<std::vector<BYTE>> encoded(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    kp::JpegSeriesWriter::EncodeLayer(samples[i].data(), w, h, encoded[i]);
  const auto bare = [&](const std::vector<BYTE>& sample) {
    std::FILE* f = ::fmemopen(sink.data(), sink.size(), "wb");
    if (!f || !ik5::EncodeJpeg(f, {sample.data(), w, h}, false, 100)) state.SkipWithError("bare encode failed");
    if (f) std::fclose(f);
  };

  kptest::TempDir dir;
  std::vector<std::string> names;
  for (int r : levels)
    for (int g : levels)
      for (int b : levels)
        names.push_back(dir.File("a_" + std::to_string(r) + "_" + std::to_string(g) + "_" + std::to_string(b) + ".jpg"));
  const auto series = [&](int& files) {
    kp::JpegSeriesWriter writer(kp::JpegSeriesWriter::DefaultThreads(), result->LayerBytes());
    std::size_t k = 0;
    for (int r : levels)
      for (int g : levels)
        for (int b : levels) {
          result->RepaintFrom(base->pixels, outline.region, outline.box, BYTE(r), BYTE(g), BYTE(b));
          while (!writer.HasRoom()) writer.WaitForProgress(std::chrono::milliseconds(10));
          writer.Add(result->overPixels, w, h, names[k++]);
        }
    writer.Finish();
    if (writer.Failed()) state.SkipWithError("a file could not be written");
    files += writer.Written();
  };
  const auto disk = [&] {
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::vector<BYTE>& bytes = encoded[k % encoded.size()];
      std::FILE* f = std::fopen(names[k].c_str(), "wb");
      if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("disk write failed");
      if (f) std::fclose(f);
    }
    if (!kp::FlushFolder(names.front())) state.SkipWithError("flush failed");
  };
  const auto empty = [&] {
    if (replacing) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
    kp::FlushFolder(names.front());
  };
  int ignored = 0;
  if (replacing) series(ignored);

  double bareTotal = 0, diskTotal = 0, seriesTotal = 0;
  int bareFiles = 0, diskFiles = 0, seriesFiles = 0;
  for (auto _ : state) {
    bareTotal += Seconds([&] {
      for (const std::vector<BYTE>& sample : samples) bare(sample);
    });
    bareFiles += static_cast<int>(samples.size());
    empty();
    diskTotal += Seconds(disk);
    diskFiles += static_cast<int>(names.size());
    empty();
    const double t = Seconds([&] { series(seriesFiles); });
    seriesTotal += t;
    state.SetIterationTime(t);
  }
  const double bareRate = bareFiles / bareTotal, diskRate = diskFiles / diskTotal, seriesRate = seriesFiles / seriesTotal;
  state.counters["cores"] = cores;
  state.counters["bare_files_per_s_1core"] = bareRate;
  state.counters["disk_files_per_s"] = diskRate;
  state.counters["series_files_per_s"] = seriesRate;
  state.counters["ratio_to_cores"] = seriesRate / (bareRate * cores);
  state.counters["ratio_to_disk"] = seriesRate / diskRate;
  state.counters["ratio_to_floor"] = seriesRate / std::min(bareRate * cores, diskRate);
}
BENCHMARK(BM_AutoSave729)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

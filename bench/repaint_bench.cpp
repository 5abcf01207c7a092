// Repaint and the colour-range auto-save, each as a ratio measured in one run:
// - the repaint of a 24-megapixel picture over a region covering most of it,
//   against a plain copy of the three layers it touches;
// - the 729-colour auto-save of a 2-megapixel picture in files per second,
//   against the bare JPEG encode rate of the same picture on one core times
//   the number of processors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "bench_support.h"
#include "image/jpeg_series.h"
#include "model/colour_grid.h"
#include "support/test_images.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// An outline well inside the picture, in picture rows from the top, as the
// user draws it; the repaint takes it in buffer rows.
std::vector<POINT> Outline(int w, int h) {
  const std::vector<POINT> top = {{w / 50, h / 40},         {w / 2, h / 60},          {w - w / 40, h / 30},
                                  {w - w / 60, h / 2},      {w - w / 30, h - h / 50}, {w / 2, h - h / 70},
                                  {w / 45, h - h / 35},     {w / 70, h / 2}};
  std::vector<POINT> buffer;
  for (const POINT& p : top) buffer.push_back({p.x, h - 1 - p.y});
  return buffer;
}

RECT BoxOf(const std::vector<POINT>& pts) {
  RECT r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const POINT& p : pts) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

// The picture's current layer as the top-down blue-green-red rows libjpeg
// reads, encoded into memory at quality 100 without subsampling.
std::size_t BareJpegEncode(const CKpImage& img) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = img.width;
  cinfo.image_height = img.height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  for (int c = 0; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = img.Stride();
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = img.pixels + (img.height - 1 - cinfo.next_scanline) * stride;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return size;
}

}  // namespace

static void BM_Repaint24MP(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  const std::vector<POINT> pts = Outline(img->width, img->height);
  const kp::PolygonRegion region(pts);
  const RECT box = BoxOf(pts);
  const std::size_t bytes = img->LayerBytes();
  std::vector<BYTE> a(bytes), b(bytes), c(bytes);
  // The layers exist after an open; the first repaint makes them here.
  img->Repaint(region, box, 250, 10, 0);
  double copyTotal = 0, repaintTotal = 0;
  int colour = 0;
  for (auto _ : state) {
    copyTotal += Seconds([&] {
      std::memcpy(a.data(), img->srcPixels, bytes);
      std::memcpy(b.data(), img->srcPixels, bytes);
      std::memcpy(c.data(), img->srcPixels, bytes);
    });
    benchmark::DoNotOptimize(a.data());
    const double t = Seconds([&] { img->Repaint(region, box, BYTE(colour), 200, BYTE(255 - colour)); });
    colour = (colour + 37) & 255;
    repaintTotal += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["copy_ms"] = 1000 * copyTotal / n;
  state.counters["repaint_ms"] = 1000 * repaintTotal / n;
  state.counters["ratio"] = repaintTotal / copyTotal;
}
BENCHMARK(BM_Repaint24MP)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The document's road for each colour: the base picture copied into the
// result's source layer, the repaint, then the centre pane's layer handed to
// the series writer.
static void BM_AutoSave729(benchmark::State& state) {
  const int w = 1732, h = 1155;  // 2 megapixels
  auto base = kptest::MakePattern(w, h, 7);
  auto result = kptest::MakePattern(w, h, 7);
  result->CopyPixelsToOver();
  const std::vector<POINT> pts = Outline(w, h);
  const kp::PolygonRegion region(pts);
  const RECT box = BoxOf(pts);
  const std::vector<int> levels = kp::ColourGridLevels(32);
  const int cores = kp::JpegSeriesWriter::DefaultThreads();

  double bareTotal = 0, seriesTotal = 0;
  int bareFiles = 0, seriesFiles = 0;
  for (auto _ : state) {
    bareTotal += Seconds([&] {
      for (int i = 0; i < 16; ++i) benchmark::DoNotOptimize(BareJpegEncode(*base));
    });
    bareFiles += 16;
    kptest::TempDir dir;
    const double t = Seconds([&] {
      kp::JpegSeriesWriter writer(cores, result->LayerBytes());
      for (int r : levels)
        for (int g : levels)
          for (int b : levels) {
            BYTE* copy = result->AllocLayer();
            std::memcpy(copy, base->pixels, result->LayerBytes());
            CKpImage::FreeLayer(result->srcPixels);
            result->srcPixels = copy;
            result->Repaint(region, box, BYTE(r), BYTE(g), BYTE(b));
            while (!writer.HasRoom()) writer.WaitForProgress(std::chrono::milliseconds(10));
            writer.Add(result->overPixels, w, h,
                       dir.File("a_" + std::to_string(r) + "_" + std::to_string(g) + "_" + std::to_string(b) + ".jpg"));
          }
      writer.Finish();
      if (writer.Failed()) state.SkipWithError("a file could not be written");
      seriesFiles += writer.Written();
    });
    seriesTotal += t;
    state.SetIterationTime(t);
  }
  const double bareRate = bareFiles / bareTotal, seriesRate = seriesFiles / seriesTotal;
  state.counters["cores"] = cores;
  state.counters["bare_files_per_s_1core"] = bareRate;
  state.counters["series_files_per_s"] = seriesRate;
  state.counters["ratio_to_cores"] = seriesRate / (bareRate * cores);
}
BENCHMARK(BM_AutoSave729)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

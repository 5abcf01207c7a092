/*
 * Builds the benchmarks' pictures and times their runs. One master pattern is made on first use;
 * CopyWithSource and RestoreFrom make and reset copies of it, and SharedBigPicture keeps one copy
 * for the program, from which BigPictureCrop cuts preview crops. TimeInTurns alternates its sides
 * and passes each side's times, in iteration order, to MeanMs and SetPairRatioCounters. The rest
 * export a layer as RGB or PPM and decode a JPEG with libjpeg alone.
 */
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "effects/previews/preview_frame.h"
#include "support/test_images.h"

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace kpbench {

namespace {

const CKpImage& Master() {
  // Built on the first call, once even with several threads, and kept until exit.
  static const std::unique_ptr<CKpImage> master = kptest::MakePattern(kBigWidth, kBigHeight, 3);
  return *master;
}

}  // namespace

// bytesPerPixel is fixed at 3 whatever the master's, and RestoreFrom copies img's LayerBytes, so
// the master's layer must hold at least that many bytes.
std::unique_ptr<CKpImage> CopyWithSource(const CKpImage& master) {
  auto img = std::make_unique<CKpImage>();
  img->width = master.width;
  img->height = master.height;
  img->bytesPerPixel = 3;
  img->pixels = img->AllocLayer();
  RestoreFrom(master, *img);
  return img;
}

void RestoreFrom(const CKpImage& master, CKpImage& img) {
  // The pixels are copied before CopyPixelsToSrc so that srcPixels takes the restored picture, not
  // what the last run left.
  std::memcpy(img.pixels, master.pixels, img.LayerBytes());
  img.CopyPixelsToSrc();
  img.FreeOver();
}

std::unique_ptr<CKpImage> BigPicture() { return CopyWithSource(Master()); }

CKpImage& SharedBigPicture() {
  static const std::unique_ptr<CKpImage> img = BigPicture();
  return *img;
}

kp::PreviewBuffer BigPictureCrop(int x, int y, int w, int h) {
  return kp::ExtractPreviewCrop(SharedBigPicture(), kp::PreviewCropArea(x, y, w, h, kBigWidth, kBigHeight));
}

void TimeRenderOnCrop(benchmark::State& state, const kp::PreviewBuffer& crop,
                      const std::function<kp::PreviewBuffer()>& extract, const PreviewRenderer& render) {
  // The caller extracts the crop once and every render reads it; extract runs each iteration only
  // as the timed anchor.
  kp::PreviewBuffer out = crop;
  TimeAgainst(state, "crop", [&] { benchmark::DoNotOptimize(extract()); }, "render", [&] { render(crop, out); });
}

std::vector<std::vector<double>> TimeInTurns(benchmark::State& state, const std::vector<Turn>& sides,
                                             const std::function<void()>& prepare) {
  const std::size_t n = sides.size();
  std::vector<std::vector<double>> times(n);
  std::size_t iteration = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < n; ++k) {
      // With n = 3, odd iterations run sides 2, 1, 0.
      const std::size_t side = (iteration % 2) ? n - 1 - k : k;
      if (prepare) prepare();
      // Times are stored by side, not by run order, so each vector stays in iteration order for
      // the pair ratios.
      times[side].push_back(Seconds(sides[side].run));
    }
    state.SetIterationTime(times[n - 1].back());
    ++iteration;
  }
  for (std::size_t side = 0; side < n; ++side) state.counters[sides[side].name + "_ms"] = MeanMs(times[side]);
  for (std::size_t side = 0; side + 1 < n; ++side)
    SetPairRatioCounters(state, n == 2 ? "ratio" : "ratio_" + sides[side].name, times[n - 1], times[side]);
  state.counters["pairs"] = static_cast<double>(iteration / 2);
  return times;
}

double MeanMs(const std::vector<double>& seconds) {
  double total = 0;
  for (double t : seconds) total += t;
  return seconds.empty() ? 0.0 : 1000 * total / static_cast<double>(seconds.size());
}

void SetPairRatioCounters(benchmark::State& state, const std::string& name, const std::vector<double>& numerator,
                          const std::vector<double>& denominator) {
  std::vector<double> ratios;
  // Pairs (0, 1), (2, 3) ... up to the shorter vector; an unpaired last time is left out and a
  // pair with a zero denominator is skipped.
  for (std::size_t i = 1; i < numerator.size() && i < denominator.size(); i += 2) {
    const double den = denominator[i - 1] + denominator[i];
    if (den > 0) ratios.push_back((numerator[i - 1] + numerator[i]) / den);
  }
  if (ratios.empty()) {
    state.SkipWithError("no pair of turns timed: no ratio");
    return;
  }
  std::sort(ratios.begin(), ratios.end());
  const std::size_t m = ratios.size();
  // Median: ratios 1.1, 1.2, 1.4, 1.5 give (1.2 + 1.4) / 2 = 1.3; with three, the middle one.
  state.counters[name] = m % 2 ? ratios[m / 2] : (ratios[m / 2 - 1] + ratios[m / 2]) / 2;
  state.counters[name + "_lo"] = ratios.front();
  state.counters[name + "_hi"] = ratios.back();
}

void RestorePicture(CKpImage& img) { RestoreFrom(Master(), img); }

std::vector<BYTE> TopDownRgb(const CKpImage& img) {
  const int w = img.width, h = img.height, stride = img.Stride();
  std::vector<BYTE> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    // Layer rows run bottom first and may be padded to Stride, so output row y reads layer row h -
    // 1 - y at that stride.
    const BYTE* in = img.pixels + static_cast<std::size_t>(h - 1 - y) * stride;
    BYTE* out = rgb.data() + static_cast<std::size_t>(y) * w * 3;
    for (int x = 0; x < w; ++x) {
      // Swaps bytes 0 and 2 of each pixel into red, green, blue order.
      out[3 * x] = in[3 * x + 2];
      out[3 * x + 1] = in[3 * x + 1];
      out[3 * x + 2] = in[3 * x];
    }
  }
  return rgb;
}

bool WritePpm(const CKpImage& img, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << img.width << " " << img.height << "\n255\n";
  const std::vector<BYTE> rgb = TopDownRgb(img);
  out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  return static_cast<bool>(out);
}

namespace {

void BareJpegDecodeInto(const std::string& path, bool freshBuffer) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  const std::size_t rowBytes = static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components;
  // One buffer for every run, as ours reuses its layer: neither pays page faults.
  static std::vector<BYTE> buffer;
  std::unique_ptr<BYTE[]> fresh;
  if (freshBuffer) fresh.reset(new BYTE[rowBytes * cinfo.output_height]);
  else buffer.resize(rowBytes * cinfo.output_height);
  BYTE* const pixels = freshBuffer ? fresh.get() : buffer.data();
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[16];
    const JDIMENSION n = std::min<JDIMENSION>(16, cinfo.output_height - cinfo.output_scanline);
    for (JDIMENSION i = 0; i < n; ++i) rows[i] = pixels + rowBytes * (cinfo.output_scanline + i);
    // jpeg_read_scanlines may return fewer rows than asked; the loop rereads output_scanline, so
    // the rest are requested next time.
    jpeg_read_scanlines(&cinfo, rows, n);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  benchmark::DoNotOptimize(pixels);
}

}  // namespace

void BareJpegDecode(const std::string& path) { BareJpegDecodeInto(path, false); }
void BareJpegDecodeFresh(const std::string& path) { BareJpegDecodeInto(path, true); }

}  // namespace kpbench

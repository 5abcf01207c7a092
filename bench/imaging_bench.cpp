// Loading and saving a 24-megapixel picture (JPEG q75 with subsampled colour,
// q100 4:4:4, PNG) through the image object, each
// against the bare codec doing the same work on the same pixels in the same
// run: libjpeg-turbo and libpng straight into or out of a top-down RGB buffer.
// Each iteration times the bare codec and then ours; the counters give both
// and their ratio (the time Google Benchmark reports is ours).
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "bench_support.h"
#include "imaging/save_options.h"
#include "platform/atomic_file.h"
#include "support/test_images.h"

namespace {

struct Fixture {
  std::unique_ptr<CKpImage> img = kpbench::BigPicture();
  std::vector<BYTE> rgb = kpbench::TopDownRgb(*img);
  kptest::TempDir dir;
  std::string jpeg = dir.File("big.jpg");
  std::string jpeg75 = dir.File("big75.jpg");
  std::string png = dir.File("big.png");

  Fixture();

};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// ---- the bare codecs ---------------------------------------------------------------

void BareJpegEncodeQuality(const std::vector<BYTE>& rgb, int w, int h, const std::string& path, int quality) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // The save's settings: no colour subsampling from quality 90.
  if (quality >= 90)
    for (int c = 0; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[16];
    const JDIMENSION n = std::min<JDIMENSION>(16, cinfo.image_height - cinfo.next_scanline);
    for (JDIMENSION i = 0; i < n; ++i) {
      rows[i] = const_cast<BYTE*>(rgb.data()) + static_cast<std::size_t>(w) * 3 * (cinfo.next_scanline + i);
    }
    jpeg_write_scanlines(&cinfo, rows, n);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
}

void BareJpegEncode(const std::vector<BYTE>& rgb, int w, int h, const std::string& path) {
  BareJpegEncodeQuality(rgb, w, h, path, 100);
}

void BareJpegEncode75(const std::vector<BYTE>& rgb, int w, int h, const std::string& path) {
  BareJpegEncodeQuality(rgb, w, h, path, 75);
}

void BarePngDecode(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_init_io(png, f);
  png_read_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  static std::vector<BYTE> buffer;
  buffer.resize(rowBytes * h);
  for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, buffer.data() + rowBytes * y, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  benchmark::DoNotOptimize(buffer.data());
}

void BarePngEncode(const std::vector<BYTE>& rgb, int w, int h, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, rgb.data() + static_cast<std::size_t>(w) * 3 * y);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

Fixture::Fixture() {
  img->SaveJpeg(jpeg);
  img->SavePng(png);
  BareJpegEncode75(rgb, img->width, img->height, jpeg75);
}

// The JPEG options dialog answered with quality 75, baseline.
class Quality75 : public kp::SaveOptionsProvider {
 public:
  Quality75() { previous_ = kp::SetSaveOptionsProvider(this); }
  ~Quality75() override { kp::SetSaveOptionsProvider(previous_); }
  bool AskJpeg(kp::JpegSaveOptions& o) override {
    o.quality = 75;
    o.progressive = 0;
    return true;
  }
  bool AskPng(kp::PngSaveOptions&) override { return true; }
  bool AskTiff(kp::TiffSaveOptions&) override { return true; }

 private:
  kp::SaveOptionsProvider* previous_ = nullptr;
};

bool SaveJpeg75(CKpImage& img, const std::string& path) {
  Quality75 options;
  return img.SaveFile(path, CKpImage::SAVE_JPEG);
}

void LoadAgainstBare(benchmark::State& state, const std::string& path, void (*bare)(const std::string&)) {
  CKpImage img;
  kpbench::TimeAgainst(state, "bare", [&] { bare(path); }, "ours", [&] {
    if (!img.LoadImageFile(path)) state.SkipWithError("load failed");
  });
}

using BareEncoder = void (*)(const std::vector<BYTE>&, int, int, const std::string&);

void SaveAgainstBare(benchmark::State& state, const char* ext, BareEncoder bare,
                     const std::function<bool(CKpImage&, const std::string&)>& save) {
  Fixture& f = Shared();
  const std::string barePath = f.dir.File(std::string("bare.") + ext), oursPath = f.dir.File(std::string("ours.") + ext);
  // Both start from a settled disk: what the bare encoder leaves to the
  // system (its bytes, unwritten) and what our last save left to it (the
  // replaced file, freed after the save returned) reaches the disk between
  // the timings, so that neither pays for the other's leftovers; the bare
  // file goes too, so that its next run does not pay for freeing it.
  const auto settle = [&] {
    kp::ReleaseReplacedFiles();
    ::unlink(barePath.c_str());
    kp::FlushFolder(barePath);
  };
  kpbench::TimeAgainst(
      state, "bare", [&] { bare(f.rgb, f.img->width, f.img->height, barePath); }, "ours",
      [&] {
        if (!save(*f.img, oursPath)) state.SkipWithError("save failed");
      },
      settle);
}

}  // namespace

static void BM_JpegLoadQ75(benchmark::State& state) { LoadAgainstBare(state, Shared().jpeg75, kpbench::BareJpegDecode); }
BENCHMARK(BM_JpegLoadQ75)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

static void BM_JpegLoadQ100(benchmark::State& state) { LoadAgainstBare(state, Shared().jpeg, kpbench::BareJpegDecode); }
BENCHMARK(BM_JpegLoadQ100)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

static void BM_JpegSaveQ75(benchmark::State& state) { SaveAgainstBare(state, "jpg", BareJpegEncode75, SaveJpeg75); }
BENCHMARK(BM_JpegSaveQ75)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

static void BM_JpegSaveQ100(benchmark::State& state) {
  SaveAgainstBare(state, "jpg", BareJpegEncode, [](CKpImage& img, const std::string& path) { return img.SaveJpeg(path); });
}
BENCHMARK(BM_JpegSaveQ100)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

static void BM_PngLoad(benchmark::State& state) { LoadAgainstBare(state, Shared().png, BarePngDecode); }
BENCHMARK(BM_PngLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

static void BM_PngSave(benchmark::State& state) {
  SaveAgainstBare(state, "png", BarePngEncode, [](CKpImage& img, const std::string& path) { return img.SavePng(path); });
}
BENCHMARK(BM_PngSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

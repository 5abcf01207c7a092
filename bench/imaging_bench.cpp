// Loading and saving a 24-megapixel picture through the image object, each
// against the bare codec doing the same work on the same pixels in the same
// run: libjpeg-turbo and libpng straight into or out of a top-down RGB buffer.
// Each iteration times the bare codec and then ours; the counters give both
// and their ratio (the time Google Benchmark reports is ours).
#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "bench_support.h"
#include "support/test_images.h"

namespace {

struct Fixture {
  std::unique_ptr<CKpImage> img = kpbench::BigPicture();
  std::vector<BYTE> rgb = kpbench::TopDownRgb(*img);
  kptest::TempDir dir;
  std::string jpeg = dir.File("big.jpg");
  std::string png = dir.File("big.png");

  Fixture() {
    img->SaveJpeg(jpeg);
    img->SavePng(png);
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// ---- the bare codecs ---------------------------------------------------------------

void BareJpegDecode(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  const std::size_t rowBytes = static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components;
  std::unique_ptr<BYTE[]> pixels(new BYTE[rowBytes * cinfo.output_height]);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[16];
    const JDIMENSION n = std::min<JDIMENSION>(16, cinfo.output_height - cinfo.output_scanline);
    for (JDIMENSION i = 0; i < n; ++i) rows[i] = pixels.get() + rowBytes * (cinfo.output_scanline + i);
    jpeg_read_scanlines(&cinfo, rows, n);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  benchmark::DoNotOptimize(pixels.get());
}

void BareJpegEncode(const std::vector<BYTE>& rgb, int w, int h, const std::string& path) {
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
  jpeg_set_quality(&cinfo, 100, TRUE);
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

void BarePngDecode(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_init_io(png, f);
  png_read_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  std::unique_ptr<BYTE[]> pixels(new BYTE[rowBytes * h]);
  for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, pixels.get() + rowBytes * y, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  benchmark::DoNotOptimize(pixels.get());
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

void LoadAgainstBare(benchmark::State& state, const std::string& path, void (*bare)(const std::string&)) {
  kpbench::TimeAgainst(state, "bare", [&] { bare(path); }, "ours", [&] {
    CKpImage img;
    if (!img.LoadImageFile(path)) state.SkipWithError("load failed");
  });
}

using BareEncoder = void (*)(const std::vector<BYTE>&, int, int, const std::string&);

void SaveAgainstBare(benchmark::State& state, const char* ext, BareEncoder bare, bool (CKpImage::*save)(const std::string&)) {
  Fixture& f = Shared();
  const std::string barePath = f.dir.File(std::string("bare.") + ext), oursPath = f.dir.File(std::string("ours.") + ext);
  kpbench::TimeAgainst(state, "bare", [&] { bare(f.rgb, f.img->width, f.img->height, barePath); }, "ours", [&] {
    if (!(f.img.get()->*save)(oursPath)) state.SkipWithError("save failed");
  });
}

}  // namespace

static void BM_JpegLoad(benchmark::State& state) { LoadAgainstBare(state, Shared().jpeg, BareJpegDecode); }
BENCHMARK(BM_JpegLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

static void BM_JpegSave(benchmark::State& state) {
  SaveAgainstBare(state, "jpg", BareJpegEncode, &CKpImage::SaveJpeg);
}
BENCHMARK(BM_JpegSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

static void BM_PngLoad(benchmark::State& state) { LoadAgainstBare(state, Shared().png, BarePngDecode); }
BENCHMARK(BM_PngLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

static void BM_PngSave(benchmark::State& state) { SaveAgainstBare(state, "png", BarePngEncode, &CKpImage::SavePng); }
BENCHMARK(BM_PngSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

#include "bench_support.h"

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
  static const std::unique_ptr<CKpImage> master = kptest::MakePattern(kBigWidth, kBigHeight, 3);
  return *master;
}

}  // namespace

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
  kp::PreviewBuffer out = crop;
  TimeAgainst(state, "crop", [&] { benchmark::DoNotOptimize(extract()); }, "render", [&] { render(crop, out); });
}

void RestorePicture(CKpImage& img) { RestoreFrom(Master(), img); }

std::vector<BYTE> TopDownRgb(const CKpImage& img) {
  const int w = img.width, h = img.height, stride = img.Stride();
  std::vector<BYTE> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const BYTE* in = img.pixels + static_cast<std::size_t>(h - 1 - y) * stride;
    BYTE* out = rgb.data() + static_cast<std::size_t>(y) * w * 3;
    for (int x = 0; x < w; ++x) {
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

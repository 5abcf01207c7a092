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

namespace kpbench {

namespace {

// A value on a grid of random values every `cell` pixels, smoothly
// interpolated: one octave of a natural-looking texture.
class ValueNoise {
 public:
  ValueNoise(int width, int height, int cell, unsigned seed) : cell_(cell) {
    cols_ = width / cell + 3;
    rows_ = height / cell + 3;
    grid_.resize(static_cast<std::size_t>(cols_) * rows_);
    unsigned state = seed * 2654435761u + 977u;
    for (float& v : grid_) {
      state = state * 1664525u + 1013904223u;
      v = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
  }
  float At(int x, int y) const {
    const int cx = x / cell_, cy = y / cell_;
    const float fx = Smooth(static_cast<float>(x % cell_) / cell_), fy = Smooth(static_cast<float>(y % cell_) / cell_);
    const float* r0 = &grid_[static_cast<std::size_t>(cy) * cols_ + cx];
    const float* r1 = r0 + cols_;
    const float top = r0[0] + (r0[1] - r0[0]) * fx;
    const float bottom = r1[0] + (r1[1] - r1[0]) * fx;
    return top + (bottom - top) * fy;
  }

 private:
  static float Smooth(float t) { return t * t * (3 - 2 * t); }
  int cell_, cols_, rows_;
  std::vector<float> grid_;
};

BYTE ToByte(float v) { return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v + 0.5f)); }

}  // namespace

bool WritePhotoJpeg(const std::string& path, int width, int height) {
  // Light over the scene, large shapes, and texture from coarse to fine.
  const ValueNoise shade(width, height, 900, 1), hue(width, height, 600, 2), shapes(width, height, 240, 3),
      texture(width, height, 40, 4), grain(width, height, 6, 5), fine(width, height, 2, 6);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);  // 4:2:0
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<BYTE> row(static_cast<std::size_t>(width) * 3);
  unsigned state = 12345u;
  for (int y = 0; y < height; ++y) {
    const float sky = static_cast<float>(y) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      const float light = 150 + 160 * shade.At(x, y) - 50 * sky;
      const float h = hue.At(x, y);
      const float s = shapes.At(x, y);
      // Hard-edged regions where the shape field crosses its levels.
      const float region = s > 0.12f ? 45.0f : s < -0.15f ? -40.0f : 0.0f;
      const float detail = 40 * texture.At(x, y) + 40 * grain.At(x, y) + 36 * fine.At(x, y);
      state = state * 1103515245u + 12345u;
      const float noise = static_cast<float>(static_cast<int>((state >> 16) % 23) - 11);
      const float base = light + region + detail + noise;
      row[3 * x] = ToByte(base + 120 * h + 30 * s);
      row[3 * x + 1] = ToByte(base - 40 * h + 20 * sky * 40);
      row[3 * x + 2] = ToByte(base - 110 * h + 60 * sky - 35 * s);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

}  // namespace kpbench

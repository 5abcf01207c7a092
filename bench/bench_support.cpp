#include "bench_support.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "support/test_images.h"

namespace kpbench {

namespace {

const CKpImage& Master() {
  static const std::unique_ptr<CKpImage> master = kptest::MakePattern(kBigWidth, kBigHeight, 3);
  return *master;
}

}  // namespace

std::unique_ptr<CKpImage> BigPicture() {
  auto img = std::make_unique<CKpImage>();
  img->width = kBigWidth;
  img->height = kBigHeight;
  img->bytesPerPixel = 3;
  img->pixels = img->AllocLayer();
  RestorePicture(*img);
  return img;
}

void RestorePicture(CKpImage& img) {
  std::memcpy(img.pixels, Master().pixels, img.LayerBytes());
  img.CopyPixelsToSrc();
  img.FreeOver();
}

bool WritePpm(const CKpImage& img, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << img.width << " " << img.height << "\n255\n";
  std::vector<char> line(static_cast<std::size_t>(img.width) * 3);
  const int stride = img.Stride();
  for (int row = img.height - 1; row >= 0; --row) {
    const BYTE* p = img.pixels + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < img.width; ++x) {
      line[3 * x] = static_cast<char>(p[3 * x + 2]);
      line[3 * x + 1] = static_cast<char>(p[3 * x + 1]);
      line[3 * x + 2] = static_cast<char>(p[3 * x]);
    }
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
  return static_cast<bool>(out);
}

}  // namespace kpbench

/*
 * Builds 24-bit test pictures and reads or writes their pixels by column and row. Each row starts
 * Stride24(width) bytes after the previous one, and pixels are stored blue, green, red. The bytes
 * from width*3 up to the stride end of each row count as fill bytes, which MarkFillBytes sets and
 * FillBytesAre checks. The file also provides a temporary folder and whole-file byte helpers.
 */
#include "support/test_images.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/numeric.h"

namespace kptest {

std::unique_ptr<CKpImage> MakeImage(int width, int height, const std::function<Rgb(int, int)>& f) {
  auto img = std::make_unique<CKpImage>();
  img->width = width;
  img->height = height;
  img->bytesPerPixel = 3;
  img->pixels = img->AllocLayer();
  for (int row = 0; row < height; ++row) {
    // f is called row by row from row 0, and MakePattern depends on this order because its noise
    // state advances once per call.
    for (int x = 0; x < width; ++x) SetPixel(img->pixels, width, x, row, f(x, row));
  }
  return img;
}

std::unique_ptr<CKpImage> MakeSolid(int width, int height, Rgb c) {
  return MakeImage(width, height, [c](int, int) { return c; });
}

std::unique_ptr<CKpImage> MakePattern(int width, int height, unsigned seed) {
  unsigned state = seed * 2654435761u + 12345u;
  return MakeImage(width, height, [&](int x, int row) {
    state = state * 1103515245u + 12345u;
    // Bits 16 to 21 of the generator state give noise from -32 to 31.
    const int noise = static_cast<int>((state >> 16) & 63) - 32;
    // A width of 1 divides by 1 rather than 0, so x = 0 gives red 0 plus noise. With width 5, x =
    // 4 gives 255 plus noise before clamping.
    const int r = (x * 255) / (width > 1 ? width - 1 : 1) + noise;
    const int g = (row * 255) / (height > 1 ? height - 1 : 1) - noise;
    // Blue wraps through & 255 instead of clamping.
    const int b = ((x + row) * 7 + noise * 3) & 255;
    return Rgb{kp::ClampByte(r), kp::ClampByte(g), static_cast<BYTE>(b)};
  });
}

Rgb GetPixel(const BYTE* layer, int width, int x, int row) {
  // The cast to size_t makes row times stride a size_t product rather than an int one.
  const BYTE* p = layer + static_cast<std::size_t>(row) * kp::Stride24(width) + x * 3;
  return Rgb{p[2], p[1], p[0]};
}

void SetPixel(BYTE* layer, int width, int x, int row, Rgb c) {
  BYTE* p = layer + static_cast<std::size_t>(row) * kp::Stride24(width) + x * 3;
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
}

void MarkFillBytes(BYTE* layer, int width, int height, BYTE marker) {
  const int stride = kp::Stride24(width);
  for (int row = 0; row < height; ++row) {
    // When width*3 already equals the stride, the inner loop does nothing.
    for (int i = width * 3; i < stride; ++i) layer[static_cast<std::size_t>(row) * stride + i] = marker;
  }
}

bool FillBytesAre(const BYTE* layer, int width, int height, BYTE marker) {
  const int stride = kp::Stride24(width);
  for (int row = 0; row < height; ++row) {
    for (int i = width * 3; i < stride; ++i) {
      if (layer[static_cast<std::size_t>(row) * stride + i] != marker) return false;
    }
  }
  return true;
}

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "kestrova-test-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, which is why the writable buffer of templ is passed.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ec);
}

std::vector<BYTE> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kptest

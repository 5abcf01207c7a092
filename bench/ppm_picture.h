// Writes the benchmark picture as a binary PPM when KESTROVA_BENCH_PPM names
// a file, so outside tools can be timed on the very same pixels.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_support.h"

namespace kpbench {

inline bool WritePictureIfAsked() {
  const char* path = std::getenv("KESTROVA_BENCH_PPM");
  if (!path || !*path) return false;
  auto img = BigPicture();
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", img->width, img->height);
  std::vector<unsigned char> line(static_cast<std::size_t>(img->width) * 3);
  const int stride = img->Stride();
  // PPM rows run top-down in red, green, blue order.
  for (int row = img->height - 1; row >= 0; --row) {
    const unsigned char* p = img->pixels + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < img->width; ++x) {
      line[3 * x] = p[3 * x + 2];
      line[3 * x + 1] = p[3 * x + 1];
      line[3 * x + 2] = p[3 * x];
    }
    std::fwrite(line.data(), 1, line.size(), f);
  }
  return std::fclose(f) == 0;
}

inline const bool kPictureWritten = WritePictureIfAsked();

}  // namespace kpbench

// Writes the photo-like benchmark picture as a PPM file, for other programs
// to work on the same picture, and prints its number of distinct colours.
#include <cstdio>

#include "bench_support.h"
#include "photo_picture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s out.ppm\n", argv[0]);
    return 2;
  }
  const auto img = kpbench::PhotoPicture();
  std::printf("%zu distinct colours\n", kpbench::DistinctColours(*img));
  return kpbench::WritePpm(*img, argv[1]) ? 0 : 1;
}

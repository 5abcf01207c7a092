// Writes the 24-megapixel benchmark picture as a PPM file.
#include <cstdio>

#include "bench_support.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s picture.ppm\n", argv[0]);
    return 2;
  }
  return kpbench::WritePpm(*kpbench::BigPicture(), argv[1]) ? 0 : 1;
}

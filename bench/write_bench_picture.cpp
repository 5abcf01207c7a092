// Writes the 24-megapixel benchmark picture as a PPM file, or the picture
// after one of our kernels, and compares two such files, so the comparison
// scripts check that both programs compute the same operation before they
// time it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

// The operations the comparison scripts time against other programs.
const short kWeights5[25] = {1, 2, 3, 2, 1, 2, 4, 6, 4, 2, 3, 6, 9, 6, 3, 2, 4, 6, 4, 2, 1, 2, 3, 2, 1};

const std::map<std::string, std::function<void(CKpImage&)>>& Operations() {
  static const std::map<std::string, std::function<void(CKpImage&)>> ops = {
      {"median3x3", [](CKpImage& i) { i.Median3x3(); }},
      {"convolve5x5", [](CKpImage& i) { i.Convolve(kWeights5, 5, 81); }},
      {"gauss5", [](CKpImage& i) { i.GaussBlur(5.0); }},
      // A threshold below zero replaces every pixel: the plain median.
      {"median5x5", [](CKpImage& i) { i.RemoveNoiseMedian(2, -1.0); }},
  };
  return ops;
}

struct Ppm {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

// The next header number, past white space and comment lines.
bool HeaderNumber(std::istream& in, int& v) {
  for (;;) {
    const int c = in.peek();
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      in.get();
    } else {
      return static_cast<bool>(in >> v);
    }
  }
}

bool ReadPpm(const std::string& path, Ppm& out) {
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {0, 0};
  int maxval = 0;
  if (!in.read(magic, 2) || magic[0] != 'P' || magic[1] != '6' || !HeaderNumber(in, out.width) ||
      !HeaderNumber(in, out.height) || !HeaderNumber(in, maxval) || maxval != 255 || out.width <= 0 || out.height <= 0)
    return false;
  in.get();
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
  return static_cast<bool>(in);
}

// Compares the channels of two pictures away from a border of the given
// width (programs treat the edges differently); prints the largest
// difference and the share of channels that differ by more than one, and
// fails when either exceeds its limit.
int Compare(const std::string& a, const std::string& b, int border, int maxDiff, double maxShareOverOne) {
  Ppm p, q;
  if (!ReadPpm(a, p) || !ReadPpm(b, q)) {
    std::fprintf(stderr, "cannot read %s or %s as a binary PPM\n", a.c_str(), b.c_str());
    return 2;
  }
  if (p.width != q.width || p.height != q.height) {
    std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", p.width, p.height, q.width, q.height);
    return 3;
  }
  int most = 0;
  long long overOne = 0, count = 0;
  for (int y = border; y < p.height - border; ++y) {
    for (int x = 3 * border; x < 3 * (p.width - border); ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * p.width * 3 + x;
      const int d = std::abs(p.rgb[at] - q.rgb[at]);
      most = std::max(most, d);
      overOne += d > 1;
      ++count;
    }
  }
  const double share = count > 0 ? 100.0 * static_cast<double>(overOne) / static_cast<double>(count) : 0.0;
  const bool same = most <= maxDiff && share <= maxShareOverOne;
  std::printf("largest difference %d (limit %d), channels off by more than 1: %.4f %% (limit %.4f %%): %s\n", most,
              maxDiff, share, maxShareOverOne, same ? "same operation" : "DIFFERENT");
  return same ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 7 && std::string(argv[1]) == "--compare")
    return Compare(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atof(argv[6]));
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr,
                 "usage: %s picture.ppm [operation]\n"
                 "       %s --compare a.ppm b.ppm border max-difference max-percent-off-by-more-than-1\n"
                 "operations:",
                 argv[0], argv[0]);
    for (const auto& op : Operations()) std::fprintf(stderr, " %s", op.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  auto img = kpbench::BigPicture();
  if (argc == 3) {
    const auto op = Operations().find(argv[2]);
    if (op == Operations().end()) {
      std::fprintf(stderr, "unknown operation %s\n", argv[2]);
      return 2;
    }
    op->second(*img);
  }
  return kpbench::WritePpm(*img, argv[1]) ? 0 : 1;
}

/*
 * Builds a deterministic photo-like picture in two stages. Scene paints top-down RGB from hashed
 * value noise and a fixed grain generator. JpegRoundTrip then encodes it at quality 90 and decodes
 * it into a bottom-up BGR layer. Master runs both stages once, lazily, and PhotoPicture and
 * RestorePhoto copy from it, so every caller starts from identical pixels. WritePhotoJpeg encodes
 * the same scene straight to a file, and DistinctColours counts the colours of a 3-byte layer with
 * a bitset.
 */
#include "photo_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "support/imaging_fixtures.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace kpbench {

namespace {

// Multiplies each input by its own constant, xors the products and finishes with shift and
// multiply steps, so equal inputs always give equal bits.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                    seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x85EBCA6Bu;
  h ^= h >> 16;
  return h;
}

// Keeps the top 24 bits and scales them by 1/2^24, giving a value in [0, 1); a hash of all ones
// gives 16777215/16777216.
double Lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) { return (Hash(x, y, seed) >> 8) * (1.0 / 16777216.0); }

// Smooth value noise in 0..1 with features of about `scale` pixels.
double Noise(double x, double y, double scale, std::uint32_t seed) {
  const double fx = x / scale, fy = y / scale;
  const double ix = std::floor(fx), iy = std::floor(fy);
  const double tx = fx - ix, ty = fy - iy;
  // The smoothstep weights 3t^2 - 2t^3 are 0 and 1 at the lattice points with zero slope there, so
  // neighbouring cells join without creases; at t = 0.5 the weight is 0.5.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const auto X = static_cast<std::int32_t>(ix), Y = static_cast<std::int32_t>(iy);
  const double a = Lattice(X, Y, seed), b = Lattice(X + 1, Y, seed);
  const double c = Lattice(X, Y + 1, seed), d = Lattice(X + 1, Y + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double Fbm(double x, double y, double scale, std::uint32_t seed) {
  double sum = 0, weight = 0.5, total = 0;
  // Runs five octaves, each at half the scale and half the weight of the last and with its own
  // seed. Dividing by the total weight of 0.96875 keeps the result in 0..1.
  for (int o = 0; o < 5; ++o, scale *= 0.5, weight *= 0.5) {
    sum += weight * Noise(x, y, scale, seed + o);
    total += weight;
  }
  return sum / total;
}

double Mix(double a, double b, double t) { return a + (b - a) * t; }

// The scene in top-down RGB, before the camera's grain and the JPEG round trip.
std::vector<unsigned char> Scene(int w, int h) {
  // The size is computed in size_t so that width x height x 3 does not overflow int.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  std::uint32_t grain = 12345;
  struct Blob {
    double x, y, rx, ry, r, g, b;
  };
  std::vector<Blob> blobs;
  for (int i = 0; i < 150; ++i) {
    const double t = Lattice(i, 7, 99);
    blobs.push_back({Lattice(i, 1, 99) * w, h * (0.45 + 0.5 * Lattice(i, 2, 99)), 40 + 400 * Lattice(i, 3, 99),
                     40 + 300 * Lattice(i, 4, 99), 40 + 200 * t, 30 + 180 * Lattice(i, 5, 99),
                     20 + 200 * Lattice(i, 6, 99)});
  }
  std::vector<double> horizons(static_cast<std::size_t>(w));
  // The horizon of each column is 0.38h plus or minus 0.08h, since (Fbm - 0.5) x 2 lies in -1..1.
  for (int x = 0; x < w; ++x) horizons[x] = h * (0.38 + 0.08 * (Fbm(x, 0, 1500, 3) - 0.5) * 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double horizon = horizons[x];
      double r, g, b;
      if (y < horizon) {
        const double t = y / horizon;
        // Clouds appear only where the octave sum exceeds 0.45 and reach full white near 0.9.
        // Scaling y by 2.5 makes them wider than tall.
        const double cloud = std::max(0.0, Fbm(x, y * 2.5, 900, 11) - 0.45) * 2.2;
        r = Mix(70, 170, t);
        g = Mix(120, 200, t);
        b = Mix(200, 235, t);
        r = Mix(r, 245, std::min(1.0, cloud));
        g = Mix(g, 245, std::min(1.0, cloud));
        b = Mix(b, 250, std::min(1.0, cloud));
      } else {
        const double kind = Fbm(x, y, 700, 21);
        const double tex = Fbm(x, y, 60, 31);
        const double fine = Noise(x, y, 6, 33);
        const double shade = 0.45 + 0.8 * Fbm(x, y, 300, 41) + 0.45 * (tex - 0.5) + 0.3 * (fine - 0.5);
        const double grassR = 60, grassG = 110, grassB = 40;
        const double soilR = 140, soilG = 105, soilB = 70;
        // k rises from 0 at kind 0.4 to 1 at 0.65, blending grass into soil. Flowers need Noise
        // above 0.8 and vanish on soil through the (1 - k) factor.
        const double k = std::clamp((kind - 0.4) * 4, 0.0, 1.0);
        const double flowers = std::clamp((Noise(x, y, 9, 35) - 0.8) * 5, 0.0, 1.0) * (1 - k);
        r = Mix(Mix(grassR, soilR, k), 230, flowers) * shade;
        g = Mix(Mix(grassG, soilG, k), 200, flowers) * shade;
        b = Mix(Mix(grassB, soilB, k), 60, flowers) * shade;
        const double depth = (y - horizon) / (h - horizon);
        // Haze is 0.6 at the horizon and falls fast: at depth 0.5 it is 0.6 / 64, about 0.009.
        const double haze = std::pow(1 - depth, 6) * 0.6;
        r = Mix(r, 170, haze);
        g = Mix(g, 190, haze);
        b = Mix(b, 215, haze);
      }
      // Blobs are painted in order, so a later blob covers an earlier one. The box test skips the
      // distance maths outside each blob's bounds.
      for (const Blob& o : blobs) {
        if (std::abs(x - o.x) >= o.rx || std::abs(y - o.y) >= o.ry) continue;
        const double dx = (x - o.x) / o.rx, dy = (y - o.y) / o.ry;
        const double d = dx * dx + dy * dy;
        if (d < 1) {
          const double light = 0.5 + 0.6 * (1 - d) + 0.4 * (Noise(x, y, 25, 51) - 0.5) + 0.2 * (Noise(x, y, 4, 53) - 0.5);
          r = o.r * light;
          g = o.g * light;
          b = o.b * light;
        }
      }
      // Grain: a luminance part and a smaller colour part per channel.
      const auto uniform = [&grain] {
        grain = grain * 1103515245u + 12345u;
        return ((grain >> 16) & 1023) / 1023.0 - 0.5;
      };
      // The shared part spans -30..30, and each channel adds its own -11..11. Five draws per pixel
      // in a fixed order keep the grain stream reproducible.
      const double n = (uniform() + uniform() + uniform()) * 20;
      unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
      p[0] = static_cast<unsigned char>(std::clamp(r + n + 22 * uniform(), 0.0, 255.0));
      p[1] = static_cast<unsigned char>(std::clamp(g + n + 22 * uniform(), 0.0, 255.0));
      p[2] = static_cast<unsigned char>(std::clamp(b + n + 22 * uniform(), 0.0, 255.0));
    }
  }
  return rgb;
}

// The scene through JPEG quality 90 (the library's default sampling for
// RGB is 4:2:0), decoded into a layer.
void JpegRoundTrip(const std::vector<unsigned char>& rgb, int w, int h, CKpImage& img) {
  const kptest::Bytes jpeg = kptest::MakeJpeg({.width = w, .height = h, .components = 3, .quality = 90}, rgb);
  jpeg_error_mgr err;
  jpeg_decompress_struct d;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  std::vector<unsigned char> line(static_cast<std::size_t>(w) * 3);
  const int stride = img.Stride();
  while (d.output_scanline < d.output_height) {
    const int y = static_cast<int>(d.output_scanline);
    JSAMPROW row = line.data();
    jpeg_read_scanlines(&d, &row, 1);
    // Layers run bottom-up in blue, green, red.
    BYTE* out = img.pixels + static_cast<std::size_t>(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      out[3 * x] = line[3 * x + 2];
      out[3 * x + 1] = line[3 * x + 1];
      out[3 * x + 2] = line[3 * x];
    }
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
}

const CKpImage& Master() {
  static const std::unique_ptr<CKpImage> master = [] {
    auto img = std::make_unique<CKpImage>();
    img->width = kBigWidth;
    img->height = kBigHeight;
    img->bytesPerPixel = 3;
    // The layer is allocated before the decode writes into it, and its width and height must match
    // the scene's, since every row is written w pixels wide.
    img->pixels = img->AllocLayer();
    JpegRoundTrip(Scene(kBigWidth, kBigHeight), kBigWidth, kBigHeight, *img);
    return img;
  }();
  return *master;
}

}  // namespace

bool WritePhotoJpeg(const std::string& path, int width, int height) {
  const kptest::Bytes jpeg =
      kptest::MakeJpeg({.width = width, .height = height, .components = 3, .quality = 90}, Scene(width, height));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(jpeg.data(), 1, jpeg.size(), f) == jpeg.size();
  // The file is closed even after a short write. Returns true only when the write was complete and
  // the close succeeded.
  return std::fclose(f) == 0 && written;
}

std::unique_ptr<CKpImage> PhotoPicture() { return CopyWithSource(Master()); }

void RestorePhoto(CKpImage& img) { RestoreFrom(Master(), img); }

std::size_t DistinctColours(const CKpImage& img) {
  std::vector<std::uint64_t> seen(std::size_t{1} << 18);
  std::size_t n = 0;
  const int stride = img.Stride();
  for (int row = 0; row < img.height; ++row) {
    const BYTE* p = img.pixels + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < img.width; ++x, p += 3) {
      // Packs the three bytes into a 24-bit index into 2^18 words of 64 bits: c >> 6 picks the
      // word and c & 63 the bit, so colour 65 is word 1, bit 1.
      const std::uint32_t c = p[0] | p[1] << 8 | p[2] << 16;
      std::uint64_t& word = seen[c >> 6];
      const std::uint64_t bit = std::uint64_t{1} << (c & 63);
      // Counts a colour only the first time its bit is found clear.
      n += (word & bit) == 0;
      word |= bit;
    }
  }
  return n;
}

}  // namespace kpbench

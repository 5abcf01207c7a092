// Brightness piles.
#include <algorithm>

#include "effects/kernels/kernel_pixels.h"

namespace {

enum class Along { Rows, Columns };

struct PileShape {
  Along along;
  // k grows toward the tile's first column (or lowest buffer row).
  bool towardLowEnd;
};

// Adds shift to, or subtracts it from, each of the three channels of s, and writes the result
// limited by kp::ToByte into d.
void Shade(const BYTE* s, BYTE* d, double shift, bool lighten) {
  for (int c = 0; c < 3; ++c) d[c] = kp::ToByte(lighten ? s[c] + shift : s[c] - shift);
}

void BrightPile(CKpImage& img, int maxLength, double step, int band, int lighten, PileShape shape) {
  // A maximum below 2 only ever draws empty tiles and would never finish a
  // strip; a band below 1 would never advance. Neither is run.
  if (maxLength < 2 || band < 1 || !kp::kernel::BeginKernel(img)) return;
  // Seeding with 0 makes every call with the same arguments draw the same tiles.
  kp::srand(0);
  const int stride = img.Stride();
  const bool rows = shape.along == Along::Rows;
  const long long extent = rows ? img.width : img.height;  // along the tiles
  const int across = rows ? img.height : img.width;        // across the strips
  for (int s0 = 0, s1 = 0; s0 < across; s0 = s1) {
    kp::RowStep rowStep(band);
    // The last strip keeps only the lines that are left: across 10 with band 4 gives strips 0..4,
    // 4..8 and 8..10.
    s1 = band > across - s0 ? across : s0 + band;
    long long start = 0;
    while (start < extent) {
      // Tile lengths fall in 0..maxLength-1.
      const long long len = kp::rand() % maxLength;
      long long k0 = 0;
      const bool first = start == 0;
      // Only the strip's first tile starts its ramp at a random k0 in 0..len/2.
      if (first) k0 = kp::rand() % (len / 2 + 1);
      // A zero length is drawn again without moving start, so the first tile stays first.
      if (len == 0) continue;
      // A first tile whose k0 reaches the extent is not drawn, but start still advances past it.
      if (!first || k0 < extent) {
        const long long end = std::min(start + len, extent);
        for (long long p = start; p < end; ++p) {
          // With towardLowEnd, start=0, len=4 and k0=1 give k = 4, 3, 2, 1 over p = 0..3;
          // otherwise k = 1, 2, 3, 4. A tile clipped at the extent keeps the k of its full length.
          const long long k = k0 + (shape.towardLowEnd ? start + len - 1 - p : p - start);
          const double shift = step * static_cast<double>(k);
          for (int s = s0; s < s1; ++s) {
            // Rows runs tiles along x within strips of rows; Columns swaps the two roles.
            const int x = rows ? static_cast<int>(p) : s;
            const int y = rows ? s : static_cast<int>(p);
            Shade(kp::kernel::PixelAt(img.srcPixels, stride, x, y), kp::kernel::PixelAt(img.pixels, stride, x, y), shift,
                  lighten != 0);
          }
        }
      }
      start += len;
    }
  }
}

}  // namespace

// Left and Down ramp toward the low end; Right and Up ramp away from it.
void CKpImage::BrightPileRampLeft(int maxLength, double step, int bandHeight, int lighten) {
  BrightPile(*this, maxLength, step, bandHeight, lighten, {Along::Rows, true});
}

void CKpImage::BrightPileRampRight(int maxLength, double step, int bandHeight, int lighten) {
  BrightPile(*this, maxLength, step, bandHeight, lighten, {Along::Rows, false});
}

void CKpImage::BrightPileRampDown(int maxLength, double step, int bandWidth, int lighten) {
  BrightPile(*this, maxLength, step, bandWidth, lighten, {Along::Columns, true});
}

void CKpImage::BrightPileRampUp(int maxLength, double step, int bandWidth, int lighten) {
  BrightPile(*this, maxLength, step, bandWidth, lighten, {Along::Columns, false});
}

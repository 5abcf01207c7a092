// Block mosaics: the picture rebuilt from cells on a centred grid or from
// tiles laid in staggered bands, each in the mean colour of the picture under
// it and most of them shaded so that they look raised.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "effects/kernels/kernel_frame.h"

namespace {

using i64 = std::int64_t;

// Radii, squareness and tile sizes beyond the largest picture only push
// coordinates and squared distances towards overflow; such calls are refused.
constexpr i64 kMaxSize = CKpImage::kMaxPixels;

// Running sums of srcPixels over clipped row pieces.
struct Sums {
  i64 c[3] = {0, 0, 0};
  i64 count = 0;

  // Adds columns [x0, x1] of row y, clipped to the picture.
  void AddRow(const CKpImage& img, int stride, i64 y, i64 x0, i64 x1) {
    if (y < 0 || y >= img.height) return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, img.width - 1);
    if (x0 > x1) return;
    const BYTE* p = kp::kernel::PixelAt(img.srcPixels, stride, static_cast<int>(x0), static_cast<int>(y));
    for (i64 x = x0; x <= x1; ++x, p += 3) {
      c[0] += p[0];
      c[1] += p[1];
      c[2] += p[2];
    }
    count += x1 - x0 + 1;
  }
  // Means in double precision; 0 when no pixel was inside.
  void Means(double m[3]) const {
    for (int k = 0; k < 3; ++k) m[k] = count > 0 ? static_cast<double>(c[k]) / static_cast<double>(count) : 0.0;
  }
};

// ---- centred grid --------------------------------------------------------------

enum class Shape { Square, Disc, Diamond };

struct Window {
  Shape shape;
  i64 limit2 = 0;  // Disc: offsets with i*i + j*j < limit2
};

// Largest s with s * s <= v (v >= 0).
i64 ISqrt(i64 v) {
  i64 s = static_cast<i64>(std::sqrt(static_cast<double>(v)));
  while (s > 0 && s * s > v) --s;
  while ((s + 1) * (s + 1) <= v) ++s;
  return s;
}

// Largest |i| of offset row j that the window holds within the cell's
// (2r + 1) x (2r + 1) offsets; -1 when it holds none.
i64 HalfWidth(const Window& win, i64 r, i64 j) {
  switch (win.shape) {
    case Shape::Square:
      return r;
    case Shape::Diamond:
      return r - (j < 0 ? -j : j);
    case Shape::Disc: {
      const i64 rest = win.limit2 - j * j;
      return rest <= 0 ? -1 : std::min(r, ISqrt(rest - 1));
    }
  }
  return -1;
}

// shade x sqrt(i*i + j*j) per offset, from a table while it stays small.
class RadialShade {
 public:
  RadialShade(i64 r, double shade) : r_(r), shade_(shade) {
    if (r > kTableRadius) return;
    table_.resize(static_cast<std::size_t>((r + 1) * (r + 1)));
    for (i64 j = 0; j <= r; ++j)
      for (i64 i = 0; i <= r; ++i) table_[static_cast<std::size_t>(j * (r + 1) + i)] = Compute(i, j);
  }
  double At(i64 i, i64 j) const {
    i = i < 0 ? -i : i;
    j = j < 0 ? -j : j;
    return table_.empty() ? Compute(i, j) : table_[static_cast<std::size_t>(j * (r_ + 1) + i)];
  }

 private:
  static constexpr i64 kTableRadius = 1023;
  double Compute(i64 i, i64 j) const { return shade_ * std::pow(static_cast<double>(i * i + j * j), 0.5); }

  i64 r_;
  double shade_;
  std::vector<double> table_;
};

class Grid {
 public:
  Grid(CKpImage& img, i64 r) : img_(img), r_(r), stride_(img.Stride()) {}

  i64 Radius() const { return r_; }

  // (y / 2r) mod 2, both operations truncating.
  i64 Par(i64 y) const { return (y / (2 * r_)) % 2; }

  // Centre rows y0, y0 + step, ... while below the top row + 2r.
  std::vector<i64> Upward(i64 y0, i64 step) const {
    std::vector<i64> rows;
    for (i64 y = y0; y < img_.height + 2 * r_; y += step) rows.push_back(y);
    return rows;
  }

  // One row step of the given increment per row of cells; centre columns
  // first(y), + 2r, ... while below the right edge + 2r. value(pixel, means,
  // cell row, cell column, i, j) writes offset (i, j) of a cell; cells count
  // from 1.
  template <class First, class Value>
  void Pass(const std::vector<i64>& rows, int increment, First&& first, const Window& mean, const Window& paint,
            Value&& value) {
    for (std::size_t n = 0; n < rows.size(); ++n) {
      kp::RowStep step(increment);
      const i64 y = rows[n];
      i64 column = 0;
      for (i64 x = first(y); x < img_.width + 2 * r_; x += 2 * r_) {
        ++column;
        // A cell whose window sees no pixel of the picture has no colour to
        // paint; painting it black would mark the picture's edges.
        double m[3];
        if (!Mean(x, y, mean, m)) continue;
        Paint(x, y, paint, [&](BYTE* d, i64 i, i64 j) { value(d, m, static_cast<i64>(n) + 1, column, i, j); });
      }
    }
  }

 private:
  // Offset rows of the cell that lie inside the picture.
  i64 FirstJ(i64 cy) const { return std::max(-r_, -cy); }
  i64 LastJ(i64 cy) const { return std::min(r_, img_.height - 1 - cy); }

  // False when the window holds no pixel of the picture.
  bool Mean(i64 cx, i64 cy, const Window& win, double m[3]) const {
    Sums sums;
    for (i64 j = FirstJ(cy); j <= LastJ(cy); ++j) {
      const i64 hw = HalfWidth(win, r_, j);
      if (hw >= 0) sums.AddRow(img_, stride_, cy + j, cx - hw, cx + hw);
    }
    sums.Means(m);
    return sums.count > 0;
  }

  template <class Put>
  void Paint(i64 cx, i64 cy, const Window& win, Put&& put) {
    for (i64 j = FirstJ(cy); j <= LastJ(cy); ++j) {
      const i64 hw = HalfWidth(win, r_, j);
      if (hw < 0) continue;
      const i64 x0 = std::max<i64>(cx - hw, 0);
      const i64 x1 = std::min<i64>(cx + hw, img_.width - 1);
      if (x0 > x1) continue;
      BYTE* d = kp::kernel::PixelAt(img_.pixels, stride_, static_cast<int>(x0), static_cast<int>(cy + j));
      for (i64 x = x0; x <= x1; ++x, d += 3) put(d, x - cx, j);
    }
  }

  CKpImage& img_;
  i64 r_;
  int stride_;
};

bool UsableRadius(int r) { return r >= 1 && r <= kMaxSize; }

// light + mean - shade x E per channel; shadeE(cell row, cell column, i, j)
// gives shade x E.
template <class ShadeE>
auto Shaded(double light, ShadeE shadeE) {
  return [light, shadeE](BYTE* d, const double m[3], i64 cellRow, i64 cellColumn, i64 i, i64 j) {
    const double se = shadeE(cellRow, cellColumn, i, j);
    for (int c = 0; c < 3; ++c) d[c] = kp::ToByte(light + m[c] - se);
  };
}

void Flat(BYTE* d, const double m[3], i64, i64, i64, i64) {
  for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>(static_cast<int>(m[c]));
}

void Beads(CKpImage& img, int radius, double light, double shade, int squareness, bool twoLayers) {
  if (!UsableRadius(radius) || squareness < -kMaxSize || squareness > kMaxSize || !kp::kernel::BeginKernel(img))
    return;
  Grid grid(img, radius);
  const i64 r = radius;
  const RadialShade radial(r, shade);
  const auto value = Shaded(light, [&](i64, i64, i64 i, i64 j) { return radial.At(i, j); });
  const Window disc{Shape::Disc, r * r};
  const Window grown{Shape::Disc, (r + squareness) * (r + squareness)};
  if (twoLayers) grid.Pass(grid.Upward(0, 2 * r), radius, [&](i64) { return r / 2; }, disc, disc, value);
  grid.Pass(grid.Upward(-r, 2 * r), twoLayers ? radius : 2 * radius, [&](i64 y) { return r * grid.Par(y); }, disc,
            grown, value);
}

void Crystal(CKpImage& img, int radius, double light, double shade, bool secondPassDown) {
  if (!UsableRadius(radius) || !kp::kernel::BeginKernel(img)) return;
  Grid grid(img, radius);
  const i64 r = radius;
  const auto value = Shaded(light, [shade](i64, i64, i64 i, i64 j) {
    return shade * static_cast<double>((i < 0 ? -i : i) + (j < 0 ? -j : j));
  });
  const Window square{Shape::Square};
  const Window diamond{Shape::Diamond};
  grid.Pass(grid.Upward(-r, 2 * r), radius, [&](i64 y) { return -r * (grid.Par(y) + 1); }, square, diamond, value);
  std::vector<i64> rows;
  if (secondPassDown) {
    for (i64 y = img.height + 2 * r - 1 - img.height % r; y >= -r; y -= r) rows.push_back(y);
  } else {
    rows = grid.Upward(-r, r);
  }
  grid.Pass(rows, radius, [&](i64 y) { return -r * grid.Par(y); }, square, diamond, value);
}

// ---- staggered tiles -----------------------------------------------------------

struct TileLayout {
  bool horizontal;  // bands along the rows (H) or along the columns (V)
  i64 a, b;         // tile width and length
  i64 bandEnd;      // bands start while below this
  i64 tileEnd;      // tiles of a band start while below this
  int increment;    // progress per band
  std::function<i64(i64 band)> shift;
};

// One row step per band; calls tile(x0, y0) for every tile of the band.
template <class Tile>
void LayTiles(const TileLayout& t, Tile&& tile) {
  const i64 bandPitch = t.horizontal ? t.b : t.a;
  const i64 tilePitch = t.horizontal ? t.a : t.b;
  i64 n = 0;
  for (i64 p = 0; p < t.bandEnd; p += bandPitch, ++n) {
    kp::RowStep step(t.increment);
    for (i64 q = t.shift(n); q < t.tileEnd; q += tilePitch) {
      if (t.horizontal) {
        tile(q, p);
      } else {
        tile(p, q);
      }
    }
  }
}

// Refuses unusable sizes (all three are divisors); otherwise starts the
// kernel.
bool StartTiles(CKpImage& img, int a, int b, int g) {
  return a >= 1 && b >= 1 && g >= 1 && a <= kMaxSize && b <= kMaxSize && kp::kernel::BeginKernel(img);
}

// Bands and tiles start below the picture's far edges, or below the edges
// plus one tile when pastEdge.
TileLayout Layout(const CKpImage& img, bool horizontal, int a, int b, bool pastEdge) {
  const i64 w = static_cast<i64>(img.width) + (pastEdge ? a : 0);
  const i64 h = static_cast<i64>(img.height) + (pastEdge ? b : 0);
  return TileLayout{horizontal, a, b, horizontal ? h : w, horizontal ? w : h, 0, {}};
}

Sums TileSums(const CKpImage& img, int stride, i64 x0, i64 y0, i64 a, i64 b) {
  Sums sums;
  const i64 y1 = std::min<i64>(y0 + b, img.height);
  for (i64 y = std::max<i64>(y0, 0); y < y1; ++y) sums.AddRow(img, stride, y, x0, x0 + a - 1);
  return sums;
}

// Fills [x0, x1) x [y0, y1), clipped to the picture.
void FillRect(CKpImage& img, int stride, i64 x0, i64 x1, i64 y0, i64 y1, const BYTE v[3]) {
  x0 = std::max<i64>(x0, 0);
  x1 = std::min<i64>(x1, img.width);
  y0 = std::max<i64>(y0, 0);
  y1 = std::min<i64>(y1, img.height);
  for (i64 y = y0; y < y1; ++y) {
    BYTE* d = kp::kernel::PixelAt(img.pixels, stride, static_cast<int>(x0), static_cast<int>(y));
    for (i64 x = x0; x < x1; ++x, d += 3) {
      d[0] = v[0];
      d[1] = v[1];
      d[2] = v[2];
    }
  }
}

void ChocolateTile(CKpImage& img, int stride, i64 x0, i64 y0, i64 a, i64 b, i64 d, int lighten, int darken) {
  double mean[3];
  TileSums(img, stride, x0, y0, a, b).Means(mean);
  BYTE m[3], light[3], dark[3];
  for (int c = 0; c < 3; ++c) {
    m[c] = static_cast<BYTE>(static_cast<int>(mean[c]));
    light[c] = kp::ClampByte(static_cast<long long>(m[c]) + lighten);
    dark[c] = kp::ClampByte(static_cast<long long>(m[c]) - darken);
  }
  FillRect(img, stride, x0, x0 + a, y0, y0 + b, m);
  FillRect(img, stride, x0, x0 + d, y0, y0 + b, light);
  FillRect(img, stride, x0 + a - d - 1, x0 + a, y0, y0 + b, dark);
  // Bottom band: row y0 + k from column k on; top band: row y0 + b - 1 - t up
  // to column a - 2 - t. Only rows inside are visited.
  for (i64 k = std::max<i64>(0, -y0); k < std::min<i64>(d, img.height - y0); ++k)
    FillRect(img, stride, x0 + k, x0 + a, y0 + k, y0 + k + 1, dark);
  for (i64 t = std::max<i64>(0, y0 + b - img.height); t < std::min<i64>(d, y0 + b); ++t)
    FillRect(img, stride, x0, x0 + a - 1 - t, y0 + b - 1 - t, y0 + b - t, light);
}

void Chocolate(CKpImage& img, bool horizontal, int a, int b, int bevel, int lighten, int darken, int g) {
  if (!StartTiles(img, a, b, g)) return;
  const int stride = img.Stride();
  TileLayout t = Layout(img, horizontal, a, b, false);
  if (horizontal) {
    t.increment = b;
    t.shift = [a, g](i64 n) { return -(static_cast<i64>(a / g) * (n % g)); };
  } else {
    t.increment = img.width > 0 ? kp::TruncToInt(static_cast<double>(img.height) * a / img.width) : 0;
    t.shift = [b, g](i64 n) { return -(static_cast<i64>(b / g) * (n % g)); };
  }
  LayTiles(t, [&](i64 x0, i64 y0) { ChocolateTile(img, stride, x0, y0, a, b, bevel, lighten, darken); });
}

void Cylinder(CKpImage& img, bool horizontal, int a, int b, double light, double shade, BYTE across, int g) {
  if (!StartTiles(img, a, b, g)) return;
  const int stride = img.Stride();
  TileLayout t = Layout(img, horizontal, a, b, true);
  if (horizontal) {
    t.increment = b;
    t.shift = [a, g](i64 n) { return -(((n % g) * a) / g); };
  } else {
    // A tile wider than the picture would divide by zero here; the whole
    // height then goes to each band.
    const int perRow = img.width / a;
    t.increment = perRow > 0 ? kp::TruncToInt(static_cast<double>(img.height) / perRow) : img.height;
    t.shift = [b, g](i64 n) { return -((n % g) * (b / g)); };
  }
  LayTiles(t, [&](i64 x0, i64 y0) {
    const Sums sums = TileSums(img, stride, x0, y0, a, b);
    if (sums.count == 0) return;
    double mean[3];
    sums.Means(mean);
    const i64 y1 = std::min<i64>(y0 + b, img.height);
    const i64 xa = std::max<i64>(x0, 0), xb = std::min<i64>(x0 + a, img.width);
    for (i64 y = std::max<i64>(y0, 0); y < y1; ++y) {
      BYTE* d = kp::kernel::PixelAt(img.pixels, stride, static_cast<int>(xa), static_cast<int>(y));
      const i64 k = y - y0;
      for (i64 x = xa; x < xb; ++x, d += 3) {
        const i64 e = across ? (x - x0) - a / 2 : k - b / 2;
        const double se = shade * static_cast<double>(e < 0 ? -e : e);
        for (int c = 0; c < 3; ++c) d[c] = kp::ToByte(light + mean[c] - se);
      }
    }
  });
}

}  // namespace

void CKpImage::MosaicBeadsDouble(int radius, double light, double shade, int squareness) {
  Beads(*this, radius, light, shade, squareness, true);
}

void CKpImage::MosaicBeadsSingle(int radius, double light, double shade, int squareness) {
  Beads(*this, radius, light, shade, squareness, false);
}

void CKpImage::MosaicCircle(int radius, int squareness) {
  if (!UsableRadius(radius) || squareness < -kMaxSize || squareness > kMaxSize || !kp::kernel::BeginKernel(*this))
    return;
  Grid grid(*this, radius);
  const i64 r = radius;
  const Window grown{Shape::Disc, (r + squareness) * (r + squareness)};
  grid.Pass(grid.Upward(-r, 2 * r), 2 * radius, [&](i64 y) { return r * (grid.Par(y) - 1); }, grown,
            Window{Shape::Square}, Flat);
  grid.Pass(grid.Upward(0, 2 * r), 2 * radius, [&](i64 y) { return r * grid.Par(y); }, grown, grown, Flat);
}

void CKpImage::MosaicCrystalUpward(int radius, double light, double shade) {
  Crystal(*this, radius, light, shade, false);
}

void CKpImage::MosaicCrystalType1(int radius, double light, double shade) {
  Crystal(*this, radius, light, shade, true);
}

void CKpImage::MosaicWeave(int radius, double light, double shade, int pattern) {
  if (!UsableRadius(radius) || pattern < 1 || pattern > 12 || !kp::kernel::BeginKernel(*this)) return;
  Grid grid(*this, radius);
  const i64 r = radius;
  const RadialShade radial(r, shade);
  const auto value = Shaded(light, [&](i64 R, i64 C, i64 i, i64 j) {
    const auto abs = [](i64 v) { return v < 0 ? -v : v; };
    i64 e = 0;
    switch (pattern) {
      case 1:
        e = (R % 2 == C % 2) ? i * i - j * j : j * j - i * i;
        break;
      case 2: e = abs(i); break;
      case 3: e = -abs(i); break;
      case 4: e = i; break;
      case 5: e = -i; break;
      case 6:
        e = ((R % 3 == 0) == (C % 3 == 0)) ? i * i - j * j : j * j - i * i;
        break;
      case 7: e = abs(j); break;
      case 8: e = -abs(j); break;
      case 9: e = j; break;
      case 10: e = -j; break;
      case 11: return radial.At(i, j);
      default: e = abs(i) + abs(j); break;
    }
    return shade * static_cast<double>(e);
  });
  grid.Pass(grid.Upward(0, 2 * r), 2 * radius, [&](i64) { return r / 2; }, Window{Shape::Square},
            Window{Shape::Square}, value);
}

void CKpImage::MosaicChocolateH(int tileWidth, int tileLength, int bevel, int lighten, int darken, int stagger) {
  Chocolate(*this, true, tileWidth, tileLength, bevel, lighten, darken, stagger);
}

void CKpImage::MosaicChocolateV(int tileWidth, int tileLength, int bevel, int lighten, int darken, int stagger) {
  Chocolate(*this, false, tileWidth, tileLength, bevel, lighten, darken, stagger);
}

void CKpImage::MosaicCylinderH(int tileWidth, int tileLength, double light, double shade, BYTE profileAcross,
                               int stagger) {
  Cylinder(*this, true, tileWidth, tileLength, light, shade, profileAcross, stagger);
}

void CKpImage::MosaicCylinderV(int tileWidth, int tileLength, double light, double shade, BYTE profileAcross,
                               int stagger) {
  Cylinder(*this, false, tileWidth, tileLength, light, shade, profileAcross, stagger);
}

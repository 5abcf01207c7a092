// Block mosaics: centred-grid cells and staggered tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/kernel_checks.h"
#include "support/kernel_sweep.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

using ll = long long;

// pixels and srcPixels start equal, so the kernels read the same grey they paint over.
std::unique_ptr<CKpImage> Solid(int w, int h, BYTE v) {
  auto img = kptest::MakeSolid(w, h, {v, v, v});
  img->CopyPixelsToSrc();
  return img;
}

// Byte address of pixel (x, row) in a 24-bit layer whose rows are Stride24(w) bytes apart. The
// 64-bit arguments let offsets outside the picture be formed, and callers check Inside before
// using the address.
BYTE* At(BYTE* layer, int w, ll x, ll row) { return layer + row * kp::Stride24(w) + x * 3; }

bool Inside(const CKpImage& img, ll x, ll y) { return x >= 0 && x < img.width && y >= 0 && y < img.height; }

// Truncated toward zero, then clamped.
BYTE TruncClamp(double v) {
  // With NaN both comparisons below are false, so NaN is sent to 0 before the cast. Otherwise -0.9
  // truncates to 0 and 255.9 to 255 before the clamp.
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  return t > 255 ? 255 : t < 0 ? 0 : static_cast<BYTE>(t);
}

// ---- the centred grid as the text reads: every offset of every cell tested --------

using Cond = std::function<bool(ll i, ll j)>;
using Value = std::function<BYTE(double mean, ll R, ll C, ll i, ll j)>;

// One pass of a centred grid. For each row centre rows[n], cells are centred at x = first(y),
// first(y) + 2r, ... while x < width + 2r. A cell averages srcPixels over the offsets (i, j) in
// [-r, r] that meanIn allows and that lie inside the picture, and it skips itself if there are
// none. It then writes value(mean, n + 1, col, i, j) at each inside offset that paintIn allows. R
// and col count from 1, and a later cell overwrites an earlier one where they overlap.
void ReferencePass(CKpImage& img, ll r, const std::vector<ll>& rows, const std::function<ll(ll)>& first,
                   const Cond& meanIn, const Cond& paintIn, const Value& value) {
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const ll y = rows[n];
    ll col = 0;
    for (ll x = first(y); x < img.width + 2 * r; x += 2 * r) {
      ++col;
      double sum[3] = {0, 0, 0};
      ll count = 0;
      for (ll j = -r; j <= r; ++j)
        for (ll i = -r; i <= r; ++i)
          if (meanIn(i, j) && Inside(img, x + i, y + j)) {
            for (int c = 0; c < 3; ++c) sum[c] += At(img.srcPixels, img.width, x + i, y + j)[c];
            ++count;
          }
      if (count == 0) continue;  // nothing of the picture under the cell
      for (ll j = -r; j <= r; ++j)
        for (ll i = -r; i <= r; ++i)
          if (paintIn(i, j) && Inside(img, x + i, y + j))
            for (int c = 0; c < 3; ++c)
              At(img.pixels, img.width, x + i, y + j)[c] = value(count ? sum[c] / count : 0.0, ll(n) + 1, col, i, j);
    }
  }
}

// Row centres y0, y0 + step, ... while below height + 2r; with y0 = -r the first centre lies
// outside the picture, so its cells still cover the first rows.
std::vector<ll> Up(const CKpImage& img, ll r, ll y0, ll step) {
  std::vector<ll> v;
  for (ll y = y0; y < img.height + 2 * r; y += step) v.push_back(y);
  return v;
}

// Parity of the 2r-wide band that holds y: with r 3, y 3 gives 0 and y 9 gives 1. Rows never go
// below -r, so the quotient truncates to 0 there and never turns negative.
ll Par(ll y, ll r) { return (y / (2 * r)) % 2; }

enum class Grid { BeadsDouble, BeadsSingle, Circle, CrystalUpward, CrystalType1, Weave };

// Each kernel is read as passes of ReferencePass. disc keeps offsets strictly inside radius r,
// grown keeps them inside r + q, and diamond keeps |i| + |j| <= r. Shaded values are light + mean
// - shade * e(R, C, i, j), truncated and clamped, while flat keeps the integer part of the mean.
void ReferenceGrid(CKpImage& img, Grid kind, ll r, double light, double shade, ll q, int pattern) {
  const Cond all = [](ll, ll) { return true; };
  const Cond disc = [r](ll i, ll j) { return i * i + j * j < r * r; };
  const Cond grown = [r, q](ll i, ll j) { return i * i + j * j < (r + q) * (r + q); };
  const Cond diamond = [r](ll i, ll j) { return std::abs(i) + std::abs(j) <= r; };
  const auto shaded = [&](std::function<double(ll, ll, ll, ll)> e) -> Value {
    return [=](double m, ll R, ll C, ll i, ll j) { return TruncClamp(light + m - shade * e(R, C, i, j)); };
  };
  const Value radial = shaded([](ll, ll, ll i, ll j) { return std::pow(double(i * i + j * j), 0.5); });
  const Value flat = [](double m, ll, ll, ll, ll) { return BYTE(int(m)); };
  const Value crystal = shaded([](ll, ll, ll i, ll j) { return double(std::abs(i) + std::abs(j)); });
  switch (kind) {
    case Grid::BeadsDouble:
      // Pass 1 centres beads at x = r / 2 on rows 0, 2r, ...; pass 2, on rows -r, r, ..., shifts
      // every other row by r and paints grown discs over pass 1.
      ReferencePass(img, r, Up(img, r, 0, 2 * r), [r](ll) { return r / 2; }, disc, disc, radial);
      ReferencePass(img, r, Up(img, r, -r, 2 * r), [r](ll y) { return r * Par(y, r); }, disc, grown, radial);
      break;
    case Grid::BeadsSingle:
      ReferencePass(img, r, Up(img, r, -r, 2 * r), [r](ll y) { return r * Par(y, r); }, disc, grown, radial);
      break;
    case Grid::Circle:
      // Pass 1 averages a grown disc but paints the whole 2r square, starting at x -r or 0 by row
      // parity, so it covers the picture; pass 2 repaints grown discs on the rows in between.
      ReferencePass(img, r, Up(img, r, -r, 2 * r), [r](ll y) { return r * (Par(y, r) - 1); }, grown, all, flat);
      ReferencePass(img, r, Up(img, r, 0, 2 * r), [r](ll y) { return r * Par(y, r); }, grown, grown, flat);
      break;
    case Grid::CrystalUpward:
    case Grid::CrystalType1: {
      // Pass 1 starts its cells at -r or -2r by parity and paints diamonds; pass 2 places a row of
      // cells every r rows.
      ReferencePass(img, r, Up(img, r, -r, 2 * r), [r](ll y) { return -r * (Par(y, r) + 1); }, all, diamond, crystal);
      std::vector<ll> rows = Up(img, r, -r, r);
      if (kind == Grid::CrystalType1) {
        rows.clear();
        // Type 1 walks the pass-2 rows downwards instead, from height + 2r - 1 - height % r: for
        // height 20 and r 3 that is 23, then 20, ..., -1.
        for (ll y = img.height + 2 * r - 1 - img.height % r; y >= -r; y -= r) rows.push_back(y);
      }
      ReferencePass(img, r, rows, [r](ll y) { return -r * Par(y, r); }, all, diamond, crystal);
      break;
    }
    case Grid::Weave: {
      // Pattern 1 flips the sign of i*i - j*j in checkerboard order of R and C, and 6 by whether R
      // and C are multiples of 3. Patterns 2 to 10 use |i|, i, |j| or j with either sign, 11 uses
      // the distance, and any other pattern (12 here) uses |i| + |j|.
      const auto e = [pattern](ll R, ll C, ll i, ll j) -> double {
        const ll sq = i * i - j * j;
        switch (pattern) {
          case 1: return (R % 2 == C % 2) ? sq : -sq;
          case 2: return std::abs(i);
          case 3: return -std::abs(i);
          case 4: return i;
          case 5: return -i;
          case 6: return ((R % 3 == 0) == (C % 3 == 0)) ? sq : -sq;
          case 7: return std::abs(j);
          case 8: return -std::abs(j);
          case 9: return j;
          case 10: return -j;
          case 11: return std::pow(double(i * i + j * j), 0.5);
          default: return std::abs(i) + std::abs(j);
        }
      };
      // Weave has one pass, with centres at x = r / 2 on rows 0, 2r, ..., and each cell averages
      // and paints its whole square.
      ReferencePass(img, r, Up(img, r, 0, 2 * r), [r](ll) { return r / 2; }, all, all, shaded(e));
      break;
    }
  }
}

// Circle takes only r and q, the crystal kernels take no q, and only Weave takes the pattern.
void RunGrid(CKpImage& img, Grid kind, int r, double light, double shade, int q, int pattern) {
  switch (kind) {
    case Grid::BeadsDouble: img.MosaicBeadsDouble(r, light, shade, q); break;
    case Grid::BeadsSingle: img.MosaicBeadsSingle(r, light, shade, q); break;
    case Grid::Circle: img.MosaicCircle(r, q); break;
    case Grid::CrystalUpward: img.MosaicCrystalUpward(r, light, shade); break;
    case Grid::CrystalType1: img.MosaicCrystalType1(r, light, shade); break;
    case Grid::Weave: img.MosaicWeave(r, light, shade, pattern); break;
  }
}

// ---- tiles as the text reads ------------------------------------------------------

struct TileArgs {
  bool horizontal, chocolate;
  int a, b;
  int d, e, f;            // chocolate: bevel, lighten, darken
  double light, shade;    // cylinder
  bool across;            // cylinder
  int g;
};

// Tile (x0, y0) covers a columns and b rows. Its mean is taken over the tile's inside pixels of
// srcPixels, and put writes only inside pixels.
void ReferenceTiles(CKpImage& img, const TileArgs& t) {
  const ll w = img.width, h = img.height, a = t.a, b = t.b, g = t.g;
  const auto tile = [&](ll x0, ll y0) {
    double sum[3] = {0, 0, 0};
    ll count = 0;
    for (ll k = 0; k < b; ++k)
      for (ll c = 0; c < a; ++c)
        if (Inside(img, x0 + c, y0 + k)) {
          for (int ch = 0; ch < 3; ++ch) sum[ch] += At(img.srcPixels, img.width, x0 + c, y0 + k)[ch];
          ++count;
        }
    const auto put = [&](ll c, ll k, const std::function<BYTE(int ch)>& v) {
      if (Inside(img, x0 + c, y0 + k))
        for (int ch = 0; ch < 3; ++ch) At(img.pixels, img.width, x0 + c, y0 + k)[ch] = v(ch);
    };
    if (t.chocolate) {
      // Chocolate fills the tile with the integer mean, and each later loop overwrites the earlier
      // ones. The left d columns turn light (mean + e), the right d + 1 columns dark (mean - f),
      // and the first d rows dark from column k on. The last d rows then turn light up to column a
      // - 2 - s. With d 0 only the right band remains, one column wide.
      int m[3];
      for (int ch = 0; ch < 3; ++ch) m[ch] = count ? int(sum[ch] / count) : 0;
      const auto light = [&](int ch) { return kp::ClampByte(m[ch] + t.e); };
      const auto dark = [&](int ch) { return kp::ClampByte(m[ch] - t.f); };
      for (ll k = 0; k < b; ++k)
        for (ll c = 0; c < a; ++c) put(c, k, [&](int ch) { return BYTE(m[ch]); });
      for (ll k = 0; k < b; ++k)
        for (ll c = 0; c < t.d; ++c) put(c, k, light);
      for (ll k = 0; k < b; ++k)
        for (ll c = a - t.d - 1; c < a; ++c) put(c, k, dark);
      for (ll k = 0; k < t.d; ++k)
        for (ll c = k; c < a; ++c) put(c, k, dark);
      for (ll s = 0; s < t.d; ++s)
        for (ll c = 0; c <= a - 2 - s; ++c) put(c, b - 1 - s, light);
    } else {
      for (ll k = 0; k < b; ++k)
        for (ll c = 0; c < a; ++c)
          put(c, k, [&](int ch) {
            // e is the distance from the middle column a / 2 (across) or from the middle row b /
            // 2; a 5, shade 10 and mean 100 give 80, 90, 100, 90, 80.
            const double e = t.across ? std::abs(c - a / 2) : std::abs(k - b / 2);
            return TruncClamp(t.light + (count ? sum[ch] / count : 0.0) - t.shade * e);
          });
    }
  };
  // Cylinder loops run one tile further in each direction than chocolate loops, so their staggered
  // tiles still reach the far edges.
  const ll extraB = t.chocolate ? 0 : b, extraA = t.chocolate ? 0 : a;
  if (t.horizontal) {
    ll n = 0;
    for (ll y0 = 0; y0 < h + extraB; y0 += b, ++n) {
      // Band n shifts back by (a / g)(n % g) for chocolate but by (n % g) a / g for cylinder: a
      // 10, g 4 and n 2 give 4 and 5. Vertical bands use (b / g)(n % g) for both kernels.
      const ll s = t.chocolate ? -((a / g) * (n % g)) : -(((n % g) * a) / g);
      for (ll x0 = s; x0 < w + extraA; x0 += a) tile(x0, y0);
    }
  } else {
    ll n = 0;
    for (ll x0 = 0; x0 < w + extraA; x0 += a, ++n) {
      const ll s = t.chocolate ? -((b / g) * (n % g)) : -((n % g) * (b / g));
      for (ll y0 = s; y0 < h + extraB; y0 += b) tile(x0, y0);
    }
  }
}

void RunTiles(CKpImage& img, const TileArgs& t) {
  if (t.chocolate) {
    t.horizontal ? img.MosaicChocolateH(t.a, t.b, t.d, t.e, t.f, t.g) : img.MosaicChocolateV(t.a, t.b, t.d, t.e, t.f, t.g);
  } else {
    t.horizontal ? img.MosaicCylinderH(t.a, t.b, t.light, t.shade, t.across, t.g)
                 : img.MosaicCylinderV(t.a, t.b, t.light, t.shade, t.across, t.g);
  }
}

// The sizes include one-pixel-wide and one-pixel-high pictures and sides that the cells and tiles
// do not divide evenly.
const std::vector<std::pair<int, int>> kSizes = {{1, 1}, {1, 7}, {6, 1}, {3, 3}, {7, 5}, {17, 13}, {40, 29}};

Rgb Px(const CKpImage& img, int x, int row) { return GetPixel(img.pixels, img.width, x, row); }

}  // namespace

// Each case runs the kernel and its reference through ExpectSameAsReference on every size in
// kSizes. Radii 1, 2, 3 and 5 come with negative light, negative shade and a negative q, and Weave
// gets patterns 1..12 with radius p % 4 + 1.
TEST(BlockMosaic, CentredGridSameBytesAsEveryOffsetTested) {
  struct Case {
    Grid kind;
    int r;
    double light, shade;
    int q, pattern;
  };
  std::vector<Case> cases;
  for (Grid k : {Grid::BeadsDouble, Grid::BeadsSingle, Grid::Circle, Grid::CrystalUpward, Grid::CrystalType1}) {
    cases.push_back({k, 1, 0, 0, 0, 1});
    cases.push_back({k, 2, 20, 3.5, 2, 1});
    cases.push_back({k, 3, -10, 1.25, -1, 1});
    cases.push_back({k, 5, 7.5, -2.0, 9, 1});
  }
  for (int p = 1; p <= 12; ++p) cases.push_back({Grid::Weave, p % 4 + 1, 12, 2.5, 0, p});
  for (const Case& c : cases) {
    SCOPED_TRACE("kernel " + std::to_string(int(c.kind)) + " r " + std::to_string(c.r) + " q " + std::to_string(c.q) +
                 " pattern " + std::to_string(c.pattern));
    kptest::ExpectSameAsReference(kSizes, [&](CKpImage& i) { RunGrid(i, c.kind, c.r, c.light, c.shade, c.q, c.pattern); },
               [&](CKpImage& i) { ReferenceGrid(i, c.kind, c.r, c.light, c.shade, c.q, c.pattern); });
  }
}

TEST(BlockMosaic, TilesSameBytesAsEveryPixelTested) {
  // The cases include bevels of 5 and 8 wider than the tile, a lighten and darken of 300 that must
  // clamp, bevel 0, staggers 1 to 5, and cylinder shades of both signs, across and along.
  const TileArgs cases[] = {
      {true, true, 5, 4, 1, 30, 20, 0, 0, false, 1},   {false, true, 5, 4, 1, 30, 20, 0, 0, false, 2},
      {true, true, 4, 3, 5, 300, 300, 0, 0, false, 3}, {false, true, 3, 6, 8, 10, 40, 0, 0, false, 4},
      {true, true, 7, 2, 0, 0, 50, 0, 0, false, 5},    {true, false, 5, 4, 0, 0, 0, 10, 3.5, true, 2},
      {false, false, 6, 5, 0, 0, 0, -4, 1.5, false, 3}, {true, false, 10, 3, 0, 0, 0, 30, -2, false, 4},
      {false, false, 4, 9, 0, 0, 0, 0, 12, true, 1},
  };
  for (const TileArgs& t : cases) {
    SCOPED_TRACE(std::string(t.chocolate ? "chocolate" : "cylinder") + (t.horizontal ? " H " : " V ") +
                 std::to_string(t.a) + "x" + std::to_string(t.b) + " g " + std::to_string(t.g));
    kptest::ExpectSameAsReference(kSizes, [&](CKpImage& i) { RunTiles(i, t); }, [&](CKpImage& i) { ReferenceTiles(i, t); });
  }
}

TEST(BlockMosaic, FlatPictureComesBackUnchanged) {
  // Light, shade, lighten and darken are all 0 here, so every painted pixel is the mean of a
  // window of the flat 77 picture.
  const std::vector<std::pair<std::string, std::function<void(CKpImage&)>>> kernels = {
      {"BeadsDouble", [](CKpImage& i) { i.MosaicBeadsDouble(4, 0, 0, 2); }},
      {"BeadsSingle", [](CKpImage& i) { i.MosaicBeadsSingle(4, 0, 0, 3); }},
      {"BeadsSingle q 0", [](CKpImage& i) { i.MosaicBeadsSingle(4, 0, 0, 0); }},
      {"Circle", [](CKpImage& i) { i.MosaicCircle(3, 1); }},
      {"Circle q 0", [](CKpImage& i) { i.MosaicCircle(3, 0); }},
      {"CrystalUpward", [](CKpImage& i) { i.MosaicCrystalUpward(3, 0, 0); }},
      {"CrystalType1", [](CKpImage& i) { i.MosaicCrystalType1(3, 0, 0); }},
      {"Weave", [](CKpImage& i) { i.MosaicWeave(3, 0, 0, 6); }},
      {"ChocolateH", [](CKpImage& i) { i.MosaicChocolateH(6, 5, 2, 0, 0, 3); }},
      {"ChocolateV", [](CKpImage& i) { i.MosaicChocolateV(6, 5, 2, 0, 0, 3); }},
      {"CylinderH", [](CKpImage& i) { i.MosaicCylinderH(6, 5, 0, 0, 1, 3); }},
      {"CylinderV", [](CKpImage& i) { i.MosaicCylinderV(6, 5, 0, 0, 0, 3); }},
  };
  // Cells whose window sees nothing of the picture paint nothing (with a mean
  // of 0 they would blacken the edges of these pictures).
  for (const auto& [name, run] : kernels) {
    // These sizes leave partial cells and tiles at the far edges.
    for (auto [w, h] : {std::pair{23, 17}, std::pair{7, 5}, std::pair{40, 29}, std::pair{33, 61}}) {
      auto img = Solid(w, h, 77);
      run(*img);
      EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0) << name << " " << w << "x" << h;
    }
  }
}

TEST(BlockMosaic, ChocolateRightBandIsOneColumnWiderThanTheBevel) {
  // Bevel 0 still darkens the last column of every tile (stagger 1: an unshifted grid).
  auto img = Solid(20, 8, 100);
  // The right band starts at a - d - 1 = 4, so column 4 of each 5-wide tile is 100 - 20 = 80. With
  // d 0 there is no left band and no bevel row, so the rest stays 100.
  img->MosaicChocolateH(5, 4, 0, 30, 20, 1);
  for (int row = 0; row < 8; ++row)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(Px(*img, x, row).r, x % 5 == 4 ? 80 : 100) << x << "," << row;
}

TEST(BlockMosaic, BandShiftsOfTheTileKernels) {
  // Red rises with the column, so tiles show where they start. Band 2 of
  // tiles 10 wide with stagger 4 is shifted back by 4 (chocolate) or 5
  // (cylinder) columns; with stagger 2 every second band by a / 2.
  auto ramp = [] {
    // Red of 6x reaches 234 at x 39, so every column has its own red without wrapping.
    auto img = kptest::MakeImage(40, 12, [](int x, int) { return Rgb{BYTE(x * 6), 0, 0}; });
    img->CopyPixelsToSrc();
    return img;
  };
  struct Case {
    std::function<void(CKpImage&)> run;
    int row, boundary;  // first column of the second tile in that row
  };
  // Row 9 lies in band 2 of 4-row tiles and row 5 in band 1. Stagger 2 shifts band 1 by 10 / 2 = 5
  // and leaves band 2 unshifted, hence boundary 10.
  const Case cases[] = {
      {[](CKpImage& i) { i.MosaicChocolateH(10, 4, 0, 0, 0, 4); }, 9, 6},
      {[](CKpImage& i) { i.MosaicCylinderH(10, 4, 0, 0, 0, 4); }, 9, 5},
      {[](CKpImage& i) { i.MosaicChocolateH(10, 4, 0, 0, 0, 1); }, 5, 10},
      {[](CKpImage& i) { i.MosaicChocolateH(10, 4, 0, 0, 0, 2); }, 5, 5},
      {[](CKpImage& i) { i.MosaicChocolateH(10, 4, 0, 0, 0, 2); }, 9, 10},
  };
  for (const Case& c : cases) {
    auto img = ramp();
    c.run(*img);
    // A change at the boundary, no change over the next nine columns and a change after ten show
    // one 10-wide tile starting exactly there.
    EXPECT_NE(Px(*img, c.boundary - 1, c.row), Px(*img, c.boundary, c.row)) << c.boundary;
    EXPECT_EQ(Px(*img, c.boundary, c.row), Px(*img, c.boundary + 9, c.row)) << c.boundary;
    EXPECT_NE(Px(*img, c.boundary + 9, c.row), Px(*img, c.boundary + 10, c.row)) << c.boundary;
  }
}

TEST(BlockMosaic, CylinderProfileAcrossTheTile) {
  struct Case {
    int a;
    std::vector<BYTE> values;  // columns 0 .. a - 1 of the first tile
  };
  // Width 6 has no single middle column: a / 2 = 3, so the distances run 3, 2, 1, 0, 1, 2.
  const Case cases[] = {{5, {80, 90, 100, 90, 80}}, {6, {70, 80, 90, 100, 90, 80}}};
  for (const Case& c : cases) {
    auto img = Solid(2 * c.a, 6, 100);
    // Row 4 lies in the second band of 3-row tiles, and stagger 1 leaves it unshifted, so the
    // profile repeats every a columns.
    img->MosaicCylinderH(c.a, 3, 0, 10, 1, 1);
    for (int x = 0; x < 2 * c.a; ++x) EXPECT_EQ(Px(*img, x, 4).g, c.values[x % c.a]) << c.a << " column " << x;
    // Along the length instead: the middle row of each tile is lightest.
    img->MosaicCylinderH(c.a, 3, 0, 10, 0, 1);
    // b 3 gives b / 2 = 1, so rows 0, 1 and 2 lie 1, 0 and 1 from the middle: 90, 100, 90.
    EXPECT_EQ(Px(*img, 0, 0).g, 90);
    EXPECT_EQ(Px(*img, 0, 1).g, 100);
    EXPECT_EQ(Px(*img, 0, 2).g, 90);
  }
}

TEST(BlockMosaic, BeadsLeaveUnreachedPixelsAndPaintFlatDiscs) {
  auto img = Solid(24, 20, 100);
  img->FillPixelsColor(7, 7, 7);
  // Radius 4, q 0 and shade 0: row 4 lies in band 0, so its centres sit at x 0, 8, 16, 24 and each
  // bead takes the mean 100. Pixel (4, 0) is 32 (squared) from each listed centre, not below 16,
  // so it keeps 7.
  img->MosaicBeadsSingle(4, 0, 0, 0);
  EXPECT_EQ(Px(*img, 8, 4).r, 100);  // centre of the bead at (8, 4)
  EXPECT_EQ(Px(*img, 4, 0).r, 7);    // between the beads at (0, -4), (8, -4) and (0, 4)
  // Circles: the squares of pass 1 already cover the whole picture.
  img->FillPixelsColor(7, 7, 7);
  img->MosaicCircle(4, 0);
  for (int row = 0; row < 20; ++row)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(Px(*img, x, row).r, 100) << x << "," << row;
}

TEST(BlockMosaic, WeaveProfiles) {
  // Cells of radius 4 centred at columns 2, 10, 18 and rows 0, 8, 16.
  struct Case {
    int pattern, x, row;
    BYTE value;
  };
  // Cells span 9 columns with centres 8 apart, so column 6 belongs to the cells at 2 and 10, and
  // the later cell at 10 wins. There, i = -4 and pattern 4 gives 200 + 2 * 4 = 208, while column
  // 13 has i = 3 and gives 194. Pattern 11 at (14, 12) gives 188.69, truncated to 188.
  const Case cases[] = {
      {11, 10, 8, 200}, {11, 14, 12, 188}, {11, 14, 8, 192},  // 200 - 2 sqrt(32) at the corners
      {4, 6, 8, 208},   {4, 13, 8, 194},   {4, 10, 8, 200},   // lighter on the left, darker on the right
  };
  for (const Case& c : cases) {
    auto img = Solid(24, 20, 200);
    img->MosaicWeave(4, 0, 2, c.pattern);
    EXPECT_EQ(Px(*img, c.x, c.row).b, c.value) << c.pattern << " at " << c.x << "," << c.row;
  }
}

TEST(BlockMosaic, ProgressPerRowOrBandOfCells) {
  kptest::ExpectProgress({
      // Rows -3, 3, 9, 15, 21 and 0, 6, 12, 18, 24, 6 each.
      {"Circle", 20, 20, [](CKpImage& i) { i.MosaicCircle(3, 0); }, 60},
      // Rows 0, 6, 12, 18, 24 and -3, 3, 9, 15, 21, 3 each.
      {"BeadsDouble", 20, 20, [](CKpImage& i) { i.MosaicBeadsDouble(3, 0, 0, 0); }, 30},
      // Rows -3, 3, 9, 15, 21 and, from the top, 23, 20, ..., -1, 3 each.
      {"CrystalType1", 20, 20, [](CKpImage& i) { i.MosaicCrystalType1(3, 0, 0); }, 15 + 27},
      // Five bands of 30 columns, each 20 / (100 / 30) = 6.
      {"CylinderV", 100, 20, [](CKpImage& i) { i.MosaicCylinderV(30, 4, 0, 0, 0, 2); }, 30},
      // Bands 0, 4, 8, 12, 16, 20 (< 24).
      {"CylinderH", 10, 20, [](CKpImage& i) { i.MosaicCylinderH(3, 4, 0, 0, 0, 2); }, 24},
      // Four bands of 25 columns, each (20 x 25) / 100 = 5.
      {"ChocolateV", 100, 20, [](CKpImage& i) { i.MosaicChocolateV(25, 4, 1, 0, 0, 2); }, 20},
      // A tile wider than the picture: each band advances by the height.
      {"CylinderV wide", 10, 20, [](CKpImage& i) { i.MosaicCylinderV(30, 4, 0, 0, 0, 2); }, 40},
  });
}

TEST(BlockMosaic, RefusedParametersChangeNothing) {
  // Radius 0 and -2, Weave patterns 0 and 13 outside 1..12, a zero tile side, and staggers 0 and
  // -1 are each passed to ExpectRefused.
  kptest::ExpectRefused({
      [](CKpImage& i) { i.MosaicBeadsDouble(0, 0, 0, 0); },  [](CKpImage& i) { i.MosaicCircle(-2, 0); },
      [](CKpImage& i) { i.MosaicWeave(3, 0, 1, 0); },        [](CKpImage& i) { i.MosaicWeave(3, 0, 1, 13); },
      [](CKpImage& i) { i.MosaicChocolateH(0, 4, 1, 1, 1, 1); }, [](CKpImage& i) { i.MosaicChocolateV(4, 4, 1, 1, 1, 0); },
      [](CKpImage& i) { i.MosaicCylinderH(4, 0, 0, 0, 1, 1); },  [](CKpImage& i) { i.MosaicCylinderV(4, 4, 0, 0, 1, -1); },
  });
}

TEST(BlockMosaic, EmptyPictures) {
  kptest::ExpectEmptyPicturesSurvive({
      [](CKpImage& i) { i.MosaicBeadsDouble(3, 1, 1, 1); },  [](CKpImage& i) { i.MosaicBeadsSingle(3, 1, 1, 1); },
      [](CKpImage& i) { i.MosaicCircle(3, 1); },             [](CKpImage& i) { i.MosaicCrystalUpward(3, 1, 1); },
      [](CKpImage& i) { i.MosaicCrystalType1(3, 1, 1); },    [](CKpImage& i) { i.MosaicWeave(3, 1, 1, 1); },
      [](CKpImage& i) { i.MosaicChocolateH(3, 3, 1, 1, 1, 2); }, [](CKpImage& i) { i.MosaicChocolateV(3, 3, 1, 1, 1, 2); },
      [](CKpImage& i) { i.MosaicCylinderH(3, 3, 1, 1, 1, 2); },  [](CKpImage& i) { i.MosaicCylinderV(3, 3, 1, 1, 1, 2); },
  });
}

TEST(KernelSweep, BlockMosaics) {
  std::vector<kptest::SweepCase> cases;
  // Radii 1, 10 and 100 go to every centred-grid kernel, with q tied to r so that the grown disc
  // reaches up to radius 2r.
  for (int r : {1, 10, 100}) {
    const std::string s = std::to_string(r);
    cases.push_back({"BeadsDouble " + s, [r](CKpImage& i) { i.MosaicBeadsDouble(r, 10, 0.5, r / 2); }, {}});
    cases.push_back({"BeadsSingle " + s, [r](CKpImage& i) { i.MosaicBeadsSingle(r, 10, 0.5, r); }, {}});
    cases.push_back({"Circle " + s, [r](CKpImage& i) { i.MosaicCircle(r, r); }, {}});
    cases.push_back({"CrystalUpward " + s, [r](CKpImage& i) { i.MosaicCrystalUpward(r, 5, 2); }, {}});
    cases.push_back({"CrystalType1 " + s, [r](CKpImage& i) { i.MosaicCrystalType1(r, 5, 2); }, {}});
    cases.push_back({"Weave 1 " + s, [r](CKpImage& i) { i.MosaicWeave(r, 5, 2, 1); }, {}});
    cases.push_back({"Weave 11 " + s, [r](CKpImage& i) { i.MosaicWeave(r, 5, 2, 11); }, {}});
  }
  for (int a : {2, 10, 100}) {
    const std::string s = std::to_string(a);
    for (bool h : {true, false}) {
      const std::string d = h ? "H " : "V ";
      // Vertical chocolate uses bevel 20 and a lighten and darken of 100 whatever a is, so for a 2
      // and 10 the bevel is wider than the tile.
      cases.push_back({"Chocolate " + d + s, [a, h](CKpImage& i) {
                         h ? i.MosaicChocolateH(a, a, a / 5 + 1, 25, 25, 3) : i.MosaicChocolateV(a, a, 20, 100, 100, 3);
                       }, {}});
      cases.push_back({"Cylinder " + d + s, [a, h](CKpImage& i) {
                         h ? i.MosaicCylinderH(a, a + 1, 10, 1.5, 1, 2) : i.MosaicCylinderV(a, a + 1, 10, 1.5, 0, 2);
                       }, {}});
    }
  }
  // The refused parameters also run here, together with r and q of 2^27, whose (r + q) squared
  // does not fit in 32 bits, and a bevel of INT_MAX.
  cases.push_back({"Weave 13", [](CKpImage& i) { i.MosaicWeave(3, 0, 0, 13); }, {}});
  cases.push_back({"Circle 0", [](CKpImage& i) { i.MosaicCircle(0, 0); }, {}});
  cases.push_back({"Chocolate stagger 0", [](CKpImage& i) { i.MosaicChocolateH(4, 4, 1, 1, 1, 0); }, {}});
  cases.push_back({"Beads huge", [](CKpImage& i) { i.MosaicBeadsSingle(1 << 27, 1, 1, 1 << 27); }, {}});
  cases.push_back({"Chocolate huge bevel", [](CKpImage& i) { i.MosaicChocolateH(3, 3, 2147483647, 5, 5, 1); }, {}});
  kptest::RunKernelSweep(cases);
}

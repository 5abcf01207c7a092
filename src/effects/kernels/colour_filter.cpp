// Colour filters and hue gradients.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/kernels/hue_model.h"
#include "effects/kernels/kernel_pixels.h"
#include "platform/region.h"

namespace {

using kp::hue::Turn;

// Neighbouring pixels mostly share their hue; remembering the last few turns
// saves the sine and cosine without changing a bit.
class TurnCache {
 public:
  const Turn& At(int h) {
    Slot& s = slots_[static_cast<unsigned>(h) & (kSlots - 1)];
    if (!s.used || s.h != h) s = {h, true, kp::hue::TurnOf(h)};
    return s.turn;
  }

 private:
  static constexpr unsigned kSlots = 1024;
  struct Slot {
    int h;
    bool used;
    Turn turn;
  };
  std::array<Slot, kSlots> slots_{};
};

TurnCache& Turns() {
  thread_local TurnCache cache;
  return cache;
}

// The hexagon gradient asks for the same offsets from a cell centre in every
// cell; remembering the hue of recent offsets saves the arctangent.
class AngleHueCache {
 public:
  int At(int step, int startHue, std::int64_t dx, std::int64_t dy) {
    const std::uint64_t key =
        static_cast<std::uint64_t>(dx) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(dy) * 0xC2B2AE3D27D4EB4Full;
    Slot& s = slots_[key >> (64 - kSlotBits)];
    if (!s.used || s.dx != dx || s.dy != dy || s.step != step || s.startHue != startHue) {
      s = {dx,       dy,   step,
           startHue, true, kp::hue::AngleHue(step, startHue, static_cast<double>(dx), static_cast<double>(dy))};
    }
    return s.hue;
  }

 private:
  static constexpr int kSlotBits = 13;
  struct Slot {
    std::int64_t dx, dy;
    int step, startHue;
    bool used;
    int hue;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kSlotBits);
};

// Recolours every pixel with the hue hueOf(x, row).
template <class HueOf>
void HueByPosition(CKpImage& img, HueOf&& hueOf) {
  if (!kp::kernel::BeginKernel(img)) return;
  TurnCache& turns = Turns();
  kp::kernel::ForEachPixel(
      img, [&](int x, int row, const BYTE* s, BYTE* d) { kp::hue::Recolour(s, d, turns.At(hueOf(x, row))); });
}

// Differences to the picture's centre (integer halves).
struct CentreOffset {
  int cx;
  int cy;
  double Dx(int x) const { return static_cast<double>(cx) - x; }
  double Dy(int row) const { return static_cast<double>(cy) - row; }
};

// ---- the honeycomb ------------------------------------------------------------

struct LatticePoint {
  std::int64_t x;
  std::int64_t y;
};

// One row of the three corner tables: T (top and bottom corners), L (left
// corners) and M (centres, also the right corners of the neighbour cell).
struct LatticeRow {
  std::vector<LatticePoint> t, l, m;
};

class Honeycomb {
 public:
  Honeycomb(int side, int width, int height) : a_(side), h2_(side / 2) {
    ry_ = static_cast<int>(0.87 * side);
    y0_ = static_cast<int>(0.87 * side - side);
    cols_ = 2;
    for (std::int64_t v = -a_; v < width; v += a_) ++cols_;
    rows_ = 2;
    for (std::int64_t v = -a_; v < height; v += ry_) ++rows_;
  }

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  int RowStep() const { return ry_; }

  void First(LatticeRow& out) const {
    Resize(out);
    for (int j = 0; j < cols_; ++j) {
      out.t[j] = {-a_ + j * a_, -a_};
      out.m[j] = {h2_ - a_ + j * a_, y0_};
      out.l[j] = j == 0 ? LatticePoint{-a_ - h2_, y0_} : out.m[j - 1];
    }
  }

  // Row i >= 1 from row i - 1.
  void Next(const LatticeRow& prev, int i, LatticeRow& out) const {
    Resize(out);
    const std::vector<LatticePoint>& below = i % 2 == 0 ? prev.l : prev.m;
    out.t[0] = below[0];
    out.l[0] = {out.t[0].x - h2_, out.t[0].y + ry_};
    out.m[0] = {out.t[0].x + h2_, out.t[0].y + ry_};
    for (int j = 1; j < cols_; ++j) {
      out.t[j] = below[j];
      out.l[j] = out.m[j - 1];
      out.m[j] = {out.l[j].x + a_, out.l[j].y};
    }
  }

 private:
  void Resize(LatticeRow& r) const {
    r.t.resize(cols_);
    r.l.resize(cols_);
    r.m.resize(cols_);
  }

  std::int64_t a_, h2_;
  int ry_ = 0, y0_ = 0;
  int rows_ = 0, cols_ = 0;
};

POINT ToPoint(const LatticePoint& p) { return POINT{static_cast<int>(p.x), static_cast<int>(p.y)}; }

}  // namespace

void CKpImage::TwoColorFilter(BYTE lightRed, BYTE lightGreen, BYTE lightBlue, BYTE darkRed, BYTE darkGreen,
                              BYTE darkBlue) {
  if (!kp::kernel::BeginKernel(*this)) return;
  const BYTE light[3] = {lightBlue, lightGreen, lightRed};
  const BYTE dark[3] = {darkBlue, darkGreen, darkRed};
  kp::kernel::ForEachPixel(*this, [&](int, int, const BYTE* s, BYTE* d) {
    const double y = kp::kernel::LumaBlueGreenFirst(s);
    for (int c = 0; c < 3; ++c) d[c] = kp::ToByte((light[c] * y + dark[c] * (255 - y)) * (1.0 / 255.0));
  });
}

void CKpImage::SingleHueFilter(short hue) {
  HueByPosition(*this, [hue](int, int) { return static_cast<int>(hue); });
}

void CKpImage::HueGradientH(int step, int startHue) {
  int rowHue = 0;
  int hueRow = -1;
  HueByPosition(*this, [&](int, int row) {
    if (row != hueRow) {
      rowHue = kp::hue::GradientHue(step, row, startHue);
      hueRow = row;
    }
    return rowHue;
  });
}

void CKpImage::HueGradientV(int step, int startHue) {
  HueByPosition(*this, [&](int x, int) { return kp::hue::GradientHue(step, x, startHue); });
}

void CKpImage::HueGradientLeftDiag(int step, int startHue) {
  HueByPosition(*this,
                [&](int x, int row) { return kp::hue::GradientHue(step, static_cast<double>(x) + row, startHue); });
}

void CKpImage::HueGradientRightDiag(int step, int startHue) {
  HueByPosition(*this,
                [&](int x, int row) { return kp::hue::GradientHue(step, static_cast<double>(x) - row, startHue); });
}

void CKpImage::HueGradientConcentric(int step, int startHue) {
  const CentreOffset centre{width / 2, height / 2};
  HueByPosition(*this, [&](int x, int row) {
    const double dx = centre.Dx(x);
    const double dy = centre.Dy(row);
    return kp::hue::GradientHue(step, static_cast<int>(std::sqrt(dx * dx + dy * dy)), startHue);
  });
}

void CKpImage::HueGradientRotation(int step, int startHue) {
  const CentreOffset centre{width / 2, height / 2};
  HueByPosition(*this, [&](int x, int row) { return kp::hue::AngleHue(step, startHue, centre.Dx(x), centre.Dy(row)); });
}

COLORREF CKpImage::HueAtPoint(int step, int startHue, BYTE red, BYTE green, BYTE blue, int centreX, int centreY, int x,
                              int y) {
  const BYTE source[3] = {blue, green, red};
  BYTE out[3];
  thread_local AngleHueCache hues;
  const int h = hues.At(step, startHue, static_cast<std::int64_t>(centreX) - x, static_cast<std::int64_t>(centreY) - y);
  kp::hue::Recolour(source, out, Turns().At(h));
  return static_cast<COLORREF>(out[0]) << 16 | static_cast<COLORREF>(out[1]) << 8 | out[2];
}

void CKpImage::HueGradientHexagon(int cellSize, int step, int startHue) {
  // Below 2 the rows of cells would not climb; far above any picture the
  // corners would leave the int range of a region.
  if (cellSize < 2 || cellSize > (1 << 28) || !kp::kernel::BeginKernel(*this)) return;
  const int stride = Stride();
  const Honeycomb comb(cellSize, width, height);
  const int lastBand = comb.Rows() - 3;
  const int lastCell = comb.Cols() - 2;
  // Even bands first, then the odd bands that fill the offset column. Each
  // band needs table rows r and r + 2, so three rows are kept at a time.
  for (int parity = 0; parity < 2; ++parity) {
    LatticeRow rows[3];
    comb.First(rows[0]);
    comb.Next(rows[0], 1, rows[1]);
    comb.Next(rows[1], 2, rows[2]);
    for (int r = 0; r <= lastBand; ++r) {
      if (r % 2 == parity) {
        kp::RowStep bandStep(comb.RowStep());
        const LatticeRow& low = rows[r % 3];
        const LatticeRow& high = rows[(r + 2) % 3];
        for (int j = parity; j < lastCell; j += 3) {
          const POINT corners[6] = {ToPoint(low.t[j]),      ToPoint(low.l[j]),     ToPoint(high.t[j]),
                                    ToPoint(high.t[j + 1]), ToPoint(low.m[j + 1]), ToPoint(low.t[j + 1])};
          const kp::PolygonRegion cell(corners, 6);
          const std::int64_t x0 = std::max<std::int64_t>(low.l[j].x, 0);
          const std::int64_t x1 = std::min<std::int64_t>(low.m[j + 1].x + 1, width);
          const std::int64_t y0 = std::max<std::int64_t>(low.t[j].y, 0);
          const std::int64_t y1 = std::min<std::int64_t>(high.t[j].y + 1, height);
          if (x0 >= x1 || y0 >= y1) continue;
          const LatticePoint centre = low.m[j];
          cell.ForEachSpan(x0, y0, x1, y1, [&](std::int64_t y, std::int64_t b, std::int64_t e) {
            const BYTE* s = kp::kernel::PixelAt(srcPixels, stride, static_cast<int>(b), static_cast<int>(y));
            BYTE* d = kp::kernel::PixelAt(pixels, stride, static_cast<int>(b), static_cast<int>(y));
            for (std::int64_t x = b; x < e; ++x, s += 3, d += 3) {
              const COLORREF c = HueAtPoint(step, startHue, s[2], s[1], s[0], static_cast<int>(centre.x),
                                            static_cast<int>(centre.y), static_cast<int>(x), static_cast<int>(y));
              d[0] = GetBValue(c);
              d[1] = GetGValue(c);
              d[2] = GetRValue(c);
            }
          });
        }
      }
      if (r + 3 < comb.Rows()) comb.Next(rows[(r + 2) % 3], r + 3, rows[r % 3]);
    }
  }
}

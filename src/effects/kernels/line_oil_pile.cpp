// Line mosaics, piles, oil painting and cut glass.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/kernels/axis_mirror.h"
#include "effects/kernels/kernel_frame.h"
#include "effects/kernels/kernel_pixels.h"

namespace {

using kp::kernel::PixelAt;

// ---- bands and tiles ----------------------------------------------------------

// The picture seen as bands across one axis, each cut into tiles along the
// other: "along" counts positions inside a band (columns for bands of rows),
// "across" the band's lines.
struct BandView {
  bool bandsOfRows;
  int along;
  int across;
  int stride;

  template <class T>
  T* At(T* layer, long long p, long long q) const {
    const int x = static_cast<int>(bandsOfRows ? p : q);
    const int row = static_cast<int>(bandsOfRows ? q : p);
    return PixelAt(layer, stride, x, row);
  }
};

// One tile as drawn: len positions from start; a band's first tile also
// carries its anchor.
struct Tile {
  long long start;
  int len;
  bool first;
  int anchor;
};

// Cuts every band into tiles of random length, drawing each length and, for
// the band's first tile, its anchor (rand() mod anchorRange(len)); one frame
// step per band. colours(view, band, tile, run, n) fills 3 bytes for each of
// the tile's first n positions (those inside the picture) and returns false
// when the tile stays unwritten. A maxLength below 2 never ends a band and a
// bandSize below 1 never leaves the first one: such calls are refused.
template <class AnchorRange, class Colours>
void WalkBands(CKpImage& img, bool bandsOfRows, int maxLength, int bandSize, AnchorRange&& anchorRange,
               Colours&& colours) {
  if (maxLength < 2 || bandSize < 1 || !kp::kernel::BeginKernel(img)) return;
  kp::srand(0);
  const BandView view{bandsOfRows, bandsOfRows ? img.width : img.height, bandsOfRows ? img.height : img.width,
                      img.Stride()};
  std::vector<BYTE> run;
  for (long long b = 0; b < view.across; b += bandSize) {
    kp::RowStep step;
    const long long bandEnd = std::min<long long>(b + bandSize, view.across);
    for (long long s = 0; s < view.along;) {
      Tile t{s, kp::rand() % maxLength, s == 0, 0};
      if (t.first) t.anchor = kp::rand() % anchorRange(t.len);
      const int n = static_cast<int>(std::min<long long>(t.len, view.along - s));
      run.resize(static_cast<std::size_t>(n) * 3);
      if (n > 0 && colours(view, b, t, run.data(), n)) {
        for (long long q = b; q < bandEnd; ++q) {
          for (int i = 0; i < n; ++i) {
            BYTE* d = view.At(img.pixels, s + i, q);
            std::memcpy(d, &run[static_cast<std::size_t>(i) * 3], 3);
          }
        }
      }
      s += t.len;
    }
  }
}

// The source pixel a tile takes its colour from: the anchor for a band's
// first tile, the tile's start otherwise, both in the band's first line.
// Null when the anchor lies beyond the picture: the tile is then not written.
const BYTE* TileColour(const CKpImage& img, const BandView& view, long long band, const Tile& t) {
  const long long p = t.first ? t.anchor : t.start;
  if (p >= view.along) return nullptr;
  return view.At(static_cast<const BYTE*>(img.srcPixels), p, band);
}

void Lines(CKpImage& img, bool bandsOfRows, int maxLength, int bandSize) {
  WalkBands(
      img, bandsOfRows, maxLength, bandSize, [](int len) { return len + 1; },
      [&](const BandView& view, long long band, const Tile& t, BYTE* run, int n) {
        const BYTE* c = TileColour(img, view, band, t);
        if (!c) return false;
        for (int i = 0; i < n; ++i) std::memcpy(run + i * 3, c, 3);
        return true;
      });
}

// towardEnd: the ramp index grows with the position along the band (right,
// up); otherwise toward the tile's start.
void Pile(CKpImage& img, bool bandsOfRows, bool towardEnd, int maxLength, double step, int bandSize, int lighten) {
  const double sign = lighten ? 1.0 : -1.0;
  WalkBands(
      img, bandsOfRows, maxLength, bandSize, [](int len) { return len / 2 + 1; },
      [&](const BandView& view, long long band, const Tile& t, BYTE* run, int n) {
        const BYTE* c = TileColour(img, view, band, t);
        if (!c) return false;
        const long long k0 = t.first ? t.anchor : 0;
        for (int i = 0; i < n; ++i) {
          const long long k = k0 + (towardEnd ? i : static_cast<long long>(t.len) - 1 - i);
          const double delta = step * static_cast<double>(k);
          for (int ch = 0; ch < 3; ++ch) {
            run[i * 3 + ch] = kp::ToByte(sign > 0 ? c[ch] + delta : c[ch] - delta);
          }
        }
        return true;
      });
}

// ---- oil painting ---------------------------------------------------------------

// A window position outside the picture is mirrored through the centre.
int MirrorThrough(int v, int centre, int n) { return v >= 0 && v < n ? v : 2 * centre - v; }

// The window's class counts. freqCount[f] is the number of classes that
// occur f times, which keeps the largest count exact as positions leave.
struct ClassHistogram {
  explicit ClassHistogram(int positions) : freq(256, 0), freqCount(static_cast<std::size_t>(positions) + 1, 0) {}

  void Reset() {
    std::fill(freq.begin(), freq.end(), 0);
    std::fill(freqCount.begin(), freqCount.end(), 0);
    freqCount[0] = 256;
  }

  std::vector<int> freq;
  std::vector<int> freqCount;
};

class OilPainter {
 public:
  OilPainter(CKpImage& img, int radius, int coarseness)
      : img_(img),
        r_(radius),
        u_(2 * radius + 1),
        w_(img.width),
        h_(img.height),
        stride_(img.Stride()),
        classes_(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height)),
        hist_(u_ * u_) {
    // Only equal classes matter, so a negative coarseness groups as its
    // magnitude does.
    BYTE byLuma[256];
    for (int y = 0; y < 256; ++y) byLuma[y] = static_cast<BYTE>(std::abs(y / coarseness));
    for (int row = 0; row < h_; ++row) {
      const BYTE* s = PixelAt(static_cast<const BYTE*>(img.srcPixels), stride_, 0, row);
      BYTE* c = &classes_[static_cast<std::size_t>(row) * w_];
      for (int x = 0; x < w_; ++x, s += 3) {
        const int luma = static_cast<int>(0.59 * s[1] + 0.3 * s[2] + 0.11 * s[0]);
        c[x] = byLuma[luma];
      }
    }
  }

  // Rows r0 .. r1 over columns c0 .. c1, clipped to the picture; one frame
  // step per row.
  void Region(int r0, int r1, int c0, int c1) {
    const int cl = std::max(c0, 0);
    const int ch = std::min(c1, w_ - 1);
    for (int row = std::max(r0, 0); row <= std::min(r1, h_ - 1); ++row) {
      kp::RowStep step;
      if (cl > ch) continue;
      if (row - r_ >= 0 && row + r_ < h_ && cl - r_ >= 0 && ch + r_ < w_) {
        Sliding(row, cl, ch);
      } else {
        for (int x = cl; x <= ch; ++x) Direct(x, row);
      }
    }
  }

 private:
  const BYTE* Line(int row) const { return classes_.data() + static_cast<std::size_t>(row) * w_; }

  void Store(int x, int row, int sx, int sy) {
    std::memcpy(PixelAt(img_.pixels, stride_, x, row),
                PixelAt(static_cast<const BYTE*>(img_.srcPixels), stride_, sx, sy), 3);
  }

  // Window fully inside: the counts slide along the row. The winner is the
  // first window position (rows upward, columns left to right) whose class
  // is among the most frequent; with no class occurring twice the source
  // pixel stays.
  void Sliding(int row, int c0, int c1) {
    hist_.Reset();
    int* freq = hist_.freq.data();
    int* fc = hist_.freqCount.data();
    int maxf = 0;
    auto add = [&](int c) {
      const int f = freq[c]++;
      --fc[f];
      ++fc[f + 1];
      if (f + 1 > maxf) maxf = f + 1;
    };
    auto remove = [&](int c) {
      const int f = freq[c]--;
      --fc[f];
      ++fc[f - 1];
      if (f == maxf && fc[f] == 0) --maxf;
    };
    const int r = r_, u = u_, w = w_;
    const BYTE* first = Line(row - r);
    for (int i = 0; i < u; ++i)
      for (int j = 0; j < u; ++j) add(first[i * w + c0 - r + j]);
    for (int x = c0; x <= c1; ++x) {
      if (x > c0) {
        const BYTE* out = first + (x - r - 1);
        const BYTE* in = first + (x + r);
        for (int i = 0; i < u; ++i, out += w, in += w) {
          if (*out == *in) continue;
          remove(*out);
          add(*in);
        }
      }
      if (maxf < 2) {
        Store(x, row, x, row);
        continue;
      }
      const BYTE* line = first + (x - r);
      for (int i = 0; i < u; ++i, line += w) {
        int j = 0;
        while (j < u && freq[line[j]] != maxf) ++j;
        if (j < u) {
          Store(x, row, x - r + j, row - r + i);
          break;
        }
      }
    }
  }

  // Near the edges: the window is gathered with its mirrored positions.
  void Direct(int x, int row) {
    hist_.Reset();
    int* freq = hist_.freq.data();
    int maxf = 0;
    for (int di = -r_; di <= r_; ++di) {
      const BYTE* line = Line(MirrorThrough(row + di, row, h_));
      for (int dj = -r_; dj <= r_; ++dj) maxf = std::max(maxf, ++freq[line[MirrorThrough(x + dj, x, w_)]]);
    }
    if (maxf < 2) {
      Store(x, row, x, row);
      return;
    }
    for (int di = -r_; di <= r_; ++di) {
      const int sy = MirrorThrough(row + di, row, h_);
      for (int dj = -r_; dj <= r_; ++dj) {
        const int sx = MirrorThrough(x + dj, x, w_);
        if (freq[Line(sy)[sx]] == maxf) {
          Store(x, row, sx, sy);
          return;
        }
      }
    }
  }

  CKpImage& img_;
  const int r_;
  const int u_;
  const int w_;
  const int h_;
  const int stride_;
  std::vector<BYTE> classes_;
  ClassHistogram hist_;
};

int SineShift(int amplitude, int index) { return kp::TruncToInt(amplitude * std::sin(static_cast<double>(index))); }

}  // namespace

void CKpImage::LinesH(int maxLength, int bandSize) { Lines(*this, true, maxLength, bandSize); }

void CKpImage::LinesV(int maxLength, int bandSize) { Lines(*this, false, maxLength, bandSize); }

void CKpImage::PileRampLeft(int maxLength, double step, int bandSize, int lighten) {
  Pile(*this, true, false, maxLength, step, bandSize, lighten);
}

void CKpImage::PileRampRight(int maxLength, double step, int bandSize, int lighten) {
  Pile(*this, true, true, maxLength, step, bandSize, lighten);
}

void CKpImage::PileRampUp(int maxLength, double step, int bandSize, int lighten) {
  Pile(*this, false, true, maxLength, step, bandSize, lighten);
}

void CKpImage::PileRampDown(int maxLength, double step, int bandSize, int lighten) {
  Pile(*this, false, false, maxLength, step, bandSize, lighten);
}

void CKpImage::OilPainting(int radius, int coarseness) {
  // A negative radius has no window and a coarseness of 0 no classes; a
  // window wider than the picture would mirror outside it; an empty picture
  // has nothing to classify.
  if (radius < 0 || coarseness == 0 || width <= 0 || height <= 0 || 2LL * radius > std::min(width, height) ||
      !kp::kernel::BeginKernel(*this))
    return;
  OilPainter painter(*this, radius, coarseness);
  const int r = radius, w = width, h = height;
  painter.Region(r, h - r - 2, r, w - r - 2);
  painter.Region(0, r - 1, r, w - r - 2);
  painter.Region(h - r - 1, h - 1, r, w - r - 2);
  painter.Region(0, h - 1, 0, r - 1);
  painter.Region(0, h - 1, w - r - 1, w - 1);
}

void CKpImage::CutGlassH(int amplitude) {
  if (!kp::kernel::BeginKernel(*this)) return;
  kp::srand(0);
  const int stride = Stride();
  kp::kernel::ForEachRow(height, [&](int row) {
    const int from = kp::kernel::MirrorAxis(row, SineShift(amplitude, row), height);
    if (from < 0) return;
    std::memcpy(PixelAt(pixels, stride, 0, row), PixelAt(static_cast<const BYTE*>(srcPixels), stride, 0, from),
                static_cast<std::size_t>(width) * 3);
  });
}

void CKpImage::CutGlassV(int amplitude) {
  if (!kp::kernel::BeginKernel(*this)) return;
  kp::srand(0);
  const int stride = Stride();
  // The shift depends on the column alone.
  std::vector<int> from(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) from[x] = kp::kernel::MirrorAxis(x, SineShift(amplitude, x), width);
  kp::kernel::ForEachRow(height, [&](int row) {
    for (int x = 0; x < width; ++x) {
      if (from[x] >= 0) {
        std::memcpy(PixelAt(pixels, stride, x, row), PixelAt(static_cast<const BYTE*>(srcPixels), stride, from[x], row),
                    3);
      }
    }
  });
}

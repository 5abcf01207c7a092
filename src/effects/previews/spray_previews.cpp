// The previews keep their own arithmetic where it differs from the
// full-picture kernels (rows counted from the top, offsets anchored at the
// crop, the angle negated, no mirrored blur border); the four-try rule, the
// luminance orders and the generator are the kernels' own.
#include "effects/previews/spray_previews.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "effects/kernels/axis_mirror.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/oil_window.h"
#include "effects/kernels/spray_move_offsets.h"
#include "effects/previews/pyramid_kernel.h"
#include "effects/previews/sketch_filters.h"
#include "platform/msrand.h"
#include "platform/numeric.h"

namespace kp {

namespace {

using kernel::CopyPixel;
using kernel::FirstInside;

double Luma(const BYTE* p) { return kernel::LumaBlueGreenFirst(p); }

void PutWhite(BYTE* d) { d[0] = d[1] = d[2] = 255; }
void PutBlack(BYTE* d) { d[0] = d[1] = d[2] = 0; }
void PutColourRef(BYTE* d, std::uint32_t c) {
  d[0] = static_cast<BYTE>((c >> 16) & 0xFF);
  d[1] = static_cast<BYTE>((c >> 8) & 0xFF);
  d[2] = static_cast<BYTE>(c & 0xFF);
}

// rand() % n - n / 2.
int Offset(MsRandom& g, int n) { return g.Next() % n - n / 2; }

// Every pixel, rows from the top, each from the left, with a generator seeded
// with 0; a size below 1 would divide by zero and leaves the crop as it is.
template <class F>
void ForEachSeeded(const PreviewBuffer& crop, PreviewBuffer& out, int size, F&& f) {
  out = crop;
  if (size < 1) return;
  MsRandom g(0);
  for (int y = 0; y < crop.height; ++y)
    for (int x = 0; x < crop.width; ++x) f(g, x, y);
}

// The spray walk: dy then dx, each offset(size), then the four-try rule;
// put(out pixel, own pixel, found pixel or null).
template <class Put>
void SprayFourTry(const PreviewBuffer& crop, PreviewBuffer& out, int size, Put&& put) {
  ForEachSeeded(crop, out, size, [&](MsRandom& g, int x, int y) {
    const int dy = Offset(g, size);
    const int dx = Offset(g, size);
    int sx, sy;
    const bool found = FirstInside(x, y, dx, dy, crop.width, crop.height, sx, sy);
    put(out.Pixel(x, y), crop.Pixel(x, y), found ? crop.Pixel(sx, sy) : nullptr);
  });
}

// One offset per pixel turned into (dx, dy); the four-try rule copies.
template <class Shift>
void SprayOneDraw(const PreviewBuffer& crop, PreviewBuffer& out, int size, Shift&& shift) {
  ForEachSeeded(crop, out, size, [&](MsRandom& g, int x, int y) {
    int dx, dy;
    shift(Offset(g, size), dx, dy);
    int sx, sy;
    if (FirstInside(x, y, dx, dy, crop.width, crop.height, sx, sy)) CopyPixel(out.Pixel(x, y), crop.Pixel(sx, sy));
  });
}

// Runs of one colour along rows (across) or columns, in bands of `band`
// lines, each band coloured from its first line. The first run of a line
// takes its colour from a random place 0..len of the run's first line.
void Runs(const PreviewBuffer& crop, PreviewBuffer& out, int longest, int band, bool across) {
  out = crop;
  // A longest run below 2 only ever draws runs of 0 and would never end.
  if (longest < 2 || band < 1) return;
  const int along = across ? crop.width : crop.height;
  const int lines = across ? crop.height : crop.width;
  auto at = [&](PreviewBuffer& b, int a, int l) { return across ? b.Pixel(a, l) : b.Pixel(l, a); };
  auto atc = [&](int a, int l) { return across ? crop.Pixel(a, l) : crop.Pixel(l, a); };
  MsRandom g(0);
  for (int t = 0; t < lines; t += band) {
    int a = 0;
    while (a < along) {
      const int len = g.Next() % longest;
      if (a > 0) {
        const BYTE* s = atc(a, t);
        for (int i = 0; i < len && a + i < along; ++i)
          for (int j = 0; j < band && t + j < lines; ++j) CopyPixel(at(out, a + i, t + j), s);
      } else {
        const int e = g.Next() % (len + 1);
        if (e < along) {
          const BYTE* s = atc(e, t);
          for (int i = 0; i < len && i < along; ++i)
            for (int j = 0; j < band && t + j < lines; ++j) CopyPixel(at(out, i, t + j), s);
        }
      }
      a += len;
    }
  }
}

// A running signed amount flipped on odd draws; `channels` draws per pixel
// (3: one per channel, 1: one for the whole pixel).
void Noise(const PreviewBuffer& crop, PreviewBuffer& out, int amount, bool perChannel) {
  out = crop;
  if (amount == 0) return;  // rand() % 0
  MsRandom g(0);
  int s = amount;
  const std::size_t n = out.bytes.size();
  for (std::size_t i = 0; i < n; i += 3)
    for (int ch = 0; ch < 3; ++ch) {
      if (perChannel || ch == 0)
        if ((g.Next() % s) % 2 != 0) s = -s;
      out.bytes[i + ch] = ClampByte(crop.bytes[i + ch] + s);
    }
}

// The edge test against the lower-right neighbour; the last row and column
// stay. paint(out pixel, own, neighbour) for every inner pixel.
template <class Paint>
void DiagonalEdges(const PreviewBuffer& crop, PreviewBuffer& out, Paint&& paint) {
  out = crop;
  for (int y = 0; y + 1 < crop.height; ++y)
    for (int x = 0; x + 1 < crop.width; ++x) paint(out.Pixel(x, y), crop.Pixel(x, y), crop.Pixel(x + 1, y + 1));
}

template <class Paint>
void ThresholdEdges(const PreviewBuffer& crop, PreviewBuffer& out, int threshold, Paint&& paint) {
  DiagonalEdges(crop, out, [&](BYTE* d, const BYTE* pp, const BYTE* q) {
    const double yp = kernel::LumaEdge(pp);
    const double yq = kernel::LumaEdge(q);
    if (std::fabs(yp - yq) >= threshold) paint(d, yp > yq ? q : pp);
  });
}

// Soft focus: spray, six pyramid passes (interior only, when both sides
// exceed 10), then combine(out pixel, source pixel) per pixel. The preview
// blurs only the interior and keeps the source border, unlike the kernels.
template <class Combine>
void SoftFocus(const PreviewBuffer& crop, PreviewBuffer& out, int size, Combine&& combine) {
  PreviewBuffer sprayed;
  SprayFourTry(crop, sprayed, size, [](BYTE* d, const BYTE*, const BYTE* n) {
    if (n) CopyPixel(d, n);
  });
  out = crop;
  const int w = crop.width, h = crop.height;
  if (w > 10 && h > 10) {
    for (int pass = 0; pass < 6; ++pass) {
      for (int y = 5; y <= h - 6; ++y)
        for (int x = 5; x <= w - 6; ++x)
          for (int ch = 0; ch < 3; ++ch) {
            int s = 0;
            for (int r = 0; r < 11; ++r) {
              const BYTE* row = sprayed.Pixel(x - 5, y - 5 + r) + ch;
              const std::int16_t* wt = kPyramidKernel11.data() + r * 11;
              for (int c = 0; c < 11; ++c) s += wt[c] * row[c * 3];
            }
            double v = s * 0.00211864406779661;
            v = std::clamp(v, 0.0, 255.0);
            out.Pixel(x, y)[ch] = static_cast<BYTE>(v);
          }
      sprayed.bytes = out.bytes;
    }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) combine(out.Pixel(x, y), crop.Pixel(x, y));
}

int Sine(int a, int index) { return TruncToInt(a * std::sin(static_cast<double>(index))); }

}  // namespace

// ---- random scatter, lines, noise --------------------------------------------------

void RenderSandPaintingPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  SprayFourTry(crop, out, p.p1, [](BYTE* d, const BYTE* own, const BYTE* n) {
    if (!n) return;
    if (Luma(n) > Luma(own))
      CopyPixel(d, n);
    else
      PutWhite(d);
  });
}

void RenderSandPaintingWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  SprayFourTry(crop, out, p.p1, [&](BYTE* d, const BYTE* own, const BYTE* n) {
    if (n && Luma(n) > Luma(own))
      PutColourRef(d, p.colour);
    else
      PutWhite(d);
  });
}

void RenderSandPaintingBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  SprayFourTry(crop, out, p.p1, [&](BYTE* d, const BYTE* own, const BYTE* n) {
    if (!n || Luma(n) > Luma(own))
      PutBlack(d);
    else
      PutColourRef(d, p.colour);
  });
}

void RenderSprayOutlinePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  const int size = p.p1;
  ForEachSeeded(crop, out, size, [&](MsRandom& g, int x, int y) {
    const int dy = Offset(g, size);
    const int dx = Offset(g, size);
    const long long sx = static_cast<long long>(x) + dx, sy = static_cast<long long>(y) + dy;
    BYTE* d = out.Pixel(x, y);
    if (sx >= 0 && sx < crop.width && sy >= 0 && sy < crop.height) {
      const BYTE* n = crop.Pixel(static_cast<int>(sx), static_cast<int>(sy));
      if (Luma(crop.Pixel(x, y)) > Luma(n) + p.p2) {
        CopyPixel(d, n);
        return;
      }
    }
    PutWhite(d);
  });
}

void RenderSprayWhitePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  const int size = p.p1;
  ForEachSeeded(crop, out, size, [&](MsRandom& g, int x, int y) {
    const int dy = Offset(g, size);
    const int dx = Offset(g, size);
    const int r = g.Next();
    BYTE* d = out.Pixel(x, y);
    if (r % 2 == 0) {
      PutWhite(d);
      return;
    }
    int sx, sy;
    if (FirstInside(x, y, dx, dy, crop.width, crop.height, sx, sy)) CopyPixel(d, crop.Pixel(sx, sy));
  });
}

void RenderSprayHPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  ForEachSeeded(crop, out, p.p1, [&](MsRandom& g, int x, int y) {
    const int sx = kernel::MirrorAxis(x, Offset(g, p.p1), crop.width);
    if (sx >= 0) CopyPixel(out.Pixel(x, y), crop.Pixel(sx, y));
  });
}

void RenderSprayVPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  ForEachSeeded(crop, out, p.p1, [&](MsRandom& g, int x, int y) {
    const int sy = kernel::MirrorAxis(y, Offset(g, p.p1), crop.height);
    if (sy >= 0) CopyPixel(out.Pixel(x, y), crop.Pixel(x, sy));
  });
}

void RenderSprayRisingRightPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  SprayOneDraw(crop, out, p.p1, [](int d, int& dx, int& dy) {
    dx = -d;
    dy = d;
  });
}

void RenderSprayRisingLeftPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  SprayOneDraw(crop, out, p.p1, [](int d, int& dx, int& dy) {
    dx = d;
    dy = d;
  });
}

void RenderSprayAnglePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  // The preview negates the angle (rows grow downward) and uses its own pi.
  const double t = std::tan(-p.p2 * 3.14159265358979 * 0.005555555555555556);
  const bool steep = std::fabs(t) >= 1;
  SprayOneDraw(crop, out, p.p1, [&](int d, int& dx, int& dy) {
    if (steep) {
      dy = d;
      dx = TruncToInt((1 / t) * dy);
    } else {
      dx = d;
      dy = TruncToInt(dx * t);
    }
  });
}

void RenderGlassBlockPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  const int size = p.p1;
  ForEachSeeded(crop, out, size, [&](MsRandom& g, int x, int y) {
    const int q = (y + 1) % size + 1;
    int m = g.Next() % q;
    m -= m / 2;
    int k = g.Next() % ((x + 1) % size + 1);
    k -= k / 2;
    int sx, sy;
    if (FirstInside(x, y, k, m, crop.width, crop.height, sx, sy)) CopyPixel(out.Pixel(x, y), crop.Pixel(sx, sy));
  });
}

void RenderLinesHPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  Runs(crop, out, p.p1, 1, true);
}

void RenderLinesVPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  Runs(crop, out, p.p1, 1, false);
}

void RenderRandomHPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  Runs(crop, out, p.p1, p.p2, true);
}

// Unlike the other run looks, the first band draws a source column for every
// run and takes it from anywhere in the run's first row.
void RenderRandomVPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  out = crop;
  const int longest = p.p1, band = p.p2, w = crop.width, h = crop.height;
  if (longest < 2 || band < 1) return;
  MsRandom g(0);
  for (int l = 0; l < w; l += band) {
    int y = 0;
    while (y < h) {
      const int len = g.Next() % longest;
      const BYTE* s = nullptr;
      if (l > 0) {
        s = crop.Pixel(l, y);
      } else {
        const int e = g.Next() % (len + 1);
        if (e < w) s = crop.Pixel(e, y);
      }
      if (s)
        for (int i = 0; i < len && y + i < h; ++i)
          for (int j = 0; j < band && l + j < w; ++j) CopyPixel(out.Pixel(l + j, y + i), s);
      y += len;
    }
  }
}

void RenderNoiseFullColorPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  Noise(crop, out, p.p1, true);
}

void RenderNoiseFullGrayPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  Noise(crop, out, p.p1, false);
}

// ---- cut glass, oil painting, edges, soft focus -------------------------------------

void RenderGlassCutGridPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  out = crop;
  for (int y = 0; y < crop.height; ++y) {
    const int dy = Sine(p.p1, y);
    for (int x = 0; x < crop.width; ++x) {
      int sx, sy;
      if (FirstInside(x, y, Sine(p.p1, x), dy, crop.width, crop.height, sx, sy))
        CopyPixel(out.Pixel(x, y), crop.Pixel(sx, sy));
    }
  }
}

void RenderCutGlassHPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  out = crop;
  for (int y = 0; y < crop.height; ++y) {
    const int sy = kernel::MirrorAxis(y, Sine(p.p1, y), crop.height);
    if (sy < 0) continue;
    for (int x = 0; x < crop.width; ++x) CopyPixel(out.Pixel(x, y), crop.Pixel(x, sy));
  }
}

void RenderCutGlassVPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  out = crop;
  for (int x = 0; x < crop.width; ++x) {
    const int sx = kernel::MirrorAxis(x, Sine(p.p1, x), crop.width);
    if (sx < 0) continue;
    for (int y = 0; y < crop.height; ++y) CopyPixel(out.Pixel(x, y), crop.Pixel(sx, y));
  }
}

void RenderOilPaintingPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  out = crop;
  const int r = p.p1;
  const int coarse = p.p2 < 1 ? 1 : p.p2;  // a coarseness of 0 has no classes
  if (r < 1 || crop.Empty()) return;
  const int w = crop.width, h = crop.height;
  std::vector<BYTE> cls(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      cls[static_cast<std::size_t>(y) * w + x] = static_cast<BYTE>(static_cast<int>(Luma(crop.Pixel(x, y))) / coarse);
  // Reflected through the pixel, then held inside a crop narrower than the
  // window.
  auto reflect = [](int v, int centre, int n) {
    if (v < 0 || v >= n) v = 2 * centre - v;
    return std::clamp(v, 0, n - 1);
  };
  const int u = 2 * r + 1;
  std::vector<int> xs(u), ys(u);
  std::array<int, 256> freq{};
  for (int y = 0; y < h; ++y) {
    for (int i = 0; i < u; ++i) ys[i] = reflect(y - r + i, y, h);
    for (int x = 0; x < w; ++x) {
      for (int j = 0; j < u; ++j) xs[j] = reflect(x - r + j, x, w);
      // The first entry of the commonest class (count = later entries of the
      // same class): the kernel's window rule, on the preview's own classes.
      int sx, sy;
      if (kernel::OilWindowWinner(cls.data(), w, ys.data(), xs.data(), u, freq.data(), sx, sy))
        CopyPixel(out.Pixel(x, y), crop.Pixel(sx, sy));
    }
  }
}

void RenderEdgeShadedPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  ThresholdEdges(crop, out, p.p1, [&](BYTE* d, const BYTE* darker) {
    for (int ch = 0; ch < 3; ++ch) d[ch] = ClampByte(darker[ch] + p.p2);
  });
}

void RenderEdgeGivenColorPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  ThresholdEdges(crop, out, p.p1, [&](BYTE* d, const BYTE*) { PutColourRef(d, p.colour); });
}

void RenderEdgeColorPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  DiagonalEdges(crop, out, [&](BYTE* d, const BYTE* pp, const BYTE* q) {
    for (int ch = 0; ch < 3; ++ch)
      if ((pp[ch] ^ q[ch]) < p.p1) {
        PutWhite(d);
        return;
      }
  });
}

void RenderPearlPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  SoftFocus(crop, out, p.p1, [](BYTE* d, const BYTE* s) {
    for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<BYTE>(255 - std::abs(s[ch] - d[ch]));
  });
}

void RenderHazePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  SoftFocus(crop, out, p.p1, [](BYTE* d, const BYTE* s) {
    if (Luma(s) > Luma(d)) CopyPixel(d, s);
  });
}

void RenderDullPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  SoftFocus(crop, out, p.p1, [](BYTE* d, const BYTE* s) {
    if (Luma(s) < Luma(d)) CopyPixel(d, s);
  });
}

void RenderSoftGlowPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  SoftFocus(crop, out, p.p1, [](BYTE* d, const BYTE* s) {
    for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<BYTE>(std::abs(s[ch] - d[ch]));
  });
}

void RenderSprayMovePreview(const PreviewBuffer& zoomed, PreviewBuffer& out, const SprayMoveParams& p) {
  out = zoomed;
  const int w = zoomed.width, h = zoomed.height;
  if (zoomed.Empty()) return;
  const int r = p.r < 1 ? 1 : p.r;  // rand() % 0 would divide by zero
  const int hw = w / 2, hh = h / 2;
  const long long cx = p.cx, cy = p.cy;
  int reach = 0;
  switch (p.direction) {
    case 0:
    case 1: reach = w; break;
    case 2:
    case 3: reach = h; break;
    case 4: reach = kernel::TruncatedDistance(hw, hh); break;
    case 5: reach = kernel::FarthestCorner(cx, cy, w, h); break;
    default: return;
  }
  if (reach == 0) return;  // the offsets would divide by zero
  MsRandom g(0);
  // Rows from the bottom, as the picture is stored.
  for (int yb = 0; yb < h; ++yb) {
    const int y = h - 1 - yb;
    for (int x = 0; x < w; ++x) {
      const int t = g.Next() % r - r / 2;
      int dx = 0, dy = 0;
      switch (p.direction) {
        case 0: dx = kernel::ScaledDraw(t, w - x, reach); break;
        case 1: dx = kernel::ScaledDraw(t, x, reach); break;
        case 2: dy = kernel::ScaledDraw(t, h - yb, reach); break;
        case 3: dy = kernel::ScaledDraw(t, yb, reach); break;
        case 4: kernel::RadialDisplacement(hw, hh, reach, x, yb, t, dx, dy); break;
        default: kernel::RadialDisplacement(cx, cy, reach, x, yb, t, dx, dy); break;
      }
      int sx, syb;
      if (FirstInside(x, yb, dx, dy, w, h, sx, syb)) CopyPixel(out.Pixel(x, y), zoomed.Pixel(sx, h - 1 - syb));
    }
  }
}

void RenderSprayModePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p) {
  RenderSprayPreview(crop, out, SprayParams{p.p1});
}

}  // namespace kp

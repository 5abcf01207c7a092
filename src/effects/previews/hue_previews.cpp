// Hue previews: the hue model of the kernels on a crop or a thumbnail.
#include "effects/previews/hue_previews.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/kernels/cell_regions.h"
#include "effects/kernels/hue_model.h"
#include "image/KpImage.h"
#include "platform/region.h"

namespace kp {

namespace {

// Neighbouring pixels mostly share their hue: keep the last turn.
class LastTurn {
 public:
  const kp::hue::Turn& At(int h) {
    if (!valid_ || h != h_) {
      turn_ = kp::hue::TurnOf(h);
      h_ = h;
      valid_ = true;
    }
    return turn_;
  }

 private:
  bool valid_ = false;
  int h_ = 0;
  kp::hue::Turn turn_{};
};

bool SameSize(const PreviewBuffer& a, const PreviewBuffer& b) { return a.width == b.width && a.height == b.height; }

}  // namespace

void RenderHueGradientPreview(const PreviewBuffer& crop, PreviewBuffer& out, const HueGradientPreviewParams& p) {
  if (!SameSize(crop, out)) out = crop;
  if (p.mode < 0 || p.mode > 5) return;  // no gradient of its own: the crop stays
  const int ch = crop.height;
  const long long cx = p.imageWidth / 2;
  const long long cy = p.imageHeight / 2;
  LastTurn turns;
  // Positions are the picture's own: the crop's top-down row y is buffer row
  // r = ch - 1 - y from the crop's bottom, picture row previewY + r from the
  // picture's bottom, so modes 0, 1, 2 and 5 give the kernels' hues there.
  for (int y = 0; y < ch; ++y) {
    const long long row = static_cast<long long>(p.previewY) + (ch - 1 - y);
    const long long yt = static_cast<long long>(p.imageHeight) - 1 - row;  // the same row from the top
    const BYTE* s = crop.Pixel(0, y);
    BYTE* d = out.Pixel(0, y);
    for (int x = 0; x < crop.width; ++x, s += 3, d += 3) {
      const long long X = static_cast<long long>(p.previewX) + x;
      int h = 0;
      switch (p.mode) {
        case 0:
          h = kp::hue::GradientHue(p.step, static_cast<double>(row), p.startHue);
          break;
        case 1:
          h = kp::hue::GradientHue(p.step, static_cast<double>(X), p.startHue);
          break;
        case 2:
          h = kp::hue::GradientHue(p.step, static_cast<double>(X + row), p.startHue);
          break;
        case 5:
          h = kp::hue::GradientHue(p.step, static_cast<double>(X - row), p.startHue);
          break;
        case 3: {
          // Differs from the kernel on purpose: the centre is h / 2 rows
          // below the picture's top row (the kernel: above its bottom row).
          const double dy = static_cast<double>(cy - yt);
          const double dx = static_cast<double>(cx - X);
          h = kp::hue::GradientHue(p.step, std::trunc(std::sqrt(dy * dy + dx * dx)), p.startHue);
          break;
        }
        case 4:
          // The same centre as mode 3, measured downward from it.
          h = kp::hue::AngleHue(p.step, p.startHue, static_cast<double>(cx - X), static_cast<double>(yt - cy));
          break;
      }
      kp::hue::Recolour(s, d, turns.At(h));
    }
  }
}

COLORREF PreviewHueAtPoint(int step, int startHue, BYTE red, BYTE green, BYTE blue, int centreX, int centreY, int x,
                           int y) {
  const BYTE source[3] = {blue, green, red};
  BYTE recoloured[3];
  const int h = kp::hue::AngleHue(step, startHue, static_cast<double>(static_cast<std::int64_t>(centreX) - x),
                                  static_cast<double>(static_cast<std::int64_t>(centreY) - y));
  kp::hue::Recolour(source, recoloured, kp::hue::TurnOf(h));
  return RGB(recoloured[2], recoloured[1], recoloured[0]);
}

void RenderHueGradientHexagonPreview(const PreviewBuffer& crop, PreviewBuffer& out, const HueHexagonPreviewParams& p) {
  if (!SameSize(crop, out)) out = crop;
  // The dialog's side is 5..100; below 2 the cell rows would not climb, and
  // beyond any picture the lattice corners would only head for overflow.
  if (crop.Empty() || p.side < 2 || p.side > CKpImage::kMaxPixels) return;
  const int cw = crop.width;
  const int ch = crop.height;
  // The same honeycomb as the kernel, laid in the crop's own coordinates
  // (x from the left, y = buffer row from the crop's bottom): the preview's
  // cells sit at the crop, not at the picture's origin, unlike the kernel's.
  const kp::cells::Lattice honeycomb(p.side, cw, ch, 2, 2);
  std::vector<kp::cells::RowSpan> spans;
  for (int r : honeycomb.HexagonRows()) {
    for (const kp::cells::Cell& cell : honeycomb.HexagonCells(r)) {
      if (kp::cells::OutsidePicture(cell.window, cw, ch)) continue;
      kp::cells::CollectSpans(kp::PolygonRegion(cell.v, cell.count), cell.window, cw, ch, spans);
      // The centre is C[r][X], one side left of the right corner.
      const int centreX = cell.v[4].x - p.side;
      const int centreY = cell.v[4].y;
      for (const kp::cells::RowSpan& span : spans) {
        const int y = static_cast<int>(span.row);
        const int top = ch - 1 - y;  // buffer row y is crop row ch - 1 - y from the top
        const BYTE* s = crop.Pixel(static_cast<int>(span.begin), top);
        BYTE* d = out.Pixel(static_cast<int>(span.begin), top);
        for (int x = static_cast<int>(span.begin); x < span.end; ++x, s += 3, d += 3) {
          const COLORREF c = PreviewHueAtPoint(p.step, p.startHue, s[2], s[1], s[0], centreX, centreY, x, y);
          d[0] = GetBValue(c);
          d[1] = GetGValue(c);
          d[2] = GetRValue(c);
        }
      }
    }
  }
}

void RenderSingleHueFilterPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SingleHuePreviewParams& p) {
  if (!SameSize(crop, out)) out = crop;
  const kp::hue::Turn turn = kp::hue::TurnOf(p.hue);
  const std::size_t n = crop.bytes.size();
  for (std::size_t i = 0; i + 3 <= n; i += 3) kp::hue::Recolour(crop.bytes.data() + i, out.bytes.data() + i, turn);
}

}  // namespace kp

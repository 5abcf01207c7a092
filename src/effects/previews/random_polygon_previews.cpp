#include "effects/previews/random_polygon_previews.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/msrand.h"
#include "platform/region.h"

namespace kp {
namespace {

using i64 = std::int64_t;

struct Window {
  i64 x0, y0, x1, y1;  // clipped to the crop, half-open
};

// Marks row y of the window with `label` where `region` covers it and the
// row holds no label yet (the first polygon tested keeps a shared pixel).
void MarkRow(const PolygonRegion& region, i64 y, const Window& w, std::uint8_t label, std::vector<std::uint8_t>& row,
             std::vector<Span>& spans) {
  region.ForEachSpanInRow(y, w.x0, w.x1, spans, [&](i64 b, i64 e) {
    for (i64 x = b; x < e; ++x)
      if (row[std::size_t(x - w.x0)] == 0) row[std::size_t(x - w.x0)] = label;
  });
}

// The polygons of one lattice cell (one or two, in priority order): each
// pixel of the window goes to the first polygon that covers it; a polygon
// with no pixel in the crop is skipped before its mean is taken.
void FillCell(const PreviewBuffer& src, PreviewBuffer& out, const std::vector<PolygonRegion>& polygons,
              const Window& w) {
  if (w.x0 >= w.x1 || w.y0 >= w.y1) return;
  const std::size_t width = std::size_t(w.x1 - w.x0);
  std::vector<std::uint8_t> labels(width * std::size_t(w.y1 - w.y0), 0);
  std::vector<Span> spans;
  std::vector<std::uint8_t> row(width);
  double sum[2][3] = {};
  i64 count[2] = {0, 0};
  for (i64 y = w.y0; y < w.y1; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (std::size_t p = 0; p < polygons.size(); ++p) MarkRow(polygons[p], y, w, std::uint8_t(p + 1), row, spans);
    const std::uint8_t* s = src.Pixel(int(w.x0), int(y));
    for (std::size_t i = 0; i < width; ++i, s += 3) {
      if (row[i] == 0) continue;
      const int p = row[i] - 1;
      for (int c = 0; c < 3; ++c) sum[p][c] += s[c];
      ++count[p];
    }
    std::copy(row.begin(), row.end(), labels.begin() + std::ptrdiff_t(std::size_t(y - w.y0) * width));
  }
  std::uint8_t mean[2][3] = {};
  for (int p = 0; p < 2; ++p)
    if (count[p] > 0)
      for (int c = 0; c < 3; ++c) mean[p][c] = std::uint8_t(int(sum[p][c] / double(count[p])));
  for (i64 y = w.y0; y < w.y1; ++y) {
    const std::uint8_t* l = labels.data() + std::size_t(y - w.y0) * width;
    std::uint8_t* d = out.Pixel(int(w.x0), int(y));
    for (std::size_t i = 0; i < width; ++i, d += 3)
      if (l[i] != 0)
        for (int c = 0; c < 3; ++c) d[c] = mean[l[i] - 1][c];
  }
}

}  // namespace

void RenderRandomPolygonPreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                const RandomPolygonPreviewParams& params) {
  out = crop;
  if (crop.Empty() || (params.mode != 0 && params.mode != 1)) return;
  const i64 columns = std::max(params.columns, 1), rows = std::max(params.rows, 1);
  const i64 cw = crop.width / columns + 1, ch = crop.height / rows + 1;
  std::vector<POINT> lattice(std::size_t((columns + 2) * (rows + 2)));
  const auto at = [&](i64 c, i64 r) -> POINT& { return lattice[std::size_t(c * (rows + 2) + r)]; };
  kp::srand(0);
  for (i64 c = 0; c <= columns + 1; ++c)
    for (i64 r = 0; r <= rows + 1; ++r) {
      at(c, r).x = int(kp::rand() % cw + (c - 1) * cw);
      at(c, r).y = int(kp::rand() % ch + (r - 1) * ch);
    }
  std::vector<PolygonRegion> polygons;
  for (i64 c = 0; c <= columns; ++c)
    for (i64 r = 0; r <= rows; ++r) {
      const POINT p00 = at(c, r), p10 = at(c + 1, r), p11 = at(c + 1, r + 1), p01 = at(c, r + 1);
      polygons.clear();
      if (params.mode == 1) {
        const POINT quad[] = {p00, p10, p11, p01};
        polygons.emplace_back(quad, 4);
      } else {
        // The lower-right half first: it keeps the diagonal.
        const POINT a[] = {p10, p01, p11};
        const POINT b[] = {p00, p10, p01};
        polygons.emplace_back(a, 3);
        polygons.emplace_back(b, 3);
      }
      const Window w{std::max<i64>(p00.x - 2 * cw, 0), std::max<i64>(p00.y - 2 * ch, 0),
                     std::min<i64>(p00.x + 2 * cw, crop.width), std::min<i64>(p00.y + 2 * ch, crop.height)};
      FillCell(crop, out, polygons, w);
    }
}

}  // namespace kp

// Cells of the polygon mosaics and hexagon patterns: the jittered random grid,
// the triangle lattice with its triangles, rhombi and hexagons, and the walk
// over the pixels a cell's region holds inside its window.
//
// Cells are polygon regions (even-odd rule, pixel-centre sampling), so two
// cells that share an edge hold each of its pixels exactly once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/msrand.h"
#include "platform/region.h"
#include "platform/types.h"

namespace kp::cells {

// Inclusive pixel bounds a cell is scanned over.
struct Window {
  std::int64_t x0, y0, x1, y1;
};

struct Cell {
  POINT v[6];
  int count = 0;
  Window window;
};

struct RowSpan {
  std::int64_t row, begin, end;
};

// Appends the region's spans inside [x0, x1) x [y0, y1), rows upward. Reuses
// one row buffer: cells are many and small.
inline void AppendSpans(const PolygonRegion& region, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                        std::int64_t y1, std::vector<RowSpan>& out) {
  thread_local std::vector<Span> row;
  const std::int64_t yEnd = std::min(y1, region.Bottom());
  for (std::int64_t y = std::max(y0, region.Top()); y < yEnd; ++y) {
    region.RowSpans(y, row);
    for (const Span& s : row) {
      const std::int64_t b = std::max(s.begin, x0), e = std::min(s.end, x1);
      if (b < e) out.push_back({y, b, e});
    }
  }
}

// Spans of the region inside the window and the picture, rows upward.
inline void CollectSpans(const PolygonRegion& region, const Window& win, int width, int height,
                         std::vector<RowSpan>& out) {
  out.clear();
  AppendSpans(region, std::max<std::int64_t>(win.x0, 0), std::max<std::int64_t>(win.y0, 0),
              std::min<std::int64_t>(win.x1 + 1, width), std::min<std::int64_t>(win.y1 + 1, height), out);
}

// Spans of the region inside the window, not clipped to a picture. A region
// samples pixel centres and its vertices are whole pixels, so moving it by
// (dx, dy) moves these spans by the same amount: one region can serve every
// block of a kernel whose blocks differ only in place.
inline void RelativeSpans(const PolygonRegion& region, const Window& win, std::vector<RowSpan>& out) {
  out.clear();
  AppendSpans(region, win.x0, win.y0, win.x1 + 1, win.y1 + 1, out);
}

// Calls f(row, begin, end) for spans [first, last) moved by (dx, dy) and
// clipped to the picture, in their order.
template <class F>
void ForEachMovedSpan(const RowSpan* first, const RowSpan* last, std::int64_t dx, std::int64_t dy, int width,
                      int height, F&& f) {
  for (const RowSpan* s = first; s != last; ++s) {
    const std::int64_t row = s->row + dy;
    if (row < 0 || row >= height) continue;
    const std::int64_t b = std::max<std::int64_t>(s->begin + dx, 0);
    const std::int64_t e = std::min<std::int64_t>(s->end + dx, width);
    if (b < e) f(row, b, e);
  }
}

// Removes from `spans` every pixel that `first` holds (a pixel goes to the
// first region of a pair that holds it). Both lists are ordered by row, then
// by column, as CollectSpans leaves them.
inline void SubtractSpans(std::vector<RowSpan>& spans, const std::vector<RowSpan>& first) {
  thread_local std::vector<RowSpan> out;
  out.clear();
  std::size_t k = 0;
  for (const RowSpan& s : spans) {
    while (k < first.size() && first[k].row < s.row) ++k;
    std::int64_t b = s.begin;
    for (std::size_t m = k; m < first.size() && first[m].row == s.row && b < s.end; ++m) {
      const RowSpan& f = first[m];
      if (f.end <= b || f.begin >= s.end) continue;
      if (f.begin > b) out.push_back({s.row, b, f.begin});
      b = std::max(b, f.end);
    }
    if (b < s.end) out.push_back({s.row, b, s.end});
  }
  spans.swap(out);
}

// True when no pixel of the window lies in the picture.
inline bool OutsidePicture(const Window& w, int width, int height) {
  return w.x1 < 0 || w.y1 < 0 || w.x0 >= width || w.y0 >= height || w.x0 > w.x1 || w.y0 > w.y1;
}

// ---- random grid ---------------------------------------------------------------

// The jittered grid of the random mosaics: columns + 2 by rows + 2 points,
// P(c, j) drawn as x then row, j fastest. Only two columns of points are held
// at a time; they come out of the generator in the same order as when the
// whole grid is drawn first.
class RandomGrid {
 public:
  // Seeds the generator with 0 and draws point columns 0 and 1.
  RandomGrid(int width, int height, int columns, int rows)
      : columns_(columns), rows_(rows), cellW_(width / columns + 1), cellH_(height / rows + 1) {
    kp::srand(0);
    for (auto& col : cols_) col.resize(static_cast<std::size_t>(rows) + 2);
    Draw(0);
    Draw(1);
  }

  int CellWidth() const { return cellW_; }
  int CellHeight() const { return cellH_; }

  // Makes point columns c and c + 1 available (c rises by one each call).
  void MoveTo(int c) {
    while (held_ < c) Draw(held_ + 2), ++held_;
  }
  const POINT& P(int c, int j) const { return cols_[c & 1][static_cast<std::size_t>(j)]; }

  // The cell's quadrilateral P(c, j), P(c+1, j), P(c+1, j+1), P(c, j+1) and
  // the four-by-four-cell window around P(c, j) (upper bounds excluded).
  Cell Quad(int c, int j) const {
    Cell cell;
    cell.count = 4;
    cell.v[0] = P(c, j);
    cell.v[1] = P(c + 1, j);
    cell.v[2] = P(c + 1, j + 1);
    cell.v[3] = P(c, j + 1);
    const POINT& p = P(c, j);
    cell.window = {static_cast<std::int64_t>(p.x) - 2 * cellW_, static_cast<std::int64_t>(p.y) - 2 * cellH_,
                   static_cast<std::int64_t>(p.x) + 2 * cellW_ - 1, static_cast<std::int64_t>(p.y) + 2 * cellH_ - 1};
    return cell;
  }

 private:
  void Draw(int c) {
    if (c > columns_ + 1) return;
    auto& col = cols_[c & 1];
    for (int j = 0; j <= rows_ + 1; ++j) {
      col[static_cast<std::size_t>(j)].x = (c - 1) * cellW_ + kp::rand() % cellW_;
      col[static_cast<std::size_t>(j)].y = (j - 1) * cellH_ + kp::rand() % cellH_;
    }
  }

  int columns_, rows_, cellW_, cellH_;
  int held_ = 0;
  std::vector<POINT> cols_[2];
};

// ---- triangle lattice --------------------------------------------------------

// The lattice of the regular mosaics and patterns. Each position (r, i) holds
// A, the lower vertex, and B and C, the upper vertices of the point-down
// triangle above A. Every lattice row is fixed by a few numbers: the x of
// A(r, 0) and A(r, 1), the row of its A points and the row of its B and C.
class Lattice {
 public:
  // extraColumns: points per row beyond M (2 or 3); extraRows: rows beyond K.
  Lattice(int side, int width, int height, int extraColumns, int extraRows) : s_(side) {
    k_ = static_cast<int>(0.87 * side);
    e0_ = static_cast<int>(0.87 * side - side);
    h2_ = side / 2;
    // Smallest m >= 1 with -s + m s >= width, and q >= 1 with -s + q k >= height.
    const std::int64_t m = std::max<std::int64_t>(1, (static_cast<std::int64_t>(width) + side + side - 1) / side);
    const std::int64_t q = std::max<std::int64_t>(1, (static_cast<std::int64_t>(height) + side + k_ - 1) / k_);
    n_ = static_cast<int>(m) + extraColumns;
    rows_.resize(static_cast<std::size_t>(q + extraRows));
    rows_[0] = {-side, 0, -side, e0_};
    for (std::size_t r = 1; r < rows_.size(); ++r) {
      const Row& p = rows_[r - 1];
      const int c0 = p.a0x + h2_;  // C(r - 1, 0).x
      Row& row = rows_[r];
      if (r % 2 == 0) {
        row.a0x = p.a0x - h2_;  // B(r - 1, 0)
        row.a1x = c0;           // B(r - 1, 1) = C(r - 1, 0)
      } else {
        row.a0x = c0;
        row.a1x = c0 + side;
      }
      row.aRow = p.bcRow;
      row.bcRow = p.bcRow + k_;
    }
  }

  int Side() const { return s_; }
  int RowHeight() const { return k_; }
  int FirstUpperRow() const { return e0_; }
  int PointsPerRow() const { return n_; }
  int Rows() const { return static_cast<int>(rows_.size()); }

  POINT A(int r, int i) const {
    const Row& w = rows_[static_cast<std::size_t>(r)];
    return {i == 0 ? w.a0x : w.a1x + (i - 1) * s_, w.aRow};
  }
  POINT B(int r, int i) const {
    const Row& w = rows_[static_cast<std::size_t>(r)];
    return {i == 0 ? w.a0x - h2_ : w.a0x + h2_ + (i - 1) * s_, w.bcRow};
  }
  POINT C(int r, int i) const {
    const Row& w = rows_[static_cast<std::size_t>(r)];
    return {w.a0x + h2_ + i * s_, w.bcRow};
  }

  // Lattice rows in the order their cells are processed.
  std::vector<int> TriangleRows() const { return Upward(0, Rows() - 2, 1); }
  std::vector<int> DiamondRows() const { return EvenThenOdd(Rows() - 2); }
  std::vector<int> HexagonRows() const { return EvenThenOdd(Rows() - 3); }

  // The cells of one lattice row, in processing order.
  std::vector<Cell> TriangleCells(int r) const {
    std::vector<Cell> cells;
    for (int i = 0; i + 1 < n_; ++i) {
      const POINT a = A(r, i), b = B(r, i), c = C(r, i), a1 = A(r, i + 1);
      cells.push_back(Make({a, b, c}, {b.x, a.y, c.x, b.y}));
      cells.push_back(Make({a, a1, c}, {a.x, a.y, a1.x, c.y}));
    }
    return cells;
  }
  std::vector<Cell> DiamondCells(int r) const {
    std::vector<Cell> cells;
    for (int i = r % 2 == 0 ? 1 : 0; i + 1 < n_; ++i) {
      const POINT a = A(r, i), b = B(r, i), c = C(r, i);
      const POINT t = r % 2 == 0 ? C(r + 1, i - 1) : C(r + 1, i);
      cells.push_back(Make({a, b, t, c}, {b.x, a.y, c.x, t.y}));
    }
    return cells;
  }
  // Vertices in the order lower left, left, upper left, upper right, right,
  // lower right.
  std::vector<Cell> HexagonCells(int r) const {
    std::vector<Cell> cells;
    for (int i = r % 2 == 0 ? 0 : 1; i < n_ - 2; i += 3) {
      const POINT a = A(r, i), b = B(r, i), ul = A(r + 2, i), ur = A(r + 2, i + 1), c = C(r, i + 1),
                  lr = A(r, i + 1);
      cells.push_back(Make({a, b, ul, ur, c, lr}, {b.x, a.y, c.x, ul.y}));
    }
    return cells;
  }

 private:
  struct Row {
    int a0x, a1x, aRow, bcRow;
  };

  static Cell Make(std::initializer_list<POINT> pts, Window w) {
    Cell cell;
    for (const POINT& p : pts) cell.v[cell.count++] = p;
    cell.window = w;
    return cell;
  }
  static std::vector<int> Upward(int from, int to, int step) {
    std::vector<int> v;
    for (int r = from; r <= to; r += step) v.push_back(r);
    return v;
  }
  static std::vector<int> EvenThenOdd(int last) {
    std::vector<int> v = Upward(0, last, 2);
    const std::vector<int> odd = Upward(1, last, 2);
    v.insert(v.end(), odd.begin(), odd.end());
    return v;
  }

  int s_, k_, e0_, h2_, n_;
  std::vector<Row> rows_;
};

}  // namespace kp::cells

// Painting, glass and pyramid kernels.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "effects/kernels/cell_planes.h"
#include "effects/kernels/cell_regions.h"
#include "effects/kernels/glass_facets.h"
#include "effects/kernels/kernel_frame.h"
#include "effects/kernels/rank_window.h"

// Quicksort of values[first..last], ascending. The kernels below sort their
// work buffers by counting, which gives the same bytes faster.
void CKpImage::SortBytes(BYTE* values, int first, int last) {
  while (first < last) {
    const BYTE pivot = values[(first + last) / 2];
    int i = first - 1;
    int j = last + 1;
    for (;;) {
      do {
        ++i;
      } while (values[i] < pivot);
      do {
        --j;
      } while (values[j] > pivot);
      if (i >= j) break;
      std::swap(values[i], values[j]);
    }
    SortBytes(values, first, i - 1);
    first = j + 1;
  }
}

namespace {

using i64 = std::int64_t;
using kp::cells::RowSpan;

// Work buffers beyond the largest picture are refused: their sizes would
// overflow and no caller asks for them.
constexpr i64 kMaxEntries = CKpImage::kMaxPixels;

// A work buffer: its entries and room for the sort's last wide store.
class WorkBuffer {
 public:
  explicit WorkBuffer(std::size_t entries) : n_(entries), v_(entries + 8, 0) {}
  BYTE& operator[](std::size_t i) { return v_[i]; }

  void Sort() { SortFirst(n_, 0); }

  // Ascending order of entries [0, filled) together with size - filled more
  // entries of the value `rest`. The sorted order of a set of bytes is unique,
  // so counting gives the quicksort's bytes at a fraction of its cost. Only
  // the values present are visited (a bit set of them), and each run of equal
  // bytes goes out eight at a time; a run may spill up to seven bytes past its
  // end, which the next run or the spare room takes.
  void SortFirst(std::size_t filled, BYTE rest) {
    std::uint64_t present[4] = {0, 0, 0, 0};
    if (filled <= 256) {
      for (std::size_t i = 0; i < filled; ++i) {
        const BYTE b = v_[i];
        ++count_[b];
        present[b >> 6] |= std::uint64_t{1} << (b & 63);
      }
    } else {
      // Long buffers: count first, then note the values present.
      for (std::size_t i = 0; i < filled; ++i) ++count_[v_[i]];
      for (int b = 0; b < 256; ++b) present[b >> 6] |= static_cast<std::uint64_t>(count_[b] != 0) << (b & 63);
    }
    if (filled < n_) {
      count_[rest] += static_cast<std::uint32_t>(n_ - filled);
      present[rest >> 6] |= std::uint64_t{1} << (rest & 63);
    }
    BYTE* out = v_.data();
    for (int word = 0; word < 4; ++word) {
      for (std::uint64_t bits = present[word]; bits != 0; bits &= bits - 1) {
        const int b = word * 64 + std::countr_zero(bits);
        const std::uint64_t run = 0x0101010101010101ULL * static_cast<std::uint64_t>(b);
        const std::uint32_t n = count_[b];
        for (std::uint32_t k = 0; k < n; k += 8) std::memcpy(out + k, &run, 8);
        out += n;
        count_[b] = 0;
      }
    }
  }

 private:
  std::size_t n_;
  std::vector<BYTE> v_;
  std::uint32_t count_[256] = {};  // zero between sorts
};

// The gather rule of the sorted-neighbourhood kernels: the first inside
// position of (x + dx, y + dy), its point mirror (x - dx, y - dy), then
// (x - dx, y + dy) and (x + dx, y - dy).
bool PointMirror(const CKpImage& img, i64 x, i64 y, i64 dx, i64 dy, i64& sx, i64& sy) {
  const i64 cand[4][2] = {{x + dx, y + dy}, {x - dx, y - dy}, {x - dx, y + dy}, {x + dx, y - dy}};
  for (const auto& c : cand) {
    if (c[0] >= 0 && c[0] < img.width && c[1] >= 0 && c[1] < img.height) {
      sx = c[0];
      sy = c[1];
      return true;
    }
  }
  return false;
}

const BYTE* Src(const CKpImage& img, int stride, i64 x, i64 y) {
  return kp::kernel::PixelAt(img.srcPixels, stride, static_cast<int>(x), static_cast<int>(y));
}

// ---- painting ------------------------------------------------------------------

// (1 - d f) v + o d f with f = 1/15 and d = |o - v|, for every source o and rank value v.
std::vector<BYTE> PaintingMix() {
  std::vector<BYTE> mix(256 * 256);
  const double f = 1.0 / 15.0;
  for (int o = 0; o < 256; ++o) {
    for (int v = 0; v < 256; ++v) {
      const int d = o > v ? o - v : v - o;
      mix[static_cast<std::size_t>(o * 256 + v)] = kp::ToByte((1 - d * f) * v + o * d * f);
    }
  }
  return mix;
}

// Every window entry has an inside candidate: the result is the rank of the
// window's values, which the shared rank windows give.
void PaintingByRank(CKpImage& img, int r, int level, const std::vector<BYTE>& mix) {
  const int stride = img.Stride();
  kp::kernel::RankWindows windows({img.srcPixels, img.width, img.height, stride}, r, level);
  kp::kernel::ForEachRow(img.height, [&](int row) {
    const BYTE* o = Src(img, stride, 0, row);
    BYTE* d = kp::kernel::PixelAt(img.pixels, stride, 0, row);
    windows.Row(row, [&](int x, const int values[3]) {
      for (int c = 0; c < 3; ++c) d[3 * x + c] = mix[static_cast<std::size_t>(o[3 * x + c] * 256 + values[c])];
    });
  });
}

// Windows larger than half the picture: entries without an inside candidate
// keep what the previous pixel's sort left at their index.
void PaintingWithCarry(CKpImage& img, int r, int level, const std::vector<BYTE>& mix) {
  const int stride = img.Stride();
  const std::size_t n = static_cast<std::size_t>(2 * r + 1) * static_cast<std::size_t>(2 * r + 1);
  WorkBuffer buf[3] = {WorkBuffer(n), WorkBuffer(n), WorkBuffer(n)};
  kp::kernel::ForEachRow(img.height, [&](int row) {
    for (int x = 0; x < img.width; ++x) {
      std::size_t i = 0;
      for (int dx = -r; dx <= r; ++dx) {
        for (int dy = -r; dy <= r; ++dy, ++i) {
          i64 sx, sy;
          if (!PointMirror(img, x, row, dx, dy, sx, sy)) continue;
          const BYTE* s = Src(img, stride, sx, sy);
          for (int c = 0; c < 3; ++c) buf[c][i] = s[c];
        }
      }
      const BYTE* o = Src(img, stride, x, row);
      BYTE* d = kp::kernel::PixelAt(img.pixels, stride, x, row);
      for (int c = 0; c < 3; ++c) {
        buf[c].Sort();
        d[c] = mix[static_cast<std::size_t>(o[c] * 256 + buf[c][static_cast<std::size_t>(level)])];
      }
    }
  });
}

// ---- glass blocks --------------------------------------------------------------

using GlassRows = kp::glass::Rows;

// Sorted colours of the mirrored window above each anchor laid back over the
// block's regions A (ascending in scan order) and B (descending). Blocks
// differ only in place, so the regions are made once, at anchor (0, 0).
void GlassBlocks(CKpImage& img, int blockWidth, int blockHeight, kp::glass::Facet facet) {
  const GlassRows g = kp::glass::RowsOf(facet, blockHeight);
  const i64 a = blockWidth, b = blockHeight;
  const i64 entries = g.entriesPerCell * a * b;
  const int stride = img.Stride();
  const i64 w = img.width, h = img.height;
  // The first block's entries that no candidate fills are left at 0.
  const std::size_t e = static_cast<std::size_t>(entries);
  WorkBuffer buf[3] = {WorkBuffer(e), WorkBuffer(e), WorkBuffer(e)};
  std::vector<RowSpan> spansA, spansB;
  {
    const auto [polyA, polyB] = kp::glass::FacetsOf(facet, a, b);
    const kp::PolygonRegion A(polyA), B(polyB);
    const kp::cells::Window win{-a, 0, a - 1, g.writeRows - 1};
    kp::cells::RelativeSpans(A, win, spansA);
    kp::cells::RelativeSpans(B, win, spansB);
    kp::cells::SubtractSpans(spansB, spansA);
  }
  for (i64 R = g.firstR; R < h + b; R += g.stepR) {
    kp::RowStep step(blockHeight);
    for (i64 X = 0; X < w + a; X += a) {
      for (i64 gr = 0; gr < g.gatherRows; ++gr) {
        const i64 row = R + g.gatherFrom + gr, mrow = 2 * R - row;
        const bool rowIn = row >= 0 && row < h, mrowIn = mrow >= 0 && mrow < h;
        if (!rowIn && !mrowIn) continue;
        for (i64 xi = 0; xi < 2 * a; ++xi) {
          const i64 x = X - a + xi, mx = 2 * X - x;
          const bool xIn = x >= 0 && x < w, mxIn = mx >= 0 && mx < w;
          const BYTE* s;
          if (rowIn && xIn) {
            s = Src(img, stride, x, row);
          } else if (mrowIn && mxIn) {
            s = Src(img, stride, mx, mrow);
          } else if (rowIn && mxIn) {
            s = Src(img, stride, mx, row);
          } else if (mrowIn && xIn) {
            s = Src(img, stride, x, mrow);
          } else {
            continue;
          }
          const std::size_t n = static_cast<std::size_t>(gr * 2 * a + xi);
          buf[0][n] = s[0];
          buf[1][n] = s[1];
          buf[2][n] = s[2];
        }
      }
      for (auto& v : buf) v.Sort();

      const auto lay = [&](const std::vector<RowSpan>& spans, bool descending) {
        kp::cells::ForEachMovedSpan(spans.data(), spans.data() + spans.size(), X, R, img.width, img.height,
                                    [&](i64 row, i64 begin, i64 end) {
                                      BYTE* d = kp::kernel::PixelAt(img.pixels, stride, static_cast<int>(begin),
                                                                    static_cast<int>(row));
                                      for (i64 x = begin; x < end; ++x, d += 3) {
                                        const i64 n = (row - R) * 2 * a + (x - X + a);
                                        const std::size_t k = static_cast<std::size_t>(descending ? entries - 1 - n : n);
                                        d[0] = buf[0][k];
                                        d[1] = buf[1][k];
                                        d[2] = buf[2][k];
                                      }
                                    });
      };
      lay(spansA, false);
      lay(spansB, true);
    }
  }
}

// Also starts the kernel when the sizes are usable.
bool StartBlocks(CKpImage& img, int a, int b, i64 entriesPerCell) {
  return a >= 1 && b >= 1 && entriesPerCell * a * b <= kMaxEntries && kp::kernel::BeginKernel(img);
}

using Poly = std::vector<POINT>;

POINT Pt(i64 x, i64 y) { return POINT{static_cast<int>(x), static_cast<int>(y)}; }

// ---- pyramid -------------------------------------------------------------------

// Face entries of one channel, written in the scan order of the face's
// pixels moved to the block at (x0, D) and clipped to the picture; rows go
// upward or, for the upper faces, downward, each row left to right.
void LayFace(const kp::kernel::PlanePair& img, const std::vector<RowSpan>& spans, i64 x0, i64 D, bool downward,
             WorkBuffer* sorted) {
  std::size_t next = 0;
  const auto lay = [&](const RowSpan* first, const RowSpan* last) {
    kp::cells::ForEachMovedSpan(first, last, x0, D, img.width, img.height, [&](i64 row, i64 begin, i64 end) {
      BYTE* d = kp::kernel::PixelAt(img.dst, img.stride, static_cast<int>(begin), static_cast<int>(row));
      for (i64 x = begin; x < end; ++x, d += 3, ++next) {
        d[0] = sorted[0][next];
        d[1] = sorted[1][next];
        d[2] = sorted[2][next];
      }
    });
  };
  const RowSpan* base = spans.data();
  if (!downward) {
    lay(base, base + spans.size());
    return;
  }
  std::size_t end = spans.size();
  while (end > 0) {
    std::size_t begin = end - 1;
    while (begin > 0 && spans[begin - 1].row == spans[end - 1].row) --begin;
    lay(base + begin, base + end);
    end = begin;
  }
}

}  // namespace

void CKpImage::Painting(int radius, int level) {
  if (radius < 0 || level < 0) return;
  const i64 side = 2 * static_cast<i64>(radius) + 1;
  // A rank beyond the window leaves everything as it was; a window larger
  // than the largest picture is refused.
  if (side * side > kMaxEntries || level >= side * side || !kp::kernel::BeginKernel(*this)) return;
  const std::vector<BYTE> mix = PaintingMix();
  if (radius <= width / 2 && radius <= height / 2) {
    PaintingByRank(*this, radius, level, mix);
  } else {
    PaintingWithCarry(*this, radius, level, mix);
  }
}

void CKpImage::GlassTriangle(int blockWidth, int blockHeight) {
  if (!StartBlocks(*this, blockWidth, blockHeight, 2)) return;
  GlassBlocks(*this, blockWidth, blockHeight, kp::glass::Facet::Triangle);
}

void CKpImage::GlassDiamond(int blockWidth, int blockHeight) {
  if (!StartBlocks(*this, blockWidth, blockHeight, 4)) return;
  GlassBlocks(*this, blockWidth, blockHeight, kp::glass::Facet::Diamond);
}

void CKpImage::GlassHexagon(int blockWidth, int blockHeight) {
  if (!kp::glass::UsableSize(kp::glass::Facet::Hexagon, blockWidth, blockHeight) ||
      !StartBlocks(*this, blockWidth, blockHeight, 4))
    return;
  GlassBlocks(*this, blockWidth, blockHeight, kp::glass::Facet::Hexagon);
}

namespace kp::kernel {

bool PyramidUsable(int blockWidth, int blockHeight, int apexX, int apexRow) {
  return blockWidth >= 1 && blockHeight >= 2 && static_cast<i64>(blockWidth) * blockHeight <= kMaxEntries &&
         std::abs(static_cast<i64>(apexX)) <= kMaxEntries && std::abs(static_cast<i64>(apexRow)) <= kMaxEntries;
}

void PyramidFaces(const PlanePair& plane, int blockWidth, int blockHeight, int apexX, int apexRow, bool stepRows) {
  if (!PyramidUsable(blockWidth, blockHeight, apexX, apexRow)) return;
  const i64 a = blockWidth, b = blockHeight, half = b / 2;
  const int width = plane.width, height = plane.height;
  const std::size_t size = static_cast<std::size_t>(a * b);
  // Faces T1 to T4 of the block at (0, 0): every block is the same shape moved.
  std::vector<RowSpan> face[4], gather[4];
  {
    const POINT apex = Pt(apexX, apexRow);
    const POINT bottom = Pt(a / 2, 0), right = Pt(a, b / 2), top = Pt(a / 2, b), left = Pt(0, b / 2);
    const Poly tri[4] = {{bottom, right, apex}, {right, top, apex}, {top, left, apex}, {left, bottom, apex}};
    const kp::cells::Window win{0, 0, a - 1, b - 1};
    for (int f = 0; f < 4; ++f) kp::cells::RelativeSpans(kp::PolygonRegion(tri[f]), win, face[f]);
  }
  // A pixel is gathered into the first face of T1, T4, T2, T3 that holds it;
  // pass 1 writes T1, else T4; pass 2 writes T2, else T3.
  for (int f = 0; f < 4; ++f) gather[f] = face[f];
  kp::cells::SubtractSpans(gather[3], face[0]);
  for (int f : {1, 2}) {
    kp::cells::SubtractSpans(gather[f], face[0]);
    kp::cells::SubtractSpans(gather[f], face[3]);
  }
  kp::cells::SubtractSpans(gather[2], face[1]);
  std::vector<RowSpan> lower4 = face[3], upper3 = face[2];
  kp::cells::SubtractSpans(lower4, face[0]);
  kp::cells::SubtractSpans(upper3, face[1]);

  // Blue, green and red entries of each face.
  WorkBuffer entries[4][3] = {{WorkBuffer(size), WorkBuffer(size), WorkBuffer(size)},
                              {WorkBuffer(size), WorkBuffer(size), WorkBuffer(size)},
                              {WorkBuffer(size), WorkBuffer(size), WorkBuffer(size)},
                              {WorkBuffer(size), WorkBuffer(size), WorkBuffer(size)}};
  for (i64 D = -b; D < height; D += half) {
    std::optional<kp::RowStep> step;
    if (stepRows) step.emplace(static_cast<int>(half));
    const i64 p = (D / -half) % 2;
    for (i64 x0 = (a / 2) * p - a; x0 < width; x0 += a) {
      if (kp::cells::OutsidePicture({x0, D, x0 + a - 1, D + b - 1}, width, height)) continue;
      // Every entry starts at 255; those no pixel fills end up last.
      for (int f = 0; f < 4; ++f) {
        std::size_t n = 0;
        const std::vector<RowSpan>& g = gather[f];
        kp::cells::ForEachMovedSpan(g.data(), g.data() + g.size(), x0, D, width, height,
                                    [&](i64 row, i64 begin, i64 end) {
                                      for (i64 x = begin; x < end; ++x, ++n) {
                                        const BYTE* src = PixelAt(plane.src, plane.stride, static_cast<int>(x),
                                                                  static_cast<int>(row));
                                        for (int c = 0; c < 3; ++c) entries[f][c][n] = src[c];
                                      }
                                    });
        for (auto& c : entries[f]) c.SortFirst(n, 255);
      }
      LayFace(plane, face[0], x0, D, false, entries[0]);
      LayFace(plane, lower4, x0, D, false, entries[3]);
      LayFace(plane, face[1], x0, D, true, entries[1]);
      LayFace(plane, upper3, x0, D, true, entries[2]);
    }
  }
}

}  // namespace kp::kernel

void CKpImage::GlassPyramid(int blockWidth, int blockHeight, int apexX, int apexY) {
  if (!kp::kernel::PyramidUsable(blockWidth, blockHeight, apexX, apexY) || !kp::kernel::BeginKernel(*this)) return;
  kp::kernel::PyramidFaces({srcPixels, pixels, width, height, Stride()}, blockWidth, blockHeight, apexX, apexY, true);
}

void CKpImage::GlassCutGrid(int amplitude) {
  if (!kp::kernel::BeginKernel(*this)) return;
  kp::srand(0);
  const int stride = Stride();
  // An offset of a whole side or more finds no inside candidate on that axis,
  // so clamping it there keeps the sums in range without changing a result.
  const auto offset = [amplitude](int v, int side) {
    return std::clamp(kp::TruncToInt(amplitude * std::sin(static_cast<double>(v))), -side, side);
  };
  std::vector<int> dx(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) dx[static_cast<std::size_t>(x)] = offset(x, width);
  kp::kernel::ForEachRow(height, [&](int row) {
    const int dy = offset(row, height);
    BYTE* d = kp::kernel::PixelAt(pixels, stride, 0, row);
    for (int x = 0; x < width; ++x, d += 3) {
      int sx, sy;
      if (!kp::kernel::MirrorSource(*this, x, row, dx[static_cast<std::size_t>(x)], dy, sx, sy)) continue;
      std::memcpy(d, kp::kernel::PixelAt(srcPixels, stride, sx, sy), 3);
    }
  });
}

void CKpImage::GlassBlock(int blockSize) {
  // The block size is a divisor.
  if (blockSize < 1 || !kp::kernel::BeginKernel(*this)) return;
  kp::srand(0);
  const int stride = Stride();
  kp::kernel::ForEachRow(height, [&](int row) {
    const int rowRange = (row + 1) % blockSize + 1;
    BYTE* d = kp::kernel::PixelAt(pixels, stride, 0, row);
    for (int x = 0; x < width; ++x, d += 3) {
      const int m = kp::rand() % rowRange;
      const int t = kp::rand() % ((x + 1) % blockSize + 1);
      int sx, sy;
      if (!kp::kernel::MirrorSource(*this, x, row, t - t / 2, m - m / 2, sx, sy)) continue;
      std::memcpy(d, kp::kernel::PixelAt(srcPixels, stride, sx, sy), 3);
    }
  });
}

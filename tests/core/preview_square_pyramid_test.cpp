// The pyramid dialog's preview: the tiny diamonds worked out by hand, the
// faces keeping exactly their own colours, and a plain per-pixel reference
// over odd sizes and the slider extremes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/previews/square_pyramid_previews.h"
#include "platform/region.h"
#include "support/preview_buffers.h"

namespace {

using kp::PreviewBuffer;
using kp::PyramidParams;

// Three channels that sort differently.
PreviewBuffer Mixed(int w, int h) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int v = (x * 37 + y * 101 + x * y * 13) % 251;
      BYTE* p = b.Pixel(x, y);
      p[0] = BYTE(v);
      p[1] = BYTE(250 - v);
      p[2] = BYTE((v * 7) % 251);
    }
  return b;
}

bool InFace(const POINT (&f)[3], int x, int y) {
  const std::int64_t xs[3] = {f[0].x, f[1].x, f[2].x}, ys[3] = {f[0].y, f[1].y, f[2].y};
  return kp::PolygonContainsPoint(xs, ys, 3, x, y);
}

// The renderer as written, one region test per pixel and a full sort.
void Reference(const PreviewBuffer& src, PreviewBuffer& out, int bw, int bh, int cx, int cy) {
  out = src;
  const int w = src.width, h = src.height, n = bw * bh;
  const auto inside = [&](int x, int y) { return x >= 0 && x < w && y >= 0 && y < h; };
  for (int D = -bh; D < h; D += bh / 2) {
    const int m = (D / -(bh / 2)) % 2;
    for (int X = -bw + m * (bw / 2); X < w; X += bw) {
      std::vector<BYTE> buf[4][3];
      for (auto& f : buf)
        for (auto& c : f) c.assign(std::size_t(n), 255);
      const POINT T{X + bw / 2, D}, R{X + bw, D + bh / 2}, B{X + bw / 2, D + bh}, L{X, D + bh / 2},
          A{X + cx, D + bh - cy};
      const POINT face[4][3] = {{T, R, A}, {R, B, A}, {B, L, A}, {L, T, A}};
      int next[4] = {};
      for (int y = D; y < D + bh; ++y)
        for (int x = X; x < X + bw; ++x) {
          if (!inside(x, y)) continue;
          for (int f : {0, 3, 1, 2})
            if (InFace(face[f], x, y)) {
              for (int c = 0; c < 3; ++c) buf[f][c][std::size_t(next[f])] = src.Pixel(x, y)[c];
              ++next[f];
              break;
            }
        }
      for (auto& f : buf)
        for (auto& c : f) std::sort(c.begin(), c.end());
      int used[4] = {};
      const auto lay = [&](int x, int y, int f) {
        for (int c = 0; c < 3; ++c) out.Pixel(x, y)[c] = buf[f][c][std::size_t(used[f])];
        ++used[f];
      };
      for (int y = D; y < D + bh; ++y)
        for (int x = X; x < X + bw; ++x)
          if (inside(x, y)) {
            if (InFace(face[0], x, y)) lay(x, y, 0);
            else if (InFace(face[3], x, y)) lay(x, y, 3);
          }
      for (int y = D + bh - 1; y >= D; --y)
        for (int x = X; x < X + bw; ++x)
          if (inside(x, y)) {
            if (InFace(face[1], x, y)) lay(x, y, 1);
            else if (InFace(face[2], x, y)) lay(x, y, 2);
          }
    }
  }
}

std::vector<BYTE> Channel(const PreviewBuffer& b, int c) {
  std::vector<BYTE> v;
  for (std::size_t i = std::size_t(c); i < b.bytes.size(); i += 3) v.push_back(b.bytes[i]);
  std::sort(v.begin(), v.end());
  return v;
}

TEST(PyramidPreview, TinyDiamondsWorkedOutByHand) {
  // Block 4 x 4, apex in the middle, on a 4 x 4 crop: rows 2 pixels apart.
  // Each group is one face inside the crop, its pixels in lay-back order
  // (upper faces top-down, lower faces bottom-up, each row left to right).
  struct Group {
    std::vector<POINT> lay;
  };
  const Group groups[] = {
      {{{1, 0}, {0, 1}, {1, 1}}},  // block (0, 0), face L-T-A
      {{{1, 3}, {0, 2}, {1, 2}}},  // block (0, 0), face B-L-A
      {{{3, 1}, {2, 0}, {3, 0}}},  // block (2, -2), face B-L-A
      {{{3, 2}, {2, 3}, {3, 3}}},  // block (2, 2), face L-T-A
      {{{0, 0}}}, {{{2, 1}}}, {{{2, 2}}}, {{{0, 3}}},  // one-pixel faces keep their pixel
  };
  const PreviewBuffer crop = Mixed(4, 4);
  PreviewBuffer out;
  kp::RenderPyramidPreview(crop, out, PyramidParams{4, 4, 2, 2});
  int covered = 0;
  for (const Group& g : groups) {
    for (int c = 0; c < 3; ++c) {
      std::vector<BYTE> values;
      for (const POINT& p : g.lay) values.push_back(crop.Pixel(p.x, p.y)[c]);
      std::sort(values.begin(), values.end());
      for (std::size_t i = 0; i < g.lay.size(); ++i)
        EXPECT_EQ(out.Pixel(g.lay[i].x, g.lay[i].y)[c], values[i]) << g.lay[i].x << "," << g.lay[i].y << " c" << c;
    }
    covered += int(g.lay.size());
  }
  EXPECT_EQ(covered, 16);
}

TEST(PyramidPreview, EveryFaceKeepsExactlyItsOwnColours) {
  // Adjacent faces share no pixel, so no face hands out a value it did not
  // gather and no filler 255 appears: each channel keeps its values.
  const PreviewBuffer crop = Mixed(24, 16);
  const PyramidParams params[] = {{40, 40, 20, 20}, {40, 40, 10, 10}, {40, 40, 30, 30}, {20, 40, 5, 30},
                                  {4, 4, 1, 1},     {4, 4, 3, 3},     {8, 12, 6, 3},    {200, 200, 50, 150}};
  for (const PyramidParams& p : params) {
    PreviewBuffer out;
    kp::RenderPyramidPreview(crop, out, p);
    SCOPED_TRACE(std::to_string(p.blockWidth) + "x" + std::to_string(p.blockHeight) + " apex " +
                 std::to_string(p.apexX) + "," + std::to_string(p.apexY));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Channel(out, c), Channel(crop, c)) << c;
    EXPECT_NE(out.bytes, crop.bytes);
  }
  // A uniform crop renders unchanged.
  const PreviewBuffer flat = kptest::Grey(24, 16, [](int, int) { return 77; });
  PreviewBuffer out;
  kp::RenderPyramidPreview(flat, out, PyramidParams{});
  EXPECT_EQ(out.bytes, flat.bytes);
}

TEST(PyramidPreview, UpperFacesBrightenDownwardLowerFacesUpward) {
  // Start values on a 40 x 40 block whose top corner is the crop's (20, 0):
  // the column under the top corner belongs to the upper faces and rises
  // downward; the column above the bottom corner rises upward.
  const PreviewBuffer crop = Mixed(40, 40);
  PreviewBuffer out;
  kp::RenderPyramidPreview(crop, out, PyramidParams{});
  for (int y = 1; y < 19; ++y) EXPECT_LE(out.Pixel(19, y - 1)[0], out.Pixel(19, y)[0]) << y;
  for (int y = 38; y > 21; --y) EXPECT_LE(out.Pixel(19, y + 1)[0], out.Pixel(19, y)[0]) << y;
}

TEST(PyramidPreview, SameBytesAsThePlainRendererOverSizesAndExtremes) {
  const int sizes[][2] = {{1, 1}, {2, 3}, {5, 1}, {7, 4}, {17, 9}, {24, 16}, {61, 43}};
  // Block sizes 1 and 50 (x 4), apex at both ends of its range and beyond.
  const PyramidParams params[] = {{4, 4, 1, 1},    {4, 4, 3, 3},        {4, 200, 1, 150},  {200, 4, 600, 3},
                                  {40, 40, 20, 20}, {40, 40, 10, 30},   {200, 200, 200, 200}, {12, 8, -5, 20},
                                  {8, 8, 30, -9}};
  for (const auto& s : sizes)
    for (const PyramidParams& p : params) {
      const PreviewBuffer crop = Mixed(s[0], s[1]);
      PreviewBuffer out = crop, ref;
      kp::RenderPyramidPreview(crop, out, p);
      Reference(crop, ref, p.blockWidth, p.blockHeight, p.apexX, p.apexY);
      EXPECT_EQ(out.bytes, ref.bytes) << s[0] << "x" << s[1] << " block " << p.blockWidth << "x" << p.blockHeight
                                      << " apex " << p.apexX << "," << p.apexY;
    }
}

TEST(PyramidPreview, SizesWithoutALatticeLeaveTheCrop) {
  const PreviewBuffer crop = Mixed(9, 7);
  const PyramidParams params[] = {{0, 4, 1, 1}, {4, 0, 1, 1}, {4, 1, 1, 1}, {-8, 4, 1, 1}, {4, 4, 1, -2147483647 - 1}};
  for (const PyramidParams& p : params) {
    PreviewBuffer out;
    kp::RenderPyramidPreview(crop, out, p);
    EXPECT_EQ(out.bytes, crop.bytes);
  }
  PreviewBuffer out;
  kp::RenderPyramidPreview(PreviewBuffer(), out, PyramidParams{});
  EXPECT_TRUE(out.Empty());
}

}  // namespace

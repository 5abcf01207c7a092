#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "support/fake_host.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

RECT BoxOf(const std::vector<POINT>& pts) {
  RECT r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const POINT& p : pts) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

std::unique_ptr<CKpImage> ResultImage(std::unique_ptr<CKpImage> img) {
  img->CopyPixelsToSrc();
  return img;
}

}  // namespace

TEST(Repaint, WorkedExample) {
  // Three pixels whose mean luminance is 120: 200.5 (almost), 30.5 and 129.
  const Rgb row0[4] = {{77, 255, 245}, {0, 9, 229}, {129, 129, 129}, {1, 2, 3}};
  auto img = ResultImage(kptest::MakeImage(4, 2, [&](int x, int row) { return row == 0 ? row0[x] : Rgb{50, 60, 70}; }));
  const std::vector<POINT> pts = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
  ASSERT_TRUE(img->Repaint(kp::PolygonRegion(pts), BoxOf(pts), 250, 10, 0));
  EXPECT_EQ(GetPixel(img->pixels, 4, 0, 0), (Rgb{255, 90, 80}));
  EXPECT_EQ(GetPixel(img->pixels, 4, 1, 0), (Rgb{160, 0, 0}));
  EXPECT_EQ(GetPixel(img->overPixels, 4, 1, 0), (Rgb{160, 0, 0}));
  EXPECT_EQ(GetPixel(img->pixels, 4, 3, 0), (Rgb{255, 255, 255})) << "outside the region stays white";
  EXPECT_EQ(GetPixel(img->overPixels, 4, 3, 0), (Rgb{1, 2, 3})) << "and the source in the over layer";
  EXPECT_EQ(img->pixels[img->Stride() - 1], 255) << "fill bytes of the white layer are 255 too";
}

TEST(Repaint, MatchesAPixelByPixelComputation) {
  kp::srand(3);
  for (int trial = 0; trial < 20; ++trial) {
    const int w = 5 + kp::rand() % 40, h = 5 + kp::rand() % 40;
    auto img = ResultImage(kptest::MakePattern(w, h, trial));
    std::vector<POINT> pts;
    const int n = 3 + kp::rand() % 6;
    for (int i = 0; i < n; ++i) pts.push_back({kp::rand() % (w + 20) - 10, kp::rand() % (h + 20) - 10});
    const kp::PolygonRegion region(pts);
    const RECT box = BoxOf(pts);
    const BYTE t[3] = {BYTE(kp::rand() % 256), BYTE(kp::rand() % 256), BYTE(kp::rand() % 256)};  // b, g, r
    ASSERT_TRUE(img->Repaint(region, box, t[2], t[1], t[0]));

    // Independent computation: test every pixel of the box.
    double s[3] = {0, 0, 0};
    int count = 0;
    auto inside = [&](int x, int y) { return y >= 0 && y < h && x >= 0 && x < w && region.Contains(x, y); };
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        if (inside(x, y)) {
          const BYTE* p = img->srcPixels + y * img->Stride() + x * 3;
          for (int c = 0; c < 3; ++c) s[c] += p[c];
          ++count;
        }
    const double J = (s[0] / count) * 0.11 + (s[1] / count) * 0.59 + (s[2] / count) * 0.30;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const BYTE* p = img->srcPixels + y * img->Stride() + x * 3;
        const BYTE* d = img->pixels + y * img->Stride() + x * 3;
        const BYTE* o = img->overPixels + y * img->Stride() + x * 3;
        const double Y = (p[2] * 0.30 + p[1] * 0.59) + p[0] * 0.11;
        for (int c = 0; c < 3; ++c) {
          double v = (t[c] + Y) - J;
          const int want = inside(x, y) ? (v > 255 ? 255 : (v >= 0 ? int(v) : 0)) : -1;
          ASSERT_EQ(d[c], want < 0 ? 255 : want) << trial << " " << x << "," << y;
          ASSERT_EQ(o[c], want < 0 ? p[c] : want);
        }
      }
  }
}

TEST(Repaint, EmptyRegionsSucceedWithoutChange) {
  const std::vector<std::vector<POINT>> shapes = {{{1, 1}, {3, 3}, {5, 5}}, {{0, 2}, {6, 2}, {3, 2}}, {{-50, -50}, {-40, -50}, {-45, -40}}};
  for (const auto& pts : shapes) {
    auto img = ResultImage(kptest::MakePattern(6, 6));
    ASSERT_TRUE(img->Repaint(kp::PolygonRegion(pts), BoxOf(pts), 1, 2, 3));
    EXPECT_EQ(std::memcmp(img->overPixels, img->srcPixels, img->LayerBytes()), 0);
    for (std::size_t i = 0; i < img->LayerBytes(); ++i) ASSERT_EQ(img->pixels[i], 255);
  }
}

TEST(Repaint, FarAwayPointsWalkOnlyThePicture) {
  auto img = ResultImage(kptest::MakeSolid(8, 8, {100, 100, 100}));
  const std::vector<POINT> pts = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
  kptest::FakeHost host;
  ASSERT_TRUE(img->Repaint(kp::PolygonRegion(pts), BoxOf(pts), 10, 20, 30));
  EXPECT_EQ(host.pumps, 16) << "one pump per picture row and pass";
  EXPECT_EQ(GetPixel(img->pixels, 8, 4, 4), (Rgb{10, 20, 30}));
}

TEST(Repaint, AbortInEitherPass) {
  const std::vector<POINT> pts = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int pumps : {0, 5, 12}) {
    auto img = ResultImage(kptest::MakePattern(10, 10));
    kptest::FakeHost host;
    host.abortAfterPumps = pumps;
    EXPECT_FALSE(img->Repaint(kp::PolygonRegion(pts), BoxOf(pts), 9, 9, 9));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "処理を中止しました。");
    const int recoloured = pumps <= 10 ? 0 : pumps - 10;
    for (int row = 0; row < 10; ++row)
      EXPECT_EQ(GetPixel(img->pixels, 10, 3, row) == (Rgb{255, 255, 255}), row >= recoloured) << pumps << " row " << row;
  }
}

TEST(RepaintSolid, FillsRegionAndInvertsTheOverLayer) {
  auto img = ResultImage(kptest::MakePattern(6, 5));
  const std::vector<POINT> pts = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
  ASSERT_TRUE(img->RepaintSolid(kp::PolygonRegion(pts), BoxOf(pts), 200, 100, 50));
  EXPECT_EQ(GetPixel(img->pixels, 6, 2, 2), (Rgb{200, 100, 50}));
  EXPECT_EQ(GetPixel(img->pixels, 6, 0, 0), GetPixel(img->srcPixels, 6, 0, 0));
  EXPECT_EQ(GetPixel(img->overPixels, 6, 2, 2), GetPixel(img->srcPixels, 6, 2, 2));
  EXPECT_EQ(GetPixel(img->overPixels, 6, 5, 4), (Rgb{200, 100, 50}));
  EXPECT_EQ(GetPixel(img->pixels, 6, 4, 2), GetPixel(img->srcPixels, 6, 4, 2)) << "right edge is outside";
}

/*
 * Checks the region repaint of CKpImage against its own arithmetic. Inside the polygon, each
 * channel becomes the target plus the pixel's luminance minus the region's mean luminance,
 * truncated and clamped to 0..255. Outside it, the white layer `pixels` is 255 and `overPixels`
 * keeps the source. An abort reported through FakeHost must leave `overPixels` equal to the source
 * and `pixels` all 255, and the test counts the host pumps per row. kp::RepaintTint::Run is
 * checked byte for byte against the same formula at every vector level, with plain and streaming
 * stores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "image/KpImage.h"
#include "image/repaint_tint.h"
#include "model/outline.h"
#include "platform/msrand.h"
#include "support/fake_host.h"
#include "support/test_images.h"
#include "support/vector_levels.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// Copies the made picture into the source layer, because the repaint reads from srcPixels. The
// checks below compare against srcPixels for the same reason.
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
  ASSERT_TRUE(img->Repaint(kp::PolygonRegion(pts), kp::BoundingBox(pts), 250, 10, 0));
  // Tracing the first pixel: its luminance is 77*0.30 + 255*0.59 + 245*0.11 = 200.5, which is 80.5
  // above the mean. Red is 250 + 80.5, clamped to 255; green is 10 + 80.5, truncated to 90; blue
  // is 80. The second pixel is 89.5 below the mean, so red is 160 and green and blue clamp to 0.
  EXPECT_EQ(GetPixel(img->pixels, 4, 0, 0), (Rgb{255, 90, 80}));
  EXPECT_EQ(GetPixel(img->pixels, 4, 1, 0), (Rgb{160, 0, 0}));
  EXPECT_EQ(GetPixel(img->overPixels, 4, 1, 0), (Rgb{160, 0, 0}));
  EXPECT_EQ(GetPixel(img->pixels, 4, 3, 0), (Rgb{255, 255, 255})) << "outside the region stays white";
  EXPECT_EQ(GetPixel(img->overPixels, 4, 3, 0), (Rgb{1, 2, 3})) << "and the source in the over layer";
  // The last byte of the first row is a padding byte after the pixels. The white layer must set it
  // to 255 as well.
  EXPECT_EQ(img->pixels[img->Stride() - 1], 255) << "fill bytes of the white layer are 255 too";
}

TEST(Repaint, MatchesAPixelByPixelComputation) {
  kp::srand(3);
  for (int trial = 0; trial < 20; ++trial) {
    const int w = 5 + kp::rand() % 90, h = 5 + kp::rand() % 40;
    auto img = ResultImage(kptest::MakePattern(w, h, trial));
    std::vector<POINT> pts;
    const int n = 3 + kp::rand() % 6;
    for (int i = 0; i < n; ++i) pts.push_back({kp::rand() % (w + 20) - 10, kp::rand() % (h + 20) - 10});
    const kp::PolygonRegion region(pts);
    const RECT box = kp::BoundingBox(pts);
    const BYTE t[3] = {BYTE(kp::rand() % 256), BYTE(kp::rand() % 256), BYTE(kp::rand() % 256)};  // b, g, r
    ASSERT_TRUE(img->Repaint(region, box, t[2], t[1], t[0]));

    // Independent computation: test every pixel of the box.
    double s[3] = {0, 0, 0};
    int count = 0;
    // A pixel counts only if it lies both in the picture and in the region. Box points beyond the
    // picture edges are skipped here, so they add nothing to the mean.
    auto inside = [&](int x, int y) { return y >= 0 && y < h && x >= 0 && x < w && region.Contains(x, y); };
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        if (inside(x, y)) {
          const BYTE* p = img->srcPixels + y * img->Stride() + x * 3;
          for (int c = 0; c < 3; ++c) s[c] += p[c];
          ++count;
        }
    // The mean luminance J is taken from the mean of each channel, with memory order b, g, r and
    // weights 0.11, 0.59, 0.30. It is not a mean of per-pixel luminances.
    const double J = (s[0] / count) * 0.11 + (s[1] / count) * 0.59 + (s[2] / count) * 0.30;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const BYTE* p = img->srcPixels + y * img->Stride() + x * 3;
        const BYTE* d = img->pixels + y * img->Stride() + x * 3;
        const BYTE* o = img->overPixels + y * img->Stride() + x * 3;
        // Floating-point addition is not associative, so this grouping fixes which double gets
        // truncated. A different order can move a value across an integer step.
        const double Y = (p[2] * 0.30 + p[1] * 0.59) + p[0] * 0.11;
        for (int c = 0; c < 3; ++c) {
          double v = (t[c] + Y) - J;
          // -1 marks a pixel outside the region. Inside it, values above 255 clamp to 255,
          // negative values clamp to 0, and the rest truncate: 254.7 gives 254.
          const int want = inside(x, y) ? (v > 255 ? 255 : (v >= 0 ? int(v) : 0)) : -1;
          ASSERT_EQ(d[c], want < 0 ? 255 : want) << trial << " " << x << "," << y;
          ASSERT_EQ(o[c], want < 0 ? p[c] : want);
        }
      }
  }
}

// The shapes are three points on a diagonal, three points on one row, and a triangle wholly off
// the picture. None encloses a pixel, yet each call reports success and leaves the over layer as
// the source and the white layer all 255.
TEST(Repaint, EmptyRegionsSucceedWithoutChange) {
  const std::vector<std::vector<POINT>> shapes = {
      {{1, 1}, {3, 3}, {5, 5}}, {{0, 2}, {6, 2}, {3, 2}}, {{-50, -50}, {-40, -50}, {-45, -40}}};
  for (const auto& pts : shapes) {
    auto img = ResultImage(kptest::MakePattern(6, 6));
    ASSERT_TRUE(img->Repaint(kp::PolygonRegion(pts), kp::BoundingBox(pts), 1, 2, 3));
    EXPECT_EQ(std::memcmp(img->overPixels, img->srcPixels, img->LayerBytes()), 0);
    for (std::size_t i = 0; i < img->LayerBytes(); ++i) ASSERT_EQ(img->pixels[i], 255);
  }
}

TEST(Repaint, FarAwayPointsWalkOnlyThePicture) {
  auto img = ResultImage(kptest::MakeSolid(8, 8, {100, 100, 100}));
  // The corners are near the int limits, so the bounding box spans about four billion units each
  // way. The expected pump count shows that only the eight picture rows are walked in each pass.
  const std::vector<POINT> pts = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
  kptest::FakeHost host;
  ASSERT_TRUE(img->Repaint(kp::PolygonRegion(pts), kp::BoundingBox(pts), 10, 20, 30));
  EXPECT_EQ(host.pumps, 16) << "one pump per picture row and pass";
  // The picture is one solid colour, so every pixel's luminance equals the mean. The result is
  // exactly the target colour.
  EXPECT_EQ(GetPixel(img->pixels, 8, 4, 4), (Rgb{10, 20, 30}));
}

TEST(Repaint, AbortInEitherPassLeavesNoHalfRepaintedLayer) {
  // Ten rows per pass: the abort is seen at the first row of the mean pass,
  // inside it, at the first row of the colour pass and inside that; the flat
  // twin has one pass.
  using Method = bool (CKpImage::*)(const kp::PolygonRegion&, RECT, BYTE, BYTE, BYTE);
  const struct {
    Method method;
    std::vector<int> pumps;
  } cases[] = {{&CKpImage::Repaint, {0, 5, 10, 12}}, {&CKpImage::RepaintSolid, {0, 5}}};
  const std::vector<POINT> pts = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (const auto& c : cases) {
    for (int pumps : c.pumps) {
      auto img = ResultImage(kptest::MakePattern(10, 10));
      // An earlier repaint left other colours in both layers.
      ASSERT_TRUE(img->Repaint(kp::PolygonRegion(pts), kp::BoundingBox(pts), 200, 30, 90));
      kptest::FakeHost host;
      host.abortAfterPumps = pumps;
      // The same pumps list drives both methods through a pointer to member. RepaintSolid has one
      // pass, so it only gets the first-row and mid-pass cases.
      EXPECT_FALSE((img.get()->*c.method)(kp::PolygonRegion(pts), kp::BoundingBox(pts), 9, 9, 9));
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0], "処理を中止しました。");
      EXPECT_EQ(host.pumps, pumps + 1) << "the row that saw the abort is the last";
      EXPECT_EQ(std::memcmp(img->overPixels, img->srcPixels, img->LayerBytes()), 0) << pumps;
      for (std::size_t i = 0; i < img->LayerBytes(); ++i) ASSERT_EQ(img->pixels[i], 255) << pumps;
    }
  }
}

TEST(Repaint, ChannelValueIsTruncatedNotRounded) {
  // Mean colour (106, 105, 105) gives J = 105.3; the grey pixel's red is
  // (250 + 110) - 105.3 = 254.7.
  auto img = ResultImage(kptest::MakeImage(2, 1, [](int x, int) {
    return x == 0 ? Rgb{110, 110, 110} : Rgb{102, 100, 100};
  }));
  const std::vector<POINT> pts = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  ASSERT_TRUE(img->Repaint(kp::PolygonRegion(pts), kp::BoundingBox(pts), 250, 10, 0));
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0).r, 254);
  // The second pixel's luminance is 102*0.30 + 100*0.59 + 100*0.11 = 100.6. Red is therefore 250 +
  // 100.6 - 105.3 = 245.3, truncated to 245.
  EXPECT_EQ(GetPixel(img->pixels, 2, 1, 0).r, 245);
}

TEST(Repaint, ReusedLayersGiveTheResultOfFreshOnes) {
  const std::vector<POINT> pts = {{2, 1}, {60, 5}, {40, 30}, {5, 25}};
  auto fresh = ResultImage(kptest::MakePattern(64, 32, 5));
  // Marks the padding bytes of the source. The checks at the end can then tell a copied padding
  // byte from a filled one.
  kptest::MarkFillBytes(fresh->srcPixels, 64, 32);
  auto reused = ResultImage(kptest::MakePattern(64, 32, 5));
  kptest::MarkFillBytes(reused->srcPixels, 64, 32);
  ASSERT_TRUE(reused->Repaint(kp::PolygonRegion(pts), kp::BoundingBox(pts), 1, 2, 3));
  reused->overPixels[0] ^= 0x5A;  // whatever the layers held before
  ASSERT_TRUE(reused->Repaint(kp::PolygonRegion(pts), kp::BoundingBox(pts), 120, 200, 40));
  // Freeing the layers makes this repaint allocate fresh ones. The reused picture instead keeps
  // the layers of its first repaint, with one byte altered in between.
  fresh->FreePixels();
  ASSERT_TRUE(fresh->Repaint(kp::PolygonRegion(pts), kp::BoundingBox(pts), 120, 200, 40));
  EXPECT_EQ(std::memcmp(reused->pixels, fresh->pixels, fresh->LayerBytes()), 0);
  EXPECT_EQ(std::memcmp(reused->overPixels, fresh->overPixels, fresh->LayerBytes()), 0);
  EXPECT_TRUE(kptest::FillBytesAre(fresh->overPixels, 64, 32)) << "the over layer copies the source's fill bytes";
  EXPECT_TRUE(kptest::FillBytesAre(fresh->pixels, 64, 32, 255));
}

// Every colour of the cube against the formula, for targets and means that
// put integer steps of the result right on luminances that occur, with and
// without the vector instructions, in runs of many lengths.
TEST(RepaintTint, EveryColourMatchesTheFormula) {
  struct Case {
    BYTE r, g, b;
    double J;
  } cases[] = {{250, 10, 0, 120.0}, {0, 128, 255, 100.01}, {255, 255, 255, 0.0},
               {0, 0, 0, 255.0},    {13, 200, 77, 96.37},  {77, 77, 77, 127.50000000000001},
               // Means as regions give them, steps between the sums that occur.
               {13, 200, 77, 96.3712345}, {250, 10, 0, 200.004}, {0, 0, 0, 0.4567},
               // The steps at the ends of the range the vector code takes.
               {0, 0, 0, 254.9973}, {255, 255, 255, 0.0012}};
  std::vector<BYTE> src(256 * 256 * 3), dst(src.size()), over(src.size());
  kptest::ForEachVectorLevel([&] {
    for (const Case& c : cases) {
      const kp::RepaintTint tint(c.r, c.g, c.b, c.J);
      // Means off the hundredths take the step function.
      if (std::abs(c.J * 100 - std::round(c.J * 100)) > 1e-6) {
        EXPECT_TRUE(tint.Stepped()) << c.J;
      }
      const double t[3] = {double(c.b), double(c.g), double(c.r)};
      for (int red = 0; red < 256; ++red) {
        // One pass covers all 65536 blue and green pairs for a single red. The 256 passes over red
        // cover the whole colour cube.
        for (int i = 0; i < 256 * 256; ++i) {
          src[3 * i] = BYTE(i & 255);
          src[3 * i + 1] = BYTE(i >> 8);
          src[3 * i + 2] = BYTE(red);
        }
        // Run lengths cycle through 1..41 (at 0 length 1, at 1 length 2, at 3 length 3, and so
        // on). Each vector loop thereby meets many split points and tails, and the last run is cut
        // to the pixels left.
        for (int at = 0, len = 1; at < 256 * 256; at += len, len = len % 41 + 1) {
          const int n = std::min(len, 256 * 256 - at);
          tint.Run(&src[3 * at], &dst[3 * at], &over[3 * at], n);
        }
        for (int i = 0; i < 256 * 256; ++i) {
          const BYTE* p = &src[3 * i];
          const double Y = (p[2] * 0.30 + p[1] * 0.59) + p[0] * 0.11;
          for (int ch = 0; ch < 3; ++ch) {
            const double v = (t[ch] + Y) - c.J;
            const int want = v > 255 ? 255 : (v >= 0 ? int(v) : 0);
            ASSERT_EQ(dst[3 * i + ch], want) << c.J << " rgb " << int(p[2]) << "," << int(p[1]) << "," << int(p[0]);
            ASSERT_EQ(over[3 * i + ch], want);
          }
        }
      }
    }
  });
}

// Both the looked-up and the stepped tint, at every length the vector loops
// split differently.
TEST(RepaintTint, RunTouchesNothingPastItsPixels) {
  for (const double mean : {120.0, 96.3712345}) {
    // A mean of 120.0 sits on a hundredth and takes the looked-up path. The mean 96.3712345 does
    // not, so it takes the stepped one.
    const kp::RepaintTint tint(250, 10, 0, mean);
    EXPECT_EQ(tint.Stepped(), mean != 120.0);
    kptest::ForEachVectorLevel([&] {
      for (int count = 0; count <= 200; ++count) {
        // Eight spare bytes follow each buffer, holding distinct sentinels in dst and over. Any
        // store past 3*count bytes, including on count 0, shows up below.
        std::vector<BYTE> src(3 * count + 8, 77), dst(src.size(), 0xA5), over(src.size(), 0x5A);
        tint.Run(src.data(), dst.data(), over.data(), count);
        for (std::size_t i = 3 * count; i < dst.size(); ++i) {
          ASSERT_EQ(dst[i], 0xA5) << count;
          ASSERT_EQ(over[i], 0x5A) << count;
        }
      }
    });
  }
}

// Streaming stores give the bytes of ordinary ones at any alignment of the
// targets (on the same boundaries or not) and lengths around the vector
// widths, and touch nothing else.
TEST(RepaintTint, StreamingStoresGiveTheSameBytes) {
  const kp::RepaintTint tint(13, 200, 77, 96.3712345);
  ASSERT_TRUE(tint.Stepped());
  // Each buffer holds the largest run plus 3*64 spare bytes. This room covers moving the start to
  // a 64-byte boundary and then up to 63 + 5 further bytes.
  const int most = 400, size = 3 * most + 3 * 64;
  std::vector<BYTE> src(size);
  kp::srand(5);
  for (BYTE& b : src) b = BYTE(kp::rand());
  // Offset bytes past a 64-byte boundary of a buffer.
  const auto at = [](std::vector<BYTE>& v, int offset) {
    const auto base = reinterpret_cast<std::uintptr_t>(v.data());
    // Rounds the data pointer up to the next 64-byte boundary, then adds the offset. For example,
    // a base 10 bytes past a boundary moves 54 bytes, then offset bytes more.
    return v.data() + ((64 - base % 64) % 64) + offset;
  };
  kptest::ForEachVectorLevel([&] {
    for (const int count : {0, 1, 63, 127, 128, 129, 191, 200, 255, 256, 333, most})
      for (int dstAt = 0; dstAt < 64; dstAt += 7)
        for (const int overShift : {0, 5}) {
          std::vector<BYTE> dst[2] = {std::vector<BYTE>(size, 0xA5), std::vector<BYTE>(size, 0xA5)};
          std::vector<BYTE> over[2] = {std::vector<BYTE>(size, 0x5A), std::vector<BYTE>(size, 0x5A)};
          // The same run is written once with ordinary stores into buffer 0 and once with
          // streaming stores into buffer 1. The two buffers must then match in every byte,
          // sentinels included.
          for (int streaming : {0, 1})
            tint.Run(&src[dstAt + 3], at(dst[streaming], dstAt), at(over[streaming], dstAt + overShift), count,
                     streaming == 1);
          ASSERT_EQ(dst[0], dst[1]) << count << " at " << dstAt;
          ASSERT_EQ(over[0], over[1]) << count << " at " << dstAt << " shifted " << overShift;
        }
  });
}

// Repainting from another picture gives the layers of copying it into the
// source first, whatever the source layer held, also when stopped.
TEST(Repaint, FromAnotherPictureEqualsCopyingItFirst) {
  const std::vector<POINT> pts = {{3, 2}, {50, 4}, {45, 28}, {4, 30}};
  // A count of -1 never aborts, so only that case reports success. Counts 0, 3 and 35 stop the run
  // at different rows.
  for (int pumps : {-1, 0, 3, 35}) {
    auto base = kptest::MakePattern(61, 37, 9);
    auto copied = ResultImage(kptest::MakePattern(61, 37, 4));
    auto direct = ResultImage(kptest::MakePattern(61, 37, 4));
    // The copied picture gets the other picture's pixels as its source the ordinary way. The
    // direct picture hands the same bytes straight to RepaintFrom.
    std::memcpy(copied->srcPixels, base->pixels, base->LayerBytes());
    bool okCopied, okDirect;
    {
      kptest::FakeHost host;
      host.abortAfterPumps = pumps;
      okCopied = copied->Repaint(kp::PolygonRegion(pts), kp::BoundingBox(pts), 30, 140, 250);
    }
    {
      kptest::FakeHost host;
      host.abortAfterPumps = pumps;
      okDirect = direct->RepaintFrom(base->pixels, kp::PolygonRegion(pts), kp::BoundingBox(pts), 30, 140, 250);
    }
    EXPECT_EQ(okCopied, okDirect) << pumps;
    EXPECT_EQ(okDirect, pumps < 0) << pumps;
    // The source layer is compared too. After RepaintFrom, direct's srcPixels must hold the other
    // picture's pixels, even when the run was stopped.
    for (BYTE* CKpImage::*layer : {&CKpImage::srcPixels, &CKpImage::overPixels, &CKpImage::pixels})
      EXPECT_EQ(std::memcmp(copied.get()->*layer, direct.get()->*layer, base->LayerBytes()), 0) << pumps;
  }
}

// The painting preview: rank values of the mirrored window with exact bytes,
// independent channels, the rank held inside the window, and the sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/previews/painting_previews.h"
#include "support/preview_buffers.h"
#include "support/preview_pictures.h"
#include "support/vector_levels.h"

namespace {

kp::PreviewBuffer Paint(const kp::PreviewBuffer& crop, int radius, int rank) {
  kp::PreviewBuffer out = crop;
  kp::RenderPaintingPreview(crop, out, {radius, rank});
  return out;
}

TEST(PaintingPreview, RanksOfTheMirroredWindow) {
  // Grey 10, 20, 30 / 40, 50, 60 / 70, 80, 90. The corner (0, 0) reads its
  // window from mirrors: 50, 40, 50 / 20, 10, 20 / 50, 40, 50.
  const kp::PreviewBuffer crop = kptest::Grey(3, 3, [](int x, int y) { return 10 * (3 * y + x) + 10; });
  struct Case {
    int rank, corner, centre;
  };
  const Case cases[] = {{0, 10, 10}, {4, 40, 50}, {8, 50, 90}, {100, 50, 90}, {-3, 10, 10}};
  for (const Case& c : cases) {
    const kp::PreviewBuffer out = Paint(crop, 1, c.rank);
    EXPECT_EQ(out.Pixel(0, 0)[1], c.corner) << c.rank;
    EXPECT_EQ(out.Pixel(1, 1)[1], c.centre) << c.rank;
  }
}

TEST(PaintingPreview, ChannelsAreRankedApartAndNarrowCropsReadTheNearestPixel) {
  // One row: no vertical mirror is inside, so the window takes the row's pixels.
  const kp::PreviewBuffer crop =
      kptest::MakeBuffer(3, 1, [](int x, int) { return kptest::Rgb{BYTE(x == 2 ? 255 : 0), BYTE(x == 0 ? 255 : 0), BYTE(x == 1 ? 255 : 0)}; });
  const kp::PreviewBuffer out = Paint(crop, 1, 8);
  EXPECT_EQ(kptest::At(out, 1, 0), (kptest::Rgb{255, 255, 255}));  // a colour of no source pixel
  EXPECT_EQ(kptest::At(Paint(crop, 1, 0), 1, 0), (kptest::Rgb{0, 0, 0}));
}

// The rank of the channel's window gathered pixel by pixel and sorted.
BYTE SortedRank(const kp::PreviewBuffer& b, int x, int y, int r, int rank, int c) {
  std::vector<BYTE> window;
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      const int cand[4][2] = {{x + dx, y + dy}, {x - dx, y - dy}, {x - dx, y + dy}, {x + dx, y - dy}};
      int sx = std::clamp(x + dx, 0, b.width - 1), sy = std::clamp(y + dy, 0, b.height - 1);
      for (const auto& p : cand)
        if (p[0] >= 0 && p[1] >= 0 && p[0] < b.width && p[1] < b.height) {
          sx = p[0];
          sy = p[1];
          break;
        }
      window.push_back(b.Pixel(sx, sy)[c]);
    }
  std::sort(window.begin(), window.end());
  return window[static_cast<std::size_t>(rank)];
}

TEST(PaintingPreview, EveryVectorPathGivesTheSortedRank) {
  // The sweep sizes and crops whose interiors meet blocks of 16, 32 and 64
  // channels, at radii on both sides of the switch to the sliding histogram.
  std::vector<std::pair<int, int>> sizes = kptest::PreviewSweepSizes();
  sizes.insert(sizes.end(), {{29, 9}, {70, 7}, {40, 17}});
  kptest::ForEachVectorLevel([&] {
    for (const auto& [w, h] : sizes) {
      const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
      for (const int radius : {1, 2, 3, 7, 8}) {
        const int n = (2 * radius + 1) * (2 * radius + 1);
        for (const int rank : {0, n / 3, n / 2, n - 1}) {
          SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " r " + std::to_string(radius) + " rank " +
                       std::to_string(rank));
          const kp::PreviewBuffer out = Paint(crop, radius, rank);
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
              for (int c = 0; c < 3; ++c) ASSERT_EQ(out.Pixel(x, y)[c], SortedRank(crop, x, y, radius, rank, c)) << x << "," << y;
        }
      }
    }
  });
}

TEST(PaintingPreview, SweepKeepsTheCropSize) {
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
    for (const int radius : {1, 3, 7})
      for (const int rank : {0, 24, 224, 300}) ASSERT_EQ(Paint(crop, radius, rank).bytes.size(), crop.bytes.size());
    // A window whose count would overflow leaves the crop.
    EXPECT_EQ(Paint(crop, kp::kMaxPaintingRadius + 1, 0).bytes, crop.bytes);
  }
}

}  // namespace

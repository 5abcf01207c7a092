// The Japanese-paper preview: byte for byte against a plain reference that
// scatters and fully sorts every window as the dialog's description does,
// the order index held inside the window, the roughness guard, and exact
// medians of a small crop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "effects/previews/washi_previews.h"
#include "platform/msrand.h"
#include "support/preview_buffers.h"
#include "support/preview_pictures.h"

namespace {

bool Inside(const kp::PreviewBuffer& b, int x, int y) { return x >= 0 && y >= 0 && x < b.width && y < b.height; }

// The scatter (dy, then dx, four tries), then every channel's window sorted
// in full and read at the index. Slots with no mirror inside take the
// nearest pixel; the index is held within the window.
kp::PreviewBuffer Reference(const kp::PreviewBuffer& src, int radius, int index, int roughness) {
  const int w = src.width, h = src.height;
  kp::PreviewBuffer scattered = src;
  const int rough = std::max(roughness, 1);
  kp::MsRandom random(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dy = random.Next() % rough - rough / 2;
      const int dx = random.Next() % rough - rough / 2;
      const int tries[4][2] = {{x + dx, y + dy}, {x + dx, y - dy}, {x - dx, y + dy}, {x - dx, y - dy}};
      for (const auto& t : tries)
        if (Inside(src, t[0], t[1])) {
          std::copy_n(src.Pixel(t[0], t[1]), 3, scattered.Pixel(x, y));
          break;
        }
    }
  const int r = std::max(radius, 0);
  const int n = (2 * r + 1) * (2 * r + 1);
  const int k = std::clamp(index, 0, n - 1);
  kp::PreviewBuffer out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        std::vector<BYTE> slots;
        for (int dx = -r; dx <= r; ++dx)
          for (int dy = -r; dy <= r; ++dy) {
            const int tries[4][2] = {{x + dx, y + dy}, {x - dx, y - dy}, {x - dx, y + dy}, {x + dx, y - dy}};
            const BYTE* p = nullptr;
            for (const auto& t : tries)
              if (Inside(scattered, t[0], t[1])) {
                p = scattered.Pixel(t[0], t[1]);
                break;
              }
            if (!p) p = scattered.Pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
            slots.push_back(p[c]);
          }
        std::sort(slots.begin(), slots.end());
        out.Pixel(x, y)[c] = slots[static_cast<std::size_t>(k)];
      }
  return out;
}

kp::PreviewBuffer Washi(const kp::PreviewBuffer& crop, int radius, int index, int roughness) {
  kp::PreviewBuffer out = crop;
  kp::RenderWashiPreview(crop, out, {radius, index, roughness});
  return out;
}

TEST(WashiPreview, MatchesTheFullSortReferenceByteForByte) {
  std::vector<std::pair<int, int>> sizes = kptest::PreviewSweepSizes();
  sizes.emplace_back(31, 17);
  sizes.emplace_back(40, 30);  // windows of radius 7 slide along whole rows
  for (const auto& [w, h] : sizes) {
    const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
    struct Params {
      int radius, index, roughness;
    };
    for (const Params& p : {Params{1, 4, 2}, Params{3, 24, 10}, Params{7, 112, 100}, Params{7, 0, 3},
                            Params{7, 224, 2}, Params{2, 3, 7}, Params{3, 48, 1000},
                            Params{5, 60, 1}})
      ASSERT_EQ(Washi(crop, p.radius, p.index, p.roughness).bytes, Reference(crop, p.radius, p.index, p.roughness).bytes)
          << w << "x" << h << " r " << p.radius << " i " << p.index << " rough " << p.roughness;
  }
}

TEST(WashiPreview, GuardsTheOrderIndexAndTheRoughness) {
  const kp::PreviewBuffer crop = kptest::BusyBuffer(13, 11);
  // An index the radius slider left behind reads the window's last (or
  // first) value, never past it.
  EXPECT_EQ(Washi(crop, 1, 48, 5).bytes, Washi(crop, 1, 8, 5).bytes);
  EXPECT_EQ(Washi(crop, 1, -2, 5).bytes, Washi(crop, 1, 0, 5).bytes);
  // A roughness below 1 (a picture under 10 pixels) scatters nothing rather
  // than dividing by zero: roughness 1 draws offset 0 every time.
  EXPECT_EQ(Washi(crop, 1, 4, 0).bytes, Washi(crop, 1, 4, 1).bytes);
  EXPECT_EQ(Washi(crop, 1, 4, -7).bytes, Washi(crop, 1, 4, 1).bytes);
  // The generator restarts at every render.
  EXPECT_EQ(Washi(crop, 3, 24, 9).bytes, Washi(crop, 3, 24, 9).bytes);
}

TEST(WashiPreview, UnscatteredMediansOfTheMirroredWindow) {
  // Grey 10 .. 90 in a 3 x 3 crop, no scatter (roughness 1). The corner's
  // window reflects through the pixel: 50 40 50 / 20 10 20 / 50 40 50.
  const kp::PreviewBuffer crop = kptest::Grey(3, 3, [](int x, int y) { return 10 * (3 * y + x) + 10; });
  struct Case {
    int index, corner, centre;
  };
  for (const Case& c : {Case{4, 40, 50}, Case{0, 10, 10}, Case{8, 50, 90}}) {
    const kp::PreviewBuffer out = Washi(crop, 1, c.index, 1);
    EXPECT_EQ(out.Pixel(0, 0)[0], c.corner) << c.index;
    EXPECT_EQ(out.Pixel(1, 1)[0], c.centre) << c.index;
  }
}

TEST(WashiPreview, EmptyCropGivesAnEmptyPreview) {
  kp::PreviewBuffer out;
  kp::RenderWashiPreview(kp::PreviewBuffer(), out, {});
  EXPECT_TRUE(out.Empty());
}

}  // namespace

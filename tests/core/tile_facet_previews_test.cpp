// Tile mosaic, shape mosaic and glass previews.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/previews/facet_previews.h"
#include "effects/previews/tile_previews.h"
#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/preview_pictures.h"
#include "support/source_pictures.h"

using kptest::At;
using kptest::Grey;
using kptest::Rgb;

namespace {

// One channel per pixel, grey, rows from the top.
kp::PreviewBuffer GreyRows(const std::vector<std::vector<int>>& rows) {
  return kptest::MakeBuffer(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                            [&](int x, int y) { return Grey(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]); });
}

std::vector<std::vector<int>> GreyOf(const kp::PreviewBuffer& b) {
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(b.height));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) rows[static_cast<std::size_t>(y)].push_back(At(b, x, y).g);
  return rows;
}

// The kernel run on a picture whose memory rows are the crop's rows: the
// kernels and previews share their geometry, only the row direction differs.
template <class Kernel>
kp::PreviewBuffer KernelOnRows(const kp::PreviewBuffer& crop, Kernel&& kernel) {
  auto img = kptest::WithSource(crop.width, crop.height, [&](int x, int row) { return At(crop, x, row); });
  kptest::FakeHost host;
  kernel(*img);
  return kptest::MakeBuffer(crop.width, crop.height,
                            [&](int x, int y) { return kptest::GetPixel(img->pixels, img->width, x, y); });
}

}  // namespace

TEST(TilePreviews, MeanTilesAndShiftedBands) {
  const kp::PreviewBuffer crop = GreyRows({{0, 10, 20, 30, 40}, {50, 60, 70, 80, 90}, {100, 110, 120, 130, 140}});
  struct Case {
    const char* name;
    int kind;  // 0 mosaic, 1 shift
    int tw, tl, gw, gl;
    std::vector<std::vector<int>> want;
  } cases[] = {
      // 2 x 2 tiles; the right column and the bottom row average only their pixels inside.
      {"mosaic", 0, 2, 2, 0, 0, {{30, 30, 50, 50, 65}, {30, 30, 50, 50, 65}, {105, 105, 125, 125, 140}}},
      // Width 2: the odd band starts at x = -1, its first tile is one column wide.
      {"shift", 1, 2, 1, 0, 0, {{5, 5, 25, 25, 40}, {50, 65, 65, 85, 85}, {105, 105, 125, 125, 140}}},
      // Gaps keep the picture: row 1 and the column after each tile stay.
      {"gaps", 1, 2, 1, 1, 1, {{5, 5, 20, 35, 35}, {50, 60, 70, 80, 90}, {100, 110, 125, 125, 140}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kp::PreviewBuffer out = crop;
    if (c.kind == 0)
      kp::RenderMosaicPreview(crop, out, {c.tw, c.tl});
    else
      kp::RenderShiftMosaicPreview(crop, out, {c.tw, c.tl, c.gw, c.gl});
    EXPECT_EQ(GreyOf(out), c.want);
  }
}

TEST(TilePreviews, BevelledTilesLightFromTheTopLeft) {
  const kp::PreviewBuffer crop = kptest::MakeBuffer(12, 5, [](int, int) { return Grey(100); });
  kp::PreviewBuffer out = crop;
  kp::RenderTileMosaicPreview(crop, out, {6, 5, 1, 20, 250, 1});
  // L light 120, D dark 0 (clamped), M mean 100; the right band is d + 1 wide.
  const std::vector<std::vector<int>> tile = {{120, 120, 120, 120, 120, 0},
                                              {120, 100, 100, 100, 0, 0},
                                              {120, 100, 100, 100, 0, 0},
                                              {120, 100, 100, 100, 0, 0},
                                              {0, 0, 0, 0, 0, 0}};
  std::vector<std::vector<int>> want;
  for (const auto& r : tile) {
    std::vector<int> row = r;
    row.insert(row.end(), r.begin(), r.end());
    want.push_back(row);
  }
  EXPECT_EQ(GreyOf(out), want);

  // Brick bond: the second band starts half a tile further left.
  const kp::PreviewBuffer two = kptest::MakeBuffer(8, 2, [](int x, int) { return Grey(x < 2 ? 0 : 80); });
  out = two;
  kp::RenderTileMosaicPreview(two, out, {4, 1, 0, 0, 0, 2});
  EXPECT_EQ(GreyOf(out), (std::vector<std::vector<int>>{{40, 40, 40, 40, 80, 80, 80, 80},
                                                         {0, 0, 80, 80, 80, 80, 80, 80}}));
}

TEST(FacetPreviews, ShapeMosaicIsTheKernelOnTheCropsRows) {
  const kp::PreviewBuffer crop = kptest::BusyBuffer(24, 16);
  for (int side : {5, 7, 12}) {
    SCOPED_TRACE("side " + std::to_string(side));
    kp::PreviewBuffer out = crop;
    kp::RenderTriangleMosaicPreview(crop, out, {side});
    EXPECT_EQ(out.bytes, KernelOnRows(crop, [&](CKpImage& i) { i.MosaicTriangle(side); }).bytes);
    out = crop;
    kp::RenderDiamondMosaicPreview(crop, out, {side});
    EXPECT_EQ(out.bytes, KernelOnRows(crop, [&](CKpImage& i) { i.MosaicDiamond(side); }).bytes);
    out = crop;
    kp::RenderHexagonMosaicPreview(crop, out, {side});
    EXPECT_EQ(out.bytes, KernelOnRows(crop, [&](CKpImage& i) { i.MosaicHexagon(side); }).bytes);
  }
}

TEST(FacetPreviews, OneColourStaysOneColour) {
  const kp::PreviewBuffer crop = kptest::MakeBuffer(23, 17, [](int, int) { return Rgb{200, 90, 30}; });
  using Fn = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::GlassPreviewParams&);
  for (Fn f : {Fn(kp::RenderGlassTrianglePreview), Fn(kp::RenderGlassDiamondPreview), Fn(kp::RenderGlassHexagonPreview)})
    for (int size : {3, 10, 30}) {
      kp::PreviewBuffer out = crop;
      f(crop, out, {size, size});
      EXPECT_EQ(out.bytes, crop.bytes);
    }
  using Sf = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::ShapeMosaicPreviewParams&);
  for (Sf f : {Sf(kp::RenderTriangleMosaicPreview), Sf(kp::RenderDiamondMosaicPreview), Sf(kp::RenderHexagonMosaicPreview)})
    for (int side : {5, 20, 100}) {
      kp::PreviewBuffer out = crop;
      f(crop, out, {side});
      EXPECT_EQ(out.bytes, crop.bytes);
    }
}

TEST(FacetPreviews, GlassSlotsOutsideTakeTheNearestPixelNotLeftovers) {
  // A crop narrower than a block: some slots have no candidate inside. The
  // result must not depend on what the arrays held before, so two renders of
  // the same crop agree, and a one-column crop of one colour stays that colour.
  const kp::PreviewBuffer crop = kptest::BusyBuffer(2, 9);
  kp::PreviewBuffer a = crop, b = crop;
  kp::RenderGlassDiamondPreview(crop, a, {30, 30});
  kp::RenderGlassDiamondPreview(crop, b, {30, 30});
  EXPECT_EQ(a.bytes, b.bytes);
  const kp::PreviewBuffer column = kptest::MakeBuffer(1, 9, [](int, int) { return Grey(77); });
  kp::PreviewBuffer c = column;
  kp::RenderGlassHexagonPreview(column, c, {30, 30});
  EXPECT_EQ(c.bytes, column.bytes);
}

TEST(TileFacetPreviews, SweepOfSizesAndExtremes) {
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
    for (int t : {-1, 0, 1, 2, 3, 100, 300}) {
      for (int g : {-1, 0, 20, 255}) {
        kp::PreviewBuffer out = crop;
        kp::RenderMosaicPreview(crop, out, {t, t + 1});
        kp::RenderShiftMosaicPreview(crop, out, {t, t, g, g});
        for (int kind : {0, 1, 2}) kp::RenderTileMosaicPreview(crop, out, {t, t, g, g, -g, kind});
        ASSERT_EQ(out.bytes.size(), crop.bytes.size());
      }
    }
    for (int s : {-1, 0, 1, 2, 5, 20, 100}) {
      kp::PreviewBuffer out = crop;
      kp::RenderTriangleMosaicPreview(crop, out, {s});
      kp::RenderDiamondMosaicPreview(crop, out, {s});
      kp::RenderHexagonMosaicPreview(crop, out, {s});
      for (int l : {-1, 0, 1, 2, 3, 10, 30}) {
        kp::RenderGlassTrianglePreview(crop, out, {s, l});
        kp::RenderGlassDiamondPreview(crop, out, {s, l});
        kp::RenderGlassHexagonPreview(crop, out, {s, l});
      }
      ASSERT_EQ(out.bytes.size(), crop.bytes.size());
    }
  }
}

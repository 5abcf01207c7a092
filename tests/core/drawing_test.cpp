/*
 * Checks how a picture is drawn to a device context, using a recording context that keeps each
 * blit's position, source and target sizes and bytes. Every pixel is tagged with its own column
 * and row, so each blitted byte shows where it was read from. Shrinking draws a nearest-pixel copy
 * 1:1, enlarging hands the whole layer to the target, and rectangles are clipped to the picture.
 * Methods that draw the current picture recompose first when a changed flag is set and the layers
 * exist, while the mask and pixels variants draw a layer as it stands.
 */
#include <gtest/gtest.h>

#include "image/KpImage.h"
#include "support/recording_dc.h"
#include "support/test_images.h"

using kptest::Rgb;

namespace {

// Pixel value that names its own position.
Rgb Tag(int x, int row) { return Rgb{BYTE(x), BYTE(row), 7}; }

// Blit bytes are stored blue, green, red, so red comes from the third byte; dibRow counts the
// blit's own rows, which the clipping test shows run upwards from the bottom of the piece.
Rgb BlitPixel(const kptest::Blit& b, int column, int dibRow) {
  const BYTE* p = b.At(column, dibRow);
  return Rgb{p[2], p[1], p[0]};
}

}  // namespace

// The output size truncates size x zoom (5 x 0.5 = 2.5 gives 2), and output column i samples the
// truncated i / zoom: at zoom 0.3 columns 0, 1, 2 read 0, 3.33 and 6.67, that is 0, 3 and 6.
TEST(Drawing, ShrinkSamplesNearestPixels) {
  const struct {
    int size;
    float zoom;
    int out;
    std::vector<int> samples;
  } cases[] = {{5, 0.5f, 2, {0, 2}}, {10, 0.3f, 3, {0, 3, 6}}, {7, 0.999f, 6, {0, 1, 2, 3, 4, 5}}};
  for (const auto& c : cases) {
    auto img = kptest::MakeImage(c.size, c.size, Tag);
    kptest::RecordingDC dc;
    img->DrawZoomed(&dc, c.zoom);
    ASSERT_EQ(dc.blits.size(), 1u);
    const auto& b = dc.blits[0];
    EXPECT_EQ(b.targetWidth, c.out);
    EXPECT_EQ(b.sourceWidth, c.out) << "drawn 1:1, never shrunk by the target";
    for (int j = 0; j < c.out; ++j)
      for (int i = 0; i < c.out; ++i) EXPECT_EQ(BlitPixel(b, i, j), Tag(c.samples[i], c.samples[j])) << c.zoom;
  }
}

TEST(Drawing, EnlargeAndOneToOneHandTheWholeLayerToTheTarget) {
  auto img = kptest::MakeImage(4, 3, Tag);
  for (float zoom : {1.0f, 2.5f}) {
    kptest::RecordingDC dc;
    img->DrawZoomed(&dc, zoom);
    ASSERT_EQ(dc.blits.size(), 1u);
    const auto& b = dc.blits[0];
    EXPECT_EQ(b.sourceWidth, 4);
    EXPECT_EQ(b.sourceHeight, 3);
    EXPECT_EQ(b.targetWidth, static_cast<int>(4 * zoom));
    EXPECT_EQ(b.targetHeight, static_cast<int>(3 * zoom));
    EXPECT_EQ(BlitPixel(b, 3, 2), Tag(3, 2));
  }
  // At 0.2 both 4 x 0.2 and 3 x 0.2 truncate to 0, so no blit is made at all.
  kptest::RecordingDC tiny;
  img->DrawZoomed(&tiny, 0.2f);
  EXPECT_TRUE(tiny.blits.empty()) << "a zoom that gives no pixel draws nothing";
}

TEST(Drawing, ClippedRectanglesInPictureCoordinates) {
  auto img = kptest::MakeImage(15, 15, Tag);
  kptest::RecordingDC dc;
  img->Draw(&dc, RECT{-10, -10, 20, 20});
  ASSERT_EQ(dc.blits.size(), 1u);
  EXPECT_EQ(dc.blits[0].x, 0);
  EXPECT_EQ(dc.blits[0].y, 0);
  EXPECT_EQ(dc.blits[0].sourceWidth, 15);
  EXPECT_EQ(dc.blits[0].sourceHeight, 15);
  img->Draw(&dc, RECT{20, 0, 30, 5});
  img->Draw(&dc, RECT{3, 3, 3, 9});
  EXPECT_EQ(dc.blits.size(), 1u) << "empty intersections draw nothing";

  // Picture rectangles count rows from the top while buffer rows count from the bottom: rows 0 to
  // 9 of this 100-row picture are buffer rows 90 to 99.
  auto tall = kptest::MakeImage(4, 100, Tag);
  kptest::RecordingDC top;
  tall->Draw(&top, RECT{1, 0, 3, 10});
  ASSERT_EQ(top.blits.size(), 1u);
  const auto& b = top.blits[0];
  EXPECT_EQ(b.x, 1);
  EXPECT_EQ(b.y, 0);
  EXPECT_EQ(BlitPixel(b, 0, 0), Tag(1, 90));
  EXPECT_EQ(BlitPixel(b, 1, 9), Tag(2, 99)) << "the top of the picture";
}

TEST(Drawing, BufferRectangleAtTheOrigin) {
  auto img = kptest::MakeImage(6, 40, Tag);
  kptest::RecordingDC dc;
  // DrawRect takes buffer coordinates, rows from the bottom, and puts the piece at the device
  // origin: here columns 2 to 4 of buffer rows 0 to 9.
  img->DrawRect(&dc, 2, 0, 5, 10);
  ASSERT_EQ(dc.blits.size(), 1u);
  const auto& b = dc.blits[0];
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 0);
  EXPECT_EQ(b.sourceWidth, 3);
  EXPECT_EQ(b.sourceHeight, 10);
  EXPECT_EQ(BlitPixel(b, 0, 0), Tag(2, 0));
  EXPECT_EQ(BlitPixel(b, 2, 9), Tag(4, 9));
}

TEST(Drawing, ChangedFlagsRecomposeOnlyForTheCurrentLayer) {
  auto img = kptest::MakeSolid(3, 3, {100, 100, 100});
  img->FillSrcColor(0, 0, 0);
  img->CopySrcToOver();
  img->FillMask(255);
  img->FillPixelsColor(9, 9, 9);
  kptest::RecordingDC dc;
  img->DrawMaskZoomed(&dc, 1.0f);
  EXPECT_EQ(img->maskChanged, 1) << "layer variants never recompose";
  // The current layer as it stands, for a paint while an effect writes it.
  img->DrawPixelsZoomed(&dc, 1.0f);
  EXPECT_EQ(BlitPixel(dc.blits.back(), 1, 1), (Rgb{9, 9, 9}));
  img->DrawPixels(&dc, RECT{0, 0, 3, 3});
  EXPECT_EQ(BlitPixel(dc.blits.back(), 1, 1), (Rgb{9, 9, 9}));
  EXPECT_EQ(img->maskChanged, 1);
  // DrawRect draws the current picture, so it recomposes: mask 255 shows the black over layer and
  // the flag is cleared.
  img->DrawRect(&dc, 0, 0, 3, 3);
  EXPECT_EQ(img->maskChanged, 0);
  EXPECT_EQ(BlitPixel(dc.blits.back(), 1, 1), (Rgb{0, 0, 0}));

  auto missing = kptest::MakeSolid(2, 2, {5, 6, 7});
  // This picture has no source or over layer, so the flag that FillMask set stays and the solid
  // pixels are drawn as they are.
  missing->FillMask(0);
  kptest::RecordingDC dc2;
  missing->DrawZoomed(&dc2, 1.0f);
  EXPECT_EQ(missing->maskChanged, 1);
  EXPECT_EQ(BlitPixel(dc2.blits[0], 0, 0), (Rgb{5, 6, 7}));
}

TEST(Drawing, EveryCurrentLayerMethodRecomposesFirst) {
  using Method = void (*)(CKpImage&, CDC&);
  const Method methods[] = {
      [](CKpImage& img, CDC& dc) { img.DrawZoomed(&dc, 0.5f); },
      [](CKpImage& img, CDC& dc) { img.Draw(&dc, RECT{0, 0, 4, 4}); },
      [](CKpImage& img, CDC& dc) { img.DrawRect(&dc, 0, 0, 4, 4); },
  };
  for (Method draw : methods) {
    auto img = kptest::MakeSolid(4, 4, {100, 100, 100});
    img->FillSrcColor(30, 20, 10);
    img->CopySrcToOver();
    img->FillMask(255);
    kptest::RecordingDC dc;
    draw(*img, dc);
    EXPECT_EQ(img->maskChanged, 0);
    ASSERT_EQ(dc.blits.size(), 1u);
    // FillSrcColor takes blue, green, red, so (30, 20, 10) reads back as red 10 and blue 30 once
    // composed under a full mask.
    EXPECT_EQ(BlitPixel(dc.blits[0], 0, 0), (Rgb{10, 20, 30}));
  }
}

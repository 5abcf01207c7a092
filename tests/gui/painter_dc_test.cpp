/*
 * Checks that the painter-backed device context draws kptest pictures through Qt correctly.
 * DrawZoomed repeats each picture pixel zoom times and puts buffer row 0 at the bottom. Draw with
 * a rectangle places part of the picture at its own position. A huge zoom, a null source or a
 * zero-width source must not break drawing. Each test paints onto a canvas prefilled with (1, 2,
 * 3) through Paint, so any pixel still at that colour shows where nothing was drawn.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "support/test_images.h"
#include "views/PainterDC.h"

using kptest::Rgb;

namespace {

// Reads one canvas pixel back as a kptest Rgb triple so EXPECT_EQ can compare it; alpha is
// dropped.
Rgb At(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return Rgb{BYTE(c.red()), BYTE(c.green()), BYTE(c.blue())};
}

// Draws through the painter target into a canvas of the given colour.
template <class Draw>
QImage Paint(QSize size, Draw draw) {
  // RGB888 matches the byte triples compared later. The fill (1, 2, 3) can never equal a Tag
  // colour, because Tag's blue is always 99.
  QImage canvas(size, QImage::Format_RGB888);
  canvas.fill(QColor(1, 2, 3));
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);  // the target turns it off
  CPainterDC dc(painter);
  draw(dc);
  // Ending the painter finishes the drawing into the canvas before it is returned.
  painter.end();
  return canvas;
}

// Gives each picture pixel a colour from its column and buffer row, e.g. Tag(2, 1) = (80, 40, 99),
// so a sampled output pixel tells which source pixel landed there.
Rgb Tag(int x, int row) { return Rgb{BYTE(40 * x), BYTE(40 * row), 99}; }

}  // namespace

TEST(PainterDC, EnlargesPixelByPixelAndKeepsTheOrientation) {
  auto img = kptest::MakeImage(2, 2, Tag);
  const QImage out = Paint({8, 8}, [&](CDC& dc) { img->DrawZoomed(&dc, 3.0f); });
  // At zoom 3 the 2 x 2 picture covers outputs 0..5. Output (4, 1) reads column 4 / 3 = 1 and
  // buffer row 1 - 1 / 3 = 1, because the top screen rows show the last buffer row.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(At(out, x, y), Tag(x / 3, 1 - y / 3)) << x << "," << y << ": buffer row 0 at the bottom";
  EXPECT_EQ(At(out, 6, 0), (Rgb{1, 2, 3})) << "nothing beyond the picture";
}

TEST(PainterDC, ShrunkAndClippedPicturesLandAtTheirPlaces) {
  auto img = kptest::MakeImage(5, 5, Tag);
  // zoom 0.5 on 5 x 5: columns and buffer rows 0 and 2.
  QImage out = Paint({4, 4}, [&](CDC& dc) { img->DrawZoomed(&dc, 0.5f); });
  // Output row 1, the lower one, shows buffer row 0, and row 0 shows buffer row 2, so the flip
  // holds while shrinking too.
  EXPECT_EQ(At(out, 0, 1), Tag(0, 0));
  EXPECT_EQ(At(out, 1, 0), Tag(2, 2));
  EXPECT_EQ(At(out, 2, 0), (Rgb{1, 2, 3}));
  // Picture rows 1 to 2 of columns 3 to 4, drawn 1:1 at their own place.
  out = Paint({6, 6}, [&](CDC& dc) { img->Draw(&dc, RECT{3, 1, 9, 3}); });
  EXPECT_EQ(At(out, 3, 1), Tag(3, 3));
  EXPECT_EQ(At(out, 4, 2), Tag(4, 2));
  // Column 2 and output row 3 lie just outside the drawn rectangle and keep the fill colour.
  EXPECT_EQ(At(out, 2, 1), (Rgb{1, 2, 3}));
  EXPECT_EQ(At(out, 3, 3), (Rgb{1, 2, 3}));
}

TEST(PainterDC, HugeTargetsAndEmptySourcesAreSafe) {
  auto img = kptest::MakeImage(3, 3, Tag);
  const QImage out = Paint({5, 5}, [&](CDC& dc) {
    img->DrawZoomed(&dc, 1e9f);
    // A null source here and a zero source width in the next call must both draw nothing. Pixel
    // (0, 4) therefore still shows Tag(0, 2), the top-left picture pixel that the huge zoom spread
    // over the whole canvas.
    dc.BlitDib(0, 0, 5, 5, nullptr, 3, 3);
    dc.BlitDib(0, 0, 5, 5, img->pixels, 0, 3);
  });
  EXPECT_EQ(At(out, 0, 4), Tag(0, 2));
}

// The liquid previews: molten metal (white 5-pixel border, curve of the blurred
// value, grey in mode 0) and illustration (curve of the grey mixed with the
// colour), with exact bytes on solid crops, plus the sweep.
#include <gtest/gtest.h>

#include "effects/previews/liquid_previews.h"
#include "support/preview_pictures.h"

namespace {

using kptest::At;
using kptest::MakeBuffer;
using kptest::Rgb;

// Red 36, green 0, blue 200: grey 0.11 x 200 + 0.3 x 36 = 32.8 -> 32.
const Rgb kColour{36, 0, 200};
const Rgb kWhite{255, 255, 255};

TEST(MoltenMetalPreview, SolidCropGivesTheCurveInsideAWhiteBorder) {
  struct Case {
    int w, h, passes, amount;
    bool grey;
    Rgb inside;
  };
  // amount 70: e[36] = 255, e[0] = 3, e[200] = 255 - 18 x 7 = 129, e[32] = 227;
  // amount 10 leaves the zigzag as it is: e[0] = 219, e[200] = 237, e[32] = 251.
  const Case cases[] = {
      {16, 14, 1, 70, false, {255, 3, 129}}, {16, 14, 5, 70, true, {227, 227, 227}},
      {12, 11, 3, 10, false, {255, 219, 237}}, {11, 12, 1, 10, true, {251, 251, 251}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w * 1000 + c.passes * 10 + c.grey);
    const kp::PreviewBuffer crop = MakeBuffer(c.w, c.h, [](int, int) { return kColour; });
    kp::PreviewBuffer out = crop;
    kp::RenderMoltenMetalPreview(crop, out, {c.passes, c.amount, c.grey});
    ASSERT_EQ(out.width, c.w);
    ASSERT_EQ(out.height, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const bool inside = x >= 5 && y >= 5 && x < c.w - 5 && y < c.h - 5;
        ASSERT_EQ(At(out, x, y), inside ? c.inside : kWhite) << x << "," << y;
      }
  }
}

TEST(MoltenMetalPreview, SmallCropIsWhiteAndPassesOutsideOneToFiveRenderNothing) {
  const kp::PreviewBuffer busy = kptest::BusyBuffer(10, 24);
  kp::PreviewBuffer out = busy;
  kp::RenderMoltenMetalPreview(busy, out, {2, 40, false});
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(At(out, x, y), kWhite);
  for (const int passes : {0, 6, -1}) {
    kp::PreviewBuffer same = busy;
    kp::RenderMoltenMetalPreview(busy, same, {passes, 40, true});
    EXPECT_EQ(same.bytes, busy.bytes) << passes;
  }
}

TEST(IllustrationPreview, MixesTheCurveOfTheGreyWithTheColour) {
  struct Case {
    int amount, weight;
    Rgb expected;
  };
  // weight 150, amount 70: e[32] = 227; blue (150 x 227 + 105 x 200) / 255 = 215.9.
  // weight 31, amount 10: e[32] = 251; blue (31 x 251 + 224 x 200) / 255 = 206.2.
  const Case cases[] = {{70, 150, {148, 133, 215}}, {10, 31, {62, 30, 206}}};
  const kp::PreviewBuffer crop = MakeBuffer(9, 8, [](int, int) { return kColour; });
  for (const Case& c : cases) {
    kp::PreviewBuffer out = crop;
    kp::RenderIllustrationPreview(crop, out, {c.amount, c.weight});
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 9; ++x) ASSERT_EQ(At(out, x, y), c.expected) << c.weight;
  }
}

TEST(LiquidPreviews, SweepKeepsTheCropSize) {
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
    for (const int passes : {1, 5})
      for (const int amount : {10, 70})
        for (const bool grey : {false, true}) {
          kp::PreviewBuffer out = crop;
          kp::RenderMoltenMetalPreview(crop, out, {passes, amount, grey});
          ASSERT_EQ(out.bytes.size(), crop.bytes.size());
        }
    for (const int weight : {31, 150}) {
      kp::PreviewBuffer out = crop;
      kp::RenderIllustrationPreview(crop, out, {10, weight});
      ASSERT_EQ(out.bytes.size(), crop.bytes.size());
    }
  }
}

}  // namespace

#include "image/screen_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/numeric.h"

namespace {

// Every pixel of every size, tiny and odd ones included, lands bottom-up in
// blue, green, red order, and the fill bytes of each row are zero.
TEST(ScreenFrame, BgrxRowsBecomeBottomUpLayerRows) {
  for (int width : {1, 2, 3, 5, 7, 33}) {
    for (int height : {1, 2, 5}) {
      const std::size_t inStride = static_cast<std::size_t>(width) * 4 + 12;  // padded screen rows
      std::vector<BYTE> screen(inStride * height, 0xEE);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          BYTE* p = &screen[y * inStride + 4 * x];
          p[0] = BYTE(x * 7 + y);        // blue
          p[1] = BYTE(x * 3 + 2 * y);    // green
          p[2] = BYTE(200 - x - y);      // red
          p[3] = 0x55;                   // unused
        }
      const std::size_t stride = static_cast<std::size_t>(kp::Stride24(width));
      std::vector<BYTE> layer(stride * height, 0xA5);
      kp::CopyBgrxToLayer(screen.data(), inStride, width, height, layer.data());
      for (int y = 0; y < height; ++y) {
        const BYTE* row = &layer[(height - 1 - y) * stride];
        for (int x = 0; x < width; ++x) {
          ASSERT_EQ(row[3 * x], BYTE(x * 7 + y)) << width << "x" << height << " at " << x << "," << y;
          ASSERT_EQ(row[3 * x + 1], BYTE(x * 3 + 2 * y));
          ASSERT_EQ(row[3 * x + 2], BYTE(200 - x - y));
        }
        for (std::size_t i = static_cast<std::size_t>(width) * 3; i < stride; ++i) ASSERT_EQ(row[i], 0);
      }
    }
  }
}

TEST(ScreenFrame, FrameNumbersHaveSixDigitsAtLeast) {
  const struct {
    int number;
    const char* text;
  } cases[] = {{1, "000001"}, {42, "000042"}, {999999, "999999"}, {1000000, "1000000"}, {123456789, "123456789"}};
  for (const auto& c : cases) EXPECT_EQ(kp::FrameNumberText(c.number), c.text);
}

}  // namespace

// The sketch preview's steps on small buffers with exact bytes, the whole
// pipeline's white small crops, its repeatability and the sweep.
#include <gtest/gtest.h>

#include <string>

#include "effects/previews/sketch_filters.h"
#include "effects/previews/sketch_previews.h"
#include "support/preview_buffers.h"

namespace {

using kp::PreviewBuffer;
using kp::SketchParams;

// Takes ints and casts each to a byte, so cases can list channels as plain numbers.
PreviewBuffer Flat(int w, int h, int b, int g, int r) {
  PreviewBuffer out(w, h);
  for (std::size_t i = 0; i < out.bytes.size(); i += 3) {
    out.bytes[i] = static_cast<std::uint8_t>(b);
    out.bytes[i + 1] = static_cast<std::uint8_t>(g);
    out.bytes[i + 2] = static_cast<std::uint8_t>(r);
  }
  return out;
}
bool AllWhite(const PreviewBuffer& b) {
  for (std::uint8_t v : b.bytes)
    if (v != 255) return false;
  return true;
}
std::vector<int> At(const PreviewBuffer& b, int x, int y) {
  const std::uint8_t* p = b.Pixel(x, y);
  return {p[0], p[1], p[2]};
}
// Checks every pixel within 10 of any edge, so a buffer with no interior passes only if it is all
// white.
bool BorderWhite(const PreviewBuffer& b) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if ((x < 10 || y < 10 || x >= b.width - 10 || y >= b.height - 10) && At(b, x, y) != std::vector<int>{255, 255, 255})
        return false;
  return true;
}

TEST(SketchPreviewSteps, ExactBytesOfTheFinishingSteps) {
  struct Case {
    std::string name;
    std::function<void(const PreviewBuffer&, PreviewBuffer&)> step;
    std::vector<int> in, out;  // one interior pixel, blue green red
    bool border;
  };
  const PreviewBuffer grey128 = Flat(24, 24, 128, 128, 128);
  // The expected bytes fit a + (255 - a) * g / 255 truncated for the blend: 100 + 155 * 128 / 255
  // = 177. Levels fit (v - d) * 255 / (255 - d), e.g. 27 * 255 / 55 = 125. Contrast fits (v - c) *
  // 255 / (255 - 2c), e.g. 50 * 255 / 155 = 82. Grey levels take Y of the levelled pixel, 0.59 *
  // 125 + 0.30 * 255 = 150.25, giving 150.
  const std::vector<Case> cases = {
      {"blend under black lines keeps the crop",
       [](const PreviewBuffer& a, PreviewBuffer& o) { kp::SketchBlend(a, Flat(24, 24, 0, 0, 0), o, true); },
       {100, 150, 200}, {100, 150, 200}, true},
      {"blend under grey 128", [&](const PreviewBuffer& a, PreviewBuffer& o) { kp::SketchBlend(a, grey128, o, true); },
       {100, 150, 200}, {177, 202, 227}, true},
      {"blend under white is white",
       [](const PreviewBuffer& a, PreviewBuffer& o) { kp::SketchBlend(a, Flat(24, 24, 255, 255, 255), o, false); },
       {100, 150, 200}, {255, 255, 255}, false},
      {"levels 200 colour", [](const PreviewBuffer& a, PreviewBuffer& o) { kp::SketchLevels(a, o, 200, false); },
       {100, 227, 255}, {0, 125, 255}, false},
      {"levels 200 grey", [](const PreviewBuffer& a, PreviewBuffer& o) { kp::SketchLevels(a, o, 200, true); },
       {100, 227, 255}, {150, 150, 150}, false},
      {"levels keep white at every level",
       [](const PreviewBuffer& a, PreviewBuffer& o) {
         for (int d = 0; d <= 254; ++d) {
           kp::SketchLevels(a, o, d, false);
           // Returns at the first level that darkens white, leaving that output for the case's
           // check to reject.
           if (At(o, 5, 5)[0] != 255) return;
         }
       },
       {255, 255, 255}, {255, 255, 255}, false},
      {"threshold: above 100 is white", [](const PreviewBuffer& a, PreviewBuffer& o) { kp::SketchThreshold(a, o, 100); },
       {101, 101, 101}, {255, 255, 255}, true},
      {"threshold: 100 is black", [](const PreviewBuffer& a, PreviewBuffer& o) { kp::SketchThreshold(a, o, 100); },
       {100, 100, 100}, {0, 0, 0}, true},
      {"contrast 50", [](const PreviewBuffer& a, PreviewBuffer& o) { kp::SketchContrast(a, o, 50); },
       {100, 40, 210}, {82, 0, 255}, true},
      {"contrast 0 keeps the pixel", [](const PreviewBuffer& a, PreviewBuffer& o) { kp::SketchContrast(a, o, 0); },
       {7, 128, 254}, {7, 128, 254}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PreviewBuffer in = Flat(24, 24, c.in[0], c.in[1], c.in[2]);
    PreviewBuffer out;
    c.step(in, out);
    ASSERT_EQ(out.width, 24);
    EXPECT_EQ(At(out, 12, 12), c.out);
    // (10, 10) is the first pixel past the 10-pixel margin, so the margin must be exactly 10 wide.
    EXPECT_EQ(At(out, 10, 10), c.out);
    const bool white = c.out == std::vector<int>{255, 255, 255};
    // A white result makes the margin white whatever the border flag says.
    EXPECT_EQ(BorderWhite(out), c.border || white);
  }
}

TEST(SketchPreview, SmallCropsComeOutWhiteInEveryMode) {
  const PreviewBuffer pattern = kptest::Grey(40, 40, [](int x, int y) { return (x * 37 + y * 11) % 256; });
  for (int mode = 0; mode <= 9; ++mode)
    for (auto [w, h] : {std::pair{20, 20}, std::pair{20, 40}, std::pair{40, 20}, std::pair{1, 1}, std::pair{13, 7}}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " " + std::to_string(w) + "x" + std::to_string(h));
      PreviewBuffer crop(w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::copy_n(pattern.Pixel(x, y), 3, crop.Pixel(x, y));
      SketchParams p;
      p.mode = mode;
      p.vagueness = 5;
      p.brightness = mode <= 2 ? 30 : 200;
      PreviewBuffer out;
      kp::RenderSketchPreview(crop, out, p);
      EXPECT_TRUE(AllWhite(out));
    }
}

TEST(SketchPreview, StrengthAboveSensitivitySkipsTheEdges) {
  // No kernel: the trace lays the crop under its own luminance.
  const PreviewBuffer crop = Flat(24, 24, 128, 128, 128);
  PreviewBuffer out;
  // Fields run mode, direction, sensitivity, strength, vagueness, brightness, crispness. Blending
  // 128 under its own grey 128 gives 128 + 127 * 128 / 255 = 191.
  kp::RenderSketchPreview(crop, out, {kp::kSketchTrace, 0, 1, 2, 0, 0, 0});
  EXPECT_EQ(At(out, 12, 12), (std::vector<int>{191, 191, 191}));
  EXPECT_TRUE(BorderWhite(out));
  // The colour ink without blur: metal curve, then the contrast.
  kp::RenderSketchPreview(crop, out, {kp::kSketchColourInk, 0, 1, 2, 0, 30, 50});
  const int toned = kp::MetalCurve(50)[128];
  // Contrast 50 maps the toned value with (v - 50) * 255 / 155, with 0 for values up to 50.
  const int expected = toned <= 50 ? 0 : std::min(255, (toned - 50) * 255 / 155);
  EXPECT_EQ(At(out, 12, 12), (std::vector<int>{expected, expected, expected}));
}

TEST(SketchPreview, LooksAreRepeatableAndPure) {
  const PreviewBuffer crop = kptest::Grey(48, 40, [](int x, int y) { return (x * x + 7 * y) % 256; });
  for (int mode = 0; mode <= 9; ++mode) {
    SCOPED_TRACE(mode);
    const SketchParams p{mode, 1, 2, 2, mode >= 7 ? 5 : 2, mode <= 2 ? 30 : 120, mode == 2 ? 128 : 50};
    PreviewBuffer a, b;
    kp::RenderSketchPreview(crop, a, p);
    kp::RenderSketchPreview(crop, b, p);
    EXPECT_EQ(a.bytes, b.bytes);
    for (std::size_t i = 0; i < a.bytes.size(); i += 3) {
      // Modes 2, 6 and 9 may only produce 0 or 255.
      if (mode == 2 || mode == 6 || mode == 9) {
        ASSERT_TRUE(a.bytes[i] == 0 || a.bytes[i] == 255);
      }
      // Modes 2, 5, 6, 8 and 9 must come out grey, with three equal channels.
      if (mode == 2 || mode == 5 || mode == 8 || mode == 6 || mode == 9) {
        ASSERT_EQ(a.bytes[i], a.bytes[i + 1]);
        ASSERT_EQ(a.bytes[i], a.bytes[i + 2]);
      }
    }
  }
}

TEST(SketchPreview, SweepOfSizesAndParameters) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 3}, std::pair{11, 1}, std::pair{21, 21},
                      std::pair{23, 31}, std::pair{37, 22}})
    for (int mode = -1; mode <= 10; ++mode) {
      for (int level = 0; level < 3; ++level) {
        const PreviewBuffer crop = kptest::Grey(w, h, [](int x, int y) { return (x * 13 + y * 29) % 256; });
        SketchParams p;
        p.mode = mode;
        p.direction = level == 0 ? -1 : level == 1 ? 3 : 8;
        p.sensitivity = level == 0 ? 1 : level == 1 ? 3 : 5;
        p.strength = level == 0 ? 1 : level == 1 ? 2 : 5;
        p.vagueness = level == 0 ? 0 : level == 1 ? 2 : 15;
        p.brightness = level == 0 ? 0 : level == 1 ? 30 : 254;
        p.crispness = level == 0 ? 0 : level == 1 ? 50 : 254;
        PreviewBuffer out;
        kp::RenderSketchPreview(crop, out, p);
        ASSERT_EQ(out.width, crop.width);
        ASSERT_EQ(out.height, crop.height);
        ASSERT_EQ(out.bytes.size(), crop.bytes.size());
      }
    }
}

}  // namespace

/*
 * Runs every sweep case on each sweep size. For each pair it builds a patterned picture, marks its
 * pixel fill bytes, copies that layer into the source, over and mask layers, and runs the kernel
 * with a FakeHost in scope. It then checks the result size, the fill bytes, and that the host's
 * wait depth is back to zero.
 */
#include "support/kernel_sweep.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/test_images.h"

namespace kptest {

const std::vector<std::pair<int, int>>& SweepSizes() {
  // The last two sizes have no columns or no rows, so a case must also cope with empty layers.
  static const std::vector<std::pair<int, int>> sizes = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {3, 3},
                                                         {5, 4}, {6, 7}, {7, 5}, {17, 13}, {33, 2}, {0, 3}, {4, 0}};
  return sizes;
}

namespace {

constexpr BYTE kMarker = 0xA5;

// Frees whatever the layer held and replaces it with a byte-for-byte copy of pixels. It runs after
// MarkFillBytes, so each copy carries the marked fill bytes too.
void CopyWithMarks(CKpImage& img, BYTE*& layer) {
  CKpImage::FreeLayer(layer);
  layer = img.AllocLayer();
  std::memcpy(layer, img.pixels, img.LayerBytes());
}

}  // namespace

void RunKernelSweep(const std::vector<SweepCase>& cases) {
  for (const SweepCase& c : cases) {
    for (auto [w, h] : SweepSizes()) {
      SCOPED_TRACE(c.name + " on " + std::to_string(w) + "x" + std::to_string(h));
      // The seed differs per size, for example 17x13 gives 17*31+13 = 540.
      auto img = MakePattern(w, h, static_cast<unsigned>(w * 31 + h));
      MarkFillBytes(img->pixels, w, h, kMarker);
      CopyWithMarks(*img, img->srcPixels);
      CopyWithMarks(*img, img->overPixels);
      CopyWithMarks(*img, img->maskPixels);
      FakeHost host;
      c.run(*img);
      const auto want = c.resultSize ? c.resultSize(w, h) : std::pair<int, int>{w, h};
      EXPECT_EQ(img->width, want.first);
      EXPECT_EQ(img->height, want.second);
      // The marker check runs only when the size is unchanged, since a resized layer has a
      // different stride and fill positions.
      if (img->pixels && c.newLayer) {
        EXPECT_TRUE(FillBytesAre(img->pixels, img->width, img->height, 0)) << "fill bytes of the new layer were written";
      } else if (img->pixels && img->width == w && img->height == h) {
        EXPECT_TRUE(FillBytesAre(img->pixels, w, h, kMarker)) << "fill bytes of pixels were written";
      }
      EXPECT_EQ(host.waitDepth, 0) << "every row step ends its wait cursor";
    }
  }
}

}  // namespace kptest

/*
 * Reusable checks for image kernels, each run on pictures from PatternWithSource: agreement with a
 * reference kernel, leaving a missing pixel layer missing, keeping the sizes of empty pictures,
 * and the final progress position.
 */
#include "support/kernel_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/fake_host.h"
#include "support/test_images.h"

namespace kptest {

void ExpectSameAsReference(const std::vector<std::pair<int, int>>& sizes, const KernelCall& kernel,
                           const KernelCall& reference) {
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // Both pictures come from the same size-derived seed, so any difference comes from the
    // kernels.
    const unsigned seed = static_cast<unsigned>(w * 7 + h);
    auto got = PatternWithSource(w, h, seed);
    auto want = PatternWithSource(w, h, seed);
    kernel(*got);
    reference(*want);
    EXPECT_EQ(std::memcmp(got->pixels, want->pixels, got->LayerBytes()), 0);
  }
}

void ExpectRefused(const std::vector<KernelCall>& calls) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    auto img = PatternWithSource(9, 7, 3);
    // With the layer freed, each call must leave pixels null rather than produce a layer.
    CKpImage::FreeLayer(img->pixels);
    calls[i](*img);
    EXPECT_EQ(img->pixels, nullptr) << "call " << i;
  }
}

void ExpectEmptyPicturesSurvive(const std::vector<KernelCall>& calls) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
      auto img = PatternWithSource(w, h, 1);
      // A new host per call collects the progress and pump calls core code makes.
      FakeHost host;
      calls[i](*img);
      EXPECT_EQ(img->width, w) << "call " << i;
      EXPECT_EQ(img->height, h) << "call " << i;
    }
  }
}

void ExpectProgress(const std::vector<ProgressCase>& cases) {
  for (const ProgressCase& c : cases) {
    auto img = PatternWithSource(c.width, c.height, 2);
    FakeHost host;
    c.run(*img);
    EXPECT_EQ(host.pos, c.progress) << c.name;
  }
}

}  // namespace kptest

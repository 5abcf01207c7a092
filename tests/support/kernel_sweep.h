// The table-driven sweep every kernel joins: each case runs on tiny and
// odd-sized pictures and must not crash, must leave the fill bytes of a
// same-size result alone and must give the size it promises.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "image/KpImage.h"

namespace kptest {

struct SweepCase {
  std::string name;
  // Runs the kernel on a picture whose pixels, srcPixels, overPixels and
  // maskPixels all hold the same pattern (each with marked fill bytes).
  std::function<void(CKpImage&)> run;
  // Size the kernel must leave; empty means unchanged.
  std::function<std::pair<int, int>(int width, int height)> resultSize;
  // The kernel replaces pixels by a new zero-filled layer (of the result
  // size), whose fill bytes must then be zero.
  bool newLayer = false;
};

// The sizes every case runs on: 1x1, 1xN, Nx1, 3x3, widths whose stride has
// one, two and three fill bytes, a few larger odd shapes, and empty pictures
// of no columns or no rows.
const std::vector<std::pair<int, int>>& SweepSizes();

// Runs every case on every size; failures are reported through gtest.
void RunKernelSweep(const std::vector<SweepCase>& cases);

}  // namespace kptest

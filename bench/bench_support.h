// Pictures for the benchmarks.
#pragma once

#include <memory>

#include <benchmark/benchmark.h>

#include "image/KpImage.h"

namespace kpbench {

constexpr int kBigWidth = 6000;
constexpr int kBigHeight = 4000;  // 24 megapixels

// A fresh busy 24-megapixel picture with srcPixels ready, as an effect
// command leaves it before calling a kernel.
std::unique_ptr<CKpImage> BigPicture();

// Copies pixels into srcPixels again (between iterations).
void ResetSource(CKpImage& img);

// Reports the picture's pixels per iteration as the items processed.
void CountPixels(benchmark::State& state, const CKpImage& img);

}  // namespace kpbench

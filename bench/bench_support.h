// Pictures for the benchmarks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

// Runs kernel(picture) in every iteration on one big picture and counts its
// pixels as the items processed.
template <class F>
void Run(benchmark::State& state, F&& kernel) {
  auto img = BigPicture();
  for (auto _ : state) kernel(*img);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(img->width) * img->height);
}

// A fresh copy of the picture before every iteration, outside the timing:
// for kernels that change the picture's size or their source.
template <class F>
void EachIteration(benchmark::State& state, F&& kernel) {
  for (auto _ : state) {
    state.PauseTiming();
    auto img = BigPicture();
    state.ResumeTiming();
    kernel(*img);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBigWidth) * kBigHeight);
}

// Writes the picture's current layer as a binary PPM (top row first), for
// other programs to work on the same picture.
bool WritePpm(const CKpImage& img, const std::string& path);


}  // namespace kpbench

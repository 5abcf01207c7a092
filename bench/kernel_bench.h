// Timing loops for the effect kernels on the 24-megapixel picture.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "bench_support.h"

namespace kpbench {

// The kernel again and again on one picture (it keeps its size).
inline void RunKernel(benchmark::State& state, const std::function<void(CKpImage&)>& kernel) {
  auto img = BigPicture();
  for (auto _ : state) kernel(*img);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}

// A fresh picture for every run of a kernel that changes the size; making
// and freeing it is not timed.
inline void RunResizingKernel(benchmark::State& state, const std::function<void(CKpImage&)>& kernel) {
  for (auto _ : state) {
    state.PauseTiming();
    auto img = BigPicture();
    state.ResumeTiming();
    kernel(*img);
    state.PauseTiming();
    img.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBigWidth * kBigHeight);
}

}  // namespace kpbench

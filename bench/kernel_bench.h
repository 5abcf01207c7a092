// Timing loops for the effect kernels on the 24-megapixel picture.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "bench_support.h"
#include "photo_picture.h"

namespace kpbench {

using Kernel = std::function<void(CKpImage&)>;

// The kernel again and again on one picture (it keeps its size); prepare,
// when given, readies the picture once, untimed.
inline void RunKernel(benchmark::State& state, const Kernel& kernel, const Kernel& prepare = nullptr) {
  auto img = BigPicture();
  if (prepare) prepare(*img);
  for (auto _ : state) kernel(*img);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}

// For kernels that read what they or an earlier run wrote: every run starts
// from the picture as it was made, put back untimed.
inline void RunKernelFromStart(benchmark::State& state, const Kernel& kernel) {
  auto img = BigPicture();
  for (auto _ : state) {
    state.PauseTiming();
    RestorePicture(*img);
    state.ResumeTiming();
    kernel(*img);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}

// TimeInTurns of a baseline and ours on pictures from PhotoPicture, every one
// put back as it was made (untimed) before each run of either side; ready,
// when given, then prepares each again.
inline void TimeInTurnsFromPhoto(benchmark::State& state, std::initializer_list<CKpImage*> pictures,
                                 const std::string& baselineName, const std::function<void()>& baseline,
                                 const std::string& oursName, const std::function<void()>& ours,
                                 const Kernel& ready = nullptr) {
  TimeInTurns(state, {{baselineName, baseline}, {oursName, ours}}, [&] {
    for (CKpImage* img : pictures) {
      RestorePhoto(*img);
      if (ready) ready(*img);
    }
  });
}

// A fresh picture for every run of a kernel that changes the size; making
// and freeing it is not timed.
inline void RunResizingKernel(benchmark::State& state, const Kernel& kernel) {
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

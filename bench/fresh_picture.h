// Times a kernel on the big picture, restoring pixels and srcPixels before
// every iteration so one run's result never feeds the next.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_support.h"

namespace kpbench {

template <class Kernel>
void TimeOnFreshPicture(benchmark::State& state, Kernel&& kernel) {
  auto img = BigPicture();
  const std::vector<BYTE> picture(img->pixels, img->pixels + img->LayerBytes());
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(img->pixels, picture.data(), picture.size());
    std::memcpy(img->srcPixels, picture.data(), picture.size());
    state.ResumeTiming();
    kernel(*img);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}

}  // namespace kpbench

#include "effects/kernels/directional_lines.h"

#include "effects/previews/sketch_filters.h"

namespace kp::tables {

WeightTable DirectionalLineTable(int direction, int size, int width) {
  // One rule for the previews and the commands: the preview's kernel, whose
  // first row is the top one on screen, turned over.
  const std::optional<PreviewKernel> kernel = BuildDirectionalKernel(direction, size, width);
  if (!kernel || kernel->size > kMaxSize) return {};
  WeightTable t;
  t.size = kernel->size;
  t.divisor = kernel->divisor;
  for (int r = 0; r < t.size; ++r)
    for (int c = 0; c < t.size; ++c)
      t.at(r, c) = kernel->weights[static_cast<std::size_t>((t.size - 1 - r) * t.size + c)];
  return t;
}

}  // namespace kp::tables

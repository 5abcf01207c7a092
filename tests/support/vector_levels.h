// Runs a check once per vector path of the kernels (the portable one and each
// wider one this processor has), restoring the widest afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "effects/kernels/vector_level.h"

namespace kptest {

template <class F>
void ForEachVectorLevel(F&& check) {
  using kp::kernel::VectorLevel;
  const VectorLevel widest = kp::kernel::ActiveVectorLevel();
  for (VectorLevel level : {VectorLevel::kPortable, VectorLevel::kAvx2, VectorLevel::kAvx512}) {
    if (level > widest) break;
    kp::kernel::LimitVectorLevel(level);
    SCOPED_TRACE("vector level " + std::to_string(static_cast<int>(level)));
    check();
  }
  kp::kernel::LimitVectorLevel(widest);
}

}  // namespace kptest

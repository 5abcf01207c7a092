/*
 * Probes the processor once during static initialisation and keeps an active level that
 * LimitVectorLevel clamps to that probe, so tests can lower the level but never raise it past the
 * hardware.
 */
#include "effects/kernels/vector_level.h"

namespace kp::kernel {

namespace {

VectorLevel ProcessorLevel() {
#ifdef KP_KERNEL_X86
  // Asked during static initialisation, possibly before the run time has.
  __builtin_cpu_init();
  // AVX-512 counts only when all four subsets are present, the same set the AVX-512 target
  // attribute enables.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
      __builtin_cpu_supports("avx512dq"))
    return VectorLevel::kAvx512;
  if (__builtin_cpu_supports("avx2")) return VectorLevel::kAvx2;
#endif
  return VectorLevel::kPortable;
}

const VectorLevel g_processor = ProcessorLevel();
VectorLevel g_active = g_processor;

}  // namespace

VectorLevel ActiveVectorLevel() { return g_active; }

void LimitVectorLevel(VectorLevel most) { g_active = most < g_processor ? most : g_processor; }

}  // namespace kp::kernel

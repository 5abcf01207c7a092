// Which vector instructions the kernels with several paths may use. Every
// path gives the same bytes; tests lower the level to compare them.
#pragma once

namespace kp::kernel {

enum class VectorLevel { kPortable = 0, kAvx2 = 1, kAvx512 = 2 };

// The widest level this processor has, or less when lowered.
VectorLevel ActiveVectorLevel();

// Lowers the level to at most `most` (never above what the processor has).
void LimitVectorLevel(VectorLevel most);

}  // namespace kp::kernel

#if defined(__GNUC__) && defined(__x86_64__)
#define KP_KERNEL_X86 1
#define KP_TARGET_AVX2 __attribute__((target("avx2")))
#define KP_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))
#endif

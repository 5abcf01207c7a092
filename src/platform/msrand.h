// The run-time library's random generator as the effects expect it:
// state = state * 214013 + 2531011, result = bits 16..30 of the state.
// One global state, shared by every caller, as the effects assume.
#pragma once

#include <cstdint>

namespace kp {

constexpr int RAND_MAX_VALUE = 0x7FFF;

void srand(unsigned int seed);
int rand();

// The same generator with a state of its own, for callers (the previews)
// that must not disturb the shared sequence.
class MsRandom {
 public:
  explicit MsRandom(std::uint32_t seed = 1) : state_(seed) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t state_;
};

}  // namespace kp

// The run-time library's random generator as the effects expect it:
// state = state * 214013 + 2531011, result = bits 16..30 of the state.
// One global state, shared by every caller, as the effects assume.
#pragma once

namespace kp {

constexpr int RAND_MAX_VALUE = 0x7FFF;

void srand(unsigned int seed);
int rand();

}  // namespace kp

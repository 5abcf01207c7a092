// The run-time generator (state x 214013 + 2531011, bits 16..30) with a state
// of its own, so a preview never disturbs a kernel's sequence.
#pragma once

namespace kp {

class PreviewRand {
 public:
  explicit PreviewRand(unsigned seed) : state_(seed) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  unsigned state_;
};

}  // namespace kp

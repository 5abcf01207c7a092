// An exact memo of a per-pixel operation whose result depends on the
// pixel's colour alone: each colour is computed once and looked up after.
// A photograph holds about a million colours in 24 million pixels, so the
// lookups replace most of the arithmetic without changing a byte.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/picture_memory.h"
#include "platform/types.h"

namespace kp {

class ColourMemo {
 public:
  // Below this many pixels the table's first touches cost more than the
  // arithmetic they save.
  static constexpr long long kMinPixels = 1LL << 21;

  // One slot per colour, zero until its colour turns up; the pages stay
  // untouched (and unallocated) until then.
  ColourMemo() : slots_(static_cast<std::uint32_t*>(std::calloc(kSlots, sizeof(std::uint32_t)))) {
    // Each small page would cost a fault of its own.
    if (slots_) AdviseHugePages(slots_.get(), kSlots * sizeof(std::uint32_t));
  }

  // False when the table could not be had: compute every pixel then.
  bool Usable() const { return slots_ != nullptr; }

  // d := f(s) through the memo; s and d are blue, green, red and d may be s.
  template <class F>
  void Apply(const BYTE* s, BYTE* d, F&& f) {
    const std::uint32_t colour = kSpread[s[0]] | kSpread[s[1]] << 1 | kSpread[s[2]] << 2;
    std::uint32_t v = slots_.get()[colour];
    if (!(v & kKnown)) {
      BYTE out[3];
      f(s, out);
      v = out[0] | static_cast<std::uint32_t>(out[1]) << 8 | static_cast<std::uint32_t>(out[2]) << 16 | kKnown;
      slots_.get()[colour] = v;
    }
    d[0] = static_cast<BYTE>(v);
    d[1] = static_cast<BYTE>(v >> 8);
    d[2] = static_cast<BYTE>(v >> 16);
  }

 private:
  static constexpr std::size_t kSlots = std::size_t{1} << 24;
  static constexpr std::uint32_t kKnown = 1u << 24;
  // A colour's slot interleaves the bits of its three bytes, so that similar
  // colours, which a picture's neighbouring pixels mostly have, share cache
  // lines and pages: bit i of a byte goes to bit 3 i.
  static constexpr std::array<std::uint32_t, 256> kSpread = [] {
    std::array<std::uint32_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
      for (unsigned i = 0; i < 8; ++i) t[v] |= ((v >> i) & 1u) << (3 * i);
    return t;
  }();
  struct Free {
    void operator()(std::uint32_t* p) const { std::free(p); }
  };
  std::unique_ptr<std::uint32_t, Free> slots_;
};

}  // namespace kp

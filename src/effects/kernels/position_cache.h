// A per-pixel value that depends on the position, formed once per row or
// once per column where it depends on only one of them.
#pragma once

#include <vector>

namespace kp::kernel {

enum class Varies { PerPixel, PerRow, PerColumn };

template <class T, class F>
class PositionCache {
 public:
  PositionCache(Varies varies, int width, F f) : varies_(varies), f_(f) {
    // Very wide pictures compute per pixel rather than hold a huge table.
    if (varies_ == Varies::PerColumn && width > 0 && width <= kMaxColumns) {
      columns_.reserve(static_cast<std::size_t>(width));
      for (int x = 0; x < width; ++x) columns_.push_back(f_(x, 0));
    }
  }

  const T& At(int x, int row) {
    if (!columns_.empty()) return columns_[static_cast<std::size_t>(x)];
    if (varies_ != Varies::PerRow || row != row_) {
      value_ = f_(x, row);
      row_ = row;
    }
    return value_;
  }

 private:
  static constexpr int kMaxColumns = 1 << 20;
  Varies varies_;
  F f_;
  std::vector<T> columns_;
  T value_{};
  int row_ = -1;
};

template <class T, class F>
PositionCache<T, F> MakePositionCache(Varies varies, int width, F f) {
  return PositionCache<T, F>(varies, width, f);
}

}  // namespace kp::kernel

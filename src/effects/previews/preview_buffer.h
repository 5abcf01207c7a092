// The pictures a preview renderer works on: a crop of the base image or a
// thumbnail, rows top-down, three bytes a pixel (blue, green, red), no row
// padding. Renderers are plain functions
//   void RenderX(const PreviewBuffer& crop, PreviewBuffer& out, const XParams&);
// the frame hands them `out` already equal to `crop` (both buffers start as the
// crop) and shows `out` afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kp {

struct PreviewBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;

  PreviewBuffer() = default;
  PreviewBuffer(int w, int h)
      : width(w > 0 ? w : 0), height(h > 0 ? h : 0), bytes(std::size_t(width) * std::size_t(height) * 3) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  std::size_t Index(int x, int y) const { return (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3; }
  std::uint8_t* Pixel(int x, int y) { return bytes.data() + Index(x, y); }
  const std::uint8_t* Pixel(int x, int y) const { return bytes.data() + Index(x, y); }
};

// Renderers that drive a dialog's progress bar call StepRow once per processed
// row (the bar's position + 1).
class PreviewProgress {
 public:
  virtual ~PreviewProgress() = default;
  virtual void StepRow() = 0;
};

}  // namespace kp

// Pictures prepared as an effect command leaves them before a kernel runs:
// the source layer an exact copy of the current one.
#pragma once

#include <cstring>
#include <functional>
#include <memory>

#include "image/KpImage.h"
#include "support/test_images.h"

namespace kptest {

inline std::unique_ptr<CKpImage> WithSource(int width, int height, const std::function<Rgb(int, int)>& f) {
  auto img = MakeImage(width, height, f);
  img->CopyPixelsToSrc();
  return img;
}

inline std::unique_ptr<CKpImage> SolidWithSource(int width, int height, Rgb c) {
  return WithSource(width, height, [c](int, int) { return c; });
}

// MakePattern's busy picture with its source copied.
inline std::unique_ptr<CKpImage> PatternWithSource(int width, int height, unsigned seed = 1) {
  auto img = MakePattern(width, height, seed);
  img->CopyPixelsToSrc();
  return img;
}

inline Rgb Grey(int v) { return Rgb{BYTE(v), BYTE(v), BYTE(v)}; }

inline COLORREF Ref(Rgb c) { return RGB(c.r, c.g, c.b); }

inline bool SameLayer(const CKpImage& a, const BYTE* layerA, const BYTE* layerB) {
  return std::memcmp(layerA, layerB, a.LayerBytes()) == 0;
}

}  // namespace kptest

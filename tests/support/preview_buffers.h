// Small preview buffers built in code for the renderer tests.
#pragma once

#include <functional>

#include "effects/previews/preview_buffer.h"
#include "platform/types.h"

namespace kptest {

// Every channel of (x, y) from f(x, y).
inline kp::PreviewBuffer Grey(int w, int h, const std::function<int(int, int)>& f) {
  kp::PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = b.Pixel(x, y);
      p[0] = p[1] = p[2] = static_cast<BYTE>(f(x, y));
    }
  return b;
}

}  // namespace kptest

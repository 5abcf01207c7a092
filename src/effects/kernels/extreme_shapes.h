// The neighbourhood shapes of the brightness maximum and minimum, as
// horizontal runs; the kernel and its preview walk the same runs.
#pragma once

#include <algorithm>
#include <vector>

namespace kp::kernel {

// One horizontal run of a shape: offsets centre - half .. centre + half in
// row j (rows up).
struct Span {
  int j;
  int centre;
  int half;
};

// The shape as runs, each clipped to what can reach inside a w x h picture
// (offsets outside the picture are skipped, so the result stays the same).
inline std::vector<Span> ShapeSpans(int r, int shape, int w, int h) {
  std::vector<Span> spans;
  auto add = [&](int j, int centre, int half) {
    if (j <= -h || j >= h) return;
    if (centre == 0) {
      spans.push_back(Span{j, 0, std::min(half, w - 1)});
    } else if (centre > -w && centre < w) {
      spans.push_back(Span{j, centre, half});
    }
  };
  for (int j = -r; j <= r; ++j) {
    const int aj = j < 0 ? -j : j;
    switch (shape) {
      case 0: {  // disc: the widest i with i^2 + j^2 <= r^2
        int half = 0;
        while (static_cast<long long>(half + 1) * (half + 1) + static_cast<long long>(j) * j <=
               static_cast<long long>(r) * r) {
          ++half;
        }
        add(j, 0, half);
        break;
      }
      case 1:
        add(j, 0, r);
        break;
      case 2:
        add(j, 0, r - aj);
        break;
      case 3:
        if (j == 0) add(j, 0, r);
        break;
      case 4:
        add(j, 0, 0);
        break;
      case 5:
        add(j, j, 0);
        break;
      case 6:
        add(j, -j, 0);
        break;
      case 7:
        add(j, 0, j == 0 ? r : 0);
        break;
      case 8:
        add(j, j, 0);
        if (j != 0) add(j, -j, 0);
        break;
    }
  }
  return spans;
}

}  // namespace kp::kernel

// Painting, glass and pyramid kernels.
#include <utility>

#include "effects/kernels/kernel_frame.h"

// The quicksort whose exact element moves some results depend on: entries a
// gather step does not rewrite keep what the previous sort left there.
void CKpImage::SortBytes(BYTE* values, int first, int last) {
  while (first < last) {
    const BYTE pivot = values[(first + last) / 2];
    int i = first - 1;
    int j = last + 1;
    for (;;) {
      do {
        ++i;
      } while (values[i] < pivot);
      do {
        --j;
      } while (values[j] > pivot);
      if (i >= j) break;
      std::swap(values[i], values[j]);
    }
    SortBytes(values, first, i - 1);
    first = j + 1;
  }
}

// The region's bounding box cut out of the picture, everything outside the
// polygon in one colour.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "image/KpImage.h"
#include "platform/exceptions.h"
#include "platform/host.h"

bool CKpImage::CropToRegion(const kp::PolygonRegion& region, RECT box, BYTE red, BYTE green, BYTE blue) {
  const int oldWidth = width, oldHeight = height;
  const std::size_t oldStride = static_cast<std::size_t>(Stride());
  // Width and height are formed in 64 bits, so a box spanning most of the int range cannot
  // overflow before the check.
  const long long w = static_cast<long long>(box.right) - box.left;
  const long long h = static_cast<long long>(box.bottom) - box.top;
  // A box no layer can hold is refused before anything changes.
  if (w < 0 || h < 0 || w > INT_MAX || h > INT_MAX) throw CMemoryException();
  BYTE* crop = AllocLayer(static_cast<int>(w), static_cast<int>(h));
  // The over layer is discarded and srcPixels is kept; later rows are read from it with the old
  // stride and the old size.
  FreeLayer(overPixels);
  FreeLayer(pixels);
  pixels = crop;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  // A zero-height box leaves an empty picture and still counts as success.
  if (height <= 0) return true;

  const std::size_t stride = static_cast<std::size_t>(Stride());
  // The columns whose source pixels exist, in picture columns.
  const long long colBegin = std::max<long long>(box.left, 0);
  // Only source columns that exist are copied. For example, left −5, right 10 and an old width of
  // 8 give columns 0 to 8.
  const long long colEnd = std::min<long long>(box.right, oldWidth);
  std::vector<kp::Span> spans;
  for (int i = 0; i < height; ++i) {
    // On abort, false is returned with the new size already set and rows i onward left as
    // allocated.
    if (!kp::AbortableRowStep()) return false;
    BYTE* row = pixels + i * stride;
    for (int j = 0; j < width; ++j) {
      row[3 * j] = blue;
      row[3 * j + 1] = green;
      row[3 * j + 2] = red;
    }
    const long long y = static_cast<long long>(box.top) + i;
    // Rows above or below the old picture, or rows with no overlapping columns, keep the fill
    // colour.
    if (!srcPixels || y < 0 || y >= oldHeight || colBegin >= colEnd) continue;
    region.RowSpans(y, spans);
    for (const kp::Span& s : spans) {
      const long long b = std::max<long long>(s.begin, colBegin), e = std::min<long long>(s.end, colEnd);
      if (b < e) {
        // A span starting at picture column 0 with box.left −5 lands at crop column 5.
        std::memcpy(row + (b - box.left) * 3, srcPixels + static_cast<std::size_t>(y) * oldStride + b * 3,
                    static_cast<std::size_t>(e - b) * 3);
      }
    }
  }
  return true;
}

/*
 * Works out the geometry the preview dialogs need (thumbnail scale, red frame, crop rectangle, the
 * crop origin for a drag) and captures image drawing into top-down PreviewBuffers.
 * ExtractPreviewCrop and MakePreviewThumbnail hand a BufferDC to the image's DrawRect or
 * DrawZoomed. The image then calls BlitDib with bottom-up 24-bit rows, which BufferDC flips and
 * resamples into the buffer it was given. PreviewFrameRect and PreviewCropArea clip their result
 * and return an all-zero RECT when nothing is left.
 */
#include "effects/previews/preview_frame.h"

#include <algorithm>
#include <cstring>

#include "image/KpImage.h"
#include "platform/dc.h"
#include "platform/numeric.h"

namespace kp {

namespace {

// Catches what the image draws into a top-down buffer of the drawn size.
// The image shrinks by itself; an enlargement arrives as the whole layer
// and is stretched here, nearest pixel.
class BufferDC final : public CDC {
 public:
  explicit BufferDC(PreviewBuffer& out) : out_(out) {}

  void BlitDib(int, int, int targetWidth, int targetHeight, const BYTE* bits, int sourceWidth,
               int sourceHeight) override {
    // An early return leaves out_ as it was, so the caller keeps its default-constructed, empty
    // buffer when nothing valid was drawn.
    if (!bits || targetWidth <= 0 || targetHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    // Each call replaces the whole buffer, so only the last BlitDib of a draw survives.
    out_ = PreviewBuffer(targetWidth, targetHeight);
    // Source rows are addressed with Stride24(sourceWidth), not sourceWidth * 3.
    const std::size_t stride = static_cast<std::size_t>(Stride24(sourceWidth));
    std::vector<int> cols(static_cast<std::size_t>(targetWidth));
    // The column map is computed once for all rows: target x reads source column x * sourceWidth /
    // targetWidth, in 64 bits to avoid overflow; e.g. source 10, target 4 gives columns 0, 2, 5,
    // 7.
    for (int x = 0; x < targetWidth; ++x)
      cols[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * sourceWidth / targetWidth);
    for (int y = 0; y < targetHeight; ++y) {
      const int up = targetHeight - 1 - y;  // rows of the bitmap run bottom-up
      // Example: targetHeight 4, sourceHeight 8, y = 0 gives up = 3 and source row 6, near the
      // bitmap's top, so output row 0 is the top.
      const int row = static_cast<int>(static_cast<long long>(up) * sourceHeight / targetHeight);
      const BYTE* s = bits + static_cast<std::size_t>(row) * stride;
      BYTE* d = out_.Pixel(0, y);
      // Equal widths mean the column map is the identity, so the row is copied whole.
      if (targetWidth == sourceWidth) {
        std::memcpy(d, s, static_cast<std::size_t>(targetWidth) * 3);
        continue;
      }
      for (int x = 0; x < targetWidth; ++x, d += 3) std::memcpy(d, s + cols[static_cast<std::size_t>(x)] * 3, 3);
    }
  }

 private:
  PreviewBuffer& out_;
};

}  // namespace

// The smaller ratio makes the picture fit both ways; e.g. a 200 x 150 thumbnail of 800 x 400 gives
// sx 0.25 and sy 0.375, so 0.25.
float ThumbnailScale(int tw, int th, int w, int h) {
  if (w <= 0 || h <= 0 || tw <= 0 || th <= 0) return 0.0f;
  const float sx = static_cast<float>(tw) / static_cast<float>(w);
  const float sy = static_cast<float>(th) / static_cast<float>(h);
  return sy < sx ? sy : sx;
}

// Example: s 0.5, h 400, previewY 100, ph 100 gives bottom = trunc(150 - 1) = 149 and top =
// trunc(149 - 50 + 1) = 100; previewX 0, pw 100 gives left 1, right 49.
RECT PreviewFrameRect(int previewX, int previewY, int pw, int ph, int w, int h, float s) {
  // The products stay in single precision as the scale; the +/- 1.0 in double.
  const int left = TruncToInt(static_cast<float>(previewX) * s + 1.0);
  const int right = TruncToInt(static_cast<float>(previewX + pw) * s - 1.0);
  const int bottom = TruncToInt(static_cast<float>(h - previewY) * s - 1.0);
  const int top = TruncToInt(static_cast<float>(bottom) - static_cast<float>(ph) * s + 1.0);
  // The clip is the drawn thumbnail's own size.
  const RECT clip{0, 0, TruncToInt(static_cast<float>(w) * s), TruncToInt(static_cast<float>(h) * s)};
  const RECT r{std::max(left, clip.left), std::max(top, clip.top), std::min(right, clip.right),
               std::min(bottom, clip.bottom)};
  return IsEmptyRect(r) ? RECT{} : r;
}

// 64-bit sums keep previewX + pw from overflowing before the clip to w; a negative size counts as
// 0.
RECT PreviewCropArea(int previewX, int previewY, int pw, int ph, int w, int h) {
  const long long right = static_cast<long long>(previewX) + std::max(pw, 0);
  const long long bottom = static_cast<long long>(previewY) + std::max(ph, 0);
  const RECT r{std::max(previewX, 0), std::max(previewY, 0), static_cast<int>(std::min<long long>(right, w)),
               static_cast<int>(std::min<long long>(bottom, h))};
  return IsEmptyRect(r) ? RECT{} : r;
}

// Inverts the frame mapping: dy from the top becomes h - dy / s rows from the bottom. Example: s
// 0.5, h 400, dy 100 gives y 200; with ph 300, 200 + 300 > 400 clamps y to 100.
POINT PreviewOriginAt(int dx, int dy, float s, int w, int h, int pw, int ph) {
  // Written as !(s > 0) so that a NaN scale is rejected too.
  if (!(s > 0.0f)) return POINT{};
  long long x = TruncToInt(static_cast<float>(dx) / s);
  long long y = static_cast<long long>(h) - TruncToInt(static_cast<float>(dy) / s);
  if (x + pw > w) x = static_cast<long long>(w) - pw;
  if (y + ph > h) y = static_cast<long long>(h) - ph;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  return POINT{static_cast<int>(x), static_cast<int>(y)};
}

PreviewBuffer ExtractPreviewCrop(CKpImage& img, const RECT& area) {
  PreviewBuffer out;
  // A picture without pixels, or an empty area, returns an empty buffer without drawing.
  if (!img.pixels || IsEmptyRect(area)) return out;
  BufferDC dc(out);
  img.DrawRect(&dc, area.left, area.top, area.right, area.bottom);
  return out;
}

PreviewBuffer MakePreviewThumbnail(CKpImage& img, float s) {
  PreviewBuffer out;
  if (!img.pixels || !(s > 0.0f)) return out;
  BufferDC dc(out);  // takes no notice of the drawing origin
  img.DrawZoomed(&dc, s);
  return out;
}

}  // namespace kp

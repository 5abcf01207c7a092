// Puts a layer on the screen. Shrinking is done here by nearest-pixel
// sampling into a picture of the output size; enlarging is left to the
// target's stretch of the whole layer, so the target never shrinks.
#include <algorithm>
#include <cstring>
#include <vector>

#include "image/KpImage.h"
#include "platform/numeric.h"

namespace {

void DrawLayerZoomed(const CKpImage& img, const BYTE* layer, CDC* dc, float zoom) {
  if (!layer || !dc) return;
  // Single precision as the zoom itself, truncated toward zero.
  const int W = kp::TruncToInt(img.width * zoom);
  const int H = kp::TruncToInt(img.height * zoom);
  const int X = kp::TruncToInt(img.drawOriginX * zoom);
  const int Y = kp::TruncToInt(img.drawOriginY * zoom);
  if (W <= 0 || H <= 0) return;
  if (zoom >= 1.0f) {
    dc->BlitDib(X, Y, W, H, layer, img.width, img.height);
    return;
  }
  const int stride = kp::Stride24(W);
  const int srcStride = img.Stride();
  std::vector<BYTE> dib(static_cast<std::size_t>(stride) * H);
  std::vector<int> cols(W);
  for (int i = 0; i < W; ++i) cols[i] = std::min(static_cast<int>(i / static_cast<double>(zoom)), img.width - 1);
  for (int j = 0; j < H; ++j) {
    const int row = std::min(static_cast<int>(j / static_cast<double>(zoom)), img.height - 1);
    const BYTE* s = layer + static_cast<std::size_t>(row) * srcStride;
    BYTE* d = dib.data() + static_cast<std::size_t>(j) * stride;
    for (int i = 0; i < W; ++i, d += 3) std::memcpy(d, s + cols[i] * 3, 3);
  }
  dc->BlitDib(X, Y, W, H, dib.data(), W, H);
}

// Copies buffer rows [row0, row0 + H) and columns [left, left + W) 1:1.
void DrawLayerPart(const CKpImage& img, const BYTE* layer, CDC* dc, int atX, int atY, int left, int row0, int W, int H) {
  if (!layer || !dc || W <= 0 || H <= 0) return;
  const int stride = kp::Stride24(W);
  const int srcStride = img.Stride();
  std::vector<BYTE> dib(static_cast<std::size_t>(stride) * H);
  for (int i = 0; i < H; ++i) {
    std::memcpy(dib.data() + static_cast<std::size_t>(i) * stride,
                layer + static_cast<std::size_t>(row0 + i) * srcStride + static_cast<std::size_t>(left) * 3,
                static_cast<std::size_t>(W) * 3);
  }
  dc->BlitDib(atX, atY, W, H, dib.data(), W, H);
}

void DrawLayerClipped(const CKpImage& img, const BYTE* layer, CDC* dc, RECT clip) {
  const int left = std::max(clip.left, 0);
  const int top = std::max(clip.top, 0);
  const int right = std::min(clip.right, img.width);
  const int bottom = std::min(clip.bottom, img.height);
  if (right <= left || bottom <= top) return;
  DrawLayerPart(img, layer, dc, left, top, left, img.height - bottom, right - left, bottom - top);
}

}  // namespace

void CKpImage::DrawZoomed(CDC* dc, float zoom) {
  RecomposeIfChanged();
  DrawPixelsZoomed(dc, zoom);
}

void CKpImage::DrawPixelsZoomed(CDC* dc, float zoom) { DrawLayerZoomed(*this, pixels, dc, zoom); }

void CKpImage::DrawSrcZoomed(CDC* dc, float zoom) { DrawLayerZoomed(*this, srcPixels, dc, zoom); }
void CKpImage::DrawMaskZoomed(CDC* dc, float zoom) { DrawLayerZoomed(*this, maskPixels, dc, zoom); }
void CKpImage::DrawOverZoomed(CDC* dc, float zoom) { DrawLayerZoomed(*this, overPixels, dc, zoom); }

void CKpImage::Draw(CDC* dc, RECT clip) {
  RecomposeIfChanged();
  DrawPixels(dc, clip);
}

void CKpImage::DrawPixels(CDC* dc, RECT clip) { DrawLayerClipped(*this, pixels, dc, clip); }

void CKpImage::DrawOver(CDC* dc, RECT clip) { DrawLayerClipped(*this, overPixels, dc, clip); }

void CKpImage::DrawRect(CDC* dc, int left, int top, int right, int bottom) {
  RecomposeIfChanged();
  // Callers clip to the picture; a rectangle reaching outside it would read
  // outside the layer, so it is clipped here as well.
  const int l = std::max(left, 0), t = std::max(top, 0);
  const int r = std::min(right, width), b = std::min(bottom, height);
  if (r <= l || b <= t) return;
  DrawLayerPart(*this, pixels, dc, 0, 0, l, t, r - l, b - t);
}

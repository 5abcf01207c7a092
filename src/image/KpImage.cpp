/*
 * Manages one picture's four same-size 24-bit layers: the source, the overlay, the mask and the
 * composed pixels. Every allocation passes through CheckedLayerBytes, which bounds the size and
 * never returns zero bytes. A layer whose buffer no longer fits the current width and height is
 * replaced before it is written. Mask fills set maskChanged; Compose blends source and overlay by
 * the mask into pixels. RecomposeIfChanged reruns Compose only while a change flag is set, then
 * clears the flags.
 */
#include "image/KpImage.h"

#include <cstring>

#include "imaging/ik5_internal.h"
#include "platform/exceptions.h"
#include "platform/host.h"
#include "platform/numeric.h"
#include "platform/picture_memory.h"

CKpImage::CKpImage() { InitMembers(); }

// The size is set before AllocLayer because AllocLayer reads width and height. A size beyond
// kMaxPixels throws CMemoryException from here.
CKpImage::CKpImage(int width_, int height_, int red, int green, int blue) {
  InitMembers();
  width = width_;
  height = height_;
  bytesPerPixel = 3;
  srcPixels = AllocLayer();
  const int stride = Stride();
  for (int row = 0; row < height; ++row) {
    BYTE* p = srcPixels + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = static_cast<BYTE>(blue);
      p[1] = static_cast<BYTE>(green);
      p[2] = static_cast<BYTE>(red);
    }
  }
  name = "ベタ画像";
  bitCount = 24;
}

CKpImage::~CKpImage() {
  FreeLayer(maskPixels);
  FreeLayer(srcPixels);
  if (dibHandle) {
    IK5FreeMemory(dibHandle);
    dibHandle = nullptr;
  }
  FreeLayer(pixels);
  FreeLayer(overPixels);
}

// Nulls the pointers without releasing them. The constructors call it before any layer exists.
void CKpImage::InitMembers() {
  drawOriginX = drawOriginY = 0;
  dibHandle = nullptr;
  maskChanged = overChanged = extraChanged = 0;
  srcPixels = pixels = overPixels = maskPixels = nullptr;
  width = height = 0;
  bytesPerPixel = 0;
  name.clear();
  bitCount = 0;
}

RECT* CKpImage::GetImageRect(RECT* rect) const {
  rect->left = 0;
  rect->top = 0;
  rect->right = width;
  rect->bottom = height;
  return rect;
}

int CKpImage::Stride() const { return kp::Stride24(width); }

std::size_t CKpImage::LayerBytes() const {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>(Stride()) * static_cast<std::size_t>(height);
}

bool CKpImage::IsValidSize(int w, int h) {
  // The product is taken in 64 bits so it cannot overflow int. Each side is bounded as well: a
  // width of 2^30 with height 0 has product 0 but still fails.
  return w >= 0 && h >= 0 && static_cast<std::int64_t>(w) * h <= kMaxPixels &&
         static_cast<std::int64_t>(w) <= kMaxPixels && static_cast<std::int64_t>(h) <= kMaxPixels;
}

namespace {

std::size_t CheckedLayerBytes(int w, int h) {
  if (!CKpImage::IsValidSize(w, h)) throw CMemoryException();
  const std::size_t bytes = static_cast<std::size_t>(kp::Stride24(w)) * static_cast<std::size_t>(h);
  // Never hand out a null layer, even for an empty picture.
  return bytes ? bytes : 1;
}

}  // namespace

BYTE* CKpImage::AllocLayer(int w, int h) {
  const std::size_t bytes = CheckedLayerBytes(w, h);
  BYTE* layer = kp::NewPictureBuffer(bytes);
  // The zero fill covers the row fill bytes too.
  std::memset(layer, 0, bytes);
  return layer;
}

BYTE* CKpImage::AllocLayerToOverwrite(int w, int h) { return kp::NewPictureBuffer(CheckedLayerBytes(w, h)); }

BYTE* CKpImage::AllocLayer() const { return AllocLayer(width, height); }

void CKpImage::FreeLayer(BYTE*& layer) {
  kp::ReleasePictureBuffer(layer);
  layer = nullptr;
}

BYTE* CKpImage::ReusedLayer(BYTE*& layer) const {
  // A layer of another size (one a size change left behind) is replaced.
  if (!kp::PictureBufferFits(layer, CheckedLayerBytes(width, height))) {
    // The new layer is allocated before the old one is freed, so a throwing allocation leaves the
    // old layer in place.
    BYTE* fresh = AllocLayerToOverwrite(width, height);
    FreeLayer(layer);
    layer = fresh;
  }
  return layer;
}

BYTE* CKpImage::LayerToFill(BYTE*& layer) const {
  ik5::ZeroPadding(ReusedLayer(layer), width, height);
  return layer;
}

void CKpImage::CopyLayer(const BYTE* source, BYTE*& target) {
  if (!source) return;
  // Copies LayerBytes, fill bytes included; for an empty picture this is 0 bytes.
  std::memcpy(ReusedLayer(target), source, LayerBytes());
}

void CKpImage::CopyPixelsToSrc() { CopyLayer(pixels, srcPixels); }
void CKpImage::CopyOverToSrc() { CopyLayer(overPixels, srcPixels); }
void CKpImage::CopyOverToPixels() { CopyLayer(overPixels, pixels); }
void CKpImage::CopyPixelsToOver() { CopyLayer(pixels, overPixels); }
void CKpImage::CopyPixelsToMask() { CopyLayer(pixels, maskPixels); }

void CKpImage::CopySrcToOver() { CopyLayer(srcPixels, overPixels); }

void CKpImage::FreeSrc() { FreeLayer(srcPixels); }
void CKpImage::FreeOver() { FreeLayer(overPixels); }
void CKpImage::FreeMask() { FreeLayer(maskPixels); }
void CKpImage::FreePixels() { FreeLayer(pixels); }

namespace {

// Writes one grey value into the three bytes of every pixel of a row.
void FillRowGrey(BYTE* row, int width, BYTE v) {
  for (int x = 0; x < width; ++x) {
    row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = v;
  }
}

// The ramp value of position p between p1 (level1) and p2 (level2).
BYTE RampValue(int p, int p1, int p2, BYTE level1, BYTE level2, double slope) {
  const int lo = p1 < p2 ? p1 : p2;
  const int hi = p1 < p2 ? p2 : p1;
  // Outside the span, the level of the nearer end holds, whichever direction the ramp runs.
  if (p < lo) return p1 < p2 ? level1 : level2;
  if (p > hi) return p1 < p2 ? level2 : level1;
  // Between the ends the value is truncated: p1 0, p2 10 and levels 0 to 255 give a slope of 25.5
  // and a value of 25 at p 1.
  return static_cast<BYTE>(static_cast<int>(level1 + slope * (p - p1)));
}

}  // namespace

void CKpImage::FillSrcColor(BYTE blue, BYTE green, BYTE red) {
  LayerToFill(srcPixels);
  const int stride = Stride();
  for (int row = 0; row < height; ++row) {
    BYTE* p = srcPixels + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = blue;
      p[1] = green;
      p[2] = red;
    }
  }
}

void CKpImage::FillMask(int level) {
  LayerToFill(maskPixels);
  const int stride = Stride();
  for (int row = 0; row < height; ++row) {
    FillRowGrey(maskPixels + static_cast<std::size_t>(row) * stride, width, static_cast<BYTE>(level));
  }
  maskChanged = 1;
}

void CKpImage::FillMaskRampV(int row1, int row2, BYTE level1, BYTE level2) {
  // Equal positions would divide by zero. The mask and its flag are then left as they are.
  if (row1 == row2) return;
  LayerToFill(maskPixels);
  // level2 - level1 promotes to int, so a falling ramp gets a negative slope. Rows count
  // bottom-up, so row1 and row2 are measured from the picture's bottom line.
  const double slope = static_cast<double>(level2 - level1) / (static_cast<double>(row2) - row1);
  const int stride = Stride();
  for (int row = 0; row < height; ++row) {
    FillRowGrey(maskPixels + static_cast<std::size_t>(row) * stride, width,
                RampValue(row, row1, row2, level1, level2, slope));
  }
  maskChanged = 1;
}

void CKpImage::FillMaskRampH(int col1, int col2, BYTE level1, BYTE level2) {
  if (col1 == col2) return;
  LayerToFill(maskPixels);
  const double slope = static_cast<double>(level2 - level1) / (static_cast<double>(col2) - col1);
  const int stride = Stride();
  if (height > 0) {
    // Every row of a horizontal ramp is the same, so the first buffer row is computed once and
    // copied. Copying width * 3 bytes leaves the zeroed fill bytes alone.
    BYTE* first = maskPixels;
    for (int x = 0; x < width; ++x) {
      first[3 * x] = first[3 * x + 1] = first[3 * x + 2] = RampValue(x, col1, col2, level1, level2, slope);
    }
    for (int row = 1; row < height; ++row) {
      std::memcpy(maskPixels + static_cast<std::size_t>(row) * stride, first, static_cast<std::size_t>(width) * 3);
    }
  }
  maskChanged = 1;
}

void CKpImage::InvertMask() {
  if (!maskPixels) return;
  const int stride = Stride();
  for (int row = 0; row < height; ++row) {
    BYTE* p = maskPixels + static_cast<std::size_t>(row) * stride;
    // Only pixel bytes are inverted; the fill bytes stay zero.
    for (int i = 0; i < width * 3; ++i) p[i] = static_cast<BYTE>(255 - p[i]);
  }
  maskChanged = 1;
}

void CKpImage::Compose() {
  // All three inputs are required; pixels is created on demand.
  if (!srcPixels || !overPixels || !maskPixels) return;
  if (!pixels) pixels = AllocLayer();
  const int stride = Stride();
  for (int row = 0; row < height; ++row) {
    const std::size_t off = static_cast<std::size_t>(row) * stride;
    const BYTE* s = srcPixels + off;
    const BYTE* o = overPixels + off;
    const BYTE* m = maskPixels + off;
    BYTE* d = pixels + off;
    for (int i = 0; i < width * 3; ++i) {
      const unsigned mv = m[i];
      // Mask 0 keeps the source and 255 takes the overlay. For example, s 100, o 200 and m 128
      // give (12700 + 25600) / 255 = 150.
      d[i] = static_cast<BYTE>((s[i] * (255u - mv) + o[i] * mv) / 255u);
    }
    // Advances progress by one step per row.
    kp::AdvanceProgress(1);
  }
}

void CKpImage::RecomposeIfChanged() {
  // The flags are cleared only after composing, so they stay set while any layer is missing.
  if ((maskChanged || overChanged || extraChanged) && maskPixels && srcPixels && overPixels) {
    Compose();
    maskChanged = overChanged = extraChanged = 0;
  }
}

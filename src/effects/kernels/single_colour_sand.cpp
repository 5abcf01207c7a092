// Single-colour sand painting kernels.
#include "effects/kernels/kernel_pixels.h"

namespace {

// Every pixel compares its luminance with a random nearby source pixel and
// becomes the colour or the ground: on the white ground the colour marks the
// darker pixels, on the black ground the pixels at least as bright.
void SingleColourSand(CKpImage& img, int size, COLORREF colour, bool whiteGround) {
  const int stride = img.Stride();
  const kp::kernel::Colour grain = kp::kernel::Unpack(colour);
  const kp::kernel::Colour ground = whiteGround ? kp::kernel::Colour{255, 255, 255} : kp::kernel::Colour{0, 0, 0};
  const kp::kernel::Colour ifDarker = whiteGround ? grain : ground;
  const kp::kernel::Colour ifNotDarker = whiteGround ? ground : grain;
  // Both offsets are drawn for every pixel, even where no source is found.
  kp::kernel::ForEachSprayPixel(img, size, [&](int x, int row, int dx, int dr) {
    BYTE* d = kp::kernel::PixelAt(img.pixels, stride, x, row);
    int nx, nr;
    if (!kp::kernel::MirrorSource(img, x, row, dx, dr, nx, nr)) {
      kp::kernel::PutColour(d, ground);
      return;
    }
    const double yn = kp::kernel::LumaBlueGreenFirst(kp::kernel::PixelAt(img.srcPixels, stride, nx, nr));
    // The pixel's own luminance comes from the current layer before it is
    // overwritten.
    const double yp = kp::kernel::LumaBlueGreenFirst(d);
    kp::kernel::PutColour(d, yp < yn ? ifDarker : ifNotDarker);
  });
}

}  // namespace

void CKpImage::SandPaintingWhiteBase(int size, COLORREF colour) { SingleColourSand(*this, size, colour, true); }
void CKpImage::SandPaintingBlackBase(int size, COLORREF colour) { SingleColourSand(*this, size, colour, false); }

// Fuzz target: the layer bitmap readers (source, over, mask, merge).
#include <cstdlib>

#include "fuzz_input.h"
#include "image/KpImage.h"
#include "platform/exceptions.h"

namespace {

// A composition of the given size: all four layers present.
void Composition(CKpImage& img, int width, int height) {
  img.width = width;
  img.height = height;
  img.bytesPerPixel = 3;
  // Allocated before the fills so that FillSrcColor, CopySrcToOver and FillMask write layers of
  // exactly this width and height; the check at the end of Readers needs all four layer pointers
  // set.
  img.pixels = CKpImage::AllocLayer(width, height);
  img.FillSrcColor(10, 20, 30);
  img.CopySrcToOver();
  img.FillMask(99);
}

void Readers(const std::string& path, int width, int height) {
  CKpImage img;
  Composition(img, width, height);
  // The readers run on the same input in turn, and the first CFileException skips the rest. The
  // layer check below runs either way, so a throw must not leave any layer pointer null.
  try {
    img.LoadOverBmp(path);
    img.LoadMaskBmp(path);
    img.MergeMaskBmp(path, 1);
    img.MergeMaskBmp(path, 0);
  } catch (const CFileException&) {
  }
  if (!img.pixels || !img.srcPixels || !img.overPixels || !img.maskPixels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = kpfuzz::Input().Write(data, size);
  CKpImage src;
  try {
    src.LoadSrcBmp(path);
  } catch (const CFileException&) {
    // An input that is no source bitmap still reaches the other readers, against a 4 by 4
    // composition.
    Readers(path, 4, 4);
    return 0;
  }
  if (!src.srcPixels || !src.overPixels || !src.maskPixels || src.width <= 0 || src.height <= 0) std::abort();
  // The product is taken in 64 bits so that it cannot overflow int. Only pictures of at most 2^20
  // pixels (1024 by 1024, say) get the readers.
  if (static_cast<std::int64_t>(src.width) * src.height <= (1 << 20)) Readers(path, src.width, src.height);
  return 0;
}

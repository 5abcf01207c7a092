#include "bench_support.h"

#include <cstdint>
#include <cstring>

#include "support/test_images.h"

namespace kpbench {

std::unique_ptr<CKpImage> BigPicture() {
  static std::unique_ptr<CKpImage> master = kptest::MakePattern(kBigWidth, kBigHeight, 3);
  auto img = std::make_unique<CKpImage>();
  img->width = master->width;
  img->height = master->height;
  img->bytesPerPixel = 3;
  img->pixels = img->AllocLayer();
  std::memcpy(img->pixels, master->pixels, img->LayerBytes());
  img->CopyPixelsToSrc();
  return img;
}

void ResetSource(CKpImage& img) { img.CopyPixelsToSrc(); }

void CountPixels(benchmark::State& state, const CKpImage& img) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(img.width) * img.height);
}

}  // namespace kpbench

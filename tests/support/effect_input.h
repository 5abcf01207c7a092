// A test picture made ready the way an effect command leaves it before a
// kernel runs: srcPixels holds a copy of pixels.
#pragma once

#include <memory>

#include "image/KpImage.h"

namespace kptest {

inline std::unique_ptr<CKpImage> EffectInput(std::unique_ptr<CKpImage> img) {
  img->CopyPixelsToSrc();
  return img;
}

}  // namespace kptest

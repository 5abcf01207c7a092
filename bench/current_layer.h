// For kernels that read their own current layer: puts the source back into
// it between runs, so every run starts from the same picture.
#pragma once

#include <cstring>

#include "image/KpImage.h"

namespace kpbench {

inline void RestorePixels(CKpImage& img) { std::memcpy(img.pixels, img.srcPixels, img.LayerBytes()); }

}  // namespace kpbench

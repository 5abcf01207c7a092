// A photo-like 24-megapixel picture: a landscape of smooth skies, textured
// ground, hard-edged objects and sensor grain, stored through JPEG at
// quality 90 with 4:2:0 chroma and decoded again, so that its colours repeat
// and scatter as a camera's do (over a million distinct colours).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "image/KpImage.h"

namespace kpbench {

// A fresh copy with srcPixels ready, as an effect command leaves it.
std::unique_ptr<CKpImage> PhotoPicture();

// Puts a picture from PhotoPicture back as it was made.
void RestorePhoto(CKpImage& img);

// The number of distinct colours of the current layer.
std::size_t DistinctColours(const CKpImage& img);

}  // namespace kpbench

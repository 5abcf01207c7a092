// Pictures for the benchmarks.
#pragma once

#include <memory>
#include <string>

#include "image/KpImage.h"

namespace kpbench {

constexpr int kBigWidth = 6000;
constexpr int kBigHeight = 4000;  // 24 megapixels

// A fresh busy 24-megapixel picture with srcPixels ready, as an effect
// command leaves it before calling a kernel.
std::unique_ptr<CKpImage> BigPicture();

// Copies pixels into srcPixels again (between iterations).
void ResetSource(CKpImage& img);

// Writes the picture's current layer as a binary PPM (top row first), for
// other programs to work on the same picture.
bool WritePpm(const CKpImage& img, const std::string& path);

}  // namespace kpbench

// Pictures for the benchmarks.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/KpImage.h"

namespace kpbench {

constexpr int kBigWidth = 6000;
constexpr int kBigHeight = 4000;  // 24 megapixels

// A fresh busy 24-megapixel picture with srcPixels ready, as an effect
// command leaves it before calling a kernel.
std::unique_ptr<CKpImage> BigPicture();

// Puts a picture from BigPicture back as it was made (between runs of a
// kernel that reads what it or an earlier run wrote): pixels and srcPixels
// hold the busy picture again, an over layer is dropped.
void RestorePicture(CKpImage& img);

// Wall-clock seconds that f takes.
inline double Seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The picture's current layer as red, green, blue bytes, top row first, as
// picture files and other libraries hold pictures.
std::vector<BYTE> TopDownRgb(const CKpImage& img);

// Writes the picture's current layer as a binary PPM (top row first), for
// other programs to work on the same picture.
bool WritePpm(const CKpImage& img, const std::string& path);

}  // namespace kpbench

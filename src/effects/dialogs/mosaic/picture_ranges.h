// Slider ranges that follow the picture's size: the dialogs show them and the
// commands hold the values to them, so both read them from here.
#pragma once

#include <algorithm>

#include "document/PictureSizes.h"

namespace mosaic {

struct IntRange {
  int low = 0;
  int high = 0;
  friend bool operator==(const IntRange&, const IntRange&) = default;
};

// The fineness of the random polygons: the shorter side / 25 .. / 2, at
// least 1 so that every picture gets a column and a row.
inline IntRange RandomPolygonFinenessRange(PictureSize picture) {
  const int shorter = std::min(picture.width, picture.height);
  const int low = std::max(shorter / 25, 1);
  return {low, std::max(shorter / 2, low)};
}

// The roughness of the Japanese paper: 2 .. the longer side / 10, never
// below 2, so a small picture neither inverts it nor sprays with size 0.
inline IntRange WashiRoughnessRange(PictureSize picture) {
  return {2, std::max(std::max(picture.width, picture.height) / 10, 2)};
}

}  // namespace mosaic

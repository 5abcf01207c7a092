// Screen pictures into the layer format: the grab of the interval capture
// arrives top-down with four bytes a pixel (blue, green, red, unused).
#pragma once

#include <cstddef>
#include <string>

#include "platform/types.h"

namespace kp {

// Writes the width x height pixels of `top` (rows of `stride` bytes, the top
// row first) into `layer` (layer format: bytes blue, green, red, rows
// bottom-up, stride Stride24(width)); the fill bytes of each row are zeroed.
void CopyBgrxToLayer(const BYTE* top, std::size_t stride, int width, int height, BYTE* layer);

// The number of a captured frame in its file name: decimal, padded on the
// left with "0" to six digits (frames from 1000000 on have seven).
std::string FrameNumberText(int number);

}  // namespace kp

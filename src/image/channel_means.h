// The mean blue, green and red of a layer of an image (64-bit sums,
// truncating division; 0 for an empty image).
#pragma once

#include "platform/types.h"

class CKpImage;

namespace kp {

void LayerChannelMeans(const CKpImage& img, const BYTE* layer, long long mean[3]);

}  // namespace kp

// LightCloud with its way of finding the brightest reachable light chosen by
// the caller: both ways give the same bytes, so only the speed differs.
#pragma once

#include "image/KpImage.h"
#include "platform/types.h"

namespace kp::light {

enum class CloudPath {
  kAuto,    // whichever is expected to be faster
  kPrune,   // each light serves the part of its disc where it can still win
  kLevels,  // nearest-light distances per brightness level, whatever the radius
};

void LightCloudAlong(CKpImage& img, int radius, BYTE threshold, CloudPath path);

}  // namespace kp::light

// The picture block that the image-file layer hands to and takes from the
// image object: a 40-byte bitmap information header followed by the rows in
// the layer format (24 bits, bottom-up, stride padded to 4 bytes).
#pragma once

#include "platform/types.h"

using HGLOBAL = BYTE*;

// Size of the header in front of the rows.
inline constexpr int kIk5HeaderSize = 40;

// Releases a block (null is ignored). Returns 0.
int IK5FreeMemory(HGLOBAL handle);

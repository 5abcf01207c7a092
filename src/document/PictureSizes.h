// Picture sizes of image objects, compared and carried as one value.
#pragma once

#include "image/KpImage.h"

struct PictureSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// Whether the picture is narrower or lower than side pixels.
inline bool Smaller(PictureSize picture, int side) { return picture.width < side || picture.height < side; }

inline PictureSize SizeOf(const CKpImage& image) { return {image.width, image.height}; }

inline void SetSize(CKpImage& image, PictureSize size) {
  image.width = size.width;
  image.height = size.height;
}

// After the current picture took another size, the other layers would be
// read at the new size: they go.
inline void DropOtherLayers(CKpImage& image) {
  image.FreeSrc();
  image.FreeOver();
  image.FreeMask();
}

// The picture side of the preview dialogs, free of widgets: the thumbnail
// scale, the red frame, the crop that a drag on the thumbnail selects, and
// the crop and thumbnail themselves as top-down buffers.
//
// Picture coordinates here follow the dialogs: previewX counts columns from
// the left, previewY rows from the bottom of the picture (its bottom row is
// row 0); thumbnail points count from the thumbnail's top-left corner.
#pragma once

#include "effects/previews/preview_buffer.h"
#include "platform/types.h"

class CKpImage;

namespace kp {

// min(tw / w, th / h) in single precision (tw / w when equal); 0 for an empty
// picture, so that nothing is drawn and every drag gives the origin 0, 0.
float ThumbnailScale(int tw, int th, int w, int h);

// The red frame in thumbnail pixels for a crop of pw x ph at previewX,
// previewY: the edges are drawn inclusive, clipped to the drawn thumbnail
// (0, 0, trunc(w s), trunc(h s)); a frame that misses it is {0, 0, 0, 0}.
RECT PreviewFrameRect(int previewX, int previewY, int pw, int ph, int w, int h, float s);
inline bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The crop in picture coordinates: columns [left, right), rows from the
// bottom [top, bottom), clipped to the picture.
RECT PreviewCropArea(int previewX, int previewY, int pw, int ph, int w, int h);

// The crop origin for the pointer at (dx, dy) from the thumbnail's top-left:
// the pointer marks the crop's bottom-left corner; the crop is then kept in
// the picture, the right and upper clamps first, then 0 (so a picture
// smaller than the crop always gives 0, 0).
POINT PreviewOriginAt(int dx, int dy, float s, int w, int h, int pw, int ph);

// The pixels of `area` (as PreviewCropArea gives it) upright, rows top-down:
// the crop every renderer reads. Empty when the picture has no pixels.
PreviewBuffer ExtractPreviewCrop(CKpImage& img, const RECT& area);

// The whole picture at scale s, trunc(w s) x trunc(h s), rows top-down, by
// the image's own zoomed drawing (nearest pixel, truncated, when shrinking).
PreviewBuffer MakePreviewThumbnail(CKpImage& img, float s);

}  // namespace kp

/*
 * Draws the image classes' DIB output with a QPainter. The bottom-up 24-bit rows are wrapped as a
 * QImage and flipped top-down. The result is drawn over a white fill into the target rectangle,
 * with smoothing and antialiasing off, so scaling repeats pixels.
 */
#include "views/PainterDC.h"

#include <QPainter>

#include "platform/numeric.h"

QImage CPainterDC::DibToImage(const BYTE* bits, int width, int height) {
  // The QImage wraps the caller's buffer without copying; mirrored returns a new image, so the
  // result does not depend on the buffer.
  const QImage bottomUp(bits, width, height, kp::Stride24(width), QImage::Format_BGR888);
  return bottomUp.mirrored(false, true);
}

void CPainterDC::BlitDib(int x, int y, int targetWidth, int targetHeight, const BYTE* bits,
                         int sourceWidth, int sourceHeight) {
  // Null bits or any non-positive size draws nothing.
  if (!bits || targetWidth <= 0 || targetHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  const QImage image = DibToImage(bits, sourceWidth, sourceHeight);
  // In floating point: a large zoom gives sizes whose edges would overflow int.
  const QRectF target(x, y, targetWidth, targetHeight);
  // Save and restore keep the hint changes out of the caller's painter.
  painter_.save();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.fillRect(target, Qt::white);
  painter_.drawImage(target, image, QRectF(image.rect()));
  painter_.restore();
}

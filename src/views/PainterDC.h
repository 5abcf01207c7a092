// The image drawing target on a painter: the picture is put into a white
// area of the target size, stretched pixel by pixel without smoothing.
#pragma once

#include <QImage>

#include "platform/dc.h"

class QPainter;

class CPainterDC final : public CDC {
 public:
  explicit CPainterDC(QPainter& painter) : painter_(painter) {}

  void BlitDib(int x, int y, int targetWidth, int targetHeight, const BYTE* bits, int sourceWidth,
               int sourceHeight) override;

  // A bottom-up 24-bit picture as an image with its rows top-down.
  static QImage DibToImage(const BYTE* bits, int width, int height);

 private:
  QPainter& painter_;
};

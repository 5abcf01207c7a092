// Operations the photo mosaic applies to its tiles and cells.
#include <algorithm>
#include <cstring>
#include <memory>

#include "image/KpImage.h"
#include "platform/host.h"
#include "platform/numeric.h"

namespace {

// The old picture goes to srcPixels; pixels becomes a zero-filled layer of
// the new size.
void BeginResample(CKpImage& img, int newWidth, int newHeight) {
  // The fresh layer is allocated before the old pixels are copied and freed; if CopyPixelsToSrc
  // throws, the unique_ptr deletes it and the image keeps its old layer.
  std::unique_ptr<BYTE[]> fresh(CKpImage::AllocLayer(newWidth, newHeight));
  img.CopyPixelsToSrc();
  CKpImage::FreeLayer(img.pixels);
  img.pixels = fresh.release();
  img.width = newWidth;
  img.height = newHeight;
}

}  // namespace

// Sums each channel over every pixel (bytes blue, green, red) and divides by the pixel count; with
// no pixels or a zero-size picture the averages stay 0.
void CKpImage::CalcAverageColor() {
  averageRed = averageGreen = averageBlue = 0;
  if (!pixels) return;
  const std::size_t stride = static_cast<std::size_t>(Stride());
  for (int row = 0; row < height; ++row) {
    kp::PumpMessages();
    const BYTE* p = pixels + row * stride;
    for (int x = 0; x < width; ++x, p += 3) {
      averageBlue += p[0];
      averageGreen += p[1];
      averageRed += p[2];
    }
  }
  const double n = static_cast<double>(width) * height;
  if (n <= 0) return;
  averageRed /= n;
  averageGreen /= n;
  averageBlue /= n;
}

void CKpImage::ShrinkAverage(int newWidth, int newHeight) {
  const int W = width, H = height;
  // Outside these limits a box would hold no pixel.
  if (!pixels || W < 2 || H < 2 || newWidth < 1 || newHeight < 1 || newWidth >= W || newHeight >= H) return;
  // Taken from the old width before BeginResample replaces width, pixels and the stride they
  // imply.
  const int srcStride = kp::Stride24(W);
  BeginResample(*this, newWidth, newHeight);
  const int stride = Stride();
  const double sx = static_cast<double>(newWidth) / (W - 1);
  const double sy = static_cast<double>(newHeight) / (H - 1);
  // bw and bh are 1 / sx and 1 / sy truncated: for W = 10 and newWidth = 4, sx = 4 / 9, bw = 2,
  // and the output columns start at source columns 0, 2, 4 and 6.
  const int bw = -static_cast<int>(-1.0 / sx);
  const int bh = -static_cast<int>(-1.0 / sy);
  for (int i = 0; i < newHeight; ++i) {
    kp::AdvanceProgress(1);
    kp::PumpMessages();
    const int y0 = static_cast<int>(i / sy);
    const int y1 = std::min(y0 + bh, H);
    BYTE* d = pixels + static_cast<std::size_t>(i) * stride;
    for (int j = 0; j < newWidth; ++j, d += 3) {
      const int x0 = static_cast<int>(j / sx);
      const int x1 = std::min(x0 + bw, W);
      int sum[3] = {0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        const BYTE* s = srcPixels + static_cast<std::size_t>(y) * srcStride + x0 * 3;
        for (int x = x0; x < x1; ++x, s += 3) {
          sum[0] += s[0];
          sum[1] += s[1];
          sum[2] += s[2];
        }
      }
      const int count = (x1 - x0) * (y1 - y0);
      for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>(count > 0 ? sum[c] / count : 0);
    }
  }
}

void CKpImage::ResizeBilinear(int newWidth, int newHeight) {
  const int W = width, H = height;
  if (!pixels || W < 2 || H < 2 || newWidth < 1 || newHeight < 1 || !IsValidSize(newWidth, newHeight)) return;
  const int srcStride = kp::Stride24(W);
  BeginResample(*this, newWidth, newHeight);
  const int stride = Stride();
  const double sx = static_cast<double>(newWidth) / (W - 1);
  const double sy = static_cast<double>(newHeight) / (H - 1);
  for (int i = 0; i < newHeight; ++i) {
    kp::PumpMessages();
    const double fy = i / sy;
    // y0 and x0 are held at most H - 2 and W - 2 so that row1 and the pixel to the right of x0
    // always exist.
    const int y0 = std::min(static_cast<int>(fy), H - 2);
    const double dy = fy - y0;
    const BYTE* row0 = srcPixels + static_cast<std::size_t>(y0) * srcStride;
    const BYTE* row1 = row0 + srcStride;
    BYTE* d = pixels + static_cast<std::size_t>(i) * stride;
    for (int j = 0; j < newWidth; ++j, d += 3) {
      // Output column j maps to source position j (W - 1) / newWidth: for W = 3 and newWidth = 4
      // that is 0, 0.5, 1 and 1.5.
      const double fx = j / sx;
      const int x0 = std::min(static_cast<int>(fx), W - 2);
      const double dx = fx - x0;
      for (int c = 0; c < 3; ++c) {
        const double p00 = row0[x0 * 3 + c], p01 = row0[x0 * 3 + 3 + c];
        const double p10 = row1[x0 * 3 + c], p11 = row1[x0 * 3 + 3 + c];
        // The four corner weights sum to 1, so v stays within the range of the corner values.
        const double v = (1 - dx) * p10 * dy + (1 - dy) * p01 * dx + p11 * dy * dx + (1 - dx) * (1 - dy) * p00;
        d[c] = kp::ToByte(v);
      }
    }
  }
}

void CKpImage::ShiftToColor(COLORREF target, int percent) {
  if (!pixels) return;
  CopyPixelsToSrc();
  const std::size_t stride = static_cast<std::size_t>(Stride());
  long long sum[3] = {0, 0, 0};
  for (int row = 0; row < height; ++row) {
    kp::PumpMessages();
    const BYTE* p = srcPixels + row * stride;
    for (int x = 0; x < width; ++x, p += 3) {
      sum[0] += p[0];
      sum[1] += p[1];
      sum[2] += p[2];
    }
  }
  const long long n = static_cast<long long>(width) * height;
  if (n == 0) return;
  // Per channel, in byte order blue, green, red: the target minus the mean of the picture, the
  // mean truncated by integer division.
  const int d[3] = {GetBValue(target) - static_cast<int>(sum[0] / n), GetGValue(target) - static_cast<int>(sum[1] / n),
                    GetRValue(target) - static_cast<int>(sum[2] / n)};
  for (int row = 0; row < height; ++row) {
    kp::PumpMessages();
    const BYTE* s = srcPixels + row * stride;
    BYTE* o = pixels + row * stride;
    for (int x = 0; x < width * 3; ++x) {
      const int c = x % 3;
      const int v = s[x];
      // Adds percent of the offset to each byte: for percent 50, offset 20 and byte 100, (50 x 120
      // + 50 x 100) x 0.01 = 110, then truncated and clamped.
      o[x] = kp::ClampByte(kp::TruncToInt((percent * (d[c] + v) + (100 - percent) * v) * 0.01));
    }
  }
}

void CKpImage::LevelChannel(float outLow, float outHigh, float inLow, float inHigh, int channel, int percent) {
  if (!pixels) return;
  CopyPixelsToSrc();
  // An empty input range would divide by zero; it is widened by one upward, or downward when it
  // sits at 255.
  if (inHigh == inLow) {
    if (inLow != 255) {
      inHigh = inLow + 1;
    } else {
      inLow = inHigh - 1;
    }
  }
  int byte;
  // Channel 1 is red, 2 green and 3 blue, at bytes 2, 1 and 0 of a pixel; any other channel
  // returns with the source copied and the pixels unchanged.
  switch (channel) {
    case 1: byte = 2; break;
    case 2: byte = 1; break;
    case 3: byte = 0; break;
    default: return;
  }
  const double lo = inLow, ol = outLow;
  const double slope = (static_cast<double>(outHigh) - outLow) / (static_cast<double>(inHigh) - inLow);
  const std::size_t stride = static_cast<std::size_t>(Stride());
  for (int row = 0; row < height; ++row) {
    kp::PumpMessages();
    const BYTE* s = srcPixels + row * stride + byte;
    BYTE* o = pixels + row * stride + byte;
    for (int x = 0; x < width; ++x, s += 3, o += 3) {
      const int v = *s;
      // The linear map of the input range onto the output range, blended with the original by
      // percent: inLow 50, inHigh 200, outLow 0, outHigh 255 and percent 100 give 127.5 for byte
      // 125.
      const double value = (((v - lo) * slope + ol) * percent + v * (100 - percent)) * 0.01;
      *o = kp::ToByte(value);
    }
  }
}

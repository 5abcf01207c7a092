// Helpers for the tests of repaint, the result saves and the colour-range
// auto-save: an outline put into the document, the repaint the core gives
// for it, and the abort button pressed from inside a running operation.
#pragma once

#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/ProcessingDialog.h"
#include "document_fixture.h"
#include "model/outline.h"
#include "support/fake_host.h"

namespace kptest {

// Points in picture rows from the top, as the user places them.
inline void SetOutline(const std::vector<POINT>& points) {
  for (const POINT& p : points) g_pDoc->AddPoint(p.x, p.y, 255, 255, 255);
}

// The result picture the core makes from the base picture for the outline:
// the points flipped into buffer rows, as the document must flip them.
inline std::unique_ptr<CKpImage> CoreRepaint(const CKpImage& base, const std::vector<POINT>& points, BYTE red,
                                             BYTE green, BYTE blue) {
  auto img = std::make_unique<CKpImage>();
  img->width = base.width;
  img->height = base.height;
  img->bytesPerPixel = 3;
  img->srcPixels = img->AllocLayer();
  std::memcpy(img->srcPixels, base.pixels, base.LayerBytes());
  std::vector<POINT> buffer;
  for (const POINT& p : points) buffer.push_back({p.x, base.height - 1 - p.y});
  const RECT box = kp::BoundingBox(buffer);
  // Not the program's host: the document is not busy now.
  FakeHost quiet;
  img->Repaint(kp::PolygonRegion(buffer), box, red, green, blue);
  return img;
}

inline bool SameBytes(const BYTE* a, const BYTE* b, std::size_t n) { return a && b && std::memcmp(a, b, n) == 0; }

// Presses the processing dialog's abort button (or stops the operation with
// `abort`) in the n-th pass of the event loop from now on that finds a long
// operation running (0: the first).
class AbortAfterLoops {
 public:
  explicit AbortAfterLoops(int n, std::function<void()> abort = [] { g_pView->processingDialog->OnAbort(); })
      : left_(n) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this, abort] {
      if (!g_pDoc->busy || left_-- > 0) return;
      timer_.stop();
      abort();
    });
    timer_.start();
  }

 private:
  QTimer timer_;
  int left_;
};

}  // namespace kptest

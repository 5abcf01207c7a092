/*
 * The centre pane, built on the shared image-pane base. It sets the global g_pCenterView to itself
 * for its lifetime. Its zoom comes from the result image and its scroll sizes from the base image.
 * It draws only the result's over layer, scaled in fit mode or 1:1 from the scroll position.
 */
#include "views/CenterView.h"

#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "resources/resources.h"

CCenterView* g_pCenterView = nullptr;

namespace {

constexpr CImagePane::Ids kCenterIds{ID_CENTER_FIT,         ID_CENTER_ACTUAL_SIZE, ID_CENTER_SHOW_POINTS,
                                     ID_CENTER_HIDE_POINTS, ID_CENTER_SHOW_LINES,  ID_CENTER_HIDE_LINES,
                                     ID_CENTER_REFRESH,     IDR_CENTER_MARKER_MENU, IDR_CENTER_MENU};

}  // namespace

CCenterView::CCenterView(QWidget* parent) : CImagePane(kCenterIds, QSize(100, 100), parent) {
  g_pCenterView = this;
}

CCenterView::~CCenterView() {
  // The global is cleared only while it still points here, so a pane made later keeps its
  // registration.
  if (g_pCenterView == this) g_pCenterView = nullptr;
}

CKpImage* CCenterView::ZoomImage() const { return GetDocument() ? GetDocument()->resultImage : nullptr; }

// The base and the result picture have one size; the scroll sizes follow the base.
CKpImage* CCenterView::ScrollImage() const { return GetDocument() ? GetDocument()->baseImage : nullptr; }

CKpImage* CCenterView::ShownImage() const {
  CKpImage* result = ZoomImage();
  // An empty over layer counts as no picture, so only the grey background is painted.
  return result && !result->IsOverEmpty() ? result : nullptr;
}

void CCenterView::DrawPicture(CDC& dc, CKpImage& image) {
  if (fitToWindow) {
    image.DrawOverZoomed(&dc, zoom);
  } else {
    image.DrawOver(&dc, ToRect(ScrolledClientRect()));
  }
}

/*
 * The base that the three image panes share. It binds each pane's fit, 1:1, show/hide and refresh
 * command ids to common handlers. It keeps zoom and scroll sizes in step with the pictures the
 * subclass names. It paints grey, then the picture, the point markers and the polygon edges, in
 * that order. Subclasses choose which picture gives the zoom, which gives the scroll sizes, which
 * is drawn and how. Every pane reads the one global document g_pDoc. Resizes reach OnSize through
 * viewportEvent, and fit changes go through SetFitMode. Both recompute the zoom before the scroll
 * sizes.
 */
#include "views/ImagePane.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <climits>

#include "app/MainFrame.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "platform/numeric.h"
#include "views/PainterDC.h"

namespace {

const QColor kPaneGrey(102, 102, 102);

// Clamps to half the int range so that adding small offsets (the marker's -5, a scroll position)
// cannot overflow. Example: 3,000,000,000 becomes 1,073,741,823.
int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); }

// Truncated toward zero, kept well inside int so that offsets cannot overflow.
int Trunc(float v) { return ClampToInt(kp::TruncToInt(v)); }

// A GDI box (right and bottom exclusive) as the rectangle a 1-pixel ellipse
// outline is drawn in.
QRect EllipseBox(int left, int top, int right, int bottom) {
  // Width and height are one less than the GDI box. Example: the box (0, 0, 10, 10) becomes
  // QRect(0, 0, 9, 9).
  return QRect(left, top, right - left - 1, bottom - top - 1);
}

}  // namespace

CImagePane::CImagePane(const Ids& ids, QSize initialScrollSize, QWidget* parent)
    : CScrollView(parent), ids_(ids), initialScrollSize_(initialScrollSize) {
  // The right button opens the pane's own menu; no other context menu.
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Clicks arrive at the viewport, so the policy is set there as well as on the pane.
  viewport()->setContextMenuPolicy(Qt::PreventContextMenu);

  // The ids come from the subclass, so each pane's own menu commands reach these shared handlers.
  // Refresh has no update handler.
  OnCommand(ids.fit, &CImagePane::OnViewFit);
  OnUpdate(ids.fit, &CImagePane::OnUpdateViewFit);
  OnCommand(ids.actualSize, &CImagePane::OnViewActualSize);
  OnUpdate(ids.actualSize, &CImagePane::OnUpdateViewActualSize);
  OnCommand(ids.showPoints, &CImagePane::OnShowPoints);
  OnUpdate(ids.showPoints, &CImagePane::OnUpdateShowPoints);
  OnCommand(ids.hidePoints, &CImagePane::OnHidePoints);
  OnUpdate(ids.hidePoints, &CImagePane::OnUpdateHidePoints);
  OnCommand(ids.showLines, &CImagePane::OnShowLines);
  OnUpdate(ids.showLines, &CImagePane::OnUpdateShowLines);
  OnCommand(ids.hideLines, &CImagePane::OnHideLines);
  OnUpdate(ids.hideLines, &CImagePane::OnUpdateHideLines);
  OnCommand(ids.refresh, &CImagePane::OnRefreshView);
  BindPointEditing();
}

CPictavonDoc* CImagePane::GetDocument() const { return g_pDoc; }

void CImagePane::OnInitialUpdate() {
  // Only the scroll sizes and the zoom are reset; fitToWindow keeps its value.
  SetScrollSizes(initialScrollSize_);
  zoom = 1.0f;
}

QRect CImagePane::GetClientRect() const { return QRect(QPoint(0, 0), viewport()->size()); }

QRect CImagePane::ScrolledClientRect() const { return GetClientRect().translated(GetScrollPosition()); }

void CImagePane::InvalidateRect(const QRect& rect) { viewport()->update(rect); }

// ---- zoom and scroll sizes -------------------------------------------------------

float CImagePane::FitZoom(QSize client, int width, int height) {
  // A non-positive size on either side gives 0, so callers can test for no scale instead of
  // dividing by it.
  if (width <= 0 || height <= 0 || client.width() <= 0 || client.height() <= 0) return 0.0f;
  // The smaller ratio keeps the whole picture inside. Example: client 400 x 300, picture 800 x 400
  // gives min(0.5, 0.75) = 0.5; a 100 x 100 picture gives 3.0.
  return static_cast<float>(std::min(static_cast<double>(client.width()) / width,
                                     static_cast<double>(client.height()) / height));
}

void CImagePane::UpdateZoom() {
  if (!fitToWindow) {
    zoom = 1.0f;
    return;
  }
  const CKpImage* image = ZoomImage();
  if (!image) return;
  // A client area without pixels gives no scale; the panes divide by it.
  const float fit = FitZoom(viewport()->size(), image->width, image->height);
  if (fit > 0.0f) zoom = fit;
}

void CImagePane::UpdateScrollSizes() {
  const CKpImage* image = ScrollImage();
  if (!image || fitToWindow) {
    SetScrollSizes(QSize(0, 0));
    return;
  }
  // Example: a 640 x 480 picture gives scroll sizes 639 x 479. The max keeps a zero-sized picture
  // from giving -1.
  SetScrollSizes(QSize(std::max(0, image->width - 1), std::max(0, image->height - 1)));
}

QRect CImagePane::GetVisibleImageRect() const {
  const CPictavonDoc* doc = GetDocument();
  if (!doc || !doc->baseImage) return QRect();
  // Sized from the base image whatever ZoomImage is. The rectangle starts at the client origin and
  // is cut to the client area.
  const QRect picture(0, 0, Trunc(doc->baseImage->width * zoom), Trunc(doc->baseImage->height * zoom));
  return picture.intersected(GetClientRect());
}

void CImagePane::OnSize() {
  // Without the zoom picture a resize changes neither zoom nor scroll sizes.
  if (!ZoomImage()) return;
  UpdateZoom();
  UpdateScrollSizes();
}

bool CImagePane::viewportEvent(QEvent* event) {
  // The base class handles every event first; only resize events then reach OnSize, and the base's
  // result is returned unchanged.
  const bool handled = CScrollView::viewportEvent(event);
  if (event->type() == QEvent::Resize) OnSize();
  return handled;
}

// ---- drawing ---------------------------------------------------------------------

void CImagePane::OnDraw(QPainter& painter) {
  const QRect client = GetClientRect();
  // Grey covers the visible area even when no picture is shown.
  painter.fillRect(ScrolledClientRect(), kPaneGrey);
  CKpImage* image = ShownImage();
  if (!image) return;
  // The whole scrollable area is grey where the picture does not cover it.
  painter.fillRect(QRect(0, 0, std::max(image->width, client.width()), std::max(image->height, client.height())),
                   kPaneGrey);
  CPainterDC dc(painter);
  // Markers and edges come after the picture, so they lie on top of it.
  DrawPicture(dc, *image);
  DrawPointMarkers(painter);
  DrawPolygonEdges(painter);
}

void CImagePane::DrawCurrentLayer(CDC& dc, CKpImage& image) {
  // A long operation's message pump serves this paint while its kernels write
  // the current layer from the source layer: recomposing now would put the
  // composition over the rows written so far, at whatever row the paint
  // came. The layer is shown as it stands; a paint after the operation
  // recomposes as usual.
  const CPictavonDoc* doc = GetDocument();
  if (!doc || !doc->busy) image.RecomposeIfChanged();
  // 1:1 passes the scrolled client rectangle as a GDI rectangle so that only the visible part is
  // drawn.
  if (fitToWindow)
    image.DrawPixelsZoomed(&dc, zoom);
  else
    image.DrawPixels(&dc, ToRect(ScrolledClientRect()));
}

QRect CImagePane::GetPointMarkerRect(int index) const {
  const CPictavonDoc* doc = GetDocument();
  // An index out of range gives an empty rectangle, which contains no point and invalidates
  // nothing.
  if (!doc || index < 0 || index >= doc->GetPointCount()) return QRect();
  const POINT p = doc->GetPoint(index);
  int left, top;
  if (fitToWindow) {
    // Example: point (100, 60) at zoom 0.5 gives (50, 30), so the rectangle is (45, 25, 10, 10).
    // At 1:1 with scroll (40, 0) it is (55, 55, 10, 10).
    left = Trunc(p.x * zoom) - 5;
    top = Trunc(p.y * zoom) - 5;
  } else {
    const QPoint scroll = GetScrollPosition();
    left = ClampToInt(static_cast<long long>(p.x) - scroll.x() - 5);
    top = ClampToInt(static_cast<long long>(p.y) - scroll.y() - 5);
  }
  return QRect(left, top, 10, 10);
}

bool CImagePane::HitSelectedMarker(int x, int y, int index) const {
  // -1 means no point is selected.
  if (index == -1) return false;
  return GetPointMarkerRect(index).contains(x, y);
}

void CImagePane::DrawPointMarker(QPainter& dc, int index) {
  const CPictavonDoc* doc = GetDocument();
  if (!showPoints || !doc || index < 0 || index >= doc->GetPointCount()) return;
  const kp::PointSet& set = doc->pointSet;
  const float X = set.points[index].x * zoom;
  const float Y = set.points[index].y * zoom;
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, false);
  // Each point takes its own colour from the set's red, green and blue arrays.
  dc.setPen(QPen(QColor(set.pointRed[index], set.pointGreen[index], set.pointBlue[index]), 1));
  dc.setBrush(Qt::NoBrush);
  const auto circle = [&](float l, float t, float r, float b) {
    dc.drawEllipse(EllipseBox(Trunc(l), Trunc(t), Trunc(r), Trunc(b)));
  };
  // A circle of radius 5 around the point. The selected point also gets four small circles, one in
  // each quadrant of the marker.
  circle(X - 5, Y - 5, X + 5, Y + 5);
  if (index == set.selectedPoint) {
    circle(X - 5, Y - 5, X - 1, Y - 1);
    circle(X + 1, Y - 5, X + 5, Y - 1);
    circle(X - 5, Y + 1, X - 1, Y + 5);
    circle(X + 1, Y + 1, X + 5, Y + 5);
  }
  dc.restore();
}

void CImagePane::DrawPointMarkers(QPainter& dc) {
  const CPictavonDoc* doc = GetDocument();
  if (!doc) return;
  for (int i = 0; i < doc->GetPointCount(); ++i) DrawPointMarker(dc, i);
}

void CImagePane::DrawEdge(QPainter& dc, int i, int j) {
  const CPictavonDoc* doc = GetDocument();
  if (!showLines || !doc) return;
  const POINT a = doc->GetPoint(i);
  const POINT b = doc->GetPoint(j);
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, false);
  // The end pixel stays out, as a line to a point leaves it; drawn twice,
  // an inverted edge is gone again.
  QPen pen(Qt::white, 1);
  pen.setCapStyle(Qt::FlatCap);
  dc.setPen(pen);
  // XOR only where the paint engine supports raster operations; otherwise a plain white line is
  // drawn.
  if (dc.paintEngine() && dc.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
    dc.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  dc.drawLine(QPoint(Trunc(a.x * zoom), Trunc(a.y * zoom)), QPoint(Trunc(b.x * zoom), Trunc(b.y * zoom)));
  dc.restore();
}

void CImagePane::DrawPolygonEdges(QPainter& dc) {
  const CPictavonDoc* doc = GetDocument();
  if (!doc) return;
  const int n = doc->GetPointCount();
  // Two points give one edge, and the closing edge starts at three. Example: 4 points give 0-1,
  // 1-2, 2-3 and 3-0.
  if (n < 2) return;
  for (int i = 0; i + 1 < n; ++i) DrawEdge(dc, i, i + 1);
  if (n >= 3) DrawEdge(dc, n - 1, 0);
}

// ---- mouse ---------------------------------------------------------------------------

void CImagePane::SetCapture() { viewport()->grabMouse(); }

void CImagePane::ReleaseCapture() {
  // Released only while the viewport is the grabber, so a grab held by another widget stays.
  if (HasCapture()) viewport()->releaseMouse();
}

bool CImagePane::HasCapture() const { return QWidget::mouseGrabber() == viewport(); }

void CImagePane::OnRButtonDown(QPoint point) {
  const CPictavonDoc* doc = GetDocument();
  if (!doc || !doc->baseImage || !g_pMainFrame) return;
  // The marker menu when the click lands on the selected point's marker, otherwise the pane's
  // general menu.
  const int menu =
      HitSelectedMarker(point.x(), point.y(), doc->GetSelectedPoint()) ? ids_.markerMenu : ids_.generalMenu;
  g_pMainFrame->TrackPopupMenu(menu, viewport()->mapToGlobal(point));
}

void CImagePane::mousePressEvent(QMouseEvent* event) {
  // A left press goes to point editing only and is not passed on. A right press opens the menu and
  // then reaches the base handler.
  if (event->button() == Qt::LeftButton) {
    OnLButtonDown(0, event->position().toPoint());
    return;
  }
  if (event->button() == Qt::RightButton) OnRButtonDown(event->position().toPoint());
  CScrollView::mousePressEvent(event);
}

// ---- commands -----------------------------------------------------------------------

void CImagePane::SetFitMode(int fit) {
  // The zoom comes before the scroll sizes, which are zero in fit mode. Then comes a repaint, and
  // then the subclass hook (the left pane writes its profile setting).
  fitToWindow = fit;
  UpdateZoom();
  UpdateScrollSizes();
  Invalidate();
  OnFitChanged();
}

void CImagePane::OnViewFit() {
  // Acts only on a change, so the hook does not run when the mode is already set.
  if (!fitToWindow) SetFitMode(1);
}

void CImagePane::OnViewActualSize() {
  if (fitToWindow) SetFitMode(0);
}

void CImagePane::OnUpdateViewFit(CCmdUI* ui) {
  // Enabled only with a zoom picture; the check mark follows the mode.
  ui->Enable(ZoomImage() != nullptr);
  ui->SetCheck(fitToWindow != 0);
}

void CImagePane::OnUpdateViewActualSize(CCmdUI* ui) {
  ui->Enable(ZoomImage() != nullptr);
  ui->SetCheck(fitToWindow == 0);
}

void CImagePane::InvalidateAllMarkers() {
  const CPictavonDoc* doc = GetDocument();
  if (!doc) return;
  // Showing or hiding points repaints only the marker rectangles; the line commands repaint the
  // whole pane.
  for (int i = 0; i < doc->GetPointCount(); ++i) InvalidateRect(GetPointMarkerRect(i));
}

void CImagePane::OnShowPoints() {
  showPoints = 1;
  InvalidateAllMarkers();
}

void CImagePane::OnHidePoints() {
  showPoints = 0;
  InvalidateAllMarkers();
}

// The checks compare with exactly 1 and 0.
void CImagePane::OnUpdateShowPoints(CCmdUI* ui) { ui->SetCheck(showPoints == 1); }

void CImagePane::OnUpdateHidePoints(CCmdUI* ui) { ui->SetCheck(showPoints == 0); }

void CImagePane::OnShowLines() {
  showLines = 1;
  Invalidate();
}

void CImagePane::OnHideLines() {
  showLines = 0;
  Invalidate();
}

void CImagePane::OnUpdateShowLines(CCmdUI* ui) { ui->SetCheck(showLines == 1); }

void CImagePane::OnUpdateHideLines(CCmdUI* ui) { ui->SetCheck(showLines == 0); }

void CImagePane::OnRefreshView() { Invalidate(); }

// Point editing in the panes: a click selects a marker or inserts a point on
// an edge, a double-click appends one, a drag or an arrow key moves the
// selected one, the marker menu deletes or snaps it. The three panes behave
// alike, each in its own zoom and scroll position, and every edit shows in
// all three at once.
//
// The edges are inverted pixels. They are drawn only when a pane paints, so
// an edit redraws the places an edge leaves and takes: during a drag the
// bands of the moved lines and the old and new marker, otherwise the bands of
// half-width 2 x edgeWidth around the changed edges.
#include "views/PointEditing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "platform/numeric.h"
#include "resources/resources.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace {

// How far a line's redraw band reaches beyond the line, in screen pixels.
constexpr double kLineMargin = 3.0;

const char* const kArrowKeyQuestion =
    "ポイントが選択された状態で矢印キーが押されました。\n"
    "矢印キーによるポイントの移動は等倍表示の時に限られます。\n"
    "等倍表示に切り替えますか？";

// The delete and snap commands of each pane, by its marker menu.
struct MarkerCommands {
  int markerMenu;
  int remove;
  int snap;
};
constexpr MarkerCommands kMarkerCommands[] = {
    {IDR_LEFT_MARKER_MENU, ID_LEFT_POINT_DELETE, ID_LEFT_POINT_SNAP},
    {IDR_CENTER_MARKER_MENU, ID_CENTER_POINT_DELETE, ID_CENTER_POINT_SNAP},
    {IDR_RIGHT_MARKER_MENU, ID_RIGHT_POINT_DELETE, ID_RIGHT_POINT_SNAP},
};

int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Where OnDraw puts a coordinate of a line end: truncated, kept well inside int.
int DrawnCoordinate(int v, float zoom) {
  return std::clamp(kp::TruncToInt(v * zoom), INT_MIN / 2, INT_MAX / 2);
}

bool IsArrowKey(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// The part of a polygon on one side of a line x = bound or y = bound.
std::vector<QPointF> ClipHalfPlane(const std::vector<QPointF>& in, bool alongX, double bound, bool keepAbove) {
  const auto coordinate = [alongX](const QPointF& p) { return alongX ? p.x() : p.y(); };
  const auto inside = [&](const QPointF& p) { return keepAbove ? coordinate(p) >= bound : coordinate(p) <= bound; };
  std::vector<QPointF> out;
  for (size_t i = 0; i < in.size(); ++i) {
    const QPointF& a = in[i];
    const QPointF& b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) out.push_back(a + (b - a) * ((bound - coordinate(a)) / (coordinate(b) - coordinate(a))));
  }
  return out;
}

// A polygon as a region of the client area. Its far corners are cut off
// first: a point dragged far away must not make a region of a million rows.
QRegion RegionInClient(std::vector<QPointF> polygon, const QRect& client) {
  const QRectF window = QRectF(client).adjusted(-2, -2, 2, 2);
  polygon = ClipHalfPlane(polygon, true, window.left(), true);
  polygon = ClipHalfPlane(polygon, true, window.right(), false);
  polygon = ClipHalfPlane(polygon, false, window.top(), true);
  polygon = ClipHalfPlane(polygon, false, window.bottom(), false);
  if (polygon.size() < 3) return QRegion();
  QPolygon corners;
  for (const QPointF& p : polygon) corners << QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
  return QRegion(corners, Qt::OddEvenFill);
}

// The edges that meet at point s of n, as the point pairs they join.
std::vector<std::pair<int, int>> EdgesAt(int s, int n) {
  if (n < 2) return {};
  if (n == 2) return {{s, 1 - s}};
  return {{s, (s + 1) % n}, {s, (s + n - 1) % n}};
}

// The edge arriving at point s of n.
int EdgeBefore(int s, int n) { return s > 0 ? s - 1 : n - 1; }

template <class F>
PaneRegions InEachPane(F&& regionOf) {
  PaneRegions regions;
  const auto panes = PointPanes();
  for (size_t i = 0; i < panes.size(); ++i)
    if (panes[i]) regions[i] = regionOf(*panes[i]);
  return regions;
}

PaneRegions MarkerRegionsInAllPanes(int index) {
  return InEachPane([index](CImagePane& pane) { return QRegion(pane.MarkerRedrawRect(index)); });
}

// What a drag of point s redraws in each pane: its marker and its edges.
PaneRegions DragRegions(int s, int n) {
  return InEachPane([s, n](CImagePane& pane) {
    QRegion region(pane.MarkerRedrawRect(s));
    for (const auto& [i, j] : EdgesAt(s, n)) region += pane.EdgeLineBand(i, j);
    return region;
  });
}

}  // namespace

// ---- redrawing in all panes ---------------------------------------------------------

std::array<CImagePane*, 3> PointPanes() { return {g_pView, g_pDKPView, g_pCenterView}; }

PaneRegions EdgeRegionsInAllPanes(int index) {
  return InEachPane([index](CImagePane& pane) { return pane.EdgeRedrawRegion(index); });
}

void InvalidateInAllPanes(const PaneRegions& regions) {
  const auto panes = PointPanes();
  for (size_t i = 0; i < panes.size(); ++i)
    if (panes[i] && !regions[i].isEmpty()) panes[i]->viewport()->update(regions[i]);
}

void InvalidateMarkerInAllPanes(int index) { InvalidateInAllPanes(MarkerRegionsInAllPanes(index)); }

void InvalidateEdgeInAllPanes(int index) { InvalidateInAllPanes(EdgeRegionsInAllPanes(index)); }

void InvalidateAllPanes() {
  for (CImagePane* pane : PointPanes())
    if (pane) pane->Invalidate();
}

// ---- geometry of one pane -----------------------------------------------------------

int CDKPView::HitTestEdge(int x, int y) {
  CPictavonDoc* doc = g_pDoc;
  if (!doc) return -1;
  return kp::HitTestEdge(doc->pointSet.points, x, y, doc->addPointSensitivity, doc->edgeWidth);
}

void CImagePane::MakeEdgeRegion(int index, int tolerance) {
  CPictavonDoc* doc = GetDocument();
  viewEdgeRegion = QRegion();
  if (!doc || index < 0 || index >= doc->GetPointCount()) return;
  doc->BuildEdgeHexagon(index, tolerance, 1);
  const QPoint scroll = GetScrollPosition();
  std::vector<QPointF> corners;
  for (int k = 0; k < 6; ++k) {
    const kp::Point64 c = doc->edgeHexagon.corners[k];
    viewHexagon[k] = {kp::TruncToInt64(static_cast<double>(zoom) * c.x - scroll.x()),
                      kp::TruncToInt64(static_cast<double>(zoom) * c.y - scroll.y())};
    corners.emplace_back(static_cast<double>(viewHexagon[k].x), static_cast<double>(viewHexagon[k].y));
  }
  viewEdgeRegion = RegionInClient(std::move(corners), GetClientRect());
}

QRegion CImagePane::EdgeLineBand(int i, int j) const {
  const CPictavonDoc* doc = GetDocument();
  const int n = doc ? doc->GetPointCount() : 0;
  if (i < 0 || i >= n || j < 0 || j >= n) return QRegion();
  const QPoint scroll = GetScrollPosition();
  const auto drawnAt = [&](int index) {
    const POINT p = doc->GetPoint(index);
    return QPointF(static_cast<double>(DrawnCoordinate(p.x, zoom)) - scroll.x(),
                   static_cast<double>(DrawnCoordinate(p.y, zoom)) - scroll.y());
  };
  const QPointF a = drawnAt(i);
  const QPointF b = drawnAt(j);
  const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
  const QPointF along = length > 0 ? (b - a) * (kLineMargin / length) : QPointF(kLineMargin, 0);
  const QPointF across(-along.y(), along.x());
  return RegionInClient({a - along - across, b + along - across, b + along + across, a - along + across},
                        GetClientRect());
}

QRegion CImagePane::EdgeRedrawRegion(int index) {
  const CPictavonDoc* doc = GetDocument();
  const int n = doc ? doc->GetPointCount() : 0;
  if (index < 0 || index >= n) return QRegion();
  MakeEdgeRegion(index, 2 * doc->edgeWidth);
  // At a small zoom the band may be narrower than a pixel.
  return viewEdgeRegion.united(EdgeLineBand(index, index + 1 < n ? index + 1 : 0));
}

QRect CImagePane::MarkerRedrawRect(int index) const {
  const QRect marker = GetPointMarkerRect(index);
  // A circle's corners are truncated on their own and may stick out by one.
  return marker.isNull() ? QRect() : marker.adjusted(-1, -1, 1, 1);
}

POINT CImagePane::ClickImagePosition(QPoint point) const {
  const QPoint scroll = GetScrollPosition();
  const float x = static_cast<float>(point.x()) / zoom + static_cast<float>(scroll.x());
  const float y = static_cast<float>(point.y()) / zoom + static_cast<float>(scroll.y());
  return POINT{kp::TruncToInt(x), kp::TruncToInt(y)};
}

// ---- mouse --------------------------------------------------------------------------

void CImagePane::OnLButtonDown(unsigned, QPoint point) {
  CPictavonDoc* doc = GetDocument();
  if (!doc || QWidget::mouseGrabber()) return;
  const int n = doc->GetPointCount();
  const int selected = doc->GetSelectedPoint();
  bool onMarker = false;
  if (keyDrag) {
    onMarker = selected != -1 && GetPointMarkerRect(selected).contains(point);
    if (onMarker) InvalidateMarkerInAllPanes(selected);
  } else {
    // The lowest index wins where markers overlap; hidden markers count too.
    for (int i = 0; i < n && !onMarker; ++i) {
      if (!GetPointMarkerRect(i).contains(point)) continue;
      doc->pointSet.selectedPoint = i;
      if (selected != -1) InvalidateMarkerInAllPanes(selected);
      InvalidateMarkerInAllPanes(i);
      onMarker = true;
    }
  }
  if (!onMarker) {
    doc->pointSet.selectedPoint = -1;
    if (selected != -1) InvalidateMarkerInAllPanes(selected);
    CPictavonView* left = g_pView;
    if (n >= 3 && !(left && left->inDoubleClick)) {
      const POINT at = ClickImagePosition(point);
      const int e = CDKPView::HitTestEdge(at.x, at.y);
      if (e != -1) {
        const PaneRegions replaced = EdgeRegionsInAllPanes(e);
        const int k = e + 1;
        doc->InsertPoint(at.x, at.y, doc->pointColor.red, doc->pointColor.green, doc->pointColor.blue, k);
        InvalidateMarkerInAllPanes(k);
        InvalidateEdgeInAllPanes(e);
        InvalidateEdgeInAllPanes(k);
        InvalidateInAllPanes(replaced);
        if (left) left->edgeInserted = 1;
      }
    }
  }
  // The following moves drag the selected point, a new one too.
  SetCapture();
}

void CImagePane::OnLButtonDblClk(unsigned, QPoint point) {
  CPictavonDoc* doc = GetDocument();
  CPictavonView* left = g_pView;
  if (!doc) return;
  const POINT at = ClickImagePosition(point);
  if (CDKPView::HitTestEdge(at.x, at.y) == -1 && !(left && left->edgeInserted)) {
    const int c = doc->GetPointCount();
    const int selected = doc->GetSelectedPoint();
    PaneRegions closing;
    if (c >= 3) closing = EdgeRegionsInAllPanes(c - 1);
    const int k = doc->AddPoint(at.x, at.y, doc->pointColor.red, doc->pointColor.green, doc->pointColor.blue) - 1;
    // The point the first click selected is no longer the selection.
    if (selected != -1) InvalidateMarkerInAllPanes(selected);
    InvalidateMarkerInAllPanes(k);
    if (c >= 3) InvalidateInAllPanes(closing);
    if (k >= 1) {
      InvalidateEdgeInAllPanes(k - 1);
      InvalidateEdgeInAllPanes(k);
    }
  }
  if (left) left->inDoubleClick = 1;
}

void CImagePane::OnMouseMove(unsigned flags, QPoint point) {
  if (!keyDrag) DragSelectedPoint(flags, point.x(), point.y());
}

void CImagePane::DragSelectedPoint(unsigned, long long x, long long y) {
  CPictavonDoc* doc = GetDocument();
  if (!doc || !HasCapture()) return;
  const int s = doc->GetSelectedPoint();
  if (s == -1) return;
  const int n = doc->GetPointCount();
  const PaneRegions before = DragRegions(s, n);
  long long px, py;
  if (fitToWindow) {
    px = kp::TruncToInt64(static_cast<float>(x) / zoom);
    py = kp::TruncToInt64(static_cast<float>(y) / zoom);
  } else {
    const QPoint scroll = GetScrollPosition();
    px = x + scroll.x();
    py = y + scroll.y();
  }
  doc->SetPointPos(s, ClampToInt(px), ClampToInt(py));
  InvalidateInAllPanes(before);
  InvalidateInAllPanes(DragRegions(s, n));
}

void CImagePane::OnLButtonUp(unsigned, QPoint) {
  ReleaseCapture();
  if (g_pView) g_pView->inDoubleClick = 0;
}

void CImagePane::mouseDoubleClickEvent(QMouseEvent* event) {
  // Not passed on: the toolkit would take it for a second button-down.
  if (event->button() == Qt::LeftButton)
    OnLButtonDblClk(0, event->position().toPoint());
  else
    event->ignore();
}

void CImagePane::mouseMoveEvent(QMouseEvent* event) {
  OnMouseMove(0, event->position().toPoint());
  CScrollView::mouseMoveEvent(event);
}

void CImagePane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    OnLButtonUp(0, event->position().toPoint());
    return;
  }
  CScrollView::mouseReleaseEvent(event);
}

// ---- keys ---------------------------------------------------------------------------

bool CImagePane::OnKeyDown(int key) {
  CPictavonDoc* doc = GetDocument();
  if (!doc || !IsArrowKey(key)) return false;
  const int s = doc->GetSelectedPoint();
  if (s == -1) return false;
  if (fitToWindow) {
    if (AfxMessageBox(kArrowKeyQuestion, MB_YESNO) == IDYES) OnViewActualSize();
    return true;
  }
  const POINT p = doc->GetPoint(s);
  const QPoint scroll = GetScrollPosition();
  long long cx = static_cast<long long>(p.x) - scroll.x();
  long long cy = static_cast<long long>(p.y) - scroll.y();
  keyDrag = 1;
  if (!HasCapture()) {
    // A click on the marker keeps the point selected and takes the mouse.
    const QRect marker = GetPointMarkerRect(s);
    QPoint click(ClampToInt(cx), ClampToInt(cy));
    if (!marker.contains(click)) click = marker.center();
    OnLButtonDown(0, click);
  }
  switch (key) {
    case Qt::Key_Up:
      --cy;
      break;
    case Qt::Key_Down:
      ++cy;
      break;
    case Qt::Key_Right:
      ++cx;
      break;
    default:
      --cx;
  }
  DragSelectedPoint(0, cx, cy);
  return true;
}

bool CImagePane::OnKeyUp(int key) {
  const CPictavonDoc* doc = GetDocument();
  if (!doc || doc->GetSelectedPoint() == -1 || !HasCapture() || !IsArrowKey(key)) return false;
  OnLButtonUp(0, QPoint());
  keyDrag = 0;
  return true;
}

void CImagePane::keyPressEvent(QKeyEvent* event) {
  // A moved point is not followed by a scroll of the pane.
  if (!OnKeyDown(event->key())) CScrollView::keyPressEvent(event);
}

void CImagePane::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats its press alone, as the system does.
  if (event->isAutoRepeat() || !OnKeyUp(event->key())) CScrollView::keyReleaseEvent(event);
}

void CImagePane::focusOutEvent(QFocusEvent* event) {
  // The arrow key's release goes elsewhere now: the mouse must not stay held.
  if (keyDrag && HasCapture()) {
    OnLButtonUp(0, QPoint());
    keyDrag = 0;
  }
  CScrollView::focusOutEvent(event);
}

// ---- marker menu ----------------------------------------------------------------------

void CImagePane::BindPointEditing() {
  for (const MarkerCommands& c : kMarkerCommands) {
    if (c.markerMenu != ids_.markerMenu) continue;
    OnCommand(c.remove, &CImagePane::OnPointDelete);
    OnCommand(c.snap, &CImagePane::OnPointSnapNearest);
  }
}

void CImagePane::OnPointDelete() {
  CPictavonDoc* doc = GetDocument();
  const int s = doc ? doc->GetSelectedPoint() : -1;
  if (s == -1) return;
  const int n = doc->GetPointCount();
  PaneRegions arriving, leaving;
  if (n >= 2) {
    arriving = EdgeRegionsInAllPanes(EdgeBefore(s, n));
    leaving = EdgeRegionsInAllPanes(s);
  }
  const PaneRegions marker = MarkerRegionsInAllPanes(s);
  doc->DeletePoint(s);
  InvalidateInAllPanes(marker);
  InvalidateInAllPanes(arriving);
  InvalidateInAllPanes(leaving);
  // The edge that now joins the neighbours.
  const int remaining = doc->GetPointCount();
  if (remaining > 0) InvalidateEdgeInAllPanes(EdgeBefore(s, remaining));
}

void CImagePane::OnPointSnapNearest() {
  CPictavonDoc* doc = GetDocument();
  const int s = doc ? doc->GetSelectedPoint() : -1;
  if (s == -1) return;
  const int n = doc->GetPointCount();
  const int t = doc->FindNearestPoint(s);
  if (n >= 2) {
    InvalidateInAllPanes(EdgeRegionsInAllPanes(EdgeBefore(s, n)));
    InvalidateInAllPanes(EdgeRegionsInAllPanes(s));
  }
  InvalidateMarkerInAllPanes(s);
  const POINT target = doc->GetPoint(t);
  doc->SetPointPos(s, target.x, target.y);
  InvalidateMarkerInAllPanes(s);
  if (n >= 2) {
    InvalidateEdgeInAllPanes(EdgeBefore(s, n));
    InvalidateEdgeInAllPanes(s);
  }
}

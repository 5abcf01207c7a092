// What the three panes share: a picture scaled to fit the client area or
// shown 1:1 with scroll bars, a grey background, the point set drawn over
// the picture, the context menus and the show and hide commands.
#pragma once

#include <QRect>
#include <QRegion>

#include "app/ScrollView.h"
#include "model/point_set.h"
#include "platform/types.h"

class CDC;
class CKpImage;
class CPictavonDoc;
class QPainter;

class CImagePane : public CScrollView {
  Q_OBJECT

 public:
  // The command ids and menus of one pane.
  struct Ids {
    int fit, actualSize, showPoints, hidePoints, showLines, hideLines, refresh;
    int markerMenu, generalMenu;
  };

  CImagePane(const Ids& ids, QSize initialScrollSize, QWidget* parent);

  CPictavonDoc* GetDocument() const;

  void OnInitialUpdate() override;
  void OnDraw(QPainter& painter) override;

  // Fit mode: the scale that shows the whole picture in the client area
  // (above 1 for a small one); 1:1: 1.0. Without the picture the zoom stays.
  void UpdateZoom();
  // No scroll bars in fit mode; one pixel less than the picture at 1:1.
  void UpdateScrollSizes();
  // The picture's area on the screen, inside the client area.
  QRect GetVisibleImageRect() const;
  // The fit scale for a client area and a picture; 0 when there is none.
  static float FitZoom(QSize client, int width, int height);

  // ---- point set in client coordinates ----------------------------------------
  // The 10 x 10 marker rectangle of a point.
  QRect GetPointMarkerRect(int index) const;
  bool HitSelectedMarker(int x, int y, int index) const;
  void DrawPointMarker(QPainter& dc, int index);
  void DrawPointMarkers(QPainter& dc);
  void DrawEdge(QPainter& dc, int i, int j);
  void DrawPolygonEdges(QPainter& dc);

  // ---- mouse capture ------------------------------------------------------------
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const;

  // ---- commands -----------------------------------------------------------------
  void OnViewFit();
  void OnViewActualSize();
  void OnUpdateViewFit(CCmdUI* ui);
  void OnUpdateViewActualSize(CCmdUI* ui);
  void OnShowPoints();
  void OnHidePoints();
  void OnUpdateShowPoints(CCmdUI* ui);
  void OnUpdateHidePoints(CCmdUI* ui);
  void OnShowLines();
  void OnHideLines();
  void OnUpdateShowLines(CCmdUI* ui);
  void OnUpdateHideLines(CCmdUI* ui);
  void OnRefreshView();

  // The client area.
  QRect GetClientRect() const;
  void InvalidateRect(const QRect& rect);

  int fitToWindow = 0;
  float zoom = 1.0f;
  int showPoints = 1;
  int showLines = 1;
  int keyDrag = 0;

 protected:
  // The picture whose size gives the zoom; without it fit, 1:1 and resizing
  // do nothing.
  virtual CKpImage* ZoomImage() const = 0;
  // The picture whose size gives the scroll sizes.
  virtual CKpImage* ScrollImage() const = 0;
  // The picture drawn, or null when only the grey background shows.
  virtual CKpImage* ShownImage() const = 0;
  // Draws the picture (scaled or 1:1 at the scroll position).
  virtual void DrawPicture(CDC& dc, CKpImage& image) = 0;
  // The picture's current layer, scaled or 1:1 at the scroll position.
  void DrawCurrentLayer(CDC& dc, CKpImage& image);
  // After the fit or 1:1 command has switched the mode.
  virtual void OnFitChanged() {}

  // Context menu of a right click at a client position.
  virtual void OnRButtonDown(QPoint point);
  // A size change of the client area.
  virtual void OnSize();

  void mousePressEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

  // Client rectangle moved by the scroll position, in picture coordinates.
  QRect ScrolledClientRect() const;
  static RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

 private:
  void SetFitMode(int fit);
  void InvalidateAllMarkers();

  Ids ids_;
  QSize initialScrollSize_;

  // ---- point editing (PointEditing.cpp) -------------------------------------------
 public:
  // The delete and snap commands of this pane's marker menu.
  void BindPointEditing();
  // This pane's copy of the band around an edge at the given half-width, in
  // client coordinates.
  void MakeEdgeRegion(int index, int tolerance);
  // What an edit of edge index must redraw here: its band of half-width
  // 2 x edgeWidth, and never less than the pixels its line covers.
  QRegion EdgeRedrawRegion(int index);
  // The pixels the line from point i to point j covers here, with a margin.
  QRegion EdgeLineBand(int i, int j) const;
  // The marker rectangle with the pixel its circle may reach beyond it.
  QRect MarkerRedrawRect(int index) const;
  // Picture position of a click at a client position.
  POINT ClickImagePosition(QPoint point) const;
  // Moves the selected point to a client position while this pane holds
  // the mouse.
  void DragSelectedPoint(unsigned flags, long long x, long long y);

  void OnLButtonDown(unsigned flags, QPoint point);
  void OnLButtonDblClk(unsigned flags, QPoint point);
  void OnMouseMove(unsigned flags, QPoint point);
  void OnLButtonUp(unsigned flags, QPoint point);
  // True when the key was taken.
  bool OnKeyDown(int key);
  bool OnKeyUp(int key);
  void OnPointDelete();
  void OnPointSnapNearest();

  kp::Point64 viewHexagon[6] = {};
  QRegion viewEdgeRegion;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

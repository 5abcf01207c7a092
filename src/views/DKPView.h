// The right pane: the recoloured region alone on white (the result image's
// current layer). After a photo mosaic it also tells which tile a cell took.
#pragma once

#include <QPoint>

#include "views/ImagePane.h"

class CDKPView : public CImagePane {
  Q_OBJECT

 public:
  explicit CDKPView(QWidget* parent = nullptr);
  ~CDKPView() override;

  void OnInitialUpdate() override;

  // Photo-mosaic hover: selects the tile of the cell under a client position
  // in the tile list and shows the cell's position. Acts only while this
  // pane holds the mouse capture and the mosaic (not the picture before it)
  // is shown.
  void ShowMosaicTileAtPoint(QPoint pt);
  void ShowMosaicTileAt(int x, int y);

  int mosaicHoverBusy = 0;
  int lastMosaicCell = -1;
  // The photo-mosaic cell last hovered.
  int hoverColumn = 0;
  int hoverRow = 0;

 protected:
  CKpImage* ZoomImage() const override;
  CKpImage* ScrollImage() const override;
  CKpImage* ShownImage() const override;
  void DrawPicture(CDC& dc, CKpImage& image) override;

 private:
  void HoverCell(QPoint pt);

  // ---- point editing (PointEditing.cpp) -------------------------------------------
 public:
  // The edge of the document's polygon whose band holds the picture
  // position, or -1 (a miss sets the document's edgeWidth). All three panes
  // use it; it reads only the document.
  static int HitTestEdge(int x, int y);
};

extern CDKPView* g_pDKPView;

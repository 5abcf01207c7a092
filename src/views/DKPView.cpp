/*
 * The right pane draws the result image's current layer and, after a photo mosaic, maps a hovered
 * client position to a mosaic cell. ShowMosaicTileAtPoint acts only when there is a document, this
 * pane holds the mouse capture, showingBefore is 0 and no hover is already running. HoverCell
 * turns the position into a column and row. It asks the main frame to select that cell's tile and
 * show the cell text only when the cell differs from lastMosaicCell. OnInitialUpdate resets that
 * memory to -1.
 */
#include "views/DKPView.h"

#include "app/MainFrame.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "platform/numeric.h"
#include "resources/resources.h"

CDKPView* g_pDKPView = nullptr;

namespace {

constexpr CImagePane::Ids kRightIds{ID_RIGHT_FIT,         ID_RIGHT_ACTUAL_SIZE, ID_RIGHT_SHOW_POINTS,
                                    ID_RIGHT_HIDE_POINTS, ID_RIGHT_SHOW_LINES,  ID_RIGHT_HIDE_LINES,
                                    ID_RIGHT_REFRESH,     IDR_RIGHT_MARKER_MENU, IDR_RIGHT_MENU};

}  // namespace

CDKPView::CDKPView(QWidget* parent) : CImagePane(kRightIds, QSize(100, 100), parent) { g_pDKPView = this; }

CDKPView::~CDKPView() {
  if (g_pDKPView == this) g_pDKPView = nullptr;
}

void CDKPView::OnInitialUpdate() {
  CImagePane::OnInitialUpdate();
  // No cell index is negative, so the first hover after an update counts as a change.
  lastMosaicCell = -1;
}

CKpImage* CDKPView::ZoomImage() const { return GetDocument() ? GetDocument()->resultImage : nullptr; }
CKpImage* CDKPView::ScrollImage() const { return ZoomImage(); }

CKpImage* CDKPView::ShownImage() const {
  CKpImage* result = ZoomImage();
  return result && result->pixels ? result : nullptr;
}

void CDKPView::DrawPicture(CDC& dc, CKpImage& image) { DrawCurrentLayer(dc, image); }

// ---- photo-mosaic hover -----------------------------------------------------------------

void CDKPView::ShowMosaicTileAt(int x, int y) { ShowMosaicTileAtPoint(QPoint(x, y)); }

void CDKPView::ShowMosaicTileAtPoint(QPoint pt) {
  const CPictavonDoc* doc = GetDocument();
  if (!doc || !HasCapture() || doc->showingBefore != 0 || mosaicHoverBusy != 0) return;
  // Guards against re-entry: if the main frame's calls lead back here, the nested call returns at
  // the check above.
  mosaicHoverBusy = 1;
  HoverCell(pt);
  mosaicHoverBusy = 0;
}

void CDKPView::HoverCell(QPoint pt) {
  const CPictavonDoc* doc = GetDocument();
  const CKpImage* result = doc->resultImage;
  // Without a picture or a tile size there is no cell to find.
  if (!result || doc->tileWidth <= 0 || doc->tileHeight <= 0) return;
  const int W = result->width;
  const int H = result->height;
  int column, row;
  if (fitToWindow) {
    const QRect picture(0, 0, kp::TruncToInt(W * zoom), kp::TruncToInt(H * zoom));
    if (!picture.contains(pt)) return;
    // Fit mode divides by the scaled tile size. Example: zoom 0.5, tileWidth 40, x 130 gives 130 /
    // 20 = 6.5, so column 6.
    column = kp::TruncToInt(pt.x() / (doc->tileWidth * zoom));
    row = kp::TruncToInt(pt.y() / (doc->tileHeight * zoom));
  } else {
    // At 1:1 the scroll position turns the client position into picture coordinates before the
    // tile division.
    const QPoint at = pt + GetScrollPosition();
    if (!QRect(0, 0, W, H).contains(at)) return;
    column = at.x() / doc->tileWidth;
    row = at.y() / doc->tileHeight;
  }
  // Computed in long long so that row * mosaicColumns cannot overflow int. Example: column 3, row
  // 2 with 10 columns gives cell 23.
  const long long cell = column + static_cast<long long>(row) * doc->mosaicColumns;
  // A cell past the end of cellTiles leaves the hover position and lastMosaicCell unchanged.
  if (cell < 0 || cell >= static_cast<long long>(doc->cellTiles.size())) return;
  hoverColumn = column;
  hoverRow = row;
  if (cell != lastMosaicCell && g_pMainFrame) {
    g_pMainFrame->SelectTileEntry(doc->cellTiles[cell]);
    g_pDoc->NoOp();
    g_pMainFrame->ShowMosaicCellText();
  }
  lastMosaicCell = static_cast<int>(cell);
}

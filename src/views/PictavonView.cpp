/*
 * The left pane shows the base image in one of four layer modes. It also owns the processing
 * dialog, the capture range dialog and the capture controller, and it prints. The constructor sets
 * the global g_pView to itself and binds one command per draw mode from a table; these are enabled
 * only while the document's compositeMode is set. It also binds the print and capture commands.
 * Printing sends the same OnDraw used on screen to a QPrinter, after the print dialog when asked.
 * The preview dialog calls PrintTo on each paint request.
 */
#include "views/PictavonView.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/ProcessingDialog.h"
#include "app/Profile.h"
#include "capture/CaptureController.h"
#include "capture/CaptureRangeDialog.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "resources/resources.h"

CPictavonView* g_pView = nullptr;

namespace {

constexpr CImagePane::Ids kLeftIds{ID_LEFT_FIT,        ID_LEFT_ACTUAL_SIZE, ID_LEFT_SHOW_POINTS,
                                   ID_LEFT_HIDE_POINTS, ID_LEFT_SHOW_LINES,  ID_LEFT_HIDE_LINES,
                                   ID_LEFT_REFRESH,     IDR_LEFT_MARKER_MENU, IDR_LEFT_MENU};

// Each draw-mode command id with the mode it selects; the lambdas below capture the mode by value.
constexpr struct {
  int id;
  int mode;
} kDrawModes[] = {{ID_VIEW_CURRENT, DRAW_PIXELS},
                  {ID_VIEW_OVERLAY, DRAW_OVER},
                  {ID_VIEW_MASK, DRAW_MASK},
                  {ID_VIEW_BACKGROUND, DRAW_SRC}};

}  // namespace

CPictavonView::CPictavonView(QWidget* parent)
    : CImagePane(kLeftIds, QSize(10, 10), parent),
      processingDialog(new CProcessingDialog(this)),
      captureRangeDialog(new CCaptureRangeDialog(this)),
      captureController(new CCaptureController(*this)) {
  g_pView = this;
  // OnDraw paints every pixel; nothing is erased before it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);

  for (const auto& m : kDrawModes) {
    const int mode = m.mode;
    OnCommand(m.id, [this, mode] { SetDrawMode(mode); });
    OnUpdate(m.id, [this, mode](CCmdUI* ui) {
      ui->SetCheck(drawMode == mode);
      ui->Enable(GetDocument() && GetDocument()->compositeMode);
    });
  }
  OnCommand(ID_FILE_PRINT, &CPictavonView::OnFilePrint);
  OnCommand(ID_FILE_PRINT_DIRECT, &CPictavonView::OnFilePrintDirect);
  OnCommand(ID_FILE_PRINT_PREVIEW, &CPictavonView::OnFilePrintPreview);
  BindCaptureCommands();
}

CPictavonView::~CPictavonView() {
  delete processingDialog;
  delete captureRangeDialog;
  if (g_pView == this) g_pView = nullptr;
}

void CPictavonView::OnInitialUpdate() {
  CImagePane::OnInitialUpdate();
  // Both capture bases get their defaults through base-class references, and then the capture
  // times are recorded.
  static_cast<CaptureSettings&>(*this) = CaptureSettings();
  static_cast<CaptureState&>(*this) = CaptureState();
  RecordCaptureTimes();
}

// ---- picture ---------------------------------------------------------------------------

CKpImage* CPictavonView::ZoomImage() const { return GetDocument() ? GetDocument()->baseImage : nullptr; }
CKpImage* CPictavonView::ScrollImage() const { return ZoomImage(); }
CKpImage* CPictavonView::ShownImage() const { return ZoomImage(); }

void CPictavonView::DrawPicture(CDC& dc, CKpImage& image) {
  // The three layer modes always use the zoomed draw; at 1:1 the zoom is 1.0, so the layer is
  // drawn full size. An empty layer draws nothing and leaves grey.
  switch (drawMode) {
    case DRAW_SRC:
      if (!image.IsSrcEmpty()) image.DrawSrcZoomed(&dc, zoom);
      return;
    case DRAW_OVER:
      if (!image.IsOverEmpty()) image.DrawOverZoomed(&dc, zoom);
      return;
    case DRAW_MASK:
      if (!image.IsMaskEmpty()) image.DrawMaskZoomed(&dc, zoom);
      return;
    default:
      // DRAW_PIXELS and any unknown mode draw the current layer, and only when it has pixels.
      if (image.pixels) DrawCurrentLayer(dc, image);
  }
}

void CPictavonView::OnFitChanged() { WriteFitSetting(); }

// Writes "TRUE" or "FALSE" under the view section's sFit key.
void CPictavonView::WriteFitSetting() { WriteProfileString("view", "sFit", fitToWindow ? "TRUE" : "FALSE"); }

void CPictavonView::SetDrawMode(int mode) {
  drawMode = mode;
  // Only the picture's visible rectangle is repainted; switching back to the current layer
  // repaints the whole pane.
  if (GetDocument() && GetDocument()->baseImage) InvalidateRect(GetVisibleImageRect());
  if (mode == DRAW_PIXELS) Invalidate();
}

void CPictavonView::OnViewCurrent() { SetDrawMode(DRAW_PIXELS); }
void CPictavonView::OnViewOverlay() { SetDrawMode(DRAW_OVER); }
void CPictavonView::OnViewMask() { SetDrawMode(DRAW_MASK); }
void CPictavonView::OnViewBackground() { SetDrawMode(DRAW_SRC); }

// ---- processing dialog ------------------------------------------------------------------

void CPictavonView::ShowProcessingDialog() {
  // The first call creates the modeless window; later calls show it again.
  if (processingDialog->IsCreated())
    processingDialog->show();
  else
    processingDialog->CreateModeless();
}

void CPictavonView::HideProcessingDialog() { OnAbortProcessing(0, 0); }

long CPictavonView::OnAbortProcessing(unsigned long, long) {
  if (CPictavonDoc* doc = GetDocument()) {
    // With busy at 0, the next paint of a current layer recomposes it again.
    doc->busy = 0;
    doc->batchSave = 0;
  }
  processingDialog->hide();
  return 0;
}

// ---- printing -------------------------------------------------------------------------------

bool CPictavonView::OnPreparePrinting(QPrinter& printer) { return DoPreparePrinting(printer); }

bool CPictavonView::DoPreparePrinting(QPrinter& printer) {
  QPrintDialog dialog(&printer, g_pMainFrame);
  return dialog.exec() == QDialog::Accepted;
}

void CPictavonView::OnBeginPrinting(QPainter&) {}

void CPictavonView::OnEndPrinting(QPainter&) {}

bool CPictavonView::PrintTo(QPrinter& printer) {
  QPainter painter;
  // If the painter cannot start on the printer, no hook runs and the caller reports the failure.
  if (!painter.begin(&printer)) return false;
  OnBeginPrinting(painter);
  OnDraw(painter);
  OnEndPrinting(painter);
  painter.end();
  return true;
}

void CPictavonView::PrintDocument(bool askFirst) {
  QPrinter printer;
  if (askFirst && !OnPreparePrinting(printer)) return;
  // A cancelled print dialog returns quietly; the message box appears only when printing cannot
  // start.
  if (!PrintTo(printer)) AfxMessageBox("印刷を開始できませんでした。");
}

void CPictavonView::OnFilePrint() { PrintDocument(true); }

void CPictavonView::OnFilePrintDirect() { PrintDocument(false); }

void CPictavonView::OnFilePrintPreview() {
  QPrintPreviewDialog preview(g_pMainFrame);
  // Each preview page request draws the pane through PrintTo; its result is not checked here.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintTo(*printer); });
  preview.exec();
}

// Repaint and its flat-colour twin: the region of the point set recoloured in
// the result image, the right and centre panes redrawn.
#include <QElapsedTimer>

#include "app/CmdTarget.h"
#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "document/PictureSizes.h"
#include "image/KpImage.h"
#include "model/outline.h"
#include "resources/resources.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace {

// A base picture of the result's size to repaint from.
bool BaseFitsResult(const CPictavonDoc& doc) {
  const CKpImage* base = doc.baseImage;
  const CKpImage* result = doc.resultImage;
  return base && result && base->pixels && base->width == result->width && base->height == result->height;
}

void InvalidatePicture(CImagePane* pane) {
  if (pane) pane->InvalidateRect(pane->GetVisibleImageRect());
}

// Drawing two scaled panes costs more than repainting a picture of a few
// megapixels; a series shows its progress without drawing every colour.
constexpr qint64 kSeriesRedrawMs = 100;
QElapsedTimer g_lastSeriesRedraw;

}  // namespace

void CPictavonDoc::BindRepaintCommands() {
  OnCommand(ID_REPAINT, &CPictavonDoc::OnRepaint);
  OnCommand(ID_REGION_FILL_PAINT_COLOR, &CPictavonDoc::OnRegionFillPaintColor);
  OnCommand(ID_FINE_ADJUST_MODE, &CPictavonDoc::OnFineAdjustMode);
  for (int id :
       {ID_REPAINT, ID_REGION_FILL_PAINT_COLOR, ID_AUTOSAVE_125, ID_AUTOSAVE_729, ID_AUTOSAVE_4913, ID_AUTOSAVE_35937})
    OnUpdate(id, &CPictavonDoc::OnUpdateRepaint);

  OnCommand(ID_RIGHT_SAVE_JPEG, &CPictavonDoc::OnSaveRightJpeg);
  OnCommand(ID_CENTER_SAVE_JPEG, &CPictavonDoc::OnSaveCenterJpeg);
  OnCommand(ID_RIGHT_SAVE_PNG, &CPictavonDoc::OnSaveRightPng);
  OnCommand(ID_CENTER_SAVE_PNG, &CPictavonDoc::OnSaveCenterPng);
  OnCommand(ID_SAVE_REGION_JPEG, &CPictavonDoc::OnSaveRegionJpeg);
  OnCommand(ID_SAVE_REGION_PNG, &CPictavonDoc::OnSaveRegionPng);
  OnCommand(ID_TEST_SAVE_REGION, &CPictavonDoc::OnTestSaveRegion);
  for (int id : {ID_CENTER_SAVE_JPEG, ID_RIGHT_SAVE_JPEG, ID_CENTER_SAVE_PNG, ID_RIGHT_SAVE_PNG, ID_SAVE_REGION_JPEG,
                 ID_SAVE_REGION_PNG})
    OnUpdate(id, &CPictavonDoc::OnUpdateSaveResult);
  OnCommand(ID_SAVE_WITH_HISTORY, &CPictavonDoc::OnSaveRightImage);
  OnUpdate(ID_SAVE_WITH_HISTORY, &CPictavonDoc::OnUpdateSaveRightImage);
  OnCommand(ID_SAVE_LEFT_IMAGE, &CPictavonDoc::OnSaveLeftImage);
  OnUpdate(ID_SAVE_LEFT_IMAGE, &CPictavonDoc::OnUpdateSaveLeftImage);

  OnCommand(ID_AUTOSAVE_125, &CPictavonDoc::OnAutoSaveColors125);
  OnCommand(ID_AUTOSAVE_729, &CPictavonDoc::OnAutoSaveColors729);
  OnCommand(ID_AUTOSAVE_4913, &CPictavonDoc::OnAutoSaveColors4913);
  OnCommand(ID_AUTOSAVE_35937, &CPictavonDoc::OnAutoSaveColors35937);
  OnCommand(ID_AUTOSAVE_729_UNBATCHED, &CPictavonDoc::OnAutoSaveColors729Unbatched);
}

void CPictavonDoc::RedrawResultPanes(bool centreOnly) {
  if (seriesRunning) {
    if (g_lastSeriesRedraw.isValid() && g_lastSeriesRedraw.elapsed() < kSeriesRedrawMs) return;
    g_lastSeriesRedraw.start();
  }
  if (!centreOnly) InvalidatePicture(g_pDKPView);
  InvalidatePicture(g_pCenterView);
}

void CPictavonDoc::OnUpdateRepaint(CCmdUI* ui) { ui->Enable(GetPointCount() >= 3 && baseImage); }

void CPictavonDoc::OnRepaint() { RepaintRegion(false); }

void CPictavonDoc::OnRegionFillPaintColor() { RepaintRegion(true); }

void CPictavonDoc::OnFineAdjustMode() { repainted = 1; }

bool CPictavonDoc::RepaintSizesAgree() {
  if (!baseImage || !resultImage || SizeOf(*baseImage) == SizeOf(*resultImage)) return true;
  AfxMessageBox("編集中の画像と結果の画像のサイズが異なるため、塗り替えできません。");
  return false;
}

bool CPictavonDoc::RepaintRegion(bool solid) {
  if (busy || !resultImage || GetPointCount() == 0 || !RepaintSizesAgree()) return false;
  busy = 1;
  if (g_pView) g_pView->ShowProcessingDialog();
  if (!BaseFitsResult(*this)) {
    busy = 0;
    if (g_pView) g_pView->HideProcessingDialog();
    return false;
  }

  const kp::BufferOutline outline(pointSet.points, resultImage->height);
  const RgbBytes c = repaintColor;
  bool ok;
  if (solid) {
    CopyBaseToResultSource();
    ok = resultImage->RepaintSolid(outline.region, outline.box, c.red, c.green, c.blue);
  } else {
    // The base becomes the result's source inside the repaint's own passes.
    ok = resultImage->RepaintFrom(baseImage->pixels, outline.region, outline.box, c.red, c.green, c.blue);
  }
  if (ok) {
    showingBefore = 0;
    // A colour-range series keeps the dialog up from one colour to the next.
    if ((!batchSave || solid) && g_pView) g_pView->HideProcessingDialog();
    RedrawResultPanes();
    busy = 0;
    commitState = 1;
    repainted = 1;
    return true;
  }
  // The abort has reset busy, batchSave and the dialog. The repaint left the
  // over layer equal to the source; the current layer shows the base again.
  RestoreResultFromBase();
  InvalidatePicture(g_pDKPView);
  InvalidatePicture(g_pCenterView);
  return false;
}

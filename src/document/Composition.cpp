// Composition mode: an earlier step of the edit history lies under the
// current picture of the base image, which is blended over it through a grey
// mask. The small window on top ends the mode with Escape.
#include <memory>
#include <utility>

#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "capture/CaptureFrameDialog.h"
#include "document/CompositeImageDialog.h"
#include "document/PictavonDoc.h"
#include "document/PictureSizes.h"
#include "image/KpImage.h"
#include "resources/resources.h"
#include "views/PictavonView.h"

namespace {

const char* const kSameStepMessage = "合成画像が現在の画像と同一です。\n合成モードに入れません。";

}  // namespace

void CPictavonDoc::OnUpdateCompositeMode(CCmdUI* ui) { ui->Enable(baseImage && !compositeMode); }

void CPictavonDoc::OnUpdateCompositeOnly(CCmdUI* ui) { ui->Enable(compositeMode); }

void CPictavonDoc::OnCompositeMode() {
  if (!baseImage || !baseImage->pixels || compositeMode || busy) return;
  CCompositeImageDialog dialog(nullptr);
  if (dialog.DoModal() != IDOK) return;
  if (dialog.selectedIndex == historyPos) {
    AfxMessageBox(kSameStepMessage);
    return;
  }
  // The step was read into a picture of its own; only one of the base
  // picture's size becomes the background.
  std::unique_ptr<CKpImage> step = dialog.TakeSelectedPicture();
  if (!step || SizeOf(*step) != SizeOf(*baseImage)) {
    AfxMessageBox(res::LoadString(IDS_STEP_SIZE_DIFFERS));
    return;
  }

  BeginWaitCursor();
  if (g_pMainFrame) g_pMainFrame->setEnabled(false);
  delete compositeWnd;
  compositeWnd = nullptr;
  CKpImage& base = *baseImage;
  CKpImage::FreeLayer(base.srcPixels);
  base.srcPixels = std::exchange(step->srcPixels, nullptr);
  base.FillMask(128);
  base.CopyPixelsToOver();
  base.Compose();
  if (g_pView) {
    g_pView->drawMode = DRAW_PIXELS;
    g_pView->InvalidateRect(g_pView->GetVisibleImageRect());
  }
  if (g_pMainFrame) g_pMainFrame->setEnabled(true);

  auto* window = new CCaptureFrameDialog(g_pMainFrame);
  compositeWnd = window;
  if (window->CreateModeless()) window->show();
  compositeMode = 1;
  EndWaitCursor();
}

void CPictavonDoc::EndCompositeMode() {
  if (baseImage) {
    CKpImage& base = *baseImage;
    base.CopyOverToPixels();
    base.FreeSrc();
    base.FreeOver();
    base.FreeMask();
  }
  if (g_pView) {
    g_pView->drawMode = DRAW_PIXELS;
    g_pView->InvalidateRect(g_pView->GetVisibleImageRect());
  }
}

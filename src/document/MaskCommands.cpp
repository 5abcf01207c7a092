// The mask commands of composition mode: invert, reset, open from a bitmap
// (new or merged) and save as a bitmap.
#include <QFile>

#include "app/FileDialog.h"
#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "document/CustomFileDialog.h"
#include "document/PictavonDoc.h"
#include "effects/dialogs/mosaic/OpenMaskDialog.h"
#include "image/KpImage.h"
#include "resources/resources.h"
#include "views/PictavonView.h"

namespace {

// The blend shows anew in the left pane; drawing recomposes it.
void ShowBlend() {
  if (!g_pView) return;
  g_pView->drawMode = DRAW_PIXELS;
  g_pView->InvalidateRect(g_pView->GetVisibleImageRect());
}

// The frame is disabled under the wait cursor while a mask file is read or
// written; the returned guard undoes both.
struct MaskFileWork {
  MaskFileWork() {
    if (g_pMainFrame) g_pMainFrame->setEnabled(false);
    BeginWaitCursor();
  }
  ~MaskFileWork() { End(); }
  void End() {
    if (ended) return;
    ended = true;
    if (g_pView) g_pView->Invalidate();
    if (g_pMainFrame) g_pMainFrame->setEnabled(true);
    EndWaitCursor();
  }
  bool ended = false;
};

}  // namespace

void CPictavonDoc::OnInvertMask() {
  if (!compositeMode || !baseImage) return;
  baseImage->InvertMask();
  ShowBlend();
}

void CPictavonDoc::OnResetMask() {
  if (!compositeMode || !baseImage) return;
  baseImage->FillMask(128);
  ShowBlend();
}

void CPictavonDoc::OnOpenMask() {
  if (!compositeMode || !baseImage) return;
  CCustomFileDialog files(true, QString(), QString(), OFN_HIDEREADONLY, "bmpファイル(*.bmp)|*.bmp||",
                          nullptr);
  if (files.DoModal() != IDOK) return;
  COpenMaskDialog combine(nullptr);
  if (combine.DoModal() != IDOK) return;

  MaskFileWork work;
  const std::string path = QFile::encodeName(files.GetPathName()).toStdString();
  CKpImage& base = *baseImage;
  bool loaded = false;
  switch (combine.combineMode) {
    case 1:
      loaded = base.MergeMaskBmp(path, /*takeDarker=*/0);
      break;
    case 2:
      loaded = base.MergeMaskBmp(path, /*takeDarker=*/1);
      break;
    default:
      loaded = base.LoadMaskBmp(path);
  }
  if (!loaded) {
    work.End();
    AfxMessageBox(res::LoadString(IDS_FILE_OPEN_FAILED));
    return;
  }
  if (!base.IsSrcEmpty() && !base.IsOverEmpty()) base.Compose();
}

void CPictavonDoc::OnSaveMask() {
  if (!compositeMode || !baseImage) return;
  CFileDialog dialog(false, "bmp", "名称未設定", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "bmpファイル|*.bmp||", nullptr);
  if (dialog.DoModal() != IDOK) return;
  MaskFileWork work;
  if (!baseImage->SaveMaskFile(QFile::encodeName(dialog.GetPathName()).toStdString(), CKpImage::SAVE_BMP)) {
    work.End();
    AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
  }
}

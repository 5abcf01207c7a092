// Opening a picture: the file dialog, one decode, and the three pictures of
// the document made from it.
#include <QFile>
#include <cstring>
#include <memory>

#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "resources/resources.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace {

const char* const kImageFilter =
    "全ての対応ファイル(*.jpg,*.jpeg,*.png)|*.jpg;*.jpeg;*.png|Jpegファイル(*.jpg,*jpeg)|*.jp*g|"
    "pngファイル(*.png)|*.png||";

// A new picture object holding a copy of the picture's current layer.
std::unique_ptr<CKpImage> CopyPicture(const CKpImage& picture) {
  auto copy = std::make_unique<CKpImage>();
  copy->width = picture.width;
  copy->height = picture.height;
  copy->bytesPerPixel = picture.bytesPerPixel;
  copy->bitCount = picture.bitCount;
  copy->name = picture.name;
  copy->pixels = CKpImage::AllocLayerToOverwrite(copy->width, copy->height);
  std::memcpy(copy->pixels, picture.pixels, picture.LayerBytes());
  return copy;
}

void RefreshPane(CImagePane* pane) {
  if (!pane) return;
  pane->UpdateZoom();
  pane->UpdateScrollSizes();
  pane->Invalidate();
}

}  // namespace

void CPictavonDoc::OnUpdateOpenCommands(CCmdUI* ui) { ui->Enable(!busy && !(g_pView && g_pView->capturing)); }

void CPictavonDoc::OnOpenImage() {
  if (busy) return;
  CFileDialog dialog(true, QString(), QString(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     QString::fromUtf8(kImageFilter), nullptr);
  if (dialog.DoModal() == IDOK) {
    const QString name = dialog.GetFileName();
    // The outline and the state of the old picture go only once the new
    // picture stands: a failed or stopped open keeps them.
    if (LoadImages(dialog.GetPathName())) {
      repainted = 0;
      RemoveAllPoints();
      commitState = 0;
      // 確定の取り消し is over for the old picture: don't hold its memory.
      committedPicture.reset();
      if (g_pMainFrame) g_pMainFrame->AddHistoryText(0, "ファイルを開く ( " + name + " )");
    }
  }
  if (g_pView) g_pView->edgeInserted = 0;
}

bool CPictavonDoc::LoadImages(const QString& path) {
  if (busy) return false;
  if (g_pView) g_pView->ShowProcessingDialog();
  busy = 1;

  // Decoded once into a picture of its own; the pictures shown go on being
  // shown (and painted while the load serves events) until it stands.
  auto base = std::make_unique<CKpImage>();
  const bool loaded = base->LoadImageFile(QFile::encodeName(path).toStdString()) && base->pixels;
  const bool aborted = busy == 0;
  std::unique_ptr<CKpImage> result, third;
  if (loaded) {
    result = CopyPicture(*base);
    result->CopyPixelsToOver();
    third = CopyPicture(*base);
  }

  if (g_pMainFrame) g_pMainFrame->setEnabled(true);
  if (!loaded) {
    busy = 0;
    if (g_pView) g_pView->HideProcessingDialog();
    // A stopped load has told the user already.
    if (!aborted) AfxMessageBox(res::LoadString(IDS_OPEN_IMAGE_FAILED));
    return false;
  }

  DeleteImages();
  baseImage = base.release();
  resultImage = result.release();
  thirdImage = third.release();
  DropMosaicPictures();
  RefreshPane(g_pView);
  RefreshPane(g_pDKPView);
  RefreshPane(g_pCenterView);

  busy = 0;
  if (g_pView) g_pView->HideProcessingDialog();
  return true;
}

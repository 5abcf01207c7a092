// Opening a picture: the file dialog, one decode, and the three pictures of
// the document made from it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QWindow>
#include <cstring>
#include <future>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/ProcessingDialog.h"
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

// Layers of the pictures an open replaces, of the new picture's size: they
// are written over rather than made again (a fresh large layer costs a page
// fault per page).
class SpareLayers {
 public:
  SpareLayers(std::initializer_list<CKpImage*> pictures, int width, int height) {
    for (CKpImage* p : pictures) {
      if (!p || p->width != width || p->height != height) continue;
      for (BYTE** layer : {&p->pixels, &p->srcPixels, &p->overPixels, &p->maskPixels})
        if (*layer) {
          spare_.push_back(*layer);
          *layer = nullptr;
        }
    }
  }
  ~SpareLayers() {
    for (BYTE*& layer : spare_) CKpImage::FreeLayer(layer);
  }
  SpareLayers(const SpareLayers&) = delete;
  SpareLayers& operator=(const SpareLayers&) = delete;

  // A spare layer, null when none is left.
  BYTE* Take() {
    if (spare_.empty()) return nullptr;
    BYTE* layer = spare_.back();
    spare_.pop_back();
    return layer;
  }

 private:
  std::vector<BYTE*> spare_;
};

// A new picture object of the picture's size and name, without layers.
std::unique_ptr<CKpImage> EmptyPictureLike(const CKpImage& picture) {
  auto copy = std::make_unique<CKpImage>();
  copy->width = picture.width;
  copy->height = picture.height;
  copy->bytesPerPixel = picture.bytesPerPixel;
  copy->bitCount = picture.bitCount;
  copy->name = picture.name;
  return copy;
}

// Copies of the picture's current layer into the targets, in spare layers
// while there are any, all at once: on the first open after the program
// starts there are none, and the first touch of each fresh layer costs a
// page fault per page, which the system serves on several processors at once.
void CopyLayerInto(const CKpImage& picture, SpareLayers& spares, BYTE** const (&targets)[3]) {
  const auto copyInto = [&picture](BYTE** target, BYTE* layer) {
    if (!layer) layer = CKpImage::AllocLayerToOverwrite(picture.width, picture.height);
    std::memcpy(layer, picture.pixels, picture.LayerBytes());
    *target = layer;
  };
  BYTE* const layers[3] = {spares.Take(), spares.Take(), spares.Take()};
  auto second = std::async(std::launch::async | std::launch::deferred, copyInto, targets[1], layers[1]);
  auto third = std::async(std::launch::async | std::launch::deferred, copyInto, targets[2], layers[2]);
  copyInto(targets[0], layers[0]);
  second.get();
  third.get();
}

// The processing dialog is up and drawn before the decoder takes the thread
// (the window system may take a moment to map it).
void ShowProcessingDialogNow() {
  if (!g_pView) return;
  g_pView->ShowProcessingDialog();
  QWidget* dialog = g_pView->processingDialog;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QWindow* window = dialog->windowHandle();
    if (!window || window->isExposed() || waited.elapsed() >= 200) break;
    QThread::msleep(2);
  }
  dialog->repaint();
}

void RefreshPane(CImagePane* pane) {
  if (!pane) return;
  pane->UpdateZoom();
  pane->UpdateScrollSizes();
  pane->Invalidate();
}

}  // namespace

bool CPictavonDoc::NothingRunning() const { return !busy && !(g_pView && g_pView->capturing); }

void CPictavonDoc::OnUpdateOpenCommands(CCmdUI* ui) { ui->Enable(NothingRunning()); }

void CPictavonDoc::OnOpenImage() {
  if (busy) return;
  CFileDialog dialog(true, QString(), QString(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     QString::fromUtf8(kImageFilter), nullptr);
  if (dialog.DoModal() == IDOK)
    OpenImageFile(dialog.GetPathName());
  else if (g_pView)
    g_pView->edgeInserted = 0;
}

bool CPictavonDoc::OpenImageFile(const QString& path) {
  if (busy) return false;
  // The outline and the state of the old picture go only once the new
  // picture stands: a failed or stopped open keeps them.
  const bool opened = LoadImages(path);
  if (opened) {
    repainted = 0;
    RemoveAllPoints();
    commitState = 0;
    // 確定の取り消し is over for the old picture: don't hold its memory.
    committedPicture.reset();
    if (g_pMainFrame) g_pMainFrame->AddHistoryText(0, "ファイルを開く ( " + QFileInfo(path).fileName() + " )");
  }
  if (g_pView) g_pView->edgeInserted = 0;
  return opened;
}

bool CPictavonDoc::LoadImages(const QString& path) {
  if (busy) return false;
  busy = 1;
  ShowProcessingDialogNow();

  // Decoded once into a picture of its own; the pictures shown go on being
  // shown (and painted while the load serves events) until it stands.
  auto base = std::make_unique<CKpImage>();
  const bool loaded = base->LoadImageFile(QFile::encodeName(path).toStdString()) && base->pixels;
  const bool aborted = busy == 0;
  std::unique_ptr<CKpImage> result, third;
  if (loaded) {
    SpareLayers spares({resultImage, thirdImage, baseImage}, base->width, base->height);
    result = EmptyPictureLike(*base);
    third = EmptyPictureLike(*base);
    CopyLayerInto(*base, spares, {&result->pixels, &result->overPixels, &third->pixels});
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

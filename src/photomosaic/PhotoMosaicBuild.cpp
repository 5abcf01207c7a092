// Command 33097: the result image becomes a photo mosaic of the tile list.
// The build runs on a copy of the picture; the user's picture comes back
// whenever the build does not finish.
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <memory>

#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "image/photo_mosaic_build.h"
#include "platform/host.h"
#include "resources/resources.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace {

void RefreshRightPane(bool fit) {
  if (!g_pDKPView) return;
  if (fit) g_pDKPView->fitToWindow = 1;
  g_pDKPView->UpdateZoom();
  g_pDKPView->Invalidate();
  g_pDKPView->UpdateScrollSizes();
}

// The document's side of the build: events, the abort flag, the tile rows
// and the right pane, which shows the picture while it fills.
class DocumentObserver final : public kp::mosaic::BuildObserver {
 public:
  DocumentObserver(CPictavonDoc& doc, CKpImage* original) : doc_(doc), original_(original) {}
  // Whatever happens, the document never keeps a picture it does not own.
  ~DocumentObserver() override {
    if (showing_ && doc_.resultImage != original_) {
      doc_.resultImage = original_;
      RefreshRightPane(false);
    }
  }

  bool Continue() override {
    kp::PumpMessages();
    return doc_.busy != 0;
  }
  void TileStarted(int tile) override {
    if (!g_pMainFrame) return;
    g_pMainFrame->SelectTileEntry(tile);
    g_pMainFrame->UpdateTileEntry(tile);
  }
  void TileCounted(int tile) override {
    if (g_pMainFrame) g_pMainFrame->UpdateTileEntry(tile);
  }
  void PictureReady(CKpImage& picture) override {
    doc_.resultImage = &picture;
    showing_ = true;
    RefreshRightPane(true);
    redraw_.start();
  }
  void CellPlaced(int, int) override {
    // Drawing the whole picture per cell would cost more than the build.
    if (g_pDKPView && redraw_.elapsed() >= 100) {
      g_pDKPView->Invalidate();
      redraw_.start();
    }
  }
  // The finished picture stays with the document.
  void Keep() { showing_ = false; }

 private:
  CPictavonDoc& doc_;
  CKpImage* original_;
  bool showing_ = false;
  QElapsedTimer redraw_;
};

std::vector<std::string> Encoded(const QStringList& paths) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(paths.size()));
  for (const QString& p : paths) out.push_back(QFile::encodeName(p).toStdString());
  return out;
}

void EndBuild() {
  if (g_pView) g_pView->HideProcessingDialog();
  if (g_pMainFrame) g_pMainFrame->setEnabled(true);
}

}  // namespace

void CPictavonDoc::OnUpdatePhotoMosaicBuild(CCmdUI* ui) {
  ui->Enable(mosaicSettingsDone && !busy && !(g_pView && (g_pView->capturing || g_pView->rangeDialogShown)));
}

void CPictavonDoc::OnPhotoMosaicBuild() {
  if (busy || !resultImage || !resultImage->pixels || !mosaicSettingsDone) return;
  busy = 1;
  if (g_pView) g_pView->ShowProcessingDialog();
  if (g_pMainFrame) g_pMainFrame->setEnabled(false);

  CKpImage* original = resultImage;
  backgroundWidth = original->width;
  backgroundHeight = original->height;
  try {
    original->SaveHistory(MosaicPicturePath(false));
  } catch (const std::exception&) {
    std::remove(MosaicPicturePath(false).c_str());
    beforeSaved = 0;
    EndBuild();
    AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
    return;
  }
  beforeSaved = 1;

  auto picture = std::make_unique<CKpImage>();
  picture->width = original->width;
  picture->height = original->height;
  picture->bytesPerPixel = 3;
  picture->pixels = CKpImage::AllocLayerToOverwrite(original->width, original->height);
  std::memcpy(picture->pixels, original->pixels, original->LayerBytes());

  kp::mosaic::BuildSettings s;
  s.tileWidth = tileWidth;
  s.tileHeight = tileHeight;
  s.columns = mosaicColumns;
  s.rows = mosaicRows;
  s.correctBackground = correctBackground;
  s.backgroundCorrection = backgroundCorrection;
  s.correctTiles = correctTiles;
  s.tileCorrection = tileCorrection;
  s.tileSelectMode = tileSelectMode;
  s.randomness = randomness;
  s.weights = {weightRed, weightGreen, weightBlue};
  kp::mosaic::BuildArrays arrays{tileUsed,     tileUseCount,  tileMeanRed,   tileMeanGreen,  tileMeanBlue,
                                 cellMeanRed,  cellMeanGreen, cellMeanBlue,  cellTiles,      tileDistances,
                                 bestCandidates, usableTileCount};
  const std::vector<std::string> sources = Encoded(tilePaths);
  const std::vector<std::string> work = Encoded(tileTempPaths);

  kp::mosaic::BuildResult result;
  {
    DocumentObserver observer(*this, original);
    result = kp::mosaic::Build(*picture, sources, work, s, arrays, observer);
    if (result.outcome == kp::mosaic::Outcome::Done) {
      try {
        picture->SaveHistory(MosaicPicturePath(true));
        afterSaved = 1;
      } catch (const std::exception&) {
        // The mosaic stays on screen; only "進む" cannot bring it back.
        std::remove(MosaicPicturePath(true).c_str());
        afterSaved = 0;
      }
      observer.Keep();
      delete original;
      resultImage = picture.release();
    }
  }
  DeleteTileTempFiles();

  switch (result.outcome) {
    case kp::mosaic::Outcome::Done: {
      showingBefore = 0;
      builtColumns = mosaicColumns;
      builtRows = mosaicRows;
      builtTileWidth = tileWidth;
      builtTileHeight = tileHeight;
      EndBuild();
      RefreshRightPane(false);
      AfxMessageBox(result.emptyCells == 0
                        ? QString("完了")
                        : QString("完了（%1 コマには合うコマ画像がなく、元の画像のままです。）").arg(result.emptyCells));
      if (g_pDKPView) g_pDKPView->ShowMosaicTileAt(0, 0);
      if (g_pMainFrame && !cellTiles.empty()) g_pMainFrame->SelectTileEntry(cellTiles.front());
      return;
    }
    case kp::mosaic::Outcome::Aborted:
      // The abort button has already ended the long operation.
      EndBuild();
      showingBefore = 1;
      AfxMessageBox(kp::kAbortedMessage);
      return;
    case kp::mosaic::Outcome::WorkFileFailed: {
      // A full or failing disk: the picture from before stays, and every
      // tile keeps the flag it had, its row shown so.
      EndBuild();
      showingBefore = 1;
      if (g_pMainFrame) {
        const int selected = g_pMainFrame->historyList->currentRow();
        for (int tile = 0; tile < static_cast<int>(tileUsed.size()); ++tile) g_pMainFrame->UpdateTileEntry(tile);
        g_pMainFrame->SelectHistoryItem(selected);
      }
      AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
      return;
    }
    case kp::mosaic::Outcome::NoUsableTile:
      EndBuild();
      AfxMessageBox("使用できるコマ画像がありません。");
      return;
    case kp::mosaic::Outcome::BadSettings:
      EndBuild();
      AfxMessageBox("フォトモザイクの設定を確認してください。");
      return;
  }
}

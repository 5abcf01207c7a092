// Command 33097: the result image becomes a photo mosaic of the tile list.
// The build runs on a copy of the picture; the user's picture comes back
// whenever the build does not finish.
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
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

// The right pane and the list are brought up to date this often while the
// build runs; drawing or rewriting them for every cell would cost more than
// the build.
constexpr qint64 kShowEveryMs = 100;

// The tile rows of the right bar follow the build in batches: a rewritten
// row makes the list lay all its rows out again before it can select one, so
// the rows of every tile touched since the last batch are rewritten together
// at a pump, and the last of them is selected. A long list waits longer
// between batches, so that it never takes more than a twentieth of the time.
class TileRows {
 public:
  explicit TileRows(std::size_t tiles) : marked_(tiles, 0) {}

  void Mark(int tile) {
    if (tile < 0 || static_cast<std::size_t>(tile) >= marked_.size()) return;
    marked_[static_cast<std::size_t>(tile)] = 1;
    last_ = tile;
    pending_ = true;
  }
  void MarkAll() {
    std::fill(marked_.begin(), marked_.end(), char{1});
    pending_ = !marked_.empty();
  }
  void ShowIfDue() {
    if (pending_ && (!shown_.isValid() || shown_.elapsed() >= interval_)) Show();
  }
  void Show() {
    if (!pending_) return;
    QElapsedTimer cost;
    cost.start();
    if (g_pMainFrame) {
      g_pMainFrame->UpdateTileEntries(marked_);
      if (last_ >= 0) g_pMainFrame->SelectTileEntry(last_);
    }
    std::fill(marked_.begin(), marked_.end(), char{0});
    pending_ = false;
    interval_ = std::max(kShowEveryMs, 20 * cost.elapsed());
    shown_.start();
  }

 private:
  std::vector<char> marked_;
  int last_ = -1;
  bool pending_ = false;
  QElapsedTimer shown_;
  qint64 interval_ = kShowEveryMs;
};

// The document's side of the build: events, the abort flag, the tile rows
// and the right pane, which shows the picture while it fills.
class DocumentObserver final : public kp::mosaic::BuildObserver {
 public:
  DocumentObserver(CPictavonDoc& doc, CKpImage* original)
      : doc_(doc), original_(original), rows_(doc.tileUsed.size()) {}
  // Whatever happens, the document never keeps a picture it does not own.
  ~DocumentObserver() override {
    if (showing_ && doc_.resultImage != original_) {
      doc_.resultImage = original_;
      RefreshRightPane(false);
    }
  }

  bool Continue() override {
    rows_.ShowIfDue();
    kp::PumpMessages();
    return doc_.busy != 0;
  }
  // The tile's row shows its reset count and is selected.
  void TileStarted(int tile) override { rows_.Mark(tile); }
  void TilesReady() override { rows_.Show(); }
  // The tile's row shows its new count and is selected.
  void TileCounted(int tile) override { rows_.Mark(tile); }
  void PictureReady(CKpImage& picture) override {
    doc_.resultImage = &picture;
    showing_ = true;
    RefreshRightPane(true);
    redraw_.start();
  }
  void CellPlaced(int, int) override {
    if (g_pDKPView && redraw_.elapsed() >= kShowEveryMs) {
      g_pDKPView->Invalidate();
      redraw_.start();
    }
  }
  // The rows of every tile touched so far; all rows when every flag changed.
  void ShowTileRows(bool all) {
    if (all) rows_.MarkAll();
    rows_.Show();
  }
  // The finished picture stays with the document.
  void Keep() { showing_ = false; }

 private:
  CPictavonDoc& doc_;
  CKpImage* original_;
  bool showing_ = false;
  QElapsedTimer redraw_;
  TileRows rows_;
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
    // A refused work file gave every tile its flag back.
    observer.ShowTileRows(result.outcome == kp::mosaic::Outcome::WorkFileFailed);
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
    case kp::mosaic::Outcome::WorkFileFailed:
      // A full or failing disk: the picture from before stays, and every
      // tile keeps the flag it had.
      EndBuild();
      showingBefore = 1;
      AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
      return;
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

// The photo mosaic's tile list, its settings, the before and after pictures
// and the saving of one cell. The build itself is in PhotoMosaicBuild.cpp.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <memory>

#include "app/FileDialog.h"
#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "capture/CaptureFolders.h"
#include "photomosaic/PhotoMosaicDialog.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "model/photo_mosaic.h"
#include "platform/exceptions.h"
#include "resources/photo_mosaic_ids.h"
#include "resources/resources.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace {

// Commands that use the pictures stay disabled while a capture or its range dialog is showing.
bool CaptureRunning() { return g_pView && (g_pView->capturing || g_pView->rangeDialogShown); }

// The zoom is recomputed before the repaint and the scroll sizes, so that both use the size of the
// picture now shown.
void RefreshRightPane() {
  if (!g_pDKPView) return;
  g_pDKPView->UpdateZoom();
  g_pDKPView->Invalidate();
  g_pDKPView->UpdateScrollSizes();
}

// The folder the user picks; empty when cancelled.
QString ChooseFolder() { return capture::BrowseForFolder(g_pMainFrame, "追加するフォルダを選択してください。"); }

}  // namespace

// Connects each command to its handler and its enable test. Adding and clearing tiles share
// OnUpdateOpenCommands.
void CPictavonDoc::BindPhotoMosaicCommands() {
  OnCommand(ID_PHOTO_MOSAIC_SETTINGS, &CPictavonDoc::OnPhotoMosaicSettings);
  OnUpdate(ID_PHOTO_MOSAIC_SETTINGS, &CPictavonDoc::OnUpdatePhotoMosaicSettings);
  OnCommand(ID_PHOTO_MOSAIC_BUILD, &CPictavonDoc::OnPhotoMosaicBuild);
  OnUpdate(ID_PHOTO_MOSAIC_BUILD, &CPictavonDoc::OnUpdatePhotoMosaicBuild);
  OnCommand(ID_ADD_TILE_FOLDER, &CPictavonDoc::OnAddTileFolder);
  OnUpdate(ID_ADD_TILE_FOLDER, &CPictavonDoc::OnUpdateOpenCommands);
  OnCommand(ID_CLEAR_TILES, &CPictavonDoc::OnClearTiles);
  OnUpdate(ID_CLEAR_TILES, &CPictavonDoc::OnUpdateOpenCommands);
  OnCommand(ID_MOSAIC_BEFORE, &CPictavonDoc::OnMosaicBefore);
  OnUpdate(ID_MOSAIC_BEFORE, &CPictavonDoc::OnUpdateMosaicBefore);
  OnCommand(ID_MOSAIC_AFTER, &CPictavonDoc::OnMosaicAfter);
  OnUpdate(ID_MOSAIC_AFTER, &CPictavonDoc::OnUpdateMosaicAfter);
  OnCommand(ID_SAVE_MOSAIC_CELL, &CPictavonDoc::OnSaveMosaicCell);
  OnUpdate(ID_SAVE_MOSAIC_CELL, &CPictavonDoc::OnUpdateSaveMosaicCell);
}

// The before and after pictures use two fixed names in workFolder, encoded as file-system bytes.
// Each build's saves overwrite the files of the last one.
std::string CPictavonDoc::MosaicPicturePath(bool after) const {
  return QFile::encodeName(workFolder + (after ? "/mosaic_after.tmp" : "/mosaic_before.tmp")).toStdString();
}

// ---- the tile list ----------------------------------------------------------------------------

void CPictavonDoc::AppendTile(const QString& path) {
  // The index is taken before anything is appended, so it is the new tile's position in every tile
  // list and the number in its work file's name.
  const int tile = static_cast<int>(tilePaths.size());
  tilePaths << path;
  tileNames << QFileInfo(path).fileName();
  // By number: two tiles of one name must not share a work file.
  tileTempPaths << tileTempFolder + "/mmp_" + QString::number(tile) + ".tmp";
  // A new tile starts out usable, with a use count of 0. tilePaths, tileNames, tileTempPaths,
  // tileUsed and tileUseCount grow together, so they keep one length.
  tileUsed.push_back(1);
  tileUseCount.push_back(0);
  if (g_pMainFrame) g_pMainFrame->AddTileEntry(tile);
}

void CPictavonDoc::OnAddTileFolder() {
  if (busy) return;
  const QString folder = ChooseFolder();
  // An empty folder name means the dialog was cancelled, and nothing changes.
  if (folder.isEmpty()) return;
  // The chosen folder is remembered in the view.
  if (g_pView) g_pView->tileFolder = folder;
  // Regular files only (a pipe or device named *.jpg is never opened), in
  // name order; nothing is read here.
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  // The suffix is compared without case, so "A.JPG" is added but "a.jpeg" is not.
  for (const QFileInfo& entry : entries)
    if (entry.isFile() && entry.suffix().compare("jpg", Qt::CaseInsensitive) == 0)
      AppendTile(entry.absoluteFilePath());
  // Selects the last row. When the folder added nothing, this is the row that was last before.
  if (!tilePaths.isEmpty() && g_pMainFrame) g_pMainFrame->SelectTileEntry(static_cast<int>(tilePaths.size()) - 1);
}

// Empties all five tile lists together, so their lengths stay equal. The main frame's rows are
// left to the caller.
void CPictavonDoc::ClearTileLists() {
  tileNames.clear();
  tileTempPaths.clear();
  tilePaths.clear();
  tileUsed.clear();
  tileUseCount.clear();
}

// Rows are removed from the last tile down, and each tile's row is looked up again before its
// removal.
void CPictavonDoc::OnClearTiles() {
  if (busy) return;
  // Only the tiles' rows go: the edit history's rows share the list.
  if (g_pMainFrame)
    for (int tile = static_cast<int>(tilePaths.size()) - 1; tile >= 0; --tile)
      g_pMainFrame->DeleteHistoryItem(g_pMainFrame->FindTileEntry(tile));
  ClearTileLists();
  // The left picture (the last tile or frame) goes with its list; no file is
  // deleted.
  delete baseImage;
  // The pointer is set to null before ShowBasePicture so that it shows no picture.
  baseImage = nullptr;
  ShowBasePicture();
}

// ---- settings -------------------------------------------------------------------------------

void CPictavonDoc::OnUpdatePhotoMosaicSettings(CCmdUI* ui) {
  // Both pictures are needed, because the dialog takes its default sizes from them.
  ui->Enable(baseImage && resultImage && !busy && !CaptureRunning());
}

void CPictavonDoc::OnPhotoMosaicSettings() {
  if (busy) return;
  auto dialog = std::make_unique<CPhotoMosaicDialog>();
  CPhotoMosaicDialog& d = *dialog;
  // A missing picture counts as size 0.
  d.backgroundWidth = resultImage ? resultImage->width : 0;
  d.backgroundHeight = resultImage ? resultImage->height : 0;
  // A stored size of zero means no setting yet, so the dialog starts from the picture's own size.
  d.enlargedWidth = enlargedWidth ? enlargedWidth : d.backgroundWidth;
  d.enlargedHeight = enlargedHeight ? enlargedHeight : d.backgroundHeight;
  d.frameWidth = baseImage ? baseImage->width : 0;
  d.frameHeight = baseImage ? baseImage->height : 0;
  d.tileWidth = tileWidth ? tileWidth : d.frameWidth;
  d.tileHeight = tileHeight ? tileHeight : d.frameHeight;
  d.keepEnlargedAspect = keepEnlargedAspect;
  d.keepTileAspect = keepTileAspect;
  d.correctTiles = correctTiles;
  d.correctBackground = correctBackground;
  d.tileSelectMode = tileSelectMode;
  // The dialog is shown the usable tiles, not the whole list.
  d.usableTileCount = kp::mosaic::CountUsable(tileUsed);
  d.tileCorrection = tileCorrection;
  d.backgroundCorrection = backgroundCorrection;
  d.randomness = randomness;
  d.weightBlue = weightBlue;
  d.weightGreen = weightGreen;
  d.weightRed = weightRed;
  d.tileNames = tileNames;
  // Cancelling leaves every setting as it was, and mosaicSettingsDone as well.
  if (d.DoModal() == IDCANCEL) return;

  tileWidth = d.tileWidth;
  tileHeight = d.tileHeight;
  // The enlarged size is stored as WholeCells returns it, not as typed in the dialog.
  const kp::mosaic::Grid grid = kp::mosaic::WholeCells(d.enlargedWidth, d.enlargedHeight, tileWidth, tileHeight);
  mosaicColumns = grid.columns;
  mosaicRows = grid.rows;
  enlargedWidth = grid.width;
  enlargedHeight = grid.height;
  correctBackground = d.correctBackground;
  correctTiles = d.correctTiles;
  keepEnlargedAspect = d.keepEnlargedAspect;
  keepTileAspect = d.keepTileAspect;
  tileSelectMode = d.tileSelectMode;
  tileCorrection = d.tileCorrection;
  backgroundCorrection = d.backgroundCorrection;
  weightRed = d.weightRed;
  weightGreen = d.weightGreen;
  weightBlue = d.weightBlue;
  // More candidates than usable tiles would only repeat the same ones.
  randomness = std::max(1, std::min(d.randomness, kp::mosaic::CountUsable(tileUsed)));
  // This flag enables the build command.
  mosaicSettingsDone = 1;
}

// ---- before and after -----------------------------------------------------------------------

void CPictavonDoc::OnUpdateMosaicBefore(CCmdUI* ui) { ui->Enable(showingBefore == 0 && beforeSaved && !busy); }

// The after picture can be brought back only while the before picture is showing.
void CPictavonDoc::OnUpdateMosaicAfter(CCmdUI* ui) { ui->Enable(showingBefore && afterSaved && !busy); }

namespace {

// The result image takes the picture of the file; false (picture kept,
// the user told) when it cannot be read.
bool ShowMosaicPicture(CPictavonDoc& doc, const std::string& path) {
  // The file is loaded into a new image first, so a failed load leaves the result image untouched.
  auto picture = std::make_unique<CKpImage>();
  try {
    picture->LoadHistory(path);
  } catch (const std::exception&) {
    AfxMessageBox(res::LoadString(IDS_OPEN_IMAGE_FAILED));
    return false;
  }
  // The loaded picture is marked as 3 bytes per pixel, whatever the file held.
  picture->bytesPerPixel = 3;
  // The old picture is deleted only after the new one has loaded.
  delete doc.resultImage;
  doc.resultImage = picture.release();
  RefreshRightPane();
  return true;
}

}  // namespace

void CPictavonDoc::OnMosaicBefore() {
  if (busy || !beforeSaved) return;
  // showingBefore changes only when the picture was actually shown.
  if (ShowMosaicPicture(*this, MosaicPicturePath(false))) showingBefore = 1;
}

void CPictavonDoc::OnMosaicAfter() {
  if (busy || !afterSaved) return;
  if (ShowMosaicPicture(*this, MosaicPicturePath(true))) showingBefore = 0;
}

// ---- one cell's picture -----------------------------------------------------------------------

namespace {

// The last hovered cell, as column and row from the bottom of the last
// build's grid; false outside it.
bool HoveredCell(const CPictavonDoc& doc, int& column, int& rowFromBottom) {
  // With no right view, no cell counts as hovered.
  if (!g_pDKPView) return false;
  column = g_pDKPView->hoverColumn;
  const int rowFromTop = g_pDKPView->hoverRow;
  if (column < 0 || column >= doc.builtColumns || rowFromTop < 0 || rowFromTop >= doc.builtRows) return false;
  // The row is flipped: with builtRows 5, hovered row 0 becomes row 4 from the bottom.
  rowFromBottom = doc.builtRows - rowFromTop - 1;
  return true;
}

}  // namespace

void CPictavonDoc::OnUpdateSaveMosaicCell(CCmdUI* ui) {
  int column = 0, row = 0;
  // Enabled only while the after picture is showing and the pointer is over a cell of the last
  // build's grid.
  ui->Enable(baseImage && !busy && !CaptureRunning() && !showingBefore && afterSaved && HoveredCell(*this, column, row));
}

void CPictavonDoc::OnSaveMosaicCell() {
  int column = 0, row = 0;
  if (busy || !afterSaved || !HoveredCell(*this, column, row)) return;
  // The suggested file name uses the column and the row from the bottom, for example "x=2 , y=4".
  CFileDialog dialog(false, "jpg", "x=" + QString::number(column) + " , " + "y=" + QString::number(row),
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Jpegファイル(*.jpg)|*.jpg||", nullptr);
  if (dialog.DoModal() != IDOK) return;
  const QString path = dialog.GetPathName();

  // The main window is disabled while the picture is read and encoded, and enabled again below,
  // whatever the outcome.
  if (g_pMainFrame) g_pMainFrame->setEnabled(false);
  ::BeginWaitCursor();
  // The cell as the mosaic shows it (its tile, shifted when the build
  // corrected tiles), cut from the after picture.
  bool saved = false;
  try {
    CKpImage mosaic;
    // The cell is cut from the saved after picture, not from the picture on screen.
    mosaic.LoadHistory(MosaicPicturePath(true));
    const int w = builtTileWidth, h = builtTileHeight;
    // The cell must lie wholly inside the loaded picture; otherwise saved stays false.
    if (mosaic.pixels && (column + 1) * w <= mosaic.width && (row + 1) * h <= mosaic.height) {
      CKpImage cell;
      cell.width = w;
      cell.height = h;
      cell.bytesPerPixel = 3;
      cell.pixels = cell.AllocLayer();
      const std::size_t stride = static_cast<std::size_t>(mosaic.Stride());
      const std::size_t cellStride = static_cast<std::size_t>(cell.Stride());
      // Row r of the cell comes from picture row row*h + r, starting at byte 3*column*w. Example:
      // w=32, h=24, column 2, row 1: the copy starts at row 24, byte 192, and each row copies 96
      // bytes.
      for (int r = 0; r < h; ++r)
        std::memcpy(cell.pixels + r * cellStride,
                    mosaic.pixels + (static_cast<std::size_t>(row) * h + r) * stride + 3 * static_cast<std::size_t>(column) * w,
                    3 * static_cast<std::size_t>(w));
      saved = cell.SaveJpeg(QFile::encodeName(path).toStdString());
    }
  } catch (const std::exception&) {
    // Any exception from loading, allocating or encoding counts as a failed save.
    saved = false;
  }
  if (g_pMainFrame) g_pMainFrame->setEnabled(true);
  ::EndWaitCursor();
  // The same message covers every failure: an unreadable picture, a cell out of range or a failed
  // write.
  if (!saved) AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
}

// The edit history of the base image (one step file per recorded edit),
// undo and redo, committing the result image into the base image and taking
// that back, and the two file commands of the effects menu.
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <utility>

#include "app/CommandRouting.h"
#include "app/FileDialog.h"
#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/Profile.h"
#include "document/PictavonDoc.h"
#include "document/PictureSizes.h"
#include "image/KpImage.h"
#include "platform/exceptions.h"
#include "resources/resources.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace {

const char* const kSaveAsFilter = "bmpファイル|*.bmp|Jpegファイル(*.jpg)|*.jpg|PNGファイル(*.png)|*.png||";
const char* const kResultFilter = "Jpegファイル(*.jpg)|*.jpg";
const char* const kCommitSizeDiffers = "編集中の画像と結果の画像のサイズが異なるため、確定できません。";

std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Reads history step `step` into the base image (picture and size).
void LoadStep(CPictavonDoc& doc, int step) {
  CKpImage& base = *doc.baseImage;
  const PictureSize before = SizeOf(base);
  base.LoadHistory(doc.GetHistoryFilePath(step));
  if (before != SizeOf(base)) DropOtherLayers(base);
  if (g_pMainFrame) g_pMainFrame->SelectHistoryStep(step);
  doc.ShowBasePicture();
}

}  // namespace

void CPictavonDoc::ShowBasePicture() {
  if (g_pView) {
    g_pView->UpdateZoom();
    g_pView->UpdateScrollSizes();
    g_pView->drawMode = DRAW_PIXELS;
    g_pView->Invalidate();
  }
  // The centre pane takes its scroll sizes from the base image.
  if (g_pCenterView) g_pCenterView->UpdateScrollSizes();
}

void CPictavonDoc::BindHistoryCommands() {
  OnCommand(ID_HISTORY_UNDO, &CPictavonDoc::OnEditUndo);
  OnUpdate(ID_HISTORY_UNDO, &CPictavonDoc::OnUpdateEditUndo);
  OnCommand(ID_HISTORY_REDO, &CPictavonDoc::OnEditRedo);
  OnUpdate(ID_HISTORY_REDO, &CPictavonDoc::OnUpdateEditRedo);
  OnCommand(ID_OPEN_RESULT_IMAGE, &CPictavonDoc::OnOpenResultImage);
  OnUpdate(ID_OPEN_RESULT_IMAGE, &CPictavonDoc::OnUpdateOpenCommands);
  OnCommand(ID_SAVE_IMAGE_AS, &CPictavonDoc::OnSaveImageAs);
  OnUpdate(ID_SAVE_IMAGE_AS, &CPictavonDoc::OnUpdateSaveImageAs);
  OnCommand(ID_COMMIT_EDIT, &CPictavonDoc::OnCommitEdit);
  OnUpdate(ID_COMMIT_EDIT, &CPictavonDoc::OnUpdateCommitEdit);
  OnCommand(ID_UNDO_COMMIT, &CPictavonDoc::OnUndoCommit);
  OnUpdate(ID_UNDO_COMMIT, &CPictavonDoc::OnUpdateUndoCommit);

  OnCommand(ID_COMPOSITE_MODE, &CPictavonDoc::OnCompositeMode);
  OnUpdate(ID_COMPOSITE_MODE, &CPictavonDoc::OnUpdateCompositeMode);
  OnCommand(ID_INVERT_MASK, &CPictavonDoc::OnInvertMask);
  OnCommand(ID_RESET_MASK, &CPictavonDoc::OnResetMask);
  OnCommand(ID_OPEN_MASK, &CPictavonDoc::OnOpenMask);
  OnCommand(ID_SAVE_MASK, &CPictavonDoc::OnSaveMask);
  for (int id : {ID_INVERT_MASK, ID_RESET_MASK, ID_OPEN_MASK, ID_SAVE_MASK})
    OnUpdate(id, &CPictavonDoc::OnUpdateCompositeOnly);
}

// ---- recording ---------------------------------------------------------------------------

void CPictavonDoc::DropRedoTail() {
  if (historyLast <= historyPos) return;
  // The files oldest first, then the rows newest first.
  for (int step = historyPos + 1; step <= historyLast; ++step) {
    // A file that cannot be removed is never read again: the next step of
    // its number overwrites it, and the working folder goes at exit.
    try {
      CKpImage::DeleteTempFile(GetHistoryFilePath(step));
    } catch (const CFileException&) {
    }
  }
  if (g_pMainFrame)
    for (int step = historyLast; step > historyPos; --step) g_pMainFrame->DeleteHistoryStep(step);
  historyLast = historyPos;
}

bool CPictavonDoc::RecordHistoryStep(const QString& name, bool listed) {
  DropRedoTail();
  if (!baseImage || !baseImage->pixels) return false;
  const int step = historyPos + 1;
  const std::string path = GetHistoryFilePath(step);
  // The step counts only once its file is complete.
  try {
    baseImage->SaveHistory(path);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    std::remove(path.c_str());
    ReportException(error);
    return false;
  }
  historyLast = historyPos = step;
  WriteProfileInt("counter", "temp_file", historyLast);
  if (g_pMainFrame && listed) {
    g_pMainFrame->InsertHistoryStep(name, historyPos);
    g_pMainFrame->SelectHistoryStep(historyPos);
  }
  return true;
}

// ---- undo and redo -------------------------------------------------------------------------

void CPictavonDoc::OnUpdateEditUndo(CCmdUI* ui) {
  ui->Enable(historyPos > 0 && baseImage && !compositeMode && !busy);
}

void CPictavonDoc::OnUpdateEditRedo(CCmdUI* ui) {
  ui->Enable(historyPos != historyLast && baseImage && !compositeMode && !busy);
}

void CPictavonDoc::OnEditUndo() {
  if (historyPos <= 0) {
    AfxMessageBox(res::LoadString(IDS_AT_FIRST_STEP));
    return;
  }
  if (!baseImage || compositeMode || busy) return;
  // The position moves only once the step's file has been read.
  LoadStep(*this, historyPos - 1);
  historyPos -= 1;
}

void CPictavonDoc::OnEditRedo() {
  if (historyPos == historyLast) {
    AfxMessageBox(res::LoadString(IDS_AT_LAST_STEP));
    return;
  }
  if (!baseImage || compositeMode || busy) return;
  LoadStep(*this, historyPos + 1);
  historyPos += 1;
}

// ---- commit --------------------------------------------------------------------------------

void CPictavonDoc::OnUpdateCommitEdit(CCmdUI* ui) { ui->Enable(!busy && resultImage && commitState > 0); }

void CPictavonDoc::OnUpdateUndoCommit(CCmdUI* ui) {
  ui->Enable(!busy && resultImage && commitState < 0 && committedPicture);
}

void CPictavonDoc::OnCommitEdit() {
  if (busy || !resultImage) return;
  if (!baseImage || !baseImage->pixels || !resultImage->pixels ||
      SizeOf(*baseImage) != SizeOf(*resultImage)) {
    AfxMessageBox(kCommitSizeDiffers);
    return;
  }
  busy = 1;
  // The base picture moves into a buffer of its own for 確定の取り消し.
  auto kept = std::make_unique<CKpImage>();
  SetSize(*kept, SizeOf(*baseImage));
  kept->bytesPerPixel = baseImage->bytesPerPixel;
  kept->pixels = std::exchange(baseImage->pixels, nullptr);
  CopyResultToBase();
  committedPicture = std::move(kept);
  if (g_pView) g_pView->InvalidateRect(g_pView->GetVisibleImageRect());
  commitState = -1;
  busy = 0;
  if (g_pMainFrame) g_pMainFrame->AddHistoryText(0, "編集を確定");
}

void CPictavonDoc::OnUndoCommit() {
  if (busy || !resultImage) return;
  if (!baseImage || !committedPicture || !committedPicture->pixels) return;
  busy = 1;
  CKpImage& base = *baseImage;
  const PictureSize before = SizeOf(base);
  CKpImage::FreeLayer(base.pixels);
  base.pixels = std::exchange(committedPicture->pixels, nullptr);
  SetSize(base, SizeOf(*committedPicture));
  committedPicture.reset();
  if (before != SizeOf(base)) {
    DropOtherLayers(base);
    ShowBasePicture();
  } else if (g_pView) {
    g_pView->InvalidateRect(g_pView->GetVisibleImageRect());
  }
  commitState = 1;
  busy = 0;
  if (g_pMainFrame) g_pMainFrame->AddHistoryText(0, "確定の取り消し");
}

// ---- open into the result image --------------------------------------------------------------

void CPictavonDoc::OnOpenResultImage() {
  if (busy) return;
  CFileDialog dialog(true, QString(), QString(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     QString::fromUtf8(kResultFilter), nullptr);
  if (dialog.DoModal() != IDOK) return;

  BeginWaitCursor();
  if (g_pMainFrame) g_pMainFrame->setEnabled(false);
  // The load serves events and stops when busy is cleared.
  busy = 1;
  auto image = std::make_unique<CKpImage>();
  const bool loaded = image->LoadImageFile(FileName(dialog.GetPathName())) && image->pixels;
  const bool aborted = busy == 0;
  busy = 0;
  if (g_pMainFrame) g_pMainFrame->setEnabled(true);

  // A refused or failed open keeps the result image there was.
  if (!loaded) {
    // A stopped load has told the user already.
    if (!aborted) AfxMessageBox(res::LoadString(IDS_FILE_OPEN_FAILED));
    EndWaitCursor();
    return;
  }
  // The result image works on the base picture's pixels: one size for both.
  if (baseImage && SizeOf(*baseImage) != SizeOf(*image)) {
    AfxMessageBox(res::LoadString(IDS_SIZE_DIFFERS));
    EndWaitCursor();
    return;
  }

  delete resultImage;
  resultImage = image.release();
  DropMosaicPictures();
  if (g_pDKPView) {
    g_pDKPView->UpdateZoom();
    g_pDKPView->Invalidate();
    g_pDKPView->UpdateScrollSizes();
  }
  // The new result image has no over layer until the next repaint.
  if (g_pCenterView) g_pCenterView->Invalidate();
  EndWaitCursor();
}

void CPictavonDoc::DropMosaicPictures() {
  // Files of their own: the history steps stay.
  if (beforeSaved) {
    std::remove(MosaicPicturePath(false).c_str());
    beforeSaved = 0;
  }
  if (afterSaved) {
    std::remove(MosaicPicturePath(true).c_str());
    afterSaved = 0;
  }
}

// ---- save the base image -----------------------------------------------------------------------

int CPictavonDoc::SaveTypeFromExtension(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == "jpg" || ext == "jpeg") return CKpImage::SAVE_JPEG;
  if (ext == "bmp") return CKpImage::SAVE_BMP;
  if (ext == "png") return CKpImage::SAVE_PNG;
  if (ext == "tif" || ext == "tiff") return CKpImage::SAVE_TIFF;
  return -1;
}

void CPictavonDoc::OnUpdateSaveImageAs(CCmdUI* ui) { ui->Enable(baseImage && !compositeMode && !busy); }

void CPictavonDoc::OnSaveImageAs() {
  if (!baseImage || compositeMode || busy) return;
  CFileDialog dialog(false, "bmp", "名称未設定", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     QString::fromUtf8(kSaveAsFilter), nullptr);
  if (dialog.DoModal() != IDOK) return;

  if (g_pMainFrame) g_pMainFrame->setEnabled(false);
  BeginWaitCursor();
  const QString path = dialog.GetPathName();
  const int type = SaveTypeFromExtension(path);
  bool cancelled = false;
  const bool saved = type >= 0 && baseImage->SaveFile(FileName(path), type, &cancelled);
  if (g_pView) {
    g_pView->drawMode = DRAW_PIXELS;
    g_pView->Invalidate();
  }
  if (g_pMainFrame) g_pMainFrame->setEnabled(true);
  if (!saved && !cancelled) AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
  EndWaitCursor();
}

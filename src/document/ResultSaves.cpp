// Saving what the panes show: the result image's layers as JPEG or PNG, the
// crop of the region's box, and the left or right picture with a history
// entry.
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>

#include "app/FileDialog.h"
#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "model/outline.h"
#include "resources/resources.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace {

using SaveMethod = bool (CKpImage::*)(const std::string&);

const char* const kJpegFilter = "Jpegファイル(*.jpg)|*.jpg||";
const char* const kPngFilter = "PNGファイル(*.png)|*.png||";

struct SaveDialog {
  const char* extension;
  const char* name;
  const char* filter;
};

// The chosen file with its folder; empty when the user cancelled.
QString AskSavePath(const SaveDialog& d) {
  CFileDialog dialog(false, QString::fromUtf8(d.extension), QString::fromUtf8(d.name),
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, QString::fromUtf8(d.filter), nullptr);
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : QString();
}

void EnableFrame(bool on) {
  if (g_pMainFrame) g_pMainFrame->setEnabled(on);
}

// Writes one layer under the save's own busy flag, frame disabled and wait
// cursor.
bool WriteGuarded(CPictavonDoc& doc, CKpImage* image, SaveMethod save, const QString& path) {
  doc.busy = 1;
  EnableFrame(false);
  BeginWaitCursor();
  const bool ok = image && (image->*save)(QFile::encodeName(path).toStdString());
  EnableFrame(true);
  if (!ok) AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
  doc.busy = 0;
  EndWaitCursor();
  return ok;
}

struct ResultSave {
  SaveDialog dialog;
  SaveMethod save;
  bool centre;  // the centre pane's over layer, else the right pane's current layer
};

void SaveResult(CPictavonDoc& doc, const ResultSave& s) {
  if (doc.busy) return;
  const QString path = AskSavePath(s.dialog);
  if (path.isEmpty()) return;
  if (!WriteGuarded(doc, doc.resultImage, s.save, path)) return;
  CImagePane* pane = s.centre ? static_cast<CImagePane*>(g_pCenterView) : static_cast<CImagePane*>(g_pDKPView);
  if (pane) pane->Invalidate();
}

const char* const kNothingToCrop = "ポイントで囲まれた範囲に画像がないため、保存できません。";

// The region's box clipped to the picture: beyond it there is nothing to
// save, and an outline point far outside would ask for a huge crop. Empty
// when the box holds no pixel of the picture.
RECT CropBox(const kp::BufferOutline& outline, const CKpImage& picture) {
  RECT box = outline.box;
  box.left = std::max(box.left, 0);
  box.top = std::max(box.top, 0);
  box.right = std::min(box.right, picture.width);
  box.bottom = std::min(box.bottom, picture.height);
  if (box.right < box.left) box.right = box.left;
  if (box.bottom < box.top) box.bottom = box.top;
  return box;
}

bool IsEmpty(const RECT& box) { return box.right <= box.left || box.bottom <= box.top; }

// The third image cut to the box, everything outside the outline in the
// repaint colour; false when the user aborted. The copy of the picture the
// crop reads goes however the crop ends.
bool CropThird(CPictavonDoc& doc, const kp::BufferOutline& outline, const RECT& box) {
  CKpImage& third = *doc.thirdImage;
  third.CopyPixelsToSrc();
  struct FreeSource {
    CKpImage& image;
    ~FreeSource() { image.FreeSrc(); }
  } freeSource{third};
  const RgbBytes c = doc.repaintColor;
  return third.CropToRegion(outline.region, box, c.red, c.green, c.blue);
}

void SaveRegion(CPictavonDoc& doc, const SaveDialog& dialog, SaveMethod save) {
  if (doc.busy || !doc.thirdImage || doc.GetPointCount() == 0) return;
  const kp::BufferOutline outline(doc.pointSet.points, doc.thirdImage->height);
  const RECT box = CropBox(outline, *doc.thirdImage);
  if (IsEmpty(box)) {
    AfxMessageBox(kNothingToCrop);
    return;
  }
  doc.busy = 1;
  if (g_pView) g_pView->ShowProcessingDialog();
  bool cropped = false;
  try {
    cropped = CropThird(doc, outline, box);
  } catch (...) {
    doc.CopyBaseToThird();
    if (g_pView) g_pView->HideProcessingDialog();
    doc.busy = 0;
    throw;
  }
  if (!cropped) {
    // The abort has reset busy and the dialog.
    doc.CopyBaseToThird();
    return;
  }
  if (g_pView) g_pView->HideProcessingDialog();
  // Nothing else may start while the dialog runs.
  doc.busy = 1;
  EnableFrame(false);
  const QString path = AskSavePath(dialog);
  if (!path.isEmpty()) WriteGuarded(doc, doc.thirdImage, save, path);
  doc.CopyBaseToThird();
  EnableFrame(true);
  doc.busy = 0;
}

struct HistorySave {
  CKpImage* CPictavonDoc::*image;
  const char* historyText;
};

void SaveWithHistory(CPictavonDoc& doc, const HistorySave& s, CImagePane* pane) {
  if (doc.busy) return;
  const QString path = AskSavePath({".jpg", "名称未設定", "Jpegファイル(*.jpg)|*.jpg"});
  if (path.isEmpty()) return;
  if (!WriteGuarded(doc, doc.*s.image, &CKpImage::SaveJpeg, path)) return;
  if (pane) pane->Invalidate();
  if (g_pMainFrame)
    g_pMainFrame->AddHistoryText(0, QString::fromUtf8(s.historyText) + " ( " + QFileInfo(path).fileName() + " )");
}

}  // namespace

void CPictavonDoc::OnUpdateSaveResult(CCmdUI* ui) { ui->Enable(repainted != 0); }

void CPictavonDoc::OnSaveRightJpeg() {
  SaveResult(*this, {{".jpg", "塗り替え部分", kJpegFilter}, &CKpImage::SaveJpeg, false});
}
void CPictavonDoc::OnSaveCenterJpeg() {
  SaveResult(*this, {{".jpg", "塗り替え", kJpegFilter}, &CKpImage::SaveOverJpeg, true});
}
void CPictavonDoc::OnSaveRightPng() {
  SaveResult(*this, {{".PNG", "塗り替え部分", kPngFilter}, &CKpImage::SavePng, false});
}
void CPictavonDoc::OnSaveCenterPng() {
  SaveResult(*this, {{".png", "塗り替え", kPngFilter}, &CKpImage::SaveOverPng, true});
}

void CPictavonDoc::OnSaveRegionJpeg() { SaveRegion(*this, {".jpg", "塗り替え", kJpegFilter}, &CKpImage::SaveJpeg); }
void CPictavonDoc::OnSaveRegionPng() { SaveRegion(*this, {".png", "塗り替え", kPngFilter}, &CKpImage::SavePng); }

void CPictavonDoc::OnTestSaveRegion() {
  if (busy || !thirdImage || GetPointCount() == 0) return;
  const kp::BufferOutline outline(pointSet.points, thirdImage->height);
  const RECT box = CropBox(outline, *thirdImage);
  if (IsEmpty(box)) {
    AfxMessageBox(kNothingToCrop);
    return;
  }
  busy = 1;
  EnableFrame(false);
  BeginWaitCursor();
  try {
    CropThird(*this, outline, box);
  } catch (...) {
    CopyBaseToThird();
    EnableFrame(true);
    busy = 0;
    EndWaitCursor();
    throw;
  }
  EnableFrame(true);
  busy = 0;
  const QString path = AskSavePath({".PNG", "塗り替え部分", kPngFilter});
  if (!path.isEmpty()) WriteGuarded(*this, thirdImage, &CKpImage::SavePng, path);
  CopyBaseToThird();
  EndWaitCursor();
}

void CPictavonDoc::OnSaveRightImage() {
  SaveWithHistory(*this, {&CPictavonDoc::resultImage, "右の画像を保存"}, g_pDKPView);
}

void CPictavonDoc::OnSaveLeftImage() { SaveWithHistory(*this, {&CPictavonDoc::baseImage, "左の画像を保存"}, g_pView); }

void CPictavonDoc::OnUpdateSaveRightImage(CCmdUI* ui) { ui->Enable(!busy && resultImage && commitState != 0); }

void CPictavonDoc::OnUpdateSaveLeftImage(CCmdUI* ui) { ui->Enable(!busy && baseImage && commitState != 0); }

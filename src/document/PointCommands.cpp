// The document's commands on the whole point set: duplicate the selected
// point, delete all points, and save and load point-set files.
#include <QFile>
#include <QFileInfo>

#include "app/FileDialog.h"
#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "model/point_file.h"
#include "resources/resources.h"
#include "views/PictavonView.h"
#include "views/PointEditing.h"

namespace {

const char* const kPointFileFilter = "ポイントセットファイル(*.pts)|*.pts||";
const char* const kPointFileExtension = ".pts";

}  // namespace

void CPictavonDoc::BindPointCommands() {
  OnCommand(ID_DUPLICATE_POINT, &CPictavonDoc::OnDuplicatePoint);
  OnCommand(ID_DELETE_ALL_POINTS, &CPictavonDoc::OnDeleteAllPoints);
  OnUpdate(ID_DELETE_ALL_POINTS, &CPictavonDoc::OnUpdateDeleteAllPoints);
  OnCommand(ID_SAVE_POINTS, &CPictavonDoc::OnSavePoints);
  OnUpdate(ID_SAVE_POINTS, &CPictavonDoc::OnUpdateSavePoints);
  OnCommand(ID_LOAD_POINTS, &CPictavonDoc::OnLoadPoints);
  OnUpdate(ID_LOAD_POINTS, &CPictavonDoc::OnUpdateLoadPoints);
  BindColorCommands();
}

void CPictavonDoc::OnDuplicatePoint() {
  const int s = GetSelectedPoint();
  if (s == -1) return;
  const POINT p = GetPoint(s);
  // The picture does not change: nothing to redraw.
  InsertPoint(p.x, p.y, pointSet.pointRed[s], pointSet.pointGreen[s], pointSet.pointBlue[s], s);
}

void CPictavonDoc::OnUpdateDeleteAllPoints(CCmdUI* ui) {
  OnUpdateSavePoints(ui);
  // A running repaint writes into the result's layers, which delete all replaces.
  if (busy) ui->Enable(false);
}

void CPictavonDoc::OnDeleteAllPoints() {
  if (busy) return;
  RemoveAllPoints();
  // The result panes show the photograph unrepainted again.
  if (RestoreResultFromBase()) resultImage->CopyPixelsToOver();
  InvalidateAllPanes();
  repainted = 0;
  if (g_pView) {
    g_pView->edgeInserted = 0;
    g_pView->inDoubleClick = 0;
  }
}

// ---- point-set files ------------------------------------------------------------

void CPictavonDoc::OnUpdateSavePoints(CCmdUI* ui) { ui->Enable(GetPointCount() > 0); }

void CPictavonDoc::OnUpdateLoadPoints(CCmdUI* ui) { ui->Enable(baseImage != nullptr); }

bool CPictavonDoc::SavePointFile(const QString& path) const {
  return kp::WritePointFile(QFile::encodeName(path).toStdString(), pointSet);
}

bool CPictavonDoc::LoadPointFile(const QString& path) {
  kp::PointFileError error;
  std::optional<kp::PointSet> loaded = kp::ReadPointFile(QFile::encodeName(path).toStdString(), error);
  if (!loaded) {
    AfxMessageBox(error == kp::PointFileError::invalidFormat ? QString("ファイル形式が無効です。")
                                                             : res::LoadString(IDS_FILE_OPEN_FAILED));
    return false;
  }
  pointSet = std::move(*loaded);
  InvalidateAllPanes();
  return true;
}

void CPictavonDoc::OnSavePoints() {
  for (;;) {
    CFileDialog dialog(false, kPointFileExtension, "塗り替え範囲", OFN_HIDEREADONLY, kPointFileFilter, nullptr);
    if (dialog.DoModal() != IDOK) return;
    const QString path = dialog.GetPathName();
    const QFileInfo target(path);
    // Cancel asks for another name.
    if ((target.exists() || target.isSymLink()) &&
        AfxMessageBox("ファイルが既に存在します。\n上書きしますか？", MB_OKCANCEL) != IDOK)
      continue;
    // The old file is replaced only by a complete new one.
    if (!SavePointFile(path)) AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
    return;
  }
}

void CPictavonDoc::OnLoadPoints() {
  CFileDialog dialog(true, kPointFileExtension, QString(), OFN_HIDEREADONLY, kPointFileFilter, nullptr);
  if (dialog.DoModal() != IDOK) return;
  LoadPointFile(dialog.GetPathName());
}

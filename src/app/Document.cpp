/*
 * Runs the document's file commands. Save uses the current path, while save-as, or a save with no
 * path yet, first asks for one through a save dialog. OnSaveDocument then writes through
 * Serialize, and SetPathName records the absolute path, sets the title and adds a recent-file
 * entry. Opening reads a regular file through Serialize, and each path shows a message when it
 * fails.
 */
#include "app/Document.h"

#include <unistd.h>

#include <QDataStream>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/PictavonApp.h"
#include "platform/file_io.h"
#include "resources/resources.h"

CDocument::CDocument() {
  OnCommand(ID_FILE_SAVE, &CDocument::OnFileSave);
  OnCommand(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs);
}

bool CDocument::OnNewDocument() {
  pathName_.clear();
  SetTitle("無題");
  return true;
}

bool CDocument::OnOpenDocument(const QString& path) {
  const int fd = kp::OpenRegularFile(QFile::encodeName(path).constData());
  QFile file;
  // A descriptor that opened but that QFile could not take is closed here before the message.
  if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (fd >= 0) ::close(fd);
    AfxMessageBox(res::LoadString(IDS_FILE_OPEN_FAILED));
    return false;
  }
  QDataStream stream(&file);
  Serialize(stream, false);
  return true;
}

bool CDocument::OnSaveDocument(const QString& path) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    QDataStream stream(&file);
    Serialize(stream, true);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    if (file.commit()) return true;
  }
  AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
  return false;
}

// The base document writes and reads nothing.
void CDocument::Serialize(QDataStream&, bool) {}

void CDocument::SetPathName(const QString& path) {
  pathName_ = QFileInfo(path).absoluteFilePath();
  SetTitle(QFileInfo(path).fileName());
  theApp.AddToRecentFileList(pathName_);
}

void CDocument::SetTitle(const QString& title) {
  title_ = title;
  if (g_pMainFrame) g_pMainFrame->OnUpdateFrameTitle();
}

void CDocument::OnFileSave() { DoSave(pathName_); }

void CDocument::OnFileSaveAs() { DoSave(QString()); }

bool CDocument::DoSave(const QString& path) {
  QString target = path;
  if (target.isEmpty()) {
    const CDocTemplate& t = theApp.docTemplate();
    target = QFileDialog::getSaveFileName(g_pMainFrame, QString(), title_ + t.filterExt,
                                          t.FileDialogFilter());
    if (target.isEmpty()) return false;
  }
  if (!OnSaveDocument(target)) return false;
  SetPathName(target);
  return true;
}

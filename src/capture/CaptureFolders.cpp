/*
 * Shows Qt's own folder dialog, limited to directories, and returns the chosen path, or an empty
 * string when the user cancels or selects nothing.
 */
#include "capture/CaptureFolders.h"

#include <QFileDialog>

namespace capture {

QString BrowseForFolder(QWidget* owner, const QString& title) {
  QFileDialog dialog(owner, title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

}  // namespace capture

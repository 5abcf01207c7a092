#include "app/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "resources/resources.h"

namespace {

// The folder each kind of file was last chosen in, for this run.
QHash<QString, QString>& LastFolders() {
  static QHash<QString, QString> folders;
  return folders;
}

}  // namespace

void CFileDialog::ForgetLastFolders() { LastFolders().clear(); }

CFileDialog::CFileDialog(bool openFileDialog, const QString& defaultExt, const QString& fileName,
                         unsigned flags, const QString& filter, QWidget* parent)
    : QFileDialog(parent) {
  // The widget dialog, so that it can carry extra controls and be driven by tests.
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::HideNameFilterDetails);
  setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (openFileDialog)
    setFileMode((flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  else
    setOption(QFileDialog::DontConfirmOverwrite, !(flags & OFN_OVERWRITEPROMPT));
  if (!defaultExt.isEmpty()) setDefaultSuffix(defaultExt);
  const QStringList filters = FiltersFromPairs(filter);
  if (!filters.isEmpty()) setNameFilters(filters);
  // As the system's dialogs do: start where the same kind of file was chosen last.
  kind_ = filter.isEmpty() ? defaultExt : filter;
  const auto last = LastFolders().constFind(kind_);
  setDirectory(last != LastFolders().constEnd() && QFileInfo(*last).isDir() ? *last : QDir::currentPath());
  if (!fileName.isEmpty()) selectFile(fileName);
}

int CFileDialog::DoModal() {
  // Owned by the main window, as the framework does for a dialog without parent.
  if (!parentWidget() && g_pMainFrame) setParent(g_pMainFrame, windowFlags());
  if (!RunGuarded([this] { OnInitDialog(); })) return IDCANCEL;
  if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return IDCANCEL;
  LastFolders().insert(kind_, QFileInfo(GetPathName()).absolutePath());
  return IDOK;
}

bool CFileDialog::OnInitDialog() { return true; }

QString CFileDialog::GetPathName() const {
  const QStringList files = selectedFiles();
  return files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();
}

QString CFileDialog::GetFileName() const { return QFileInfo(GetPathName()).fileName(); }

QStringList CFileDialog::FiltersFromPairs(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    filters << parts[i] + " (" + patterns + ")";
  }
  return filters;
}

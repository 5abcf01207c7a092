// The framework's open and save file dialog, with its constructor arguments:
// open or save, default extension, initial file name, flags and a filter in
// the "name|patterns|name|patterns||" form.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

// Flags of the file dialogs.
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
inline constexpr unsigned OFN_HIDEREADONLY = 0x4;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

class CFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  CFileDialog(bool openFileDialog, const QString& defaultExt = QString(),
              const QString& fileName = QString(),
              unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
              const QString& filter = QString(), QWidget* parent = nullptr);

  // Runs the dialog modally; IDOK or IDCANCEL.
  int DoModal();
  // The chosen file with its folder, and its name alone.
  QString GetPathName() const;
  QString GetFileName() const;

  // "name|a;b|..." as the dialog's filters "name (a b)"; the names show alone.
  static QStringList FiltersFromPairs(const QString& filter);
  // Forgets the folders the dialogs last used.
  static void ForgetLastFolders();

 protected:
  // Runs once the dialog is built, before it shows.
  virtual bool OnInitDialog();

 private:
  // The kind of file the dialog is for: its filter, or its extension.
  QString kind_;
};

// The application object: start-up, shut-down, the document template, the
// recent-file list and the about box.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "app/CmdTarget.h"

class CGuiHost;
class CMainFrame;
class CPictavonDoc;
class CSaveOptionDialogs;
class CSingleInstance;

// The single-document template: document file type and the frame's parts.
struct CDocTemplate {
  // Parsed from the template string "title\ndoc\nnew\nfilter\next\nid\ntype".
  explicit CDocTemplate(const QString& strings);
  QString FileDialogFilter() const;

  QString windowTitle;
  QString docName;
  QString fileNewName;
  QString filterName;
  QString filterExt;
  QString regFileTypeId;
  QString regFileTypeName;
};

// The four most recent document files, kept in the profile.
class CRecentFileList {
 public:
  explicit CRecentFileList(int size) : size_(size) {}
  void ReadList();
  void WriteList() const;
  void Add(const QString& path);
  const QStringList& files() const { return files_; }

 private:
  int size_;
  QStringList files_;
};

class CPictavonApp : public CCmdTarget {
 public:
  CPictavonApp();
  ~CPictavonApp() override;

  // The program's start-up; false ends the process at once.
  bool InitInstance(const QStringList& arguments);
  // The program's shut-down; returns the exit code.
  int ExitInstance();
  // Closes the frame and the document (the frame closing, in tests too).
  void CloseMainWindow();

  // The framework's document opening: the document reads nothing from the file.
  bool OpenDocumentFile(const QString& path);
  // Files named on the command line or dropped on the frame, one after the
  // other: pictures open as 画像を開く opens them, document files (*.pcv)
  // through the document opening.
  void OpenFiles(const QStringList& paths);
  void AddToRecentFileList(const QString& path);
  const CDocTemplate& docTemplate() const { return docTemplate_; }

  void OnAppAbout();
  void OnFileNew();
  void OnFileOpen();
  void OnFilePrintSetup();
  void OnAppExit();

  // The folder the help files and the sibling program are found below: the
  // program's own folder.
  QString appDir;
  CMainFrame* m_pMainWnd = nullptr;
  CPictavonDoc* m_pDocument = nullptr;
  int m_nNumPreviewPages = 0;

 private:
  bool CreateDocumentAndFrame();

  CDocTemplate docTemplate_;
  std::unique_ptr<CRecentFileList> recentFiles_;
  std::unique_ptr<CSingleInstance> instance_;
  std::unique_ptr<CGuiHost> host_;
  std::unique_ptr<CSaveOptionDialogs> saveOptions_;
};

extern CPictavonApp theApp;

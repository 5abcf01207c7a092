/*
 * Runs the program around one document and one main frame. InitInstance claims the per-user
 * single-instance lock, reads the recent files and the preview page count from the profile, and
 * builds the host and the save-option dialogs. It then creates the document and the frame, shows
 * the window, binds the image library and opens the files named on the command line. ExitInstance
 * closes the frame and the document, frees the library, writes the profile values back and
 * releases the helpers. CDocTemplate splits a newline-separated resource string into fields, and
 * CRecentFileList keeps paths newest first, capped at its size.
 */
#include "app/PictavonApp.h"

#include "imaging/ik5.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>

#include "app/CommandRouting.h"
#include "app/Dialog.h"
#include "app/GuiHost.h"
#include "app/MessageBox.h"
#include "app/MainFrame.h"
#include "app/Profile.h"
#include "app/SaveOptionDialogs.h"
#include "app/SingleInstance.h"
#include "document/PictavonDoc.h"
#include "resources/resources.h"

// The single application object, constructed during static initialisation, so its command bindings
// exist before any menu is used.
CPictavonApp theApp;

namespace {

const char* const kWindowTitle = "Kestrova";
// The number of profile slots for recent files, read and written as the keys File1 to File4.
constexpr int kRecentFiles = 4;
const char* const kNoWorkFolderMessage =
    "一時ファイル用のフォルダを作成できませんでした。\n編集の履歴は保存されません。";

// The about box: icon, version line, a second line and OK.
class CAboutDialog : public CDialog {
 public:
  CAboutDialog() : CDialog(IDD_ABOUTBOX) {}
};

}  // namespace

// ---- document template --------------------------------------------------------------

CDocTemplate::CDocTemplate(const QString& strings) {
  // Fields are taken in order, and missing trailing parts become empty; a three-part string leaves
  // filterName, filterExt and both registry fields empty.
  const QStringList parts = strings.split('\n');
  const auto part = [&](int i) { return i < parts.size() ? parts[i] : QString(); };
  windowTitle = part(0);
  docName = part(1);
  fileNewName = part(2);
  filterName = part(3);
  filterExt = part(4);
  regFileTypeId = part(5);
  regFileTypeName = part(6);
}

// The template's own filter comes first, followed by an entry for all files.
QString CDocTemplate::FileDialogFilter() const { return filterName + ";;すべてのファイル (*)"; }

// ---- recent files ------------------------------------------------------------------------

void CRecentFileList::ReadList() {
  files_.clear();
  // Keys start at 1, and empty slots are skipped so the list has no gaps.
  for (int i = 1; i <= size_; ++i) {
    const QString path = GetProfileString("Recent File List", "File" + QString::number(i), "");
    if (!path.isEmpty()) files_.append(path);
  }
}

void CRecentFileList::WriteList() const {
  // Every slot is rewritten, and slots past the list's end get an empty string, so entries left
  // from a longer list are cleared.
  for (int i = 1; i <= size_; ++i)
    WriteProfileString("Recent File List", "File" + QString::number(i),
                       i <= files_.size() ? files_[i - 1] : QString());
}

void CRecentFileList::Add(const QString& path) {
  // Adding a path that is already listed moves it to the front instead of adding it twice; the
  // oldest paths are dropped past size_.
  files_.removeAll(path);
  files_.prepend(path);
  while (files_.size() > size_) files_.removeLast();
}

// ---- the application ---------------------------------------------------------------------

CPictavonApp::CPictavonApp() : docTemplate_(res::LoadString(IDR_MAINFRAME)) {
  // Binds each command id to its handler once, at construction.
  OnCommand(ID_APP_ABOUT, &CPictavonApp::OnAppAbout);
  OnCommand(ID_FILE_NEW, &CPictavonApp::OnFileNew);
  OnCommand(ID_FILE_OPEN, &CPictavonApp::OnFileOpen);
  OnCommand(ID_FILE_PRINT_SETUP, &CPictavonApp::OnFilePrintSetup);
  OnCommand(ID_APP_EXIT, &CPictavonApp::OnAppExit);
}

CPictavonApp::~CPictavonApp() = default;

bool CPictavonApp::InitInstance(const QStringList& arguments) {
  InstallFontSubstitutions();

  // One program per executable name and user.
  instance_ = std::make_unique<CSingleInstance>(
      CSingleInstance::NameFor(QCoreApplication::applicationFilePath()));
  // Another running copy holds the claim, so start-up stops before anything else is created.
  if (!instance_->Claim()) {
    instance_.reset();
    return false;
  }
  // A later start's request raises the frame once it exists.
  QObject::connect(instance_.get(), &CSingleInstance::raiseRequested, [this] {
    if (m_pMainWnd) m_pMainWnd->BringToFront();
  });

  appDir = QCoreApplication::applicationDirPath();

  recentFiles_ = std::make_unique<CRecentFileList>(kRecentFiles);
  recentFiles_->ReadList();
  // Defaults to 0, and is written back at exit only when nonzero.
  m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);

  host_ = std::make_unique<CGuiHost>();
  saveOptions_ = std::make_unique<CSaveOptionDialogs>();

  // On failure, CreateDocumentAndFrame has already deleted the frame and the document.
  if (!CreateDocumentAndFrame()) return false;

  m_pMainWnd->setWindowTitle(kWindowTitle);
  // Without a window manager nobody maximises: start at the full work area.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    m_pMainWnd->setGeometry(screen->availableGeometry());
  m_pMainWnd->showMaximized();
  m_pMainWnd->setAcceptDrops(true);
  // Pictures can be loaded and saved from here on.
  BindImageLibrary();
  // Said once: the history has nowhere to keep its steps.
  if (g_pDoc && !g_pDoc->HasWorkFolder()) AfxMessageBox(kNoWorkFolderMessage);

  // The first argument is the program itself and is skipped.
  OpenFiles(arguments.mid(1));
  return true;
}

bool CPictavonApp::CreateDocumentAndFrame() {
  m_pDocument = new CPictavonDoc;
  m_pMainWnd = new CMainFrame;
  // The new document is set up only once the frame has loaded; if either step fails, both objects
  // are deleted.
  if (!m_pMainWnd->LoadFrame() || !m_pDocument->OnNewDocument()) {
    CloseMainWindow();
    return false;
  }
  m_pMainWnd->InitialUpdateFrame();
  return true;
}

void CPictavonApp::CloseMainWindow() {
  // Panes first, then the document, as the framework closes a frame.
  delete m_pMainWnd;
  m_pMainWnd = nullptr;
  delete m_pDocument;
  m_pDocument = nullptr;
}

int CPictavonApp::ExitInstance() {
  CloseMainWindow();
  FreeImageLibrary();
  // Each helper is checked because InitInstance can stop before creating them.
  if (recentFiles_) recentFiles_->WriteList();
  if (m_nNumPreviewPages != 0) WriteProfileInt("Settings", "PreviewPages", m_nNumPreviewPages);
  recentFiles_.reset();
  saveOptions_.reset();
  host_.reset();
  instance_.reset();
  return 0;
}

bool CPictavonApp::OpenDocumentFile(const QString& path) {
  if (!m_pDocument) return false;
  // The path is recorded only after the open succeeds.
  if (!m_pDocument->OnOpenDocument(path)) return false;
  m_pDocument->SetPathName(path);
  return true;
}

void CPictavonApp::OpenFiles(const QStringList& paths) {
  for (const QString& path : paths) {
    // The extension is compared without regard to case; other files go to OpenImageFile as
    // pictures.
    if (path.endsWith(docTemplate_.filterExt, Qt::CaseInsensitive))
      OpenDocumentFile(path);
    else if (m_pDocument)
      m_pDocument->OpenImageFile(path);
  }
}

void CPictavonApp::AddToRecentFileList(const QString& path) {
  if (recentFiles_) recentFiles_->Add(path);
}

void CPictavonApp::OnAppAbout() {
  CAboutDialog about;
  about.DoModal();
}

void CPictavonApp::OnFileNew() {
  if (m_pDocument) m_pDocument->OnNewDocument();
}

void CPictavonApp::OnFileOpen() {
  const QString path = QFileDialog::getOpenFileName(m_pMainWnd, QString(), QString(),
                                                    docTemplate_.FileDialogFilter());
  // A cancelled dialog gives an empty path, and nothing is opened.
  if (!path.isEmpty()) OpenDocumentFile(path);
}

void CPictavonApp::OnFilePrintSetup() {
  QPrinter printer;
  QPageSetupDialog dialog(&printer, m_pMainWnd);
  dialog.exec();
}

void CPictavonApp::OnAppExit() {
  // Closing goes through the frame's closeEvent instead of quitting directly.
  if (m_pMainWnd) m_pMainWnd->close();
}

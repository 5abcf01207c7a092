/*
 * Implements the main window. The constructor binds command ids to handlers, and LoadFrame then
 * builds the window flags, the menu bar, the nested toolbars, the bottom and right dialog bars and
 * the three-pane splitter. InitialUpdateFrame runs each view's first update. A 250 ms timer
 * refreshes the toolbar actions and accelerators dispatch command ids through ExecuteCommand,
 * while window events refuse closing and drops during work. g_pMainFrame points to the live frame
 * for other code, and g_skipFirstFrameSize holds back the history-list resize on the first frame
 * resize.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/CommandRouting.h"
#include "app/DialogBar.h"
#include "app/MessageBox.h"
#include "app/PictavonApp.h"
#include "app/Profile.h"
#include "app/ShellOpen.h"
#include "app/SplitterWnd.h"
#include "app/UiBuilder.h"
#include "document/PictavonDoc.h"
#include "resources/resources.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

CMainFrame* g_pMainFrame = nullptr;
// Nonzero until the first frame resize; while it is set, neither resizeEvent nor the history bar's
// resized signal resizes the history list.
int g_skipFirstFrameSize = 1;

namespace {

const char* const kFrameTitle = "Kestrova";
// Web addresses of the maker's pages.
const char* const kMakerSiteUrl = "https://www.example.com/orbenwick/";
const char* const kAuthorPageUrl = "https://www.example.com/orbenwick/author/";
const char* const kProductPageUrl = "https://www.example.com/download/quorvella/";

constexpr int kComposeTools[] = {ID_COMPOSE_TOOL_1, ID_COMPOSE_TOOL_2, ID_COMPOSE_TOOL_3,
                                 ID_COMPOSE_TOOL_4, ID_COMPOSE_TOOL_5, ID_COMPOSE_TOOL_6,
                                 ID_COMPOSE_TOOL_7, ID_COMPOSE_TOOL_8, ID_COMPOSE_TOOL_9};

constexpr int kEmptyCommands[] = {ID_FRAME_NOOP_1, ID_FRAME_NOOP_2, ID_FRAME_NOOP_3,
                                  ID_FRAME_NOOP_4};
constexpr int kSplitTypes[] = {ID_SPLIT_TYPE_12, ID_SPLIT_TYPE_13};
constexpr int kPaneCommands[] = {ID_NEXT_PANE, ID_PREV_PANE};

// Maps a compose-tool command id to its 1-based position in kComposeTools, or 0 for any other id;
// e.g. ID_COMPOSE_TOOL_3 gives 3.
int ComposeToolNumber(int id) {
  for (int i = 0; i < 9; ++i)
    if (kComposeTools[i] == id) return i + 1;
  return 0;
}

}  // namespace

// Only registers handlers; the widgets come later from LoadFrame, which is why the update handlers
// test reBar, statusBar and historyBar for null.
CMainFrame::CMainFrame() {
  g_pMainFrame = this;
  setObjectName("mainFrame");

  OnCommandRange(kComposeTools, [this](int id) { OnComposeTool(id); });
  OnUpdateRange(kComposeTools, [this](CCmdUI* ui) { OnUpdateComposeTool(ui); });
  // Commands kept only so that they stay enabled; they do nothing.
  OnCommandRange(kEmptyCommands, [](int) {});
  OnCommand(ID_FULL_SCREEN, &CMainFrame::OnFullScreen);
  OnUpdate(ID_FULL_SCREEN, &CMainFrame::OnUpdateFullScreen);
  OnCommand(ID_TOGGLE_TOOLBAR, &CMainFrame::OnToggleToolBar);
  OnUpdate(ID_TOGGLE_TOOLBAR, [this](CCmdUI* ui) { ui->SetCheck(reBar && !reBar->isHidden()); });
  OnCommand(ID_TOGGLE_STATUSBAR, &CMainFrame::OnToggleStatusBar);
  OnUpdate(ID_TOGGLE_STATUSBAR,
           [this](CCmdUI* ui) { ui->SetCheck(statusBar && !statusBar->isHidden()); });
  OnCommand(ID_TOGGLE_HISTORYBAR, &CMainFrame::OnToggleHistoryBar);
  OnUpdate(ID_TOGGLE_HISTORYBAR,
           [this](CCmdUI* ui) { ui->SetCheck(historyBar && !historyBar->isHidden()); });
  OnCommand(ID_OPERATING_MANUAL, &CMainFrame::OnOperatingManual);
  OnCommand(ID_USAGE_GUIDE, &CMainFrame::OnUsageGuide);
  OnUpdate(ID_USAGE_GUIDE, &CMainFrame::OnUpdateHelpCommands);
  OnUpdate(ID_APP_ABOUT, &CMainFrame::OnUpdateHelpCommands);
  OnUpdate(ID_APP_EXIT, &CMainFrame::OnUpdateAppExit);
  OnCommand(ID_LAUNCH_DRAW_PROGRAM, &CMainFrame::OnLaunchDrawProgram);
  OnCommandRange(kSplitTypes, [this](int id) { OnSplitType(id); });
  OnUpdateRange(kSplitTypes, [this](CCmdUI* ui) { OnUpdateSplitType(ui); });
  OnCommand(ID_OPEN_MAKER_SITE, &CMainFrame::OnOpenMakerSite);
  OnCommand(ID_OPEN_AUTHOR_PAGE, &CMainFrame::OnOpenAuthorPage);
  OnCommand(ID_OPEN_PRODUCT_PAGE, &CMainFrame::OnOpenProductPage);
  OnCommandRange(kPaneCommands, [this](int id) { OnNextPane(id); });
}

// Clears the global only if it still points here, so destroying an older frame does not wipe out a
// newer one.
CMainFrame::~CMainFrame() {
  if (g_pMainFrame == this) g_pMainFrame = nullptr;
}

// ---- creation ----------------------------------------------------------------------

bool CMainFrame::PreCreateWindow() {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setWindowIcon(res::AppIcon());
  fullScreen = 0;
  return true;
}

// Returns -1 when the menu or toolbar resource, either bar template, or the progress or
// history-list control is missing, and 0 otherwise.
int CMainFrame::OnCreate() {
  const res::MenuResource* menu = res::FindMenu(IDR_MAINFRAME);
  const res::ToolBarResource* tools = res::FindToolBar(IDR_COLOR_TOOLBAR);
  if (!menu || !tools) return -1;
  BuildMenuBar(menuBar(), *menu);

  toolBar = new QToolBar(this);
  toolBar->setObjectName("toolBar");
  toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  if (!LoadToolBar(toolBar, *tools)) return -1;

  reBar = new QToolBar(this);
  reBar->setObjectName("reBar");
  reBar->setMovable(true);  // the band's gripper
  reBar->setFloatable(false);
  reBar->setAllowedAreas(Qt::TopToolBarArea);
  // The icon toolbar sits inside reBar, which is the band the toolbar toggle shows and hides and
  // which can move only within the top area.
  reBar->addWidget(toolBar);
  addToolBar(Qt::TopToolBarArea, reBar);

  statusBar = new CDialogBar(this);
  statusBar->setObjectName("statusBar");
  historyBar = new CDialogBar(this);
  historyBar->setObjectName("historyBar");
  if (!statusBar->Create(IDD_BOTTOM_BAR, Qt::BottomEdge) ||
      !historyBar->Create(IDD_HISTORY_BAR, Qt::RightEdge))
    return -1;
  // Found by the ids the templates gave the controls; qobject_cast makes a widget of the wrong
  // type count as missing.
  progress_ = statusBar->Item<QProgressBar>(IDC_PROGRESS);
  historyList = historyBar->Item<QListWidget>(IDC_HISTORY_LIST);
  if (!progress_ || !historyList) return -1;
  connect(historyList, &QListWidget::itemDoubleClicked, this,
          [this] { RunGuarded([this] { OnDblclkTileList(); }); });
  // Later resizes of the right bar resize the history list; nothing happens until the first frame
  // resize has cleared the flag.
  connect(historyBar, &CDialogBar::resized, this, [this] {
    if (!g_skipFirstFrameSize) ResizeHistoryList();
  });

  // Only the exact text "HIDE" hides a bar; the right bar always starts hidden.
  if (GetProfileString("frame", "re_bar", "TRUE") == "HIDE") reBar->hide();
  if (GetProfileString("frame", "dlg_bar", "TRUE") == "HIDE") statusBar->hide();
  historyBar->hide();

  AddAccelerators();
  toolBarTimer_ = new QTimer(this);
  connect(toolBarTimer_, &QTimer::timeout, this, &CMainFrame::UpdateToolBarState);
  // Every 250 ms UpdateToolBarState refreshes each toolbar action that has a command id.
  toolBarTimer_->start(250);
  return 0;
}

// A third of the screen width less 15 pixels; e.g. 1920 gives 1905 / 3 = 635.
int CMainFrame::FirstColumnWidth(int desktopClientWidth) { return (desktopClientWidth - 15) / 3; }

bool CMainFrame::OnCreateClient() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int w = FirstColumnWidth(screen ? screen->geometry().width() : 0);

  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  splitter = new CSplitterWnd(client);
  splitter->setObjectName("splitter");
  splitter->CreateView(new CPictavonView, w);
  splitter->CreateView(new CCenterView, w);
  splitter->CreateView(new CDKPView, 0);
  row->addWidget(splitter, 1);
  // The history bar sits right of the splitter in the same row, and the status bar spans the full
  // width below both.
  row->addWidget(historyBar);
  column->addLayout(row, 1);
  column->addWidget(statusBar);
  setCentralWidget(client);
  return true;
}

bool CMainFrame::LoadFrame() {
  // Stops at the first failing step, so OnCreateClient, which lays out the bars, never runs on a
  // frame whose bars were not built.
  return PreCreateWindow() && OnCreate() == 0 && OnCreateClient();
}

void CMainFrame::InitialUpdateFrame() {
  // Only panes that are CScrollView get OnInitialUpdate; after that g_pView becomes the active
  // view.
  for (int i = 0; i < splitter->GetColumnCount(); ++i)
    if (auto* view = qobject_cast<CScrollView*>(splitter->GetPane(i))) view->OnInitialUpdate();
  SetActiveView(g_pView);
}

void CMainFrame::AddAccelerators() {
  static constexpr struct {
    QKeyCombination keys;
    int id;
  } kAccelerators[] = {
      {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},          {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
      {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},         {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
      {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},         {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
      {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},         {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
      {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},  {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
      {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},    {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
      {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},  {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
  };
  // Each entry becomes a window-level QAction whose trigger sends the id to ExecuteCommand;
  // several keys share an id, e.g. Ctrl+Z and Alt+Backspace both send ID_EDIT_UNDO.
  for (const auto& accelerator : kAccelerators) {
    auto* action = new QAction(this);
    action->setShortcut(QKeySequence(accelerator.keys));
    const int id = accelerator.id;
    connect(action, &QAction::triggered, this, [id] { ExecuteCommand(id); });
    addAction(action);
  }
}

// ---- routing -------------------------------------------------------------------------

CScrollView* CMainFrame::GetActiveView() const { return activeView_; }

void CMainFrame::SetActiveView(CScrollView* view) { activeView_ = view; }

void CMainFrame::OnUpdateFrameTitle() {
  // With no document the title stays as it is; otherwise it reads the document title, a dash, then
  // the frame title.
  if (g_pDoc) setWindowTitle(g_pDoc->GetTitle() + " - " + kFrameTitle);
}

void CMainFrame::UpdateToolBarState() {
  if (!toolBar) return;
  // Actions for which CommandIdOf gives 0 are left alone.
  for (QAction* action : toolBar->actions())
    if (CommandIdOf(action) != 0) UpdateCommandAction(action);
}

void CMainFrame::TrackPopupMenu(int menuId, const QPoint& globalPos) {
  const res::MenuResource* menu = res::FindMenu(menuId);
  if (!menu) return;
  // The menu is built for each call and deleted once exec returns with the choice.
  QMenu* popup = BuildContextMenu(*menu);
  popup->exec(globalPos);
  delete popup;
}

void CMainFrame::BringToFront() {
  // A minimized window is restored and marked active before it is shown, raised and activated.
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void CMainFrame::OnNextPane(int id) {
  const int n = splitter->GetColumnCount();
  int current = 0;
  // current stays 0 when the active view is none of the panes, so cycling starts from the first
  // pane.
  for (int i = 0; i < n; ++i)
    if (splitter->GetPane(i) == activeView_) current = i;
  // Adding n - 1 modulo n steps back by one without going negative; e.g. with 3 panes, from pane 0
  // the previous pane is (0 + 2) % 3 = 2 and the next is 1.
  const int next = (current + (id == ID_NEXT_PANE ? 1 : n - 1)) % n;
  if (auto* view = qobject_cast<CScrollView*>(splitter->GetPane(next))) {
    SetActiveView(view);
    view->setFocus();
  }
}

// ---- window events -----------------------------------------------------------------

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The first resize after creation only clears the flag; every later one resizes the history
  // list.
  if (g_skipFirstFrameSize) {
    g_skipFirstFrameSize = 0;
    return;
  }
  ResizeHistoryList();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A long operation still runs below us in this very thread: closing now
  // would pull the document away from it.
  if (IsDocumentBusy() || !isEnabled()) {
    // A frame disabled for a long operation also refuses to close; ignoring the event keeps the
    // window open.
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  const bool files = std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
  // Accepts only when at least one URL is a local file and a document exists with nothing running;
  // otherwise the drag is refused.
  if (files && g_pDoc && g_pDoc->NothingRunning()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  event->acceptProposedAction();
  BringToFront();
  // Opened once the drop is over: the program the files came from is not
  // kept waiting through a load or a message box.
  QTimer::singleShot(0, this, [paths] { theApp.OpenFiles(paths); });
}

bool CMainFrame::IsDocumentBusy() const { return g_pDoc && g_pDoc->busy; }

// ---- frame commands -----------------------------------------------------------------

void CMainFrame::OnComposeTool(int id) { composeTool = ComposeToolNumber(id); }

void CMainFrame::OnUpdateComposeTool(CCmdUI* ui) {
  // Enabled only in composite mode, and checked when the item's tool number equals composeTool,
  // which OnComposeTool sets.
  ui->Enable(g_pDoc && g_pDoc->compositeMode);
  ui->SetCheck(composeTool == ComposeToolNumber(ui->m_nID));
}

void CMainFrame::OnFullScreen() {
  const Qt::WindowFlags flags = windowFlags();
  // The frameless hint is added on entering and removed on leaving; changing window flags hides a
  // Qt window, so it is shown again, maximized.
  setWindowFlags(fullScreen == 0 ? flags | Qt::FramelessWindowHint : flags & ~Qt::FramelessWindowHint);
  fullScreen = !fullScreen;
  hide();
  showMaximized();
  show();
}

void CMainFrame::OnUpdateFullScreen(CCmdUI* ui) { ui->SetCheck(fullScreen); }

// Flips the bar and stores the state it now has under key: "HIDE" when it was visible, "SHOW"
// otherwise; OnCreate treats only "HIDE" as hidden.
void CMainFrame::ToggleBar(QWidget* bar, const char* key) {
  const bool visible = !bar->isHidden();
  bar->setVisible(!visible);
  WriteProfileString("frame", key, visible ? "HIDE" : "SHOW");
}

void CMainFrame::OnToggleToolBar() { ToggleBar(reBar, "re_bar"); }
void CMainFrame::OnToggleStatusBar() { ToggleBar(statusBar, "dlg_bar"); }
void CMainFrame::OnToggleHistoryBar() { ToggleBar(historyBar, "right_bar"); }

void CMainFrame::OpenBelowProgram(int (*open)(const QString&), const QString& suffix,
                                  const QString& failure) {
  // The suffix is appended to the program's folder and backslashes become slashes; e.g. a folder
  // /opt/app with "\\doc\\m.pdf" gives /opt/app/doc/m.pdf. A result of 32 or less from open counts
  // as failure and shows the message.
  QString path = theApp.appDir + suffix;
  path.replace('\\', '/');
  if (open(path) <= 32) AfxMessageBox(failure);
}

void CMainFrame::OnOperatingManual() {
  OpenBelowProgram(ShellOpenPath, res::LoadString(IDS_MANUAL_PATH), "マニュアルを起動できません。");
}

void CMainFrame::OnUsageGuide() {
  // Does nothing while the document is busy.
  if (IsDocumentBusy()) return;
  OpenBelowProgram(ShellOpenPath, res::LoadString(IDS_USAGE_GUIDE_PATH),
                   "説明用ファイルを開けませんでした。");
}

void CMainFrame::OnLaunchDrawProgram() {
  OpenBelowProgram(ShellStartProgram, "\\Palmoret.exe", "ドローを起動できません。");
}

void CMainFrame::OnUpdateHelpCommands(CCmdUI* ui) {
  // Disabled while the view is capturing or the document is busy.
  ui->Enable(!(g_pView && g_pView->capturing) && !IsDocumentBusy());
}

void CMainFrame::OnUpdateAppExit(CCmdUI* ui) { ui->Enable(!IsDocumentBusy()); }

void CMainFrame::OnSplitType(int id) {
  // Only stores 12 or 13 and tells the user it applies from the next start; the running splitter
  // stays as it is.
  WriteProfileInt("frame", "split_type", id == ID_SPLIT_TYPE_12 ? 12 : 13);
  AfxMessageBox("Window分割の設定は、次回Kestrovaを起動したときに適用されます。");
}

void CMainFrame::OnUpdateSplitType(CCmdUI* ui) {
  // An unset value counts as 12, so ID_SPLIT_TYPE_12 is checked by default.
  const int type = GetProfileInt("frame", "split_type", 12);
  ui->SetCheck(ui->m_nID == ID_SPLIT_TYPE_12 ? type == 12 : type == 13);
}

void CMainFrame::OnOpenMakerSite() {
  // Opens without asking, unlike the author and product pages, which first wait for a Yes.
  if (ShellOpenUrl(kMakerSiteUrl) <= 32) AfxMessageBox("開けません。");
}

void CMainFrame::OnOpenAuthorPage() {
  if (AfxMessageBox("作者のホームページに接続します。\nインターネットに接続してもよろしいですか？",
                    MB_YESNO) == IDYES)
    ShellOpenUrl(kAuthorPageUrl);
}

void CMainFrame::OnOpenProductPage() {
  if (AfxMessageBox("ダウンロードサイトのQuorvellaのページに接続します。\n"
                    "最新版はそちらで入手してください。\n"
                    "インターネットに接続してもよろしいですか？",
                    MB_YESNO) == IDYES)
    ShellOpenUrl(kProductPageUrl);
}

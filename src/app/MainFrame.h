// The single frame window: the menu, the tool bar in its band, the bottom bar
// with the progress display, the right bar with the history and tile list,
// and the static splitter with the three panes.
#pragma once

#include <QMainWindow>
#include <QString>
#include <vector>

#include "app/CmdTarget.h"

class CDialogBar;
class CScrollView;
class CSplitterWnd;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QToolBar;
class QTimer;

class CMainFrame : public QMainWindow, public CCmdTarget {
  Q_OBJECT

 public:
  CMainFrame();
  ~CMainFrame() override;

  // ---- creation, in the framework's order --------------------------------------
  bool PreCreateWindow();
  // The bars; 0 on success, -1 when one cannot be made.
  int OnCreate();
  // The splitter and the three panes.
  bool OnCreateClient();
  // PreCreateWindow, OnCreate and OnCreateClient; false when any fails.
  bool LoadFrame();
  // The panes' initial update; the left pane becomes the active one.
  void InitialUpdateFrame();
  // Width of each of the first two columns on a desktop that wide.
  static int FirstColumnWidth(int desktopClientWidth);

  // ---- command routing -----------------------------------------------------------
  CScrollView* GetActiveView() const;
  void SetActiveView(CScrollView* view);
  // Caption "<document title> - Kestrova" after the framework's new and open.
  void OnUpdateFrameTitle();
  // Enable and check state of the tool bar buttons.
  void UpdateToolBarState();
  // Shows the first popup of a menu resource at a screen position; its
  // commands take the usual route.
  void TrackPopupMenu(int menuId, const QPoint& globalPos);
  // Raises the window above the others (a second start asked for it).
  void BringToFront();

  // ---- progress display (bottom bar) ---------------------------------------------
  // Returns the previous range packed as the progress control reports it
  // (low 16 bits lower, high 16 bits upper).
  int SetProgressRange(int lower, int upper);
  // Clamped into the current range.
  void SetProgressPos(int pos);
  int GetProgressPos() const;
  void SetProgressText(const QString& text);
  void BeginProgress();
  bool IsProgressVisible() const;
  void ShowMosaicCellText();

  // ---- history and tile list (right bar) -----------------------------------------
  // Rows by position, as the list box has them. A row holds a plain text, a
  // history step or a tile.
  int InsertHistoryItem(const QString& text, int index);
  int SelectHistoryItem(int index);
  void DeleteHistoryItem(int index);
  QString GetHistoryItemText(int index) const;
  int GetHistoryCount() const;
  bool IsHistoryItemSelected(int index) const;
  // Inserts the text at the top, whatever the first argument.
  void AddHistoryText(int ignored, const QString& text);
  int ClearHistoryList();
  // History steps by step number: a step's row is found by what it names, so
  // texts inserted above never make a row name the wrong step. A new step
  // goes right below the row of the nearest earlier step that has one (at the
  // top when none has).
  int InsertHistoryStep(const QString& name, int step);
  int SelectHistoryStep(int step);
  void DeleteHistoryStep(int step);
  // The step a row names, -1 for a plain text or a tile.
  int GetHistoryItemStep(int index) const;
  // The row that names the step, -1 when none.
  int FindHistoryStep(int step) const;
  // Tiles by tile number, with the same explicit mapping.
  QString FormatTileEntry(int position, int tile, int used) const;
  void AddTileEntry(int tile);
  void UpdateTileEntry(int tile);
  // The rows of the tiles marked (by tile number) show their flags and
  // counts, rewritten in place in one pass; the selection stays.
  void UpdateTileEntries(const std::vector<char>& marked);
  void SelectTileEntry(int tile);
  int FindTileEntry(int tile) const;
  void OnDblclkTileList();
  void ResizeHistoryList();

  // ---- frame commands ----------------------------------------------------------
  void OnComposeTool(int id);
  void OnUpdateComposeTool(CCmdUI* ui);
  void OnFullScreen();
  void OnUpdateFullScreen(CCmdUI* ui);
  void OnToggleToolBar();
  void OnToggleStatusBar();
  void OnToggleHistoryBar();
  void OnOperatingManual();
  void OnUsageGuide();
  void OnUpdateHelpCommands(CCmdUI* ui);
  void OnUpdateAppExit(CCmdUI* ui);
  void OnLaunchDrawProgram();
  void OnSplitType(int id);
  void OnUpdateSplitType(CCmdUI* ui);
  void OnOpenMakerSite();
  void OnOpenAuthorPage();
  void OnOpenProductPage();
  void OnNextPane(int id);

  // ---- members, in the frame's order --------------------------------------------
  CSplitterWnd* splitter = nullptr;
  CDialogBar* historyBar = nullptr;
  int fullScreen = 0;
  int composeTool = 0;
  QToolBar* toolBar = nullptr;
  QToolBar* reBar = nullptr;
  CDialogBar* statusBar = nullptr;
  QListWidget* historyList = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ToggleBar(QWidget* bar, const char* key);
  void OpenBelowProgram(int (*open)(const QString&), const QString& suffix, const QString& failure);
  bool IsDocumentBusy() const;
  void InsertRow(int row, const QString& text, int kind, int number);
  // The tile row's text from the tile's use count, name and used flag.
  void RewriteTileRow(int row);
  void AddAccelerators();
  // The range and position into the bar; inside a paint, once it is over.
  void ApplyProgress();

  CScrollView* activeView_ = nullptr;
  QProgressBar* progress_ = nullptr;
  int progressLower_ = 0;
  int progressUpper_ = 100;
  int progressPos_ = 0;
  // An ApplyProgress waits for a paint to end.
  bool progressApplyQueued_ = false;
  QTimer* toolBarTimer_ = nullptr;
};

extern CMainFrame* g_pMainFrame;
// 1 until the frame's first resize has passed.
extern int g_skipFirstFrameSize;

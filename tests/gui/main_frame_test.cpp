/*
 * Exercises the running main window through the ShellTest fixture, which provides the frame,
 * document and three views as globals: the startup layout, the bars and their profile keys, how
 * commands are enabled, checked and routed, help files and web pages, guarded errors, documents
 * and recent files, full screen and the single-instance hand-over. The two recorder classes swap
 * in a shell-open or desktop-open hook for their lifetime and put the previous hook back when
 * destroyed. Nested scopes therefore decide which recorder is active. Tests that set shared flags
 * such as busy reset them before returning, because later checks in the same test read the same
 * globals.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <stdexcept>

#include "app/CommandRouting.h"
#include "app/DialogBar.h"
#include "app/MainFrame.h"
#include "app/Profile.h"
#include "app/ShellOpen.h"
#include "app/SingleInstance.h"
#include "app/SplitterWnd.h"
#include "app/UiBuilder.h"
#include "document/PictavonDoc.h"
#include "platform/exceptions.h"
#include "support/shell_fixture.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

// Records what the desktop is asked to open.
class ShellOpenRecorder {
 public:
  // Installs the recording hook at once, so any command run while this object lives reaches the
  // hook rather than the desktop.
  explicit ShellOpenRecorder(int result) : result(result) {
    // The previous hook is kept so that the destructor can restore it; recorders nested in inner
    // scopes therefore unwind in the right order.
    previous_ = SetShellOpenHook([this](const QString& target) {
      targets.push_back(target);
      // Reads the member on every call, so a test can change result after construction and the
      // next open returns the new value.
      return this->result;
    });
  }
  // Puts back whatever hook was active before construction, not a default one.
  ~ShellOpenRecorder() { SetShellOpenHook(previous_); }
  // The value every recorded open returns; the tests use 42 where no failure message is expected
  // and 2 for the web-page case.
  int result;
  std::vector<QString> targets;

 private:
  // Hook that was installed before this recorder, restored on destruction.
  ShellOpenHook previous_;
};

// Keeps the real look-up of files and records what the desktop would open.
class DesktopRecorder {
 public:
  DesktopRecorder() {
    // Only the final desktop open is replaced: commands still look for the file on disk first, so
    // a missing file is reported without reaching this hook.
    previous_ = SetDesktopOpenHook([this](const QUrl& url) {
      urls.push_back(url);
      return true;
    });
  }
  // Restores the earlier desktop hook, as ShellOpenRecorder does for the shell hook.
  ~DesktopRecorder() { SetDesktopOpenHook(previous_); }
  std::vector<QUrl> urls;

 private:
  DesktopOpenHook previous_;
};

// Turns a toolbar into a list of command ids as text, with "-" for each separator, so the whole
// layout can be compared in one expectation.
QStringList ToolBarCommands(QToolBar* bar) {
  QStringList ids;
  for (QAction* a : bar->actions()) ids << (a->isSeparator() ? "-" : QString::number(CommandIdOf(a)));
  return ids;
}

}  // namespace

// Checks the state straight after startup: the frame is both the global and the application's main
// window, the splitter holds the three views in order, the first view is active and the document
// is idle.
TEST_F(ShellTest, StartsMaximisedWithThreePanesTitledKestrova) {
  CMainFrame* frame = g_pMainFrame;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame, theApp.m_pMainWnd);
  EXPECT_EQ(frame->windowTitle(), "Kestrova");
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(frame->acceptDrops());
  ASSERT_EQ(frame->splitter->GetColumnCount(), 3);
  EXPECT_EQ(frame->splitter->GetPane(0), g_pView);
  EXPECT_EQ(frame->splitter->GetPane(1), g_pCenterView);
  EXPECT_EQ(frame->splitter->GetPane(2), g_pDKPView);
  EXPECT_EQ(frame->GetActiveView(), g_pView);
  ASSERT_NE(g_pDoc, nullptr);
  EXPECT_EQ(g_pDoc->busy, 0);
  EXPECT_EQ(frame->menuBar()->actions().size(), 5);
  // Compares the toolbar's command ids and separators in order against the expected layout.
  EXPECT_EQ(ToolBarCommands(frame->toolBar), (QStringList{"33098", "-", "33183", "-", "33149"}));
  EXPECT_EQ(theApp.appDir, QCoreApplication::applicationDirPath());
}

TEST_F(ShellTest, FirstTwoColumnsStartAtAThirdOfTheDesktopLessTheBars) {
  // Both values fit (width - 15) / 3: (1935 - 15) / 3 = 640, and (15 - 15) / 3 = 0.
  EXPECT_EQ(CMainFrame::FirstColumnWidth(1935), 640);
  EXPECT_EQ(CMainFrame::FirstColumnWidth(15), 0);

  CMainFrame* frame = g_pMainFrame;
  // The splitter sizes only settle once the window is shown, so the test waits for exposure before
  // reading them.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  const int w = CMainFrame::FirstColumnWidth(QGuiApplication::primaryScreen()->geometry().width());
  const QList<int> sizes = frame->splitter->sizes();
  ASSERT_EQ(sizes.size(), 3);
  EXPECT_EQ(sizes[0], w);
  EXPECT_EQ(sizes[1], w);
  // The third column receives what is left after the two fixed columns and the two splitter
  // handles.
  EXPECT_EQ(sizes[2], frame->splitter->width() - 2 * w - 2 * frame->splitter->handleWidth());
}

TEST_F(ShellTest, BarsAtStartAndTheirTogglesArePersisted) {
  CMainFrame* frame = g_pMainFrame;
  EXPECT_FALSE(frame->reBar->isHidden());
  EXPECT_FALSE(frame->statusBar->isHidden());
  EXPECT_TRUE(frame->historyBar->isHidden());
  EXPECT_TRUE(QueryCommandUI(ID_TOGGLE_TOOLBAR).checked);
  EXPECT_FALSE(QueryCommandUI(ID_TOGGLE_HISTORYBAR).checked);

  // Each case ties a toggle command to the widget it shows or hides and the profile key under
  // "frame" that stores the choice; the status bar is stored under "dlg_bar".
  struct Case {
    int command;
    QWidget* bar;
    const char* key;
  } cases[] = {{ID_TOGGLE_TOOLBAR, frame->reBar, "re_bar"},
               {ID_TOGGLE_STATUSBAR, frame->statusBar, "dlg_bar"},
               {ID_TOGGLE_HISTORYBAR, frame->historyBar, "right_bar"}};
  for (const Case& c : cases) {
    const bool wasHidden = c.bar->isHidden();
    // Toggling twice returns each bar to its starting state, so later tests see the same layout.
    ASSERT_TRUE(ExecuteCommand(c.command));
    EXPECT_EQ(c.bar->isHidden(), !wasHidden) << c.key;
    // The profile records the new state at once as "SHOW" or "HIDE", and the command's check mark
    // follows visibility.
    EXPECT_EQ(GetProfileString("frame", c.key, ""), wasHidden ? "SHOW" : "HIDE") << c.key;
    EXPECT_EQ(QueryCommandUI(c.command).checked, wasHidden) << c.key;
    ASSERT_TRUE(ExecuteCommand(c.command));
    EXPECT_EQ(c.bar->isHidden(), wasHidden) << c.key;
    EXPECT_EQ(GetProfileString("frame", c.key, ""), wasHidden ? "HIDE" : "SHOW") << c.key;
  }
}

TEST_F(ShellTest, ShownRightBarHoldsTheListAtItsFullSize) {
  CMainFrame* frame = g_pMainFrame;
  // The history bar starts hidden, so one toggle shows it; the test then waits for the layout to
  // give it real height before measuring.
  ExecuteCommand(ID_TOGGLE_HISTORYBAR);
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->historyBar->height() > 100; }));
  // The list fills the bar from the top-left corner except for a 3-pixel strip on the right.
  EXPECT_EQ(frame->historyList->geometry(),
            QRect(0, 0, frame->historyBar->width() - 3, frame->historyBar->height()));
}

namespace {

// Fixture variant that seeds the profile before the frame is built, so the start-up code reads
// these values.
class HiddenBarsTest : public ShellTest {
  void PrepareProfile() override {
    WriteProfileString("frame", "re_bar", "HIDE");
    WriteProfileString("frame", "dlg_bar", "hide");  // not exactly "HIDE": shown
    WriteProfileString("frame", "right_bar", "SHOW");  // the right bar starts hidden anyway
  }
};

}  // namespace

TEST_F(HiddenBarsTest, OnlyTheExactTextHIDEHidesABarAtStart) {
  EXPECT_TRUE(g_pMainFrame->reBar->isHidden());
  EXPECT_FALSE(g_pMainFrame->statusBar->isHidden());
  EXPECT_TRUE(g_pMainFrame->historyBar->isHidden());
}

// While the document is busy, usage guide, about and exit are all disabled, and both the exit
// command and a plain close request are refused.
TEST_F(ShellTest, BusyDocumentDisablesHelpAboutAndExit) {
  for (int id : {ID_USAGE_GUIDE, ID_APP_ABOUT, ID_APP_EXIT})
    EXPECT_TRUE(QueryCommandUI(id).enabled) << id;
  g_pDoc->busy = 1;
  for (int id : {ID_USAGE_GUIDE, ID_APP_ABOUT, ID_APP_EXIT})
    EXPECT_FALSE(QueryCommandUI(id).enabled) << id;
  EXPECT_FALSE(ExecuteCommand(ID_APP_EXIT));
  // Closing the window is refused too while the operation runs.
  EXPECT_FALSE(g_pMainFrame->close());
  EXPECT_TRUE(g_pMainFrame->isVisible());
  g_pDoc->busy = 0;

  // Capturing in the left view disables only the two help commands; exit stays enabled.
  g_pView->capturing = 1;
  EXPECT_FALSE(QueryCommandUI(ID_USAGE_GUIDE).enabled);
  EXPECT_FALSE(QueryCommandUI(ID_APP_ABOUT).enabled);
  EXPECT_TRUE(QueryCommandUI(ID_APP_EXIT).enabled);
  g_pView->capturing = 0;
}

// Outside composition mode the compose tools are disabled and running one leaves composeTool at 0;
// inside it the tools act like radio items.
TEST_F(ShellTest, ComposeToolsWorkOnlyInCompositionModeAndOnlyCheck) {
  EXPECT_FALSE(QueryCommandUI(ID_COMPOSE_TOOL_1).enabled);
  EXPECT_FALSE(ExecuteCommand(ID_COMPOSE_TOOL_1));
  EXPECT_EQ(g_pMainFrame->composeTool, 0);

  g_pDoc->compositeMode = 1;
  const int tools[] = {ID_COMPOSE_TOOL_1, ID_COMPOSE_TOOL_2, ID_COMPOSE_TOOL_3,
                       ID_COMPOSE_TOOL_4, ID_COMPOSE_TOOL_5, ID_COMPOSE_TOOL_6,
                       ID_COMPOSE_TOOL_7, ID_COMPOSE_TOOL_8, ID_COMPOSE_TOOL_9};
  // Tool n sets composeTool to n and leaves exactly that tool checked; for n = 4, only the fourth
  // check reads true.
  for (int n = 1; n <= 9; ++n) {
    ASSERT_TRUE(ExecuteCommand(tools[n - 1]));
    EXPECT_EQ(g_pMainFrame->composeTool, n);
    for (int m = 1; m <= 9; ++m) EXPECT_EQ(QueryCommandUI(tools[m - 1]).checked, m == n);
  }
  // Composition mode is switched off again so later tests start outside it.
  g_pDoc->compositeMode = 0;
}

TEST_F(ShellTest, CommandsWithoutHandlersAreDisabledAndEmptyOnesEnabled) {
  // An id far above the real ones has no handler, so the query reports it disabled and executing
  // it returns false.
  EXPECT_FALSE(QueryCommandUI(ID_OPEN_IMAGE + 100000).enabled);
  EXPECT_FALSE(ExecuteCommand(ID_OPEN_IMAGE + 100000));
  // These commands have handlers that do nothing but still count as enabled and handled.
  for (int id : {ID_FRAME_NOOP_1, ID_FRAME_NOOP_2, ID_FRAME_NOOP_3, ID_FRAME_NOOP_4}) {
    EXPECT_TRUE(QueryCommandUI(id).enabled);
    EXPECT_TRUE(ExecuteCommand(id));
  }
}

// Choosing a split type only stores it and shows one message box; the current window layout is not
// rebuilt.
TEST_F(ShellTest, SplitTypeIsStoredAndTakesEffectNextTime) {
  MessageBoxRecorder boxes;
  EXPECT_TRUE(QueryCommandUI(ID_SPLIT_TYPE_12).checked);
  EXPECT_FALSE(QueryCommandUI(ID_SPLIT_TYPE_13).checked);
  ASSERT_TRUE(ExecuteCommand(ID_SPLIT_TYPE_13));
  // The profile keeps the chosen type as a number, 13 here, under "frame"/"split_type".
  EXPECT_EQ(GetProfileInt("frame", "split_type", 0), 13);
  EXPECT_TRUE(QueryCommandUI(ID_SPLIT_TYPE_13).checked);
  EXPECT_FALSE(QueryCommandUI(ID_SPLIT_TYPE_12).checked);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Window分割の設定は、次回Kestrovaを起動したときに適用されます。");
}

TEST_F(ShellTest, HelpFilesAreLookedUpBelowTheProgramsFolder) {
  MessageBoxRecorder boxes;
  const QString dir = QCoreApplication::applicationDirPath();
  struct Case {
    int command;
    QString path;
    QString failure;
  } cases[] = {
      {ID_USAGE_GUIDE, dir + "/Tukaikata/Tukaikata.htm", "説明用ファイルを開けませんでした。"},
      {ID_OPERATING_MANUAL, dir + "/manual/index.html", "マニュアルを起動できません。"},
      {ID_LAUNCH_DRAW_PROGRAM, dir + "/Palmoret.exe", "ドローを起動できません。"},
  };
  // Each command runs twice: first with the shell hook replaced, to see the exact path it asks
  // for, then with only the desktop hook replaced, so that the real file lookup decides between
  // opening and reporting.
  for (const Case& c : cases) {
    {
      // The inner scope ends this recorder before the DesktopRecorder below is created, so the
      // second run uses the normal shell path.
      ShellOpenRecorder shell(42);
      ASSERT_TRUE(ExecuteCommand(c.command));
      ASSERT_EQ(shell.targets.size(), 1u);
      EXPECT_EQ(shell.targets[0], c.path);
      EXPECT_TRUE(boxes.texts.empty());
    }
    // The files are looked for: the usage guide ships beside the program
    // (the build copies it there), the others are missing and reported.
    DesktopRecorder desktop;
    ASSERT_TRUE(ExecuteCommand(c.command));
    if (c.command == ID_USAGE_GUIDE) {
      ASSERT_TRUE(QFileInfo(c.path).isFile());
      EXPECT_EQ(desktop.urls, std::vector<QUrl>{QUrl::fromLocalFile(c.path)});
      EXPECT_TRUE(boxes.texts.empty());
      QFile guide(c.path);
      ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(guide.readAll());
      // The guide beside the program must mention these topics, checked as UTF-8 text.
      for (const char* topic : {"画像を開く", "ダブルクリック", "最も近い点に重ねる", "矢印キー", "塗色", "塗り替え",
                                "JPEG形式で保存", "全色範囲自動保存", "ポイントの読み込み"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    } else {
      ASSERT_FALSE(QFileInfo::exists(c.path));
      EXPECT_TRUE(desktop.urls.empty());
      ASSERT_EQ(boxes.texts.size(), 1u);
      EXPECT_EQ(boxes.texts[0], c.failure);
      // The recorded texts are cleared so the next case can expect exactly one message.
      boxes.texts.clear();
    }
  }
  {
    // A program folder without the guide.
    QTemporaryDir elsewhere;
    // appDir is pointed at an empty temporary folder and then restored, so the guide is looked for
    // where it does not exist.
    const QString programDir = theApp.appDir;
    theApp.appDir = elsewhere.path();
    DesktopRecorder desktop;
    ASSERT_TRUE(ExecuteCommand(ID_USAGE_GUIDE));
    theApp.appDir = programDir;
    EXPECT_TRUE(desktop.urls.empty());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "説明用ファイルを開けませんでした。");
    boxes.texts.clear();
  }
  // Nothing happens while a long operation runs.
  ShellOpenRecorder shell(42);
  // OnUsageGuide is called directly, around the command's enable rule, to show that the handler
  // itself does nothing while busy.
  g_pDoc->busy = 1;
  g_pMainFrame->OnUsageGuide();
  g_pDoc->busy = 0;
  EXPECT_TRUE(shell.targets.empty());
}

TEST_F(ShellTest, WebPagesAskFirstAndReportOnlyTheMakerSite) {
  // The recorder answers every message box with IDNO, so neither page is opened after its
  // question.
  MessageBoxRecorder boxes(IDNO);
  ShellOpenRecorder shell(2);
  ExecuteCommand(ID_OPEN_AUTHOR_PAGE);
  ExecuteCommand(ID_OPEN_PRODUCT_PAGE);
  EXPECT_TRUE(shell.targets.empty());
  ASSERT_EQ(boxes.types.size(), 2u);
  EXPECT_EQ(boxes.types[0], MB_YESNO);
  EXPECT_EQ(boxes.texts[0], "作者のホームページに接続します。\nインターネットに接続してもよろしいですか？");
  // The product page's question spans three lines, unlike the two-line question for the author
  // page.
  EXPECT_EQ(boxes.texts[1].count('\n'), 2);

  // After a yes, the author page is passed to the shell hook even though the hook returns 2, and
  // only the maker site reports its failure.
  boxes.answer = IDYES;
  ExecuteCommand(ID_OPEN_AUTHOR_PAGE);
  EXPECT_EQ(shell.targets.size(), 1u);
  EXPECT_EQ(boxes.texts.size(), 3u);  // a failed page is not reported
  ExecuteCommand(ID_OPEN_MAKER_SITE);
  EXPECT_EQ(boxes.texts.back(), "開けません。");
}

TEST_F(ShellTest, ThrowingCommandShowsAnErrorAndTheProgramGoesOn) {
  MessageBoxRecorder boxes;
  // The state a failing operation might leave behind is set up first: a busy document and a
  // disabled frame.
  g_pDoc->busy = 1;
  g_pMainFrame->setEnabled(false);
  // RunGuarded returns false for each exception and shows a message matching its type; the file
  // exception's message includes the file name.
  EXPECT_FALSE(RunGuarded([] { throw CMemoryException(); }));
  EXPECT_FALSE(RunGuarded([] { throw CFileException(CFileException::generic, "/x/y.tmp", "bad"); }));
  EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("boom"); }));
  ASSERT_EQ(boxes.texts.size(), 3u);
  EXPECT_EQ(boxes.texts[0], "メモリが不足しています。");
  EXPECT_TRUE(boxes.texts[1].contains("/x/y.tmp"));
  EXPECT_EQ(boxes.texts[2], "内部アプリケーション エラーが発生しました。");
  // What the failed operation held is given back.
  EXPECT_TRUE(g_pMainFrame->isEnabled());
  EXPECT_EQ(g_pDoc->busy, 0);
  EXPECT_TRUE(ExecuteCommand(ID_TOGGLE_STATUSBAR));
}

TEST_F(ShellTest, ActivePaneGetsCommandsFirstAndF6MovesOn) {
  EXPECT_EQ(g_pMainFrame->GetActiveView(), g_pView);
  // Next pane moves from the first view to the centre view.
  ASSERT_TRUE(ExecuteCommand(ID_NEXT_PANE));
  EXPECT_EQ(g_pMainFrame->GetActiveView(), g_pCenterView);
  ASSERT_TRUE(ExecuteCommand(ID_PREV_PANE));
  // Two steps back from the centre wrap past the first view to the third one.
  ASSERT_TRUE(ExecuteCommand(ID_PREV_PANE));
  EXPECT_EQ(g_pMainFrame->GetActiveView(), g_pDKPView);
  // A right click in a pane makes it the active view, so it receives commands first.
  QTest::mouseClick(g_pCenterView->viewport(), Qt::RightButton);
  EXPECT_EQ(g_pMainFrame->GetActiveView(), g_pCenterView);
}

TEST_F(ShellTest, DocumentFileIsWrittenEmptyAndOpensAsNothing) {
  MessageBoxRecorder boxes;
  QTemporaryDir dir;
  const QString path = dir.filePath("colours.pcv");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The document is given some content so that saving visibly empties it.
  file.write("anything");
  file.close();

  ASSERT_TRUE(theApp.OpenDocumentFile(path));
  EXPECT_EQ(g_pDoc->GetTitle(), "colours.pcv");
  EXPECT_EQ(g_pMainFrame->windowTitle(), "colours.pcv - Kestrova");
  ASSERT_TRUE(ExecuteCommand(ID_FILE_SAVE));
  // Saving writes an empty file whatever was there before.
  EXPECT_EQ(QFileInfo(path).size(), 0);

  // A missing file fails to open and shows one message box; the current document stays in place.
  EXPECT_FALSE(theApp.OpenDocumentFile(dir.filePath("missing.pcv")));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ファイルを開けませんでした。");

  ASSERT_TRUE(ExecuteCommand(ID_FILE_NEW));
  // A new document is titled with the untitled text in front of the program name.
  EXPECT_EQ(g_pMainFrame->windowTitle(), "無題 - Kestrova");
}

// Uses plain TEST because it starts and stops its own instance; the profile is cleared first so no
// earlier list leaks in.
TEST(ShellRecentFiles, FourMostRecentFilesSurviveARestart) {
  kptest::ClearProfile();
  QTemporaryDir dir;
  ASSERT_TRUE(theApp.InitInstance({"kestrova"}));
  // Five empty files are opened in order, one more than the list keeps.
  for (int i = 1; i <= 5; ++i) {
    const QString path = dir.filePath(QString("f%1.pcv").arg(i));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    theApp.OpenDocumentFile(path);
  }
  theApp.ExitInstance();
  // File1 holds the newest file, f5, and File4 the oldest kept, f2; f1 dropped off, so File5 is
  // absent and the default is returned.
  EXPECT_EQ(GetProfileString("Recent File List", "File1", ""), QFileInfo(dir.filePath("f5.pcv")).absoluteFilePath());
  EXPECT_EQ(GetProfileString("Recent File List", "File4", ""), QFileInfo(dir.filePath("f2.pcv")).absoluteFilePath());
  EXPECT_EQ(GetProfileString("Recent File List", "File5", "none"), "none");
}

TEST(ShellStart, CommandLineFilesOpenAsEmptyDocumentsInOrder) {
  kptest::ClearProfile();
  QTemporaryDir dir;
  QStringList args{"kestrova"};
  for (const char* name : {"a.pcv", "b.pcv"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    args << dir.filePath(name);
  }
  ASSERT_TRUE(theApp.InitInstance(args));
  // Files on the command line open one after another, leaving the last one, b.pcv, as the
  // document, with no base image because the files are empty.
  EXPECT_EQ(g_pDoc->GetTitle(), "b.pcv");
  EXPECT_EQ(g_pDoc->baseImage, nullptr);
  theApp.ExitInstance();
  // ExitInstance clears both globals.
  EXPECT_EQ(g_pMainFrame, nullptr);
  EXPECT_EQ(g_pDoc, nullptr);
}

TEST_F(ShellTest, ContextMenuItemsTakeTheCommandRoute) {
  ShellOpenRecorder shell(42);
  bool openResultEnabled = true;
  bool launchEnabled = false;
  // The timer fires while the popup is showing; it records the enabled state of two items,
  // triggers the launch item and closes the popup so that TrackPopupMenu returns.
  QTimer::singleShot(50, [&] {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    for (QAction* a : popup->actions()) {
      if (CommandIdOf(a) == ID_OPEN_RESULT_IMAGE) openResultEnabled = a->isEnabled();
      if (CommandIdOf(a) == ID_LAUNCH_DRAW_PROGRAM) {
        launchEnabled = a->isEnabled();
        a->trigger();
      }
    }
    popup->close();
  });
  // The open command's update rule disables it while an operation runs.
  g_pDoc->busy = 1;
  g_pMainFrame->TrackPopupMenu(IDR_EFFECTS_MENU, g_pMainFrame->mapToGlobal(QPoint(100, 100)));
  g_pDoc->busy = 0;
  EXPECT_FALSE(openResultEnabled);
  // The launch item stays enabled while busy, and triggering it from the menu follows the same
  // route as the command, reaching the shell hook once.
  EXPECT_TRUE(launchEnabled);
  ASSERT_EQ(shell.targets.size(), 1u);
  EXPECT_TRUE(shell.targets[0].endsWith("/Palmoret.exe"));
}

TEST_F(ShellTest, FullScreenDropsTheCaptionAndComesBack) {
  CMainFrame* frame = g_pMainFrame;
  EXPECT_FALSE(QueryCommandUI(ID_FULL_SCREEN).checked);
  // Full screen removes the window frame but keeps the window visible and checks the command.
  ASSERT_TRUE(ExecuteCommand(ID_FULL_SCREEN));
  EXPECT_EQ(frame->fullScreen, 1);
  EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(QueryCommandUI(ID_FULL_SCREEN).checked);
  EXPECT_TRUE(frame->isVisible());
  ASSERT_TRUE(ExecuteCommand(ID_FULL_SCREEN));
  EXPECT_EQ(frame->fullScreen, 0);
  EXPECT_FALSE(frame->windowFlags() & Qt::FramelessWindowHint);
  // Leaving full screen restores the frame and the maximised state.
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
}

TEST_F(ShellTest, ASecondStartBringsTheRunningWindowForward) {
  CMainFrame* frame = g_pMainFrame;
  // The running window is minimised first, so coming forward is visible as a change of state.
  frame->showMinimized();
  ASSERT_TRUE(frame->isMinimized());
  // A second instance built from the same executable path uses the same name, so its claim fails.
  CSingleInstance second(CSingleInstance::NameFor(QCoreApplication::applicationFilePath()));
  EXPECT_FALSE(second.Claim());
  // The running frame is expected to restore itself within five seconds after the failed claim.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isMinimized(); }, 5000));
  EXPECT_TRUE(frame->isVisible());
}

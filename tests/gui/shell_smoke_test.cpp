// The program's own shell starts headless: the frame is built from the
// program's resources (menu 128, tool bar 220, the three panes), routes a
// command and shuts down again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/CommandRouting.h"
#include "app/DialogBar.h"
#include "app/MainFrame.h"
#include "app/SplitterWnd.h"
#include "app/UiBuilder.h"
#include "resources/resources.h"
#include "support/shell_fixture.h"

using kptest::ShellTest;

namespace {

// Command ids of actions, separators as 0.
std::vector<int> Commands(const QList<QAction*>& actions) {
  std::vector<int> ids;
  for (QAction* a : actions) ids.push_back(a->isSeparator() ? 0 : a->menu() ? res::kPopup : CommandIdOf(a));
  return ids;
}

}  // namespace

TEST_F(ShellTest, ProgramShellStartsHeadlessFromItsResources) {
  EXPECT_EQ(QApplication::platformName(), "offscreen");
  CMainFrame* frame = g_pMainFrame;
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), "Kestrova");
  ASSERT_NE(frame->splitter, nullptr);
  EXPECT_EQ(frame->splitter->GetColumnCount(), 3);

  // The menu bar is menu 128: its popups in order, each with its items.
  const res::MenuResource* menu = res::FindMenu(IDR_MAINFRAME);
  ASSERT_NE(menu, nullptr);
  QStringList popups;
  std::vector<std::vector<int>> items;
  for (const res::MenuEntry& e : menu->entries) {
    if (e.level == 0) {
      popups << QString::fromUtf8(e.text);
      items.emplace_back();
    } else if (e.level == 1) {
      items.back().push_back(e.id);
    }
  }
  const QList<QAction*> bar = frame->menuBar()->actions();
  ASSERT_EQ(bar.size(), popups.size());
  for (int i = 0; i < bar.size(); ++i) {
    EXPECT_EQ(bar[i]->text(), popups[i]);
    ASSERT_NE(bar[i]->menu(), nullptr);
    EXPECT_EQ(Commands(bar[i]->menu()->actions()), items[i]) << popups[i].toStdString();
  }

  // The tool bar is tool bar 220.
  const res::ToolBarResource* tools = res::FindToolBar(IDR_COLOR_TOOLBAR);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(Commands(frame->toolBar->actions()), std::vector<int>(tools->buttons.begin(), tools->buttons.end()));

  // A command goes the program's route: the right bar comes and goes.
  const bool shown = !frame->historyBar->isHidden();
  ASSERT_TRUE(ExecuteCommand(ID_TOGGLE_HISTORYBAR));
  EXPECT_EQ(!frame->historyBar->isHidden(), !shown);
  ASSERT_TRUE(ExecuteCommand(ID_TOGGLE_HISTORYBAR));
  EXPECT_EQ(!frame->historyBar->isHidden(), shown);
}

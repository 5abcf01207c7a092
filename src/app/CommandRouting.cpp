/*
 * Routes a command id through the active view, the document, the main frame and the application,
 * in that order, skipping any of the first three that is absent. The update query stops at the
 * first target that knows the id. Execution asks that query first, does nothing when the command
 * is disabled, then stops at the first target with a command handler. Commands run under
 * RunGuarded, which on an exception resets the frame, cursor, processing dialog and document flags
 * before showing the message.
 */
#include "app/CommandRouting.h"

#include <QApplication>
#include <vector>

#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/PictavonApp.h"
#include "document/PictavonDoc.h"
#include "platform/exceptions.h"
#include "views/PictavonView.h"

namespace {

std::vector<CCmdTarget*> Route() {
  std::vector<CCmdTarget*> route;
  if (g_pMainFrame) {
    if (CCmdTarget* view = g_pMainFrame->GetActiveView()) route.push_back(view);
  }
  if (g_pDoc) route.push_back(g_pDoc);
  if (g_pMainFrame) route.push_back(g_pMainFrame);
  route.push_back(&theApp);
  return route;
}

// Whatever a failed command left behind: the frame disabled, the wait
// cursor, the busy flag and the processing dialog.
void RecoverAfterFailure() {
  if (g_pMainFrame) g_pMainFrame->setEnabled(true);
  CGuiHost::ResetWaitCursor();
  if (g_pView) g_pView->HideProcessingDialog();
  if (g_pDoc) {
    g_pDoc->busy = 0;
    g_pDoc->batchSave = 0;
  }
}

}  // namespace

CCmdUI QueryCommandUI(int id) {
  CCmdUI ui(id);
  for (CCmdTarget* target : Route())
    if (target->RunUpdate(ui)) return ui;
  ui.Enable(false);
  return ui;
}

bool ExecuteCommand(int id) {
  if (!QueryCommandUI(id).enabled) return false;
  bool handled = false;
  RunGuarded([&] {
    for (CCmdTarget* target : Route())
      if (target->RunCommand(id)) {
        handled = true;
        return;
      }
  });
  // The tool bar is refreshed after every enabled command, even one that threw or that no target
  // handled.
  if (g_pMainFrame) g_pMainFrame->UpdateToolBarState();
  return handled;
}

void ReportException(std::exception_ptr error) {
  QString text;
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    text = "メモリが不足しています。";
  } catch (const CFileException& e) {
    text = "ファイル " + QString::fromStdString(e.path()) + " のアクセス中にエラーが発生しました。";
  } catch (...) {
    text = "内部アプリケーション エラーが発生しました。";
  }
  AfxMessageBox(text);
}

bool RunGuarded(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    // The exception is captured before recovery runs, so ReportException can rethrow it to pick
    // the message by type.
    const std::exception_ptr error = std::current_exception();
    RecoverAfterFailure();
    ReportException(error);
    return false;
  }
}

#include "app/GuiHost.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QCursor>

#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/PaintScope.h"
#include "document/PictavonDoc.h"

namespace {

int g_waitDepth = 0;
int g_pumpIntervalMs = CGuiHost::kPumpIntervalMs;
// Since the last pump; invalid when the event loop went idle after it.
QElapsedTimer g_sincePump;

}  // namespace

void CGuiHost::SetPumpInterval(int ms) { g_pumpIntervalMs = ms; }

void BeginWaitCursor() {
  if (g_waitDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void EndWaitCursor() {
  if (g_waitDepth == 0) return;
  if (--g_waitDepth == 0) QApplication::restoreOverrideCursor();
}

void CGuiHost::ResetWaitCursor() {
  while (g_waitDepth > 0) ::EndWaitCursor();
}

CGuiHost::CGuiHost() : previous_(kp::SetHost(this)) {
  // The loop about to wait for events means no operation runs: the next
  // one's first row pumps.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { g_sincePump.invalidate(); });
}

CGuiHost::~CGuiHost() { kp::SetHost(previous_); }

int CGuiHost::GetProgressPos() { return g_pMainFrame ? g_pMainFrame->GetProgressPos() : 0; }

void CGuiHost::SetProgressPos(int pos) {
  if (g_pMainFrame) g_pMainFrame->SetProgressPos(pos);
}

void CGuiHost::SetProgressRange(int lower, int upper) {
  if (g_pMainFrame) g_pMainFrame->SetProgressRange(lower, upper);
}

void CGuiHost::SetProgressText(const std::string& text) {
  if (g_pMainFrame) g_pMainFrame->SetProgressText(QString::fromStdString(text));
}

void CGuiHost::BeginProgress() {
  if (g_pMainFrame) g_pMainFrame->BeginProgress();
}

bool CGuiHost::IsProgressVisible() { return !g_pMainFrame || g_pMainFrame->IsProgressVisible(); }

void CGuiHost::PumpMessages() {
  // A pass of the event loop inside a paint would serve the window's
  // pending paints (and input, and timers) under the painter in use.
  if (CPaintScope::Active()) return;
  if (g_sincePump.isValid() && g_sincePump.elapsed() < g_pumpIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  g_sincePump.start();
}

void CGuiHost::DisableFrame() {
  if (g_pMainFrame) g_pMainFrame->setEnabled(false);
}

void CGuiHost::BeginWaitCursor() { ::BeginWaitCursor(); }

void CGuiHost::EndWaitCursor() { ::EndWaitCursor(); }

// A program asked to end aborts what runs.
bool CGuiHost::IsBusy() { return !kp::ShutdownRequested() && (!g_pDoc || g_pDoc->busy != 0); }

// A box runs an event loop of its own: inside a paint it comes after it.
void CGuiHost::MessageBox(const std::string& text) {
  RunOutsidePaint(qApp, [box = QString::fromStdString(text)] { AfxMessageBox(box); });
}

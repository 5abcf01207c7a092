// The document's commands of the interval capture, its settings dialog, the
// one-shot grab, the frame folder and the frame loop.
#include <QCoreApplication>
#include <memory>

#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "capture/CaptureController.h"
#include "capture/CaptureFolders.h"
#include "capture/CaptureFrameDialog.h"
#include "capture/CaptureSettingsDialog.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "image/screen_frame.h"
#include "resources/capture_ids.h"
#include "resources/resources.h"
#include "views/PictavonView.h"

namespace {

// Returns the disk service of the view's capture controller when a view exists, so a service a
// test sets there also answers the document's free-space queries. Without a view it falls back to
// a function-local system query that lives until the program ends.
IDiskSpaceQuery& DiskQuery() {
  if (g_pView) return g_pView->captureController->Disk();
  static SystemDiskSpaceQuery system;
  return system;
}

}  // namespace

// Each row binds its command and, where it has one, its update handler. Rows with waitsForGrab are
// wrapped in a lambda. While a test shot waits for the repaint, the controller queues that command
// id, and the command runs after the grab instead of now.
void CPictavonDoc::BindCaptureCommands() {
  const struct {
    int id;
    void (CPictavonDoc::*command)();
    void (CPictavonDoc::*update)(CCmdUI*);
    // While a test shot waits for the screen to repaint, the command is put
    // off until the grab (CCaptureController::DeferUntilGrabbed).
    bool waitsForGrab;
  } rows[] = {
      {ID_CAPTURE_RANGE, &CPictavonDoc::OnCaptureRange, &CPictavonDoc::OnUpdateCaptureRange, true},
      {ID_INTERVAL_START, &CPictavonDoc::OnIntervalStart, &CPictavonDoc::OnUpdateIntervalStart, true},
      {ID_INTERVAL_STOP, &CPictavonDoc::OnIntervalStop, &CPictavonDoc::OnUpdateIntervalStop, false},
      {ID_INTERVAL_PAUSE, &CPictavonDoc::OnIntervalPause, &CPictavonDoc::OnUpdateIntervalPause, false},
      {ID_CAPTURE_SETTINGS, &CPictavonDoc::OnCaptureSettings, &CPictavonDoc::OnUpdateCaptureSettings, true},
      {ID_CAPTURE_WINDOW, &CPictavonDoc::OnCaptureWindow, nullptr, false},
      {ID_SET_FRAME_FOLDER, &CPictavonDoc::OnSetFrameFolder, nullptr, false},
      {ID_CAPTURE_LOOP_START, &CPictavonDoc::OnCaptureLoopStart, nullptr, false},
      {ID_CAPTURE_LOOP_STOP, &CPictavonDoc::OnCaptureLoopStop, nullptr, false},
      {ID_CAPTURE_LOOP_PAUSE, &CPictavonDoc::OnCaptureLoopPause, nullptr, false},
  };
  for (const auto& row : rows) {
    // The lambda copies the id and the member pointer because rows is a local array that is gone
    // once binding ends.
    if (row.waitsForGrab)
      OnCommand(row.id, [this, id = row.id, command = row.command] {
        // A busy document drops the command rather than putting it off.
        if (!busy && g_pView && g_pView->captureController->DeferUntilGrabbed(id)) return;
        (this->*command)();
      });
    else
      OnCommand(row.id, row.command);
    // Rows with a null update pointer bind no update handler at all.
    if (row.update) OnUpdate(row.id, row.update);
  }
  for (int id : kDocumentNoOpCommands) OnCommand(id, &CPictavonDoc::NoOp);
}

// ---- the interval capture's commands -----------------------------------------------------------

void CPictavonDoc::OnCaptureRange() {
  // Each interval command does nothing while the document is busy or no view exists. Otherwise the
  // view hands the call to its capture controller.
  if (!busy && g_pView) g_pView->ShowCaptureRangeDialog();
}

void CPictavonDoc::OnIntervalStart() {
  if (!busy && g_pView) g_pView->StartIntervalCapture();
}

void CPictavonDoc::OnIntervalStop() {
  if (!busy && g_pView) g_pView->StopIntervalCapture();
}

void CPictavonDoc::OnIntervalPause() {
  if (!busy && g_pView) g_pView->TogglePauseCapture();
}

namespace {

// busy disables the command; otherwise the pane's rule decides.
void UpdateThroughPane(const CPictavonDoc& doc, CCmdUI* ui, void (CPictavonView::*rule)(CCmdUI*)) {
  if (doc.busy || !g_pView) {
    ui->Enable(false);
    return;
  }
  (g_pView->*rule)(ui);
}

}  // namespace

void CPictavonDoc::OnUpdateCaptureRange(CCmdUI* ui) { UpdateThroughPane(*this, ui, &CPictavonView::UpdateCaptureRangeUI); }
void CPictavonDoc::OnUpdateIntervalStart(CCmdUI* ui) { UpdateThroughPane(*this, ui, &CPictavonView::UpdateCaptureStartUI); }
void CPictavonDoc::OnUpdateIntervalStop(CCmdUI* ui) { UpdateThroughPane(*this, ui, &CPictavonView::UpdateCaptureStopUI); }
void CPictavonDoc::OnUpdateIntervalPause(CCmdUI* ui) { UpdateThroughPane(*this, ui, &CPictavonView::UpdateCapturePauseUI); }

// ---- free space ------------------------------------------------------------------------------

std::optional<std::uint64_t> CPictavonDoc::QueryDiskSpace(const QString& folder, int kind) const {
  // A failed query gives nullopt. A known kind gives one field: 1 is available bytes, 2 is total
  // bytes, 3 is free bytes. Any other kind gives 0, not nullopt.
  const std::optional<DiskSpace> space = DiskQuery().Query(folder);
  if (!space) return std::nullopt;
  switch (kind) {
    case 1:
      return space->availableBytes;
    case 2:
      return space->totalBytes;
    case 3:
      return space->freeBytes;
    default:
      return 0;
  }
}

std::optional<std::int64_t> CPictavonDoc::GetFrameFolderFreeKB() const {
  const std::optional<std::uint64_t> bytes = QueryDiskSpace(frameFolder, 1);
  if (!bytes) return std::nullopt;
  // Integer division truncates, so 1,500 available bytes give 1 KB.
  return static_cast<std::int64_t>(*bytes / 1024);
}

// ---- settings ----------------------------------------------------------------------------------

void CPictavonDoc::OnUpdateCaptureSettings(CCmdUI* ui) { ui->Enable(NothingRunning()); }

// The dialog gets copies of the document's folder settings and the view's capture settings. They
// are written back only on IDOK, so Cancel changes nothing. The unique_ptr deletes the dialog on
// either return.
void CPictavonDoc::OnCaptureSettings() {
  if (busy || !g_pView) return;
  CPictavonView& view = *g_pView;
  auto dialog = std::make_unique<CCaptureSettingsDialog>();
  dialog->folderChosen = frameFolderChosen;
  dialog->frameFolder = frameFolder;
  dialog->captureInterval = view.captureInterval;
  dialog->stopMinutes = view.stopMinutes;
  dialog->stopCount = view.stopCount;
  dialog->stopFreeGB = view.stopFreeGB;
  dialog->stopOnTime = view.stopOnTime;
  dialog->stopOnCount = view.stopOnCount;
  dialog->stopOnDisk = view.stopOnDisk;
  dialog->capturePrefix = view.capturePrefix;
  if (dialog->DoModal() != IDOK) return;
  frameFolderChosen = dialog->folderChosen;
  view.captureInterval = dialog->captureInterval;
  view.stopMinutes = dialog->stopMinutes;
  view.stopCount = dialog->stopCount;
  view.stopFreeGB = dialog->stopFreeGB;
  view.stopOnTime = dialog->stopOnTime;
  view.stopOnCount = dialog->stopOnCount;
  view.stopOnDisk = dialog->stopOnDisk;
  view.capturePrefix = dialog->capturePrefix;
  frameFolder = dialog->frameFolder;
}

void CPictavonDoc::OnSetFrameFolder() {
  const QString folder = capture::BrowseForFolder(g_pMainFrame, capture::kFrameFolderTitle);
  // A cancelled chooser returns an empty string, which keeps the earlier folder.
  if (!folder.isEmpty()) frameFolder = folder;
}

// ---- the one-shot grab and the frame loop -----------------------------------------------------

void CPictavonDoc::OnCaptureWindow() {
  if (!g_pView || !g_pView->captureController->CheckScreenReadable()) return;
  // An earlier window stays open; the main frame owns them all.
  auto* window = new CCaptureFrameDialog(g_pMainFrame);
  // compositeWnd points at the newest window. A window's destructor clears the pointer only while
  // it still points at that window.
  compositeWnd = window;
  if (window->CreateModeless()) window->show();
  // A failed grab keeps the earlier base image and only shows the message.
  if (!g_pView->CaptureScreenRect()) AfxMessageBox(CCaptureController::kCannotGrab);
}

// The frame loop reads this flag after its processEvents call, so the frame in progress is still
// written and listed.
void CPictavonDoc::OnCaptureLoopStop() { captureStop = 1; }

// While the flag is set, the loop blocks in processEvents until the next event, so a second pause
// command resumes it.
void CPictavonDoc::OnCaptureLoopPause() { capturePaused = !capturePaused; }

void CPictavonDoc::OnCaptureLoopStart() {
  // The loop processes events, so this command can arrive again while it runs. captureLoopRunning
  // turns the nested call away.
  if (captureLoopRunning || !g_pView) return;
  if (!g_pView->captureController->CheckScreenReadable()) return;
  if (!HasWorkFolder()) {
    AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
    return;
  }
  // Both flags are reset before the loop, so a stop or pause left by an earlier run neither ends
  // nor holds this one.
  captureLoopRunning = true;
  capturePaused = 0;
  captureStop = 0;
  // g_pView is checked on every pass because events handled inside the loop may clear it. n
  // advances only after a frame is not stopped, so at most kCaptureLoopFrames frames are taken.
  for (int n = 0; n < kCaptureLoopFrames && g_pView;) {
    if (capturePaused) {
      // Nothing to do until a command arrives.
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      continue;
    }
    g_pView->CaptureScreenRect();
    // The file number is one-based: for n = 0 the name is "test" + FrameNumberText(1) + ".jpg".
    const QString name = "test" + QString::fromStdString(kp::FrameNumberText(n + 1)) + ".jpg";
    // The JPEG is written from baseImage. When the grab just failed, baseImage still holds the
    // earlier picture, or nothing is written if there is none.
    if (baseImage) g_pView->captureController->Writer().WriteJpeg(*baseImage, tileTempFolder + '/' + name);
    if (g_pMainFrame) g_pMainFrame->InsertHistoryItem(name, 0);
    // This call lets the stop and pause commands reach the flags checked here and at the loop's
    // top.
    QCoreApplication::processEvents();
    if (captureStop) break;
    ++n;
  }
  // The flag is left set when the loop ends.
  captureStop = 1;
  captureLoopRunning = false;
}

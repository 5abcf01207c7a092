// The left pane's side of the interval capture: its operations hand over to
// the capture controller; the update rules of the four capture commands.
#include "capture/CaptureController.h"
#include "document/PictavonDoc.h"
#include "resources/capture_ids.h"
#include "views/PictavonView.h"

// Each id in kPaneNoOpCommands reaches the document's NoOp, but only while the pane has a
// document.
void CPictavonView::BindCaptureCommands() {
  for (int id : kPaneNoOpCommands)
    OnCommand(id, [this] {
      if (CPictavonDoc* doc = GetDocument()) doc->NoOp();
    });
}

// The operations hand over to the controller, which keeps its state in this view's fields.
void CPictavonView::RecordCaptureTimes() { captureController->RecordCaptureTimes(); }
void CPictavonView::RecordSessionStart() { captureController->RecordSessionStart(); }
bool CPictavonView::CaptureScreenRect() { return captureController->CaptureScreenRect(); }
void CPictavonView::CaptureScreenRectAndShow() { captureController->CaptureScreenRectAndShow(); }
void CPictavonView::ShowCaptureRangeDialog() { captureController->ShowCaptureRangeDialog(); }
void CPictavonView::StartIntervalCapture() { captureController->StartIntervalCapture(); }
void CPictavonView::StopIntervalCapture() { captureController->StopIntervalCapture(); }
void CPictavonView::TogglePauseCapture() { captureController->TogglePauseCapture(); }
void CPictavonView::OnTimer(int timerId) { captureController->OnTimer(timerId); }

// The message parameters are ignored, and the message id alone picks the controller's case.
long CPictavonView::OnCaptureTestShot(unsigned long, long) {
  return captureController->SendCaptureMessage(WM_CAPTURE_TESTSHOT);
}
long CPictavonView::OnCaptureFrameMoved(unsigned long, long) {
  return captureController->SendCaptureMessage(WM_CAPTURE_FRAMEMOVED);
}
long CPictavonView::OnCaptureSetRange(unsigned long, long) {
  return captureController->SendCaptureMessage(WM_CAPTURE_SETRANGE);
}
long CPictavonView::OnCaptureClosed(unsigned long, long) {
  return captureController->SendCaptureMessage(WM_CAPTURE_CLOSED);
}

// The range command is off while a capture runs or while the range window is shown.
void CPictavonView::UpdateCaptureRangeUI(CCmdUI* ui) { ui->Enable(!capturing && !rangeDialogShown); }

void CPictavonView::UpdateCaptureStartUI(CCmdUI* ui) {
  const CPictavonDoc* doc = GetDocument();
  // Start needs a range that has been set, a closed range window, no running capture and a frame
  // folder chosen in the document.
  ui->Enable(rangeSet && !rangeDialogShown && !capturing && doc && doc->frameFolderChosen);
}

void CPictavonView::UpdateCaptureStopUI(CCmdUI* ui) { ui->Enable(capturing != 0); }

void CPictavonView::UpdateCapturePauseUI(CCmdUI* ui) {
  ui->Enable(capturing != 0);
  // The check mark shows a pause: capturing but not running.
  ui->SetCheck(capturing && !captureRunning);
}

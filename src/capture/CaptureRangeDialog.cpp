#include "capture/CaptureRangeDialog.h"

#include "resources/capture_ids.h"
#include "resources/resources.h"
#include "views/PictavonView.h"

CCaptureRangeDialog::CCaptureRangeDialog(CPictavonView* view)
    : CCaptureWindow(IDD_CAPTURE_RANGE, nullptr), view(view) {
  OnCommand(IDC_RANGE_TEST_SHOT, [this] { this->view->OnCaptureTestShot(0, 0); });
  OnCommand(IDC_RANGE_SET, [this] { this->view->OnCaptureSetRange(0, 0); });
}

bool CCaptureRangeDialog::CreateModeless() {
  // A caption bar without text or buttons, and a sizing border; owned by the
  // pane's frame, so that a click on the frame does not bury it.
  if (!BuildWindow(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, view))
    return false;
  return CDialog::CreateModeless();
}

void CCaptureRangeDialog::OnOK() {}

void CCaptureRangeDialog::OnCancel() {
  view->OnCaptureClosed(0, 0);
  hide();
}

void CCaptureRangeDialog::moveEvent(QMoveEvent* event) {
  CCaptureWindow::moveEvent(event);
  view->OnCaptureFrameMoved(0, 0);
}

void CCaptureRangeDialog::resizeEvent(QResizeEvent* event) {
  CCaptureWindow::resizeEvent(event);
  view->OnCaptureFrameMoved(0, 0);
}

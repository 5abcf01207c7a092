#include "capture/CaptureFrameDialog.h"

#include <QMouseEvent>

#include "app/MainFrame.h"
#include "document/PictavonDoc.h"
#include "resources/resources.h"
#include "views/PictavonView.h"

CCaptureFrameDialog::CCaptureFrameDialog(QWidget* parent) : CDialog(IDD_CAPTURE_FRAME, parent) {}

CCaptureFrameDialog::~CCaptureFrameDialog() {
  if (g_pDoc && g_pDoc->compositeWnd == this) g_pDoc->compositeWnd = nullptr;
}

bool CCaptureFrameDialog::CreateModeless() {
  if (!BuildControls()) return false;
  // A popup with a border and no caption.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  return CDialog::CreateModeless();
}

bool CCaptureFrameDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return true;
}

void CCaptureFrameDialog::TakeCaptureRect() {
  if (!g_pView) return;
  const QRect r = frameGeometry();
  g_pView->captureRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CCaptureFrameDialog::OnOK() {
  TakeCaptureRect();
  hide();
}

void CCaptureFrameDialog::OnCancel() {
  if (g_pDoc) {
    g_pDoc->EndCompositeMode();
    g_pDoc->compositeMode = 0;
  }
  if (g_pMainFrame) g_pMainFrame->composeTool = 0;
  hide();
}

void CCaptureFrameDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return CDialog::mousePressEvent(event);
  dragging_ = true;
  dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CCaptureFrameDialog::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return CDialog::mouseMoveEvent(event);
  move(event->globalPosition().toPoint() - dragOffset_);
}

void CCaptureFrameDialog::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return CDialog::mouseReleaseEvent(event);
  dragging_ = false;
  TakeCaptureRect();
}

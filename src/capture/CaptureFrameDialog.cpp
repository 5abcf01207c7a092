#include "capture/CaptureFrameDialog.h"

#include <QEvent>
#include <QWindow>

#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "capture/CaptureController.h"
#include "document/PictavonDoc.h"
#include "resources/resources.h"
#include "views/PictavonView.h"

CCaptureFrameDialog::CCaptureFrameDialog(QWidget* parent) : CCaptureWindow(IDD_CAPTURE_FRAME, parent) {
  OnCommand(IDC_CAPTURE_TEST_SHOT, [this] { OnTestShot(); });
}

CCaptureFrameDialog::~CCaptureFrameDialog() {
  if (g_pDoc && g_pDoc->compositeWnd == this) g_pDoc->compositeWnd = nullptr;
}

bool CCaptureFrameDialog::CreateModeless() {
  // A popup with a sizing border and no caption.
  if (!BuildWindow(Qt::Tool | Qt::FramelessWindowHint, nullptr, kSizingBorder)) return false;
  return CDialog::CreateModeless();
}

bool CCaptureFrameDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return true;
}

bool CCaptureFrameDialog::event(QEvent* event) {
  // A modal box of the program comes above it; it is on top again after.
  if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
    const bool onTop = event->type() == QEvent::WindowUnblocked;
    // On the window as it stands, not made anew, so it stays where it is.
    overrideWindowFlags(onTop ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, onTop);
  }
  return CCaptureWindow::event(event);
}

void CCaptureFrameDialog::TakeCaptureRect() {
  if (g_pView) g_pView->captureRect = ScreenRect();
}

void CCaptureFrameDialog::OnTestShot() {
  if (!g_pView) return;
  hide();
  const bool grabbed = g_pView->CaptureScreenRect();
  show();
  if (!grabbed) AfxMessageBox(CCaptureController::kCannotGrab);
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

void CCaptureFrameDialog::OnLButtonUp() { TakeCaptureRect(); }

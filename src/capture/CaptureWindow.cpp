#include "capture/CaptureWindow.h"

#include <QMouseEvent>

CCaptureWindow::CCaptureWindow(int templateId, QWidget* parent) : CDialog(templateId, parent) {}

bool CCaptureWindow::BuildWindow(Qt::WindowFlags flags) {
  if (!BuildControls()) return false;
  setWindowFlags(flags);
  // A sizing border: the template's size is where it starts.
  setMinimumSize(1, 1);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return true;
}

RECT CCaptureWindow::ScreenRect() const {
  const QRect r = frameGeometry();
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CCaptureWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return CDialog::mousePressEvent(event);
  dragging_ = true;
  dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CCaptureWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return CDialog::mouseMoveEvent(event);
  move(event->globalPosition().toPoint() - dragOffset_);
}

void CCaptureWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return CDialog::mouseReleaseEvent(event);
  dragging_ = false;
  OnLButtonUp();
}

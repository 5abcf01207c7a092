// What the two capture windows share: a window that marks a rectangle of the
// screen, built from its template but sizable, moved by dragging anywhere in
// it, and whose whole window (frame included) is the rectangle.
#pragma once

#include <QPoint>

#include "app/Dialog.h"
#include "platform/types.h"

class CCaptureWindow : public CDialog {
  Q_OBJECT

 public:
  CCaptureWindow(int templateId, QWidget* parent);

  // The window's screen rectangle, frame and caption included.
  RECT ScreenRect() const;

 protected:
  // Builds the controls with the window's own flags; the size is free.
  bool BuildWindow(Qt::WindowFlags flags);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A release of the left button that ended a press in the window.
  virtual void OnLButtonUp() {}

 private:
  QPoint dragOffset_;
  bool dragging_ = false;
};

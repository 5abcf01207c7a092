// The small window without a caption that stays on top while composition
// mode is on: Escape ends the mode, Enter takes the window's screen
// rectangle as the capture rectangle and closes the window. Dragging
// anywhere in it moves it. The grab buttons have no work yet.
#pragma once

#include <QPoint>

#include "app/Dialog.h"

class CCaptureFrameDialog : public CDialog {
  Q_OBJECT

 public:
  // Keeps the parent for the later creation; creates no window.
  explicit CCaptureFrameDialog(QWidget* parent);
  ~CCaptureFrameDialog() override;

  // Creates the window, on top of the others; the caller shows it.
  bool CreateModeless();

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The left pane's capture rectangle := the window's screen rectangle.
  void TakeCaptureRect();

  QPoint dragOffset_;
  bool dragging_ = false;
};

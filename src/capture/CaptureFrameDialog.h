// The small window without a caption that stays on top while composition
// mode is on (and after the one-shot grab command), below the program's
// modal boxes only while one is up: Escape ends the mode,
// Enter takes the window's screen rectangle as the capture rectangle and
// closes the window, as does every release of the left button over it;
// "試し撮り" grabs that rectangle into the base image. Dragging anywhere in
// it moves it.
#pragma once

#include "capture/CaptureWindow.h"

class CCaptureFrameDialog : public CCaptureWindow {
  Q_OBJECT

 public:
  // Keeps the parent for the later creation; creates no window.
  explicit CCaptureFrameDialog(QWidget* parent);
  ~CCaptureFrameDialog() override;

  // Creates the window, on top of the others; the caller shows it.
  bool CreateModeless();

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* event) override;
  void OnOK() override;
  void OnCancel() override;
  void OnLButtonUp() override;

 private:
  // Hides the window, grabs the capture rectangle, shows the window again.
  void OnTestShot();
  // The left pane's capture rectangle := the window's screen rectangle.
  void TakeCaptureRect();
};

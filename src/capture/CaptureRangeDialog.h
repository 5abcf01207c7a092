// The movable, sizable window that marks the screen rectangle of the
// interval capture. The left pane builds the object once; its window is made
// the first time it is shown. Its buttons and moves reach the pane at once.
#pragma once

#include "capture/CaptureWindow.h"

class CPictavonView;

class CCaptureRangeDialog : public CCaptureWindow {
  Q_OBJECT

 public:
  explicit CCaptureRangeDialog(CPictavonView* view);

  // Creates the window from its template, which shows it.
  bool CreateModeless();

  // The pane that the window reports its moves and buttons to.
  CPictavonView* view;

 protected:
  void OnOK() override;
  void OnCancel() override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

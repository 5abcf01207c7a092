// The movable window that marks the screen rectangle of the interval
// capture. The left pane builds the object once; its window is made the
// first time it is shown.
#pragma once

#include "app/Dialog.h"

class CPictavonView;

class CCaptureRangeDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CCaptureRangeDialog(CPictavonView* view);

  // The pane that the window reports its moves and buttons to.
  CPictavonView* view;
};

// The modeless "処理中" window of the colour-matching operations: its abort
// button tells the left pane, which clears the busy flag.
#pragma once

#include "app/Dialog.h"

class CPictavonView;

class CProcessingDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CProcessingDialog(CPictavonView* owner);

  // Creates the window; no parent, so a disabled frame leaves it usable.
  bool CreateModeless();
  void OnAbort();

  CPictavonView* ownerView;
};

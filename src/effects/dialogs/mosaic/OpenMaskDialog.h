// Asked after a mask bitmap was chosen: open it as the new mask, or merge
// it with the current mask keeping the lighter or the darker byte.
#pragma once

#include "app/Dialog.h"

class COpenMaskDialog : public CDialog {
  Q_OBJECT

 public:
  explicit COpenMaskDialog(QWidget* parent = nullptr);

  // After OK: 0 new, 1 keep the lighter, 2 keep the darker; -1 before.
  int combineMode = -1;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

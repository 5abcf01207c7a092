// Dialog 199: how far from a line, in picture pixels, a click still inserts a
// point on it. Unlike every other dialog it writes its value to the profile
// itself, each time the slider shows a position, whether the dialog then
// ends with OK or with Cancel.
#pragma once

#include "app/Dialog.h"

class QLineEdit;
class QSlider;

class CPointSensitivityDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CPointSensitivityDialog(QWidget* parent = nullptr);

  // The slider position, taken on OK.
  int sensitivity = 0;
  // False for a user that borrows the slider for another value: the
  // profile's tolerance is then left as it is.
  bool writeProfile = true;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Each time the slider paints: its position into the edit and the profile.
  long OnSliderCustomDraw();

 private:
  QSlider* slider_ = nullptr;
  QLineEdit* edit_ = nullptr;
  // The position last written to the profile; none yet.
  int written_ = -1;
};

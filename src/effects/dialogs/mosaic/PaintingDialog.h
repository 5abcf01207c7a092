// The painting dialog: the window radius and the rank ("明るさ") of the rank
// filter, previewed with the rank value alone.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QSlider;

// Re-ranges the order slider of a rank filter to its (2 radius + 1)^2 window
// and puts it on the median, so the order never leaves the window.
void CentreOrderOnWindow(QSlider* order, int radius);

class CPaintingDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CPaintingDialog(QWidget* parent = nullptr);
  ~CPaintingDialog() override;

  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* brightnessSlider = nullptr;  // 1067
  QSlider* radiusSlider = nullptr;      // 1066
  QLineEdit* brightnessEdit = nullptr;  // 1056
  QLineEdit* radiusEdit = nullptr;      // 1055
  // After OK: the window radius 1..7 and the rank 0 .. (2r + 1)^2 - 1.
  int radius = 0;
  int brightness = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  void OnSliderChanged(int sliderId) override;
};

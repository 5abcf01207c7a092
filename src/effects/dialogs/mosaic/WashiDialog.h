// The Japanese-paper dialog ("和紙"): the order filter's radius and the
// scatter's roughness, previewed as scatter then order filter. The order
// index (slider 1067, "明るさ") is hidden and kept on the window's median.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QSlider;

class CWashiDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CWashiDialog(QWidget* parent = nullptr);
  ~CWashiDialog() override;

  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* roughnessSlider = nullptr;   // 1068
  QSlider* brightnessSlider = nullptr;  // 1067, hidden
  QSlider* radiusSlider = nullptr;      // 1066
  QLineEdit* roughnessEdit = nullptr;   // 1057
  QLineEdit* brightnessEdit = nullptr;  // 1056, hidden
  QLineEdit* radiusEdit = nullptr;      // 1055
  // After OK: the window radius 1..7, the order index 0 .. (2r + 1)^2 - 1 and
  // the roughness 2 .. max(2, larger picture side / 10); 0 until then.
  int radius = 0;
  int brightness = 0;
  int roughness = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  void OnSliderChanged(int sliderId) override;
};

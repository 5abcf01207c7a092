// The tone dialog: contrast, brightness, posterisation and two levels on one
// slider, chosen by `mode`.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class CToneDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CToneDialog(QWidget* parent = nullptr);
  ~CToneDialog() override;

  QLabel* valueLabel = nullptr;
  QLineEdit* valueEdit = nullptr;
  QSlider* valueSlider = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  // Slider 1066 after OK: the contrast or brightness shift, the number of
  // levels or the threshold.
  int value = 0;
  // 1 contrast, 2 brightness, 3 posterisation, 4 two levels; set by the
  // command before DoModal.
  int mode = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

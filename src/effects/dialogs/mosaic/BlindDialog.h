// The blind dialog: slat width and one or two ramp strengths of the six blind
// effects, previewed on the 1:1 crop.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class CBlindDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CBlindDialog(QWidget* parent = nullptr);
  ~CBlindDialog() override;

  QLabel* shade2Label = nullptr;  // 1204
  QLabel* shadeLabel = nullptr;   // 1184
  QLabel* widthLabel = nullptr;   // 1185
  QLineEdit* shade2Edit = nullptr;
  QSlider* shade2Slider = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* shadeSlider = nullptr;
  QSlider* widthSlider = nullptr;
  QLineEdit* shadeEdit = nullptr;
  QLineEdit* widthEdit = nullptr;

  // Slider positions after OK: slat width 10..150, strengths -255..255 in
  // tenths (the command passes shade * 0.1).
  int width = 0;
  int shade = 0;
  int shade2 = 0;  // modes 4 and 5
  // 0 horizontal, 1 vertical, 2 left diagonal, 3 right diagonal, 4 vertical
  // and horizontal, 5 both diagonals; set by the command before DoModal.
  int mode = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

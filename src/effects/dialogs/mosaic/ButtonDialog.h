// The button dialog: strip width and the two bevel offsets, previewed on the
// thumbnail itself (no crop).
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QSlider;

class CButtonDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CButtonDialog(QWidget* parent = nullptr);
  ~CButtonDialog() override;

  QFrame* thumbnailStatic = nullptr;
  QSlider* verticalSlider = nullptr;  // 1068
  QSlider* sideSlider = nullptr;      // 1067
  QSlider* heightSlider = nullptr;    // 1066
  QLineEdit* verticalEdit = nullptr;
  QLineEdit* sideEdit = nullptr;
  QLineEdit* heightEdit = nullptr;

  // Slider positions after OK, in the order the command passes them.
  int buttonHeight = 0;  // image pixels, 0 .. min(w, h) / 2
  int sideBrightness = 0;
  int verticalBrightness = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

// The roll and rotate dialog: shading and angle of the two rolls (modes 1, 2)
// and the two rotations (modes 3, 4, with a background colour). The effect is
// drawn on the thumbnail itself, resized to the picture's proportions.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QGroupBox;
class QLineEdit;
class QSlider;

class CRollDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CRollDialog(QWidget* parent = nullptr);
  ~CRollDialog() override;

  // Background of modes 3 and 4, 0x00BBGGRR; white until read.
  COLORREF color = 0xFFFFFF;
  QAbstractButton* colorButton = nullptr;
  // 1 "ロール（水平）", 2 "ロール（垂直）", 3 "回転（水平）", 4 "回転（垂直）".
  int mode = 0;
  QFrame* swatchStatic = nullptr;
  QGroupBox* backgroundGroup = nullptr;
  QLineEdit* angleEdit = nullptr;
  QLineEdit* shadingEdit = nullptr;
  QSlider* angleSlider = nullptr;
  QSlider* shadingSlider = nullptr;
  QFrame* thumbnailStatic = nullptr;
  int shading = 0;
  int angle = 0;  // degrees

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;

 private:
  void OnBackgroundColor();
  ProfileColour background_;
  bool connected_ = false;
};

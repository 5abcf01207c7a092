// The circle pattern dialog: spacing, radius, brightness, shading, light
// position and background colour of the seven honeycomb patterns, previewed
// on the 1:1 crop.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

class CCirclePatternDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CCirclePatternDialog(QWidget* parent = nullptr);
  ~CCirclePatternDialog() override;

  // The background colour's channels: the low, middle and high bytes of color.
  BYTE red = 0, green = 0, blue = 0;
  // 0 "円板", 1 "球", 2 "柄入りの球", 3 "丸く盛上げる", 4 "柄入りの円板",
  // 5 "蜂の巣", 6 "柄入りの蜂の巣"; set by the command before DoModal.
  int mode = 0;
  QLabel* lightLabel = nullptr;          // 1207
  QLineEdit* lightEdit = nullptr;        // 1062
  QSlider* lightSlider = nullptr;        // 1070
  QAbstractButton* colorButton = nullptr;  // 1059
  QGroupBox* colorGroup = nullptr;       // 1206
  QLabel* shadingLabel = nullptr;        // 1205
  QLabel* brightnessLabel = nullptr;     // 1204
  QLabel* radiusLabel = nullptr;         // 1184
  QLabel* spacingLabel = nullptr;        // 1185
  QLineEdit* shadingEdit = nullptr;      // 1061
  QLineEdit* brightnessEdit = nullptr;   // 1057
  QLineEdit* radiusEdit = nullptr;       // 1056
  QLineEdit* spacingEdit = nullptr;      // 1055
  QFrame* swatchStatic = nullptr;        // 1048
  QSlider* shadingSlider = nullptr;      // 1069
  QSlider* brightnessSlider = nullptr;   // 1068
  QSlider* radiusSlider = nullptr;       // 1067
  QSlider* spacingSlider = nullptr;      // 1066
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;

  // Slider positions after OK: the cell side 5..100 (modes 0 to 4); the disc
  // radius 4..trunc(0.92 spacing), or the cell side 4..100 in modes 5 and 6;
  // brightness 1..100; shading 1..100; the light position 0..6.
  int spacing = 0;
  int radius = 0;
  int brightness = 0;
  int shading = 0;
  int lightPosition = 0;
  // Background, 0x00BBGGRR: profile "color" / "CircleNew", black by default.
  COLORREF color = 0;

  // The word of a light position ("中央" .. "左下"); empty outside 0..6.
  static QString LightWord(int position);
  void OnColorButton();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  void OnSliderChanged(int sliderId) override;

 private:
  void TakeColour(COLORREF c);
  bool SpacingHidden() const { return mode == 5 || mode == 6; }
  bool connected_ = false;
};

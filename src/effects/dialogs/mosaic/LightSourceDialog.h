// The light source and frame dialog: a round or cross-laser light placed by a
// click on the thumbnail, or a one-colour frame; drawn on the thumbnail.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

class CLightSourceDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CLightSourceDialog(QWidget* parent = nullptr);
  ~CLightSourceDialog() override;

  // 0 "光源を追加（球体）", 1 "光源を追加（クロスレーザー）", 2 "額縁"; set by the command.
  int mode = 0;
  // Centre of the light in image pixels, the row counted from the bottom;
  // not limited to the picture.
  int lightX = 0;
  int lightY = 0;
  BYTE red = 255, green = 255, blue = 255;
  QGroupBox* colourGroup = nullptr;  // 1204
  QLabel* sizeLabel = nullptr;       // 1185
  QLabel* spreadLabel = nullptr;     // 1184
  QLineEdit* sizeEdit = nullptr;
  QLineEdit* spreadEdit = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* colourSwatch = nullptr;  // 1048
  QSlider* spreadSlider = nullptr;  // 1067
  QSlider* sizeSlider = nullptr;    // 1066
  // Slider 1066: the light's core radius, or the frame's width (mode 2).
  int lightSize = 0;
  // Slider 1067: outer radius of the fade (modes 0 and 1).
  int spread = 0;
  COLORREF color = RGB(255, 255, 255);

  // The profile key of the mode's colour in section "color".
  QString ColourKey() const;
  void OnColorSetting();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  void OnThumbnailMouse(QEvent::Type type, QPoint point) override;

 private:
  void TakeColour(COLORREF c);
  bool pressed_ = false;
};

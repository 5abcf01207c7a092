// The spray dialog: one dialog for 29 effects (sprays, glass, sand painting,
// lines, oil painting, noise, edges, soft focus), picked by `mode` before
// DoModal. The mode table (spray_modes.h) sets the caption, the trackbars,
// the drawing-colour group and the preview renderer.
#pragma once

#include "effects/dialogs/PreviewDialog.h"
#include "platform/types.h"

class QAbstractButton;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

class CSprayDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CSprayDialog(QWidget* parent = nullptr);
  ~CSprayDialog() override;

  // 0x00BBGGRR, the drawing colour of modes 19..21, from the profile.
  COLORREF color = 0xFFFFFF;
  // 0..28, set by the command before DoModal.
  int mode = 0;
  QGroupBox* colorGroup = nullptr;
  QFrame* swatchStatic = nullptr;
  QLabel* radiusLabel = nullptr;
  QLabel* angleLabel = nullptr;
  QSlider* angleSlider = nullptr;
  QLineEdit* angleEdit = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* radiusSlider = nullptr;
  QLineEdit* radiusEdit = nullptr;
  // Trackbar 1066 after OK, whatever its label says in the mode.
  int radius = 0;
  // Trackbar 1067 after OK.
  int angle = 0;
  QAbstractButton* colorButton = nullptr;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;

 private:
  void OnDrawingColor();

  ProfileColour colour_;
};

// The colour filter dialog: the two-colour filter, the colour gradients, the
// two-colour prints and the fade-outs (23 modes), previewed on the thumbnail
// of the whole picture. Two colours kept in the profile, a base (white or
// black) for the gradients and the bias slider.
#pragma once

#include "effects/dialogs/PreviewDialog.h"
#include "effects/dialogs/tone/tone_modes.h"
#include "platform/types.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

class CColorFilterDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CColorFilterDialog(QWidget* parent = nullptr);
  ~CColorFilterDialog() override;

  // Slider position x 0.01; set from the start position in OnInitDialog.
  double colorBias = 0.0;
  // 1..23, set by the command before DoModal.
  int mode = 1;
  // 0x00BBGGRR, loaded from the profile in OnInitDialog, with their bytes.
  COLORREF color1 = 0xFFFFFF;
  COLORREF color2 = 0xFFFFFF;
  BYTE red1 = 255, green1 = 255, blue1 = 255;
  BYTE red2 = 255, green2 = 255, blue2 = 255;
  QGroupBox* color1Group = nullptr;
  QLabel* biasLabel = nullptr;
  QLineEdit* biasEdit = nullptr;
  QSlider* biasSlider = nullptr;
  QGroupBox* baseGroup = nullptr;
  QFrame* swatch2Static = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* swatch1Static = nullptr;
  // 0 "白ベース", 1 "黒ベース", -1 none checked (modes 1 and 16..18).
  int base = -1;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  void OnSliderChanged(int sliderId) override;

 private:
  void OnColor1();
  void OnColor2();
  // Copies the profile colours into the members and paints the swatches.
  void TakeColours();

  ProfileColour colour1_;
  ProfileColour colour2_;
};

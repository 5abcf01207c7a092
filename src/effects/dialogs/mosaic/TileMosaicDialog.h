// The tile mosaic dialog: tile size, gaps or relief of the six tile effects.
// The region commands set `mode` (1..5) and read the four sizes after OK.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class CTileMosaicDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CTileMosaicDialog(QWidget* parent = nullptr);
  ~CTileMosaicDialog() override;

  // 0 "板チョコ", 1 "ノーマルモザイク", 2 "横ずらしモザイク",
  // 3 "見えそうで見えないモザイク", 4 "板チョコモザイク", 5 "レンガモザイク".
  int mode = 0;
  QLabel* gapLengthLabel = nullptr;
  QLabel* gapWidthLabel = nullptr;
  QSlider* fractionSlider = nullptr;
  QLineEdit* fractionEdit = nullptr;
  QSlider* tileWidthSlider = nullptr;
  QLineEdit* gapLengthEdit = nullptr;
  QLineEdit* gapWidthEdit = nullptr;
  QLineEdit* tileLengthEdit = nullptr;
  QSlider* gapLengthSlider = nullptr;
  QSlider* gapWidthSlider = nullptr;
  QSlider* tileLengthSlider = nullptr;
  QLineEdit* tileWidthEdit = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  int tileWidth = 0;
  int tileLength = 0;
  // Mode 0 bevel width, mode 3 horizontal gap, modes 4 and 5 relief height.
  int gapWidth = 0;
  // Mode 0 bevel brightness, mode 3 vertical gap, modes 4 and 5 shading.
  int gapLength = 0;
  // Row stagger divisor; the slider is never shown, so 1 after OK.
  int fraction = 0;
  // 0 "横送り", 1 "縦送り"; the radios are never shown, so 0 after OK.
  int feed = -1;
  QAbstractButton* feedRadios[2] = {nullptr, nullptr};

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

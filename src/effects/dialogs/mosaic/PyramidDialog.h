// The pyramid dialog: block size and apex of the square-pyramid effect,
// previewed on the 1:1 crop with the controls off while a render runs.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QSlider;

class CPyramidDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CPyramidDialog(QWidget* parent = nullptr);
  ~CPyramidDialog() override;

  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* centerYSlider = nullptr;  // 1069
  QSlider* centerXSlider = nullptr;  // 1068
  QSlider* lengthSlider = nullptr;   // 1067
  QSlider* widthSlider = nullptr;    // 1066
  QLineEdit* centerYEdit = nullptr;  // 1061
  QLineEdit* centerXEdit = nullptr;  // 1057
  QLineEdit* lengthEdit = nullptr;   // 1056
  QLineEdit* widthEdit = nullptr;    // 1055

  // Slider positions after OK. Block sizes 1..50 in units of 4 pixels (the
  // command passes blockWidth * 4, blockLength * 4); the apex in pixels from
  // the block's left corner (blockWidth..3 * blockWidth) and above its bottom
  // corner (blockLength..3 * blockLength).
  int blockWidth = 0;
  int blockLength = 0;
  int centerX = 0;
  int centerY = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  void OnSliderChanged(int sliderId) override;

 private:
  // The apex ranges hold the apex in the middle half of the block.
  void RangeCentres();
};

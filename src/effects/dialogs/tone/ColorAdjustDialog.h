// The colour adjustment dialog: colour balance, CMY shift, hue / saturation /
// luminance, mean colour, gamma, brightness and vividness on up to three
// sliders, chosen by `mode`.
#pragma once

#include <QString>

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class CColorAdjustDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CColorAdjustDialog(QWidget* parent = nullptr);
  ~CColorAdjustDialog() override;

  // The plain decimal position last echoed by a shown slider (modes 6 and 7
  // put it in the history text).
  QString valueText;
  QAbstractButton* expandButton3 = nullptr;
  QAbstractButton* expandButton2 = nullptr;
  QAbstractButton* expandButton1 = nullptr;
  QAbstractButton* detailButton3 = nullptr;
  QAbstractButton* detailButton2 = nullptr;
  QAbstractButton* detailButton1 = nullptr;
  QLabel* rangeLabel3 = nullptr;
  QLabel* rangeLabel2 = nullptr;
  QLabel* rangeLabel1 = nullptr;
  QLabel* captionLabel1 = nullptr;
  QLabel* captionLabel3 = nullptr;
  QLabel* captionLabel2 = nullptr;
  QLineEdit* valueEdit3 = nullptr;
  QLineEdit* valueEdit2 = nullptr;
  QLineEdit* valueEdit1 = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* slider3 = nullptr;
  QSlider* slider2 = nullptr;
  QSlider* slider1 = nullptr;
  // Sliders 1066, 1067, 1068 after OK (hidden ones included).
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
  // 1..7; set by the command before DoModal.
  int mode = 0;

  // The handlers of the buttons that no mode shows (row k = 1, 2, 3).
  void OnDetail(int row);
  void OnExpand(int row);
  void OnReset();
  void ShowRange(QLabel* label, int minimum, int maximum);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;

 private:
  QSlider* SliderOf(int row) const;
  QLabel* RangeLabelOf(int row) const;
  void ApplyOpeningRanges(bool positions);

  // Mode 4's mean red, green and blue of the picture, measured once.
  int mean_[3] = {0, 0, 0};
  bool buttonsConnected_ = false;
};

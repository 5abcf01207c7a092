// The unsharp-mask and correction dialog: two sliders for focus correction,
// flowing blur, fine detail, skin smoothing, illustration and noise removal
// (modes 4 to 9). Besides the two positions it hands the command the amount
// (effectScale) and the two echo texts the history entry quotes.
#pragma once

#include <QString>

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;

class CUnsharpMaskDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CUnsharpMaskDialog(QWidget* parent = nullptr);
  ~CUnsharpMaskDialog() override;

  // The texts last shown beside slider 1066 and slider 1067.
  QString strengthText;
  QString effectText;
  QProgressBar* progressBar = nullptr;  // stays hidden
  QLabel* effectLabel = nullptr;
  QLabel* strengthLabel = nullptr;
  QLineEdit* effectEdit = nullptr;
  QLineEdit* strengthEdit = nullptr;
  QSlider* effectSlider = nullptr;
  QSlider* strengthSlider = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  // Slider 1066 and slider 1067 after OK.
  int strength = 0;
  int effect = 0;
  // 4 ピント修正 .. 9 ノイズ除去; set by the command before DoModal.
  int mode = 0;
  // effect x 0.1f: follows slider 1067 however it moves, and is set at OK.
  float effectScale = 0.0f;

  // The text beside a slider (1066 or 1067) at a position in a mode.
  static QString EchoText(int mode, int sliderId, int position);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  void OnSliderChanged(int sliderId) override;

 private:
  void TakeEcho(int sliderId);
};

// The blur dialog: one strength slider for the blur, sharpen, strong blur
// and the three Gaussian blurs (modes 1 to 6), previewed on the crop with the
// kernel the command then runs.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QProgressBar;
class QSlider;

class CBlurDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CBlurDialog(QWidget* parent = nullptr);
  ~CBlurDialog() override;

  QProgressBar* progressBar = nullptr;  // stays hidden
  QLineEdit* strengthEdit = nullptr;
  QFrame* previewStatic = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QSlider* strengthSlider = nullptr;
  // After OK: the level 1..5 (modes 1 to 3) or the sigma 3..30 (modes 4 to 6).
  int strength = 0;
  // 1 ぼかし, 2 シャープ, 3 ぼかし強, 4 Gaussian ぼかし, 5 水平ぼかし, 6 垂直ぼかし;
  // set by the command before DoModal.
  int mode = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

// The sketch dialog: the parameters of the three ink looks, the trace and the
// six drawing looks (`mode` 0..9), previewed with the sketch pipeline on the
// crop.
#pragma once

#include <array>
#include <memory>

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class CSketchDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CSketchDialog(QWidget* parent = nullptr);
  ~CSketchDialog() override;

  // Set by the opener before the run: 0 カラーインク .. 9 コンテ画.
  int mode = 0;
  QLabel* crispnessLabel = nullptr;
  QLabel* brightnessLabel = nullptr;
  QLabel* vaguenessLabel = nullptr;
  QLabel* strengthLabel = nullptr;
  QLabel* sensitivityLabel = nullptr;
  QLineEdit* crispnessEdit = nullptr;
  QSlider* crispnessSlider = nullptr;
  QSlider* brightnessSlider = nullptr;
  QSlider* vaguenessSlider = nullptr;
  QSlider* strengthSlider = nullptr;
  QSlider* sensitivitySlider = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QLineEdit* brightnessEdit = nullptr;
  QLineEdit* vaguenessEdit = nullptr;
  QLineEdit* strengthEdit = nullptr;
  QLineEdit* sensitivityEdit = nullptr;
  // After OK: the checked direction radio 0..8 (never 4) and the slider
  // positions; the strength never exceeds the sensitivity.
  int direction = -1;
  int sensitivity = 0;
  int strength = 0;
  int vagueness = 0;
  int brightness = 0;
  int crispness = 0;
  // The nine direction radios in group order; not owned.
  std::array<QAbstractButton*, 9> directionRadios{};

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  void OnSliderChanged(int sliderId) override;

 private:
  struct Cache;
  std::shared_ptr<Cache> cache_;
};

// The outline dialog: direction, sensitivity and strength of the draw-outline
// effect, previewed with the directional edge kernel on the crop.
#pragma once

#include <array>

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLineEdit;
class QSlider;

class COutlineDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit COutlineDialog(QWidget* parent = nullptr);
  ~COutlineDialog() override;

  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* strengthSlider = nullptr;
  QSlider* sensitivitySlider = nullptr;
  QLineEdit* strengthEdit = nullptr;
  QLineEdit* sensitivityEdit = nullptr;
  // After OK: the checked direction radio 0..8 (never 4), sensitivity 1..5
  // and strength 1..sensitivity (the strength range follows the sensitivity).
  int direction = -1;
  int sensitivity = 0;
  int strength = 0;
  // The nine direction radios in group order; not owned.
  std::array<QAbstractButton*, 9> directionRadios{};

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  void OnSliderChanged(int sliderId) override;
};

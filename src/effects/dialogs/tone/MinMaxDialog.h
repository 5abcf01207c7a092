// The brightness maximum and minimum dialog: the radius of the neighbourhood
// and its shape among nine.
#pragma once

#include <array>

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLineEdit;
class QSlider;

class CMinMaxDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CMinMaxDialog(QWidget* parent = nullptr);
  ~CMinMaxDialog() override;

  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* radiusSlider = nullptr;
  QLineEdit* radiusEdit = nullptr;
  // Slider 1066 after OK, 1..20.
  int radius = 0;
  // The checked shape after OK, 0..8; -1 none.
  int shape = -1;
  // "円形", "矩形", "ひし形", "水平", "垂直", "右斜め", "左斜め", "十字", "斜め十時".
  std::array<QAbstractButton*, 9> shapeButtons{};
  // 0 maximum, 1 minimum; set by the command before DoModal.
  int mode = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

// The glass dialog: block width and length and the facet shape of the glass
// effect. The command reads `shape`, `width` and `length` after OK.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLineEdit;
class QSlider;

class CGlassDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CGlassDialog(QWidget* parent = nullptr);
  ~CGlassDialog() override;

  QLineEdit* widthEdit = nullptr;
  QLineEdit* lengthEdit = nullptr;
  QSlider* widthSlider = nullptr;
  QSlider* lengthSlider = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  // Slider 1067 "長さ", 3..30 after OK.
  int length = 0;
  // Slider 1066 "幅", 3..30 after OK.
  int width = 0;
  // 0 triangles, 1 rhombi, 2 hexagons.
  int shape = -1;
  QAbstractButton* shapeRadios[3] = {nullptr, nullptr, nullptr};

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

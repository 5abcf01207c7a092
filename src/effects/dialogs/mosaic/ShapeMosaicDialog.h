// The shape mosaic dialog: the side length of the triangle, rhombus and
// hexagon mosaics. The command sets `mode` and reads `sideLength` after OK.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QSlider;

class CShapeMosaicDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CShapeMosaicDialog(QWidget* parent = nullptr);
  ~CShapeMosaicDialog() override;

  // 0 triangles "正三角形", 1 rhombi "ひし形", 2 hexagons "正六角形".
  int mode = 0;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* sideSlider = nullptr;
  QLineEdit* sideEdit = nullptr;
  // Slider 1066, 5..100 after OK.
  int sideLength = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

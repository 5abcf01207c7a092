// The circle mosaic dialog ("円形"): cell radius and squareness, previewed
// with the square and disc layers.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QSlider;

class CCircleMosaicDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CCircleMosaicDialog(QWidget* parent = nullptr);
  ~CCircleMosaicDialog() override;

  QLineEdit* squarenessEdit = nullptr;  // 1056
  QLineEdit* radiusEdit = nullptr;      // 1055
  QSlider* squarenessSlider = nullptr;  // 1067
  QSlider* radiusSlider = nullptr;      // 1066
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  // After OK: the cell radius 3..100 and the squareness 0..50; 0 until then.
  int radius = 0;
  int squareness = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

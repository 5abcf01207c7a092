// The random polygon dialog: the fineness of the random triangle (mode 0) and
// random quadrilateral (mode 1) mosaics; the opener sets the range.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QSlider;

class CRandomPolygonDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CRandomPolygonDialog(QWidget* parent = nullptr);
  ~CRandomPolygonDialog() override;

  // 0 "ランダムな三角形", 1 "ランダムな四角形"; set by the opener, with the rest.
  int mode = 0;
  int imageWidth = 0;
  int imageHeight = 0;
  int minFineness = 1;
  int maxFineness = 1;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QLineEdit* finenessEdit = nullptr;
  QSlider* finenessSlider = nullptr;
  int fineness = 0;  // columns across the picture, after OK

  // What the opener sets for a picture: its size and the range m / 25 ..
  // m / 2 of its smaller side m, the minimum at least 1.
  void SetPictureSize(int width, int height);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

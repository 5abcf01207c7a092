// The beads dialog ("ビーズ"): bead radius, light, shading and squareness,
// and whether a second layer of beads lies underneath, previewed with the
// bead layers.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLineEdit;
class QSlider;

class CBeadsDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CBeadsDialog(QWidget* parent = nullptr);
  ~CBeadsDialog() override;

  QLineEdit* squarenessEdit = nullptr;  // 1061
  QLineEdit* shadingEdit = nullptr;     // 1057
  QLineEdit* lightEdit = nullptr;       // 1056
  QLineEdit* radiusEdit = nullptr;      // 1055
  QSlider* squarenessSlider = nullptr;  // 1069
  QSlider* shadingSlider = nullptr;     // 1068
  QSlider* lightSlider = nullptr;       // 1067
  QSlider* radiusSlider = nullptr;      // 1066
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  // After OK: radius 3..100, light 0..255, shading 0..255 in tenths,
  // squareness 0..50; 0 until then.
  int radius = 0;
  int light = 0;
  int shading = 0;
  int squareness = 0;
  // 0 "シングル", 1 "ダブル"; -1 until OK.
  int overlap = -1;
  QAbstractButton* singleRadio = nullptr;  // 1059
  QAbstractButton* doubleRadio = nullptr;  // 1060

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

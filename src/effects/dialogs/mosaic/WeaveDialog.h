// The weave dialog: the woven relief texture, square cells (縦横組織) or
// diamond cells (斜め組織), twelve relief profiles.
#pragma once

#include <array>

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLineEdit;
class QSlider;

class CWeaveDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CWeaveDialog(QWidget* parent = nullptr);
  ~CWeaveDialog() override;

  // 0 "縦横組織", 1 "斜め組織"; set by the command before DoModal.
  int mode = 0;
  QLineEdit* shadingEdit = nullptr;
  QLineEdit* lightEdit = nullptr;
  QLineEdit* radiusEdit = nullptr;
  QSlider* shadingSlider = nullptr;
  QSlider* lightSlider = nullptr;
  QSlider* radiusSlider = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  int radius = 0;    // 3..100 after OK
  int light = 0;     // 0..255
  int shading = 0;   // 0..255; the command scales it as ShadingScale says
  int pattern = -1;  // 0..11 after OK, -1: no button checked
  // 1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195, 1072, 1073, 1075.
  std::array<QAbstractButton*, 12> patternButtons{};

  // The factor the shading slider takes for a pattern: 1/255 for the two
  // saddles (8, 9), 0.1 for the others.
  static double ShadingScale(int pattern);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

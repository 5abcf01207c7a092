// The pile dialog: pile, random tile and brightness pile in four directions,
// previewed with the tile walk.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class CPileDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CPileDialog(QWidget* parent = nullptr);
  ~CPileDialog() override;

  // 0..3 パイル, 4..7 ランダムタイル, 8..11 明るさパイル, each 左から右へ,
  // 右から左へ, 上から下へ, 下から上へ; set by the opener.
  int mode = 0;
  QLabel* lengthLabel = nullptr;     // 1185
  QLabel* shadeLabel = nullptr;      // 1184
  QLabel* thicknessLabel = nullptr;  // 1204
  QLineEdit* thicknessEdit = nullptr;  // 1057
  QLineEdit* shadeEdit = nullptr;      // 1056
  QLineEdit* lengthEdit = nullptr;     // 1055
  QSlider* thicknessSlider = nullptr;  // 1068
  QSlider* shadeSlider = nullptr;      // 1067
  QSlider* lengthSlider = nullptr;     // 1066
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  // After OK: the largest tile length + 1; the ramp step in tenths (random
  // tiles: the band thickness); random tiles' ramp step in tenths.
  int length = 0;
  int shade = 0;
  int thickness = 0;
  // 0 光沢あり, 1 光沢なし; -1 until OK.
  int gloss = -1;
  QAbstractButton* glossOnRadio = nullptr;   // 1059
  QAbstractButton* glossOffRadio = nullptr;  // 1060

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

// The liquid dialog: molten metal (grey, colour) and illustration, previewed
// with the in-place pyramid blur and the metal curve.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class CLiquidDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CLiquidDialog(QWidget* parent = nullptr);
  ~CLiquidDialog() override;

  // 0 "溶けた金属（グレー）", 1 "溶けた金属（カラー）", 2 "イラスト"; set by the opener.
  int mode = 0;
  QLabel* glossLabel = nullptr;     // 1203
  QLabel* softnessLabel = nullptr;  // 1202
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* glossSlider = nullptr;     // 1067
  QSlider* softnessSlider = nullptr;  // 1066
  QLineEdit* glossEdit = nullptr;     // 1056
  QLineEdit* softnessEdit = nullptr;  // 1055
  // Raw slider positions after OK (the echoes show them shifted): softness is
  // the blur passes 1..5 or the illustration weight 31..150; the commands
  // apply amount 80 - gloss.
  int softness = 0;
  int gloss = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

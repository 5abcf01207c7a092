// The metal dialog: the gloss of the colour and grey metal effects, previewed
// with the metal tone curve. The example of a dialog on the preview frame.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QSlider;

class CMetalDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CMetalDialog(QWidget* parent = nullptr);
  ~CMetalDialog() override;

  // 0 "金属（カラー）", 1 "金属（グレー）"; set by the command before DoModal.
  int mode = 0;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* glossSlider = nullptr;
  QLineEdit* glossEdit = nullptr;
  // Slider 1066, 10..70 after OK; the command applies amount 80 - gloss.
  int gloss = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

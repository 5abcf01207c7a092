// The hue gradient dialog (seven modes on the 1:1 crop) and the single-hue
// filter dialog (on the thumbnail).
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class CHueGradientDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CHueGradientDialog(QWidget* parent = nullptr);
  ~CHueGradientDialog() override;

  // 0..6, set by the command before DoModal.
  int mode = 0;
  QLineEdit* sideLengthEdit = nullptr;
  QLabel* sideLengthLabel = nullptr;
  QSlider* sideLengthSlider = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* intervalSlider = nullptr;
  QSlider* baseHueSlider = nullptr;
  QLineEdit* intervalEdit = nullptr;
  QLineEdit* baseHueEdit = nullptr;
  int baseHue = 0;     // degrees, -180..180
  int interval = 0;    // 1..30; 1..6 in modes 4 and 6 (the command passes it x 5)
  int sideLength = 0;  // 5..100, mode 6

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

class CHueFilterDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CHueFilterDialog(QWidget* parent = nullptr);
  ~CHueFilterDialog() override;

  QSlider* hueSlider = nullptr;
  QLineEdit* hueEdit = nullptr;
  QFrame* thumbnailStatic = nullptr;
  int hue = 0;  // degrees, -180..180

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

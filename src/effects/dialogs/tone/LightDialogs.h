// The light-diffusion dialogs (cloud, line, cross, snow): a radius, up to
// three streak angles and a threshold. The preview is opt-in ("プレビュー")
// and renders off the GUI thread with its progress bar (the frame abandons a
// render at its next row for a newer request or the dialog's end).
#pragma once

#include <span>

#include "effects/dialogs/PreviewDialog.h"
#include "effects/dialogs/tone/tone_modes.h"

class QAbstractButton;
class QFrame;
class QLineEdit;
class QProgressBar;
class QSlider;

class CLightDiffusionDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  // Check box 1192, taken in OnInitDialog.
  QAbstractButton* previewCheck = nullptr;

 protected:
  // rows: radius first, threshold last, the angles between.
  CLightDiffusionDialog(int templateId, std::span<const tone::SliderRow> rows, QWidget* parent);

  bool OnInitDialog() override;
  RenderJob MakeRenderer() override;

 private:
  std::span<const tone::SliderRow> rows_;
};

class CCloudDialog : public CLightDiffusionDialog {
  Q_OBJECT

 public:
  explicit CCloudDialog(QWidget* parent = nullptr);

  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* thresholdSlider = nullptr;
  QSlider* radiusSlider = nullptr;
  QProgressBar* progressBar = nullptr;
  QLineEdit* thresholdEdit = nullptr;
  QLineEdit* radiusEdit = nullptr;
  int radius = 0;     // 1..150 after OK
  int threshold = 0;  // 0..255 after OK

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CLineLightDialog : public CLightDiffusionDialog {
  Q_OBJECT

 public:
  explicit CLineLightDialog(QWidget* parent = nullptr);

  QProgressBar* progressBar = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QLineEdit* thresholdEdit = nullptr;
  QLineEdit* angleEdit = nullptr;
  QLineEdit* radiusEdit = nullptr;
  QSlider* thresholdSlider = nullptr;
  QSlider* angleSlider = nullptr;
  QSlider* radiusSlider = nullptr;
  int radius = 0;
  int angle = 0;  // degrees, -90..90
  int threshold = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CCrossLightDialog : public CLightDiffusionDialog {
  Q_OBJECT

 public:
  explicit CCrossLightDialog(QWidget* parent = nullptr);

  QLineEdit* angle2Edit = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* thresholdSlider = nullptr;
  QSlider* angle2Slider = nullptr;
  QSlider* angle1Slider = nullptr;
  QSlider* radiusSlider = nullptr;
  QProgressBar* progressBar = nullptr;
  QLineEdit* thresholdEdit = nullptr;
  QLineEdit* angle1Edit = nullptr;
  QLineEdit* radiusEdit = nullptr;
  int radius = 0;
  int angle1 = 0;
  int angle2 = 0;
  int threshold = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CSnowLightDialog : public CLightDiffusionDialog {
  Q_OBJECT

 public:
  explicit CSnowLightDialog(QWidget* parent = nullptr);

  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* thresholdSlider = nullptr;
  QSlider* angle3Slider = nullptr;
  QSlider* angle2Slider = nullptr;
  QSlider* angle1Slider = nullptr;
  QSlider* radiusSlider = nullptr;
  QProgressBar* progressBar = nullptr;
  QLineEdit* thresholdEdit = nullptr;
  QLineEdit* angle3Edit = nullptr;
  QLineEdit* angle2Edit = nullptr;
  QLineEdit* angle1Edit = nullptr;
  QLineEdit* radiusEdit = nullptr;
  int radius = 0;
  int angle1 = 0;
  int angle2 = 0;
  int angle3 = 0;
  int threshold = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

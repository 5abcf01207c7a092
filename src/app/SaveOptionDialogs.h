// The encoder-option dialogs of the typed saves: JPEG quality and
// progressive, PNG interlace, TIFF compression. Together they are the
// image-file code's save-options provider.
#pragma once

#include "app/Dialog.h"
#include "imaging/save_options.h"

class QLineEdit;
class QSlider;

class CJpegSaveDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CJpegSaveDialog(QWidget* parent = nullptr);

  QSlider* qualitySlider = nullptr;
  QLineEdit* qualityEdit = nullptr;
  int quality = 0;
  int progressive = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  // The edit follows the slider's position.
  void ShowQuality();
};

class CPngSaveDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CPngSaveDialog(QWidget* parent = nullptr);

  int interlace = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CTiffSaveDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CTiffSaveDialog(QWidget* parent = nullptr);

  int compression = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Asks through the three dialogs; installed as the provider while it lives.
class CSaveOptionDialogs final : public kp::SaveOptionsProvider {
 public:
  CSaveOptionDialogs();
  ~CSaveOptionDialogs() override;
  CSaveOptionDialogs(const CSaveOptionDialogs&) = delete;
  CSaveOptionDialogs& operator=(const CSaveOptionDialogs&) = delete;

  bool AskJpeg(kp::JpegSaveOptions& options) override;
  bool AskPng(kp::PngSaveOptions& options) override;
  bool AskTiff(kp::TiffSaveOptions& options) override;

 private:
  kp::SaveOptionsProvider* previous_;
};

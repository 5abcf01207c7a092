// The spray-move dialog: the directional spray whose offsets grow across the
// picture. No crop: the whole picture is shown zoomed to fit (never
// enlarged) in a nearly full-screen dialog, and the preview is drawn over it
// with the offsets scaled by the zoom. In direction 5 a click on the picture
// sets the centre.
#pragma once

#include <QEvent>
#include <QPoint>

#include "app/Dialog.h"
#include "effects/previews/preview_buffer.h"
#include "effects/previews/spray_previews.h"

class CKpImage;
class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class CSprayMoveDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CSprayMoveDialog(QWidget* parent = nullptr);
  ~CSprayMoveDialog() override;

  // Centre of direction 5 in image pixels, row counted from the bottom; may
  // lie outside the picture (a release beside it).
  int centerX = 0;
  int centerY = 0;
  // 0 "右から左へ" .. 5 "指定ポイントから周辺へ", kept by the combo box.
  int direction = 0;
  QLabel* directionLabel = nullptr;
  QComboBox* directionCombo = nullptr;
  QSlider* radiusSlider = nullptr;
  QAbstractButton* okButton = nullptr;
  QAbstractButton* cancelButton = nullptr;
  QLabel* radiusLabel = nullptr;
  QLineEdit* radiusEdit = nullptr;
  QFrame* thumbnailStatic = nullptr;
  // Slider 1066 after OK: the spray width in image pixels.
  int radius = 0;
  // The zoomed picture, made once per dialog (rows top-down).
  kp::PreviewBuffer thumbnailPixels;

  // The picture shown: the document's base image unless one is set here.
  void SetPicture(CKpImage* picture);
  CKpImage* Picture() const;
  // The zoom of the picture (<= 1) and what the picture static shows.
  float Scale() const { return scale_; }
  const kp::PreviewBuffer& Shown() const;
  bool IsCapturing() const { return capturing_; }
  bool RenderPending() const { return renderScheduled_; }
  // How many previews were computed (the cache is visible in tests).
  int RenderCount() const { return renderCount_; }
  static const char* HintText();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnDirectionChanged(int index);
  void PictureMouse(QEvent::Type type, QPoint at);
  void Paint();
  void Refresh();

  CKpImage* picture_ = nullptr;
  bool pictureSet_ = false;
  float scale_ = 1.0f;
  bool capturing_ = false;
  kp::PreviewBuffer preview_;
  kp::SprayMoveParams previewFor_;
  bool previewValid_ = false;
  bool renderScheduled_ = false;
  int renderCount_ = 0;
};

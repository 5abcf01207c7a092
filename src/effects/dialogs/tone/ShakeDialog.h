// The shake dialog: the direction of the double or fourfold exposure from
// six radios, previewed on the crop; a button release over the thumbnail
// moves the crop there.
#pragma once

#include <array>

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QProgressBar;

class CShakeDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CShakeDialog(QWidget* parent = nullptr);
  ~CShakeDialog() override;

  // 水平, 垂直, 右斜め, 左斜め, 縦横四方, 斜め四方 in group order; not owned.
  std::array<QAbstractButton*, 6> directionRadios{};
  QProgressBar* progressBar = nullptr;  // stays hidden
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  // After OK: the checked radio's index 0..5 (the dialog opens on 水平).
  int direction = -1;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

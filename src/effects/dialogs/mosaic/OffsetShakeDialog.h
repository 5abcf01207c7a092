// The offset dialog ("ぶれ"): the horizontal and vertical displacement of the
// blended copy, ranged by the picture's size. It shows no preview.
#pragma once

#include "app/Dialog.h"

class CKpImage;
class QLineEdit;
class QSlider;

class COffsetShakeDialog : public CDialog {
  Q_OBJECT

 public:
  explicit COffsetShakeDialog(QWidget* parent = nullptr);
  ~COffsetShakeDialog() override;

  // The picture whose size sets the ranges: the document's base image unless
  // one is set here.
  void SetPicture(CKpImage* picture);

  QLineEdit* offsetYEdit = nullptr;
  QLineEdit* offsetXEdit = nullptr;
  QSlider* offsetYSlider = nullptr;
  QSlider* offsetXSlider = nullptr;
  // Pixels; negative to the left / upward.
  int offsetX = 0;
  int offsetY = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CKpImage* picture_ = nullptr;
  bool pictureSet_ = false;
};

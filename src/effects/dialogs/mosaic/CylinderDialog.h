// The cylinder dialog: staggered tiles fed in rows (横送り) or columns
// (縦送り), each rounded linearly across its height (縦) or width (横).
#pragma once

#include <array>

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLineEdit;
class QSlider;

class CCylinderDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CCylinderDialog(QWidget* parent = nullptr);
  ~CCylinderDialog() override;

  QSlider* fractionSlider = nullptr;
  QSlider* shadingSlider = nullptr;
  QSlider* lightSlider = nullptr;
  QSlider* lengthSlider = nullptr;
  QSlider* widthSlider = nullptr;
  QLineEdit* fractionEdit = nullptr;
  QLineEdit* shadingEdit = nullptr;
  QLineEdit* lightEdit = nullptr;
  QLineEdit* lengthEdit = nullptr;
  QLineEdit* widthEdit = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  int feed = -1;            // 0 横送り, 1 縦送り
  int roundDirection = -1;  // 0 縦, 1 横
  int width = 0;            // 1..300
  int length = 0;           // 1..300
  int light = 0;            // 0..255
  int shading = 0;          // 0..255, tenths of a level per pixel
  int fraction = 0;         // 1..10
  std::array<QAbstractButton*, 2> feedButtons{};
  std::array<QAbstractButton*, 2> roundButtons{};

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

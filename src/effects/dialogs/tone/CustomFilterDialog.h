// The custom filter dialog: an 11 x 11 grid of weight edits and a divisor,
// laid out as the kernel acts on the picture, previewed live on the crop
// while "プレビュー" is checked.
#pragma once

#include <array>

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLineEdit;
class QProgressBar;

class CCustomFilterDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CCustomFilterDialog(QWidget* parent = nullptr);
  ~CCustomFilterDialog() override;

  QProgressBar* progressBar = nullptr;  // stays hidden
  QLineEdit* divisorEdit = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  // After OK: 1..3200.
  int divisor = 1;
  // After OK: -255..255 each, row-major from the grid's top row; the centre
  // (index 60) weighs the pixel itself.
  std::array<int, 121> weights{};
  std::array<QLineEdit*, 121> weightEdits{};
  QAbstractButton* previewCheck = nullptr;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;

 private:
  void OnReset();
  bool connected_ = false;
};

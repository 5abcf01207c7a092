// The crystal dialog: diamond cells shaded by their city-block distance,
// 上向き or 下向き (タイプ１ and タイプ４ are in the template, hidden).
#pragma once

#include <array>

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLineEdit;
class QSlider;

class CCrystalDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CCrystalDialog(QWidget* parent = nullptr);
  ~CCrystalDialog() override;

  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QSlider* shadingSlider = nullptr;
  QSlider* lightSlider = nullptr;
  QSlider* radiusSlider = nullptr;
  QLineEdit* shadingEdit = nullptr;
  QLineEdit* lightEdit = nullptr;
  QLineEdit* radiusEdit = nullptr;
  int radius = 0;   // 3..100 after OK
  int light = 0;    // 0..255
  int shading = 0;  // 0..255, tenths of a level per unit of distance
  int type = -1;    // 0 上向き, 1 下向き, 2 タイプ４, -1 none of the group
  // 1059, 1060, 1061, 1062.
  std::array<QAbstractButton*, 4> typeButtons{};

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
};

// The add-noise dialog: colour, kind (grid or random), size and roughness of
// the noise dots. The command reads noiseType, size, roughness and the colour
// bytes after OK.
#pragma once

#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QFrame;
class QLineEdit;

class CAddNoiseDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CAddNoiseDialog(QWidget* parent = nullptr);
  ~CAddNoiseDialog() override;

  // The channels of `color`, kept in step with it.
  BYTE red = 255, green = 255, blue = 255;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QFrame* swatchStatic = nullptr;
  // The buddy edits of the two up-down controls; the arrow keys step them.
  QLineEdit* roughnessEdit = nullptr;
  QLineEdit* sizeEdit = nullptr;
  // Dot side, 1..10.
  int size = 1;
  // Grid step, or one dot in `roughness`; 10..10000.
  int roughness = 10;
  // 0 "均等", 1 "ランダム".
  int noiseType = -1;
  COLORREF color = 0xFFFFFF;
  QAbstractButton* uniformRadio = nullptr;
  QAbstractButton* randomRadio = nullptr;

  // The up-down positions: the last valid value of each edit within its range.
  int SizePosition() const { return sizePos_; }
  int RoughnessPosition() const { return roughnessPos_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnColorButton();
  ProfileColour noise_;
  int sizePos_ = 1;
  int roughnessPos_ = 100;
  bool connected_ = false;
};

// The two dialogs that take a new picture size: resize ("拡大・縮小", also
// laid out as the smooth reduce in mode 1) and smooth reduce ("綺麗に縮小",
// with the colour to leave out of the averages picked from its 1:1 view).
#pragma once

#include <QString>

#include "app/Dialog.h"
#include "effects/dialogs/PreviewDialog.h"

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

class CResizeDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CResizeDialog(QWidget* parent = nullptr);
  ~CResizeDialog() override;

  // 0 resize, 1 the smooth-reduce layout; set by the command before DoModal.
  int mode = 0;
  QLabel* interpolationLabel = nullptr;
  QComboBox* interpolationCombo = nullptr;
  QLineEdit* heightEdit = nullptr;
  QLineEdit* widthEdit = nullptr;
  // Preset by the command to the picture's size; 1..30000 after OK.
  int height = 0;
  int width = 0;
  // 0 nearest neighbour, 1 bilinear.
  int interpolation = -1;
  QAbstractButton* aspectCheck = nullptr;
  int syncing = 0;
  int typedWidth = 0;
  int typedHeight = 0;

  void OnWidthChange();
  void OnHeightChange();
  void OnAdvice();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  bool connected_ = false;
};

class CSmoothReduceDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CSmoothReduceDialog(QWidget* parent = nullptr);
  ~CSmoothReduceDialog() override;

  // 0x00BBGGRR; white until a colour is picked.
  COLORREF ignoreColor = 0xFFFFFF;
  QFrame* swatchStatic = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  QLineEdit* widthEdit = nullptr;
  QLineEdit* heightEdit = nullptr;
  int height = 0;
  int width = 0;
  int thumbnailPressed = 0;
  int previewPressed = 0;
  QAbstractButton* aspectCheck = nullptr;
  int syncing = 0;
  QAbstractButton* ignoreCheck = nullptr;
  int typedWidth = 0;
  int typedHeight = 0;
  // "指定色を無視する" after OK: the command leaves ignoreColor out only
  // when it is 1.
  int ignore = 0;

  void OnWidthChange();
  void OnHeightChange();
  void OnAdvice();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void OnThumbnailMouse(QEvent::Type type, QPoint point) override;

 private:
  bool connected_ = false;
};

// The fill dialog: the colour of the fill command and the colour and size of
// a new picture. The document keeps one object for its whole life, so the
// values persist from one use to the next; only the window comes and goes.
#pragma once

#include "app/Dialog.h"
#include "platform/types.h"

class QFrame;
class QLineEdit;

class CFillDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CFillDialog(QWidget* parent = nullptr);
  ~CFillDialog() override;

  QLineEdit* lengthEdit = nullptr;
  QLineEdit* widthEdit = nullptr;
  QFrame* swatchStatic = nullptr;
  // Size of a new picture in pixels, 1..30000; the edits are never shown.
  int width = 100;
  int length = 100;
  // The fill colour, 0x00BBGGRR; read from the profile whenever the dialog
  // opens (red until then).
  COLORREF color = 0x0000FF;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  void OnColorButton();
  bool swatchWatched_ = false;
};

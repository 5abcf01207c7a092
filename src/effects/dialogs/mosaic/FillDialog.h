// The fill dialog: the colour of the fill command and the colour and size of
// a new picture. The document keeps one object for its whole life, so the
// values persist from one use to the next; only the window comes and goes.
#pragma once

#include "app/Dialog.h"
#include "platform/types.h"

class CFillDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CFillDialog(QWidget* parent = nullptr);
  ~CFillDialog() override;

  // Size of a new picture in pixels.
  int width = 100;
  int length = 100;
  // The fill colour, 0x00BBGGRR; read from the profile when the dialog opens.
  COLORREF color = 0;
};

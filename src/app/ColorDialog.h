// The system colour picker as the commands use it: an initial colour, the
// full-open flag, and the chosen colour on OK. Callers reach it through an
// interface, so that another picker (a test's) can stand in for the window.
#pragma once

#include "platform/types.h"

class QWidget;

// Flags of the colour picker.
inline constexpr unsigned CC_RGBINIT = 0x1;
inline constexpr unsigned CC_FULLOPEN = 0x2;

class IColorPicker {
 public:
  virtual ~IColorPicker() = default;
  // Shows the picker at `initial` (0x00BBGGRR); true with the chosen colour
  // on OK, false on Cancel.
  virtual bool PickColor(COLORREF initial, unsigned flags, COLORREF& chosen) = 0;
};

// The picker window of the toolkit, modal over the main frame.
class CSystemColorPicker final : public IColorPicker {
 public:
  bool PickColor(COLORREF initial, unsigned flags, COLORREF& chosen) override;
};

// The one system picker.
IColorPicker& SystemColorPicker();

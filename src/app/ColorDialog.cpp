/*
 * Shows the toolkit's non-native colour dialog over the main frame, seeded from the initial
 * colour's red, green and blue, and writes chosen only on accept; the flags argument is ignored.
 */
#include "app/ColorDialog.h"

#include <QColorDialog>

#include "app/MainFrame.h"

bool CSystemColorPicker::PickColor(COLORREF initial, unsigned, COLORREF& chosen) {
  // The toolkit's picker always shows its custom-colour part: full open.
  QColorDialog dialog(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)), g_pMainFrame);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QColor c = dialog.selectedColor();
  chosen = RGB(c.red(), c.green(), c.blue());
  return true;
}

IColorPicker& SystemColorPicker() {
  static CSystemColorPicker picker;
  return picker;
}

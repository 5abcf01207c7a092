// The 3 x 3 direction radios of the edge dialogs (outline and sketch).
#pragma once

#include <QAbstractButton>
#include <array>

#include "app/Dialog.h"
#include "resources/preview_ids.h"

using DirectionRadios = std::array<QAbstractButton*, 9>;

// Fetches the nine radios in group order and checks the upper left one.
inline void FetchDirectionRadios(const CDialog& dialog, DirectionRadios& radios) {
  constexpr int kIds[9] = {IDC_DIR_UPPER_LEFT, IDC_DIR_UP,         IDC_DIR_UPPER_RIGHT,
                           IDC_DIR_LEFT,       IDC_DIR_CENTRE,     IDC_DIR_RIGHT,
                           IDC_DIR_LOWER_LEFT, IDC_DIR_DOWN,       IDC_DIR_LOWER_RIGHT};
  for (std::size_t i = 0; i < radios.size(); ++i) radios[i] = dialog.Item<QAbstractButton>(kIds[i]);
  if (radios[0]) radios[0]->setChecked(true);
}

// The first checked radio in group order, -1 for none.
inline int CheckedDirection(const DirectionRadios& radios) {
  for (std::size_t i = 0; i < radios.size(); ++i)
    if (radios[i] && radios[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

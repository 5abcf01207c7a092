// Template and control ids of the spray and spray-move dialogs.
#pragma once

#include "resources/preview_ids.h"  // the controls the preview dialogs share

namespace res::spray {

// Templates.
inline constexpr int kSprayDialog = 175;
inline constexpr int kSprayMoveDialog = 191;

// The spray dialog.
inline constexpr int kRadiusLabel = 1217;
inline constexpr int kAngleLabel = 1212;
inline constexpr int kColourGroup = 1226;
inline constexpr int kSwatch = 1224;
inline constexpr int kColourButton = 1225;

// The spray-move dialog.
inline constexpr int kDirectionCombo = 1214;
inline constexpr int kDirectionLabel = 1215;
inline constexpr int kMoveRadiusLabel = 1213;

}  // namespace res::spray

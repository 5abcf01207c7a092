// Template and control ids of the light-diffusion, colour filter and hue
// dialogs.
#pragma once

#include "resources/preview_ids.h"  // the controls the preview dialogs share

namespace res::tone {

// Templates.
inline constexpr int kLineLightDialog = 157;
inline constexpr int kCrossLightDialog = 158;
inline constexpr int kSnowLightDialog = 159;
inline constexpr int kCloudLightDialog = 160;
inline constexpr int kColorFilterDialog = 187;
inline constexpr int kHueFilterDialog = 188;
inline constexpr int kHueGradientDialog = 190;

// The colour filter dialog.
inline constexpr int kColor1Button = 1057;
inline constexpr int kColor2Button = 1072;
inline constexpr int kSwatch1 = 1048;
inline constexpr int kSwatch2 = 1063;
inline constexpr int kColor1Group = 1228;
inline constexpr int kBaseGroup = 1227;
inline constexpr int kWhiteBase = 1059;
inline constexpr int kBlackBase = 1060;
inline constexpr int kBiasLabel = 1185;

// The hue gradient dialog.
inline constexpr int kSideLengthLabel = 1211;

}  // namespace res::tone

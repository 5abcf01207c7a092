// Template and control ids of the light-diffusion, colour filter and hue
// dialogs.
#pragma once

namespace res::tone {

// Templates.
inline constexpr int kLineLightDialog = 157;
inline constexpr int kCrossLightDialog = 158;
inline constexpr int kSnowLightDialog = 159;
inline constexpr int kCloudLightDialog = 160;
inline constexpr int kColorFilterDialog = 187;
inline constexpr int kHueFilterDialog = 188;
inline constexpr int kHueGradientDialog = 190;

// Controls shared by these templates.
inline constexpr int kPreview = 1063;    // the 1:1 crop
inline constexpr int kThumbnail = 1064;  // the whole picture
inline constexpr int kEdit1 = 1055;      // echo edits, by slider row
inline constexpr int kEdit2 = 1056;
inline constexpr int kEdit3 = 1057;
inline constexpr int kEdit4 = 1061;
inline constexpr int kEdit5 = 1062;
inline constexpr int kSlider1 = 1066;  // sliders, from the top
inline constexpr int kSlider2 = 1067;
inline constexpr int kSlider3 = 1068;
inline constexpr int kSlider4 = 1069;
inline constexpr int kSlider5 = 1070;
inline constexpr int kProgress = 1186;
inline constexpr int kPreviewCheck = 1192;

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

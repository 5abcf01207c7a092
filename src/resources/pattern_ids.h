// Templates and control ids of the pyramid and circle pattern dialogs. Shared
// preview ids (1063, 1064, sliders 1066..1070, edits 1055..1062) are in
// preview_ids.h.
#pragma once

inline constexpr int IDD_PYRAMID = 161;
inline constexpr int IDD_CIRCLE_PATTERN = 185;

// The circle pattern dialog.
inline constexpr int IDC_PATTERN_LIGHT_LABEL = 1207;
inline constexpr int IDC_PATTERN_COLOUR_GROUP = 1206;
inline constexpr int IDC_PATTERN_SHADING_LABEL = 1205;
inline constexpr int IDC_PATTERN_BRIGHTNESS_LABEL = 1204;
inline constexpr int IDC_PATTERN_RADIUS_LABEL = 1184;
inline constexpr int IDC_PATTERN_SPACING_LABEL = 1185;
inline constexpr int IDC_PATTERN_SWATCH = 1048;
inline constexpr int IDC_PATTERN_COLOUR_BUTTON = 1059;

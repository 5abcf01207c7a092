// Templates and control ids of the blind family's dialogs. Shared preview ids
// are in preview_ids.h.
#pragma once

inline constexpr int IDD_BLIND = 179;

inline constexpr int IDC_BLIND_SHADE2_LABEL = 1204;
inline constexpr int IDC_BLIND_SHADE_LABEL = 1184;
inline constexpr int IDC_BLIND_WIDTH_LABEL = 1185;

inline constexpr int IDD_BUTTON = 180;

inline constexpr int IDD_LIGHT_SOURCE = 174;
inline constexpr int IDC_LIGHT_COLOUR_GROUP = 1204;
inline constexpr int IDC_LIGHT_SIZE_LABEL = 1185;
inline constexpr int IDC_LIGHT_SPREAD_LABEL = 1184;
inline constexpr int IDC_LIGHT_SWATCH = 1048;
inline constexpr int IDC_LIGHT_COLOUR_BUTTON = 1057;

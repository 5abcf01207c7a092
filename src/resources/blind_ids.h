// Templates and control ids of the blind family's dialogs. Shared preview ids
// are in preview_ids.h.
#pragma once

inline constexpr int IDD_BLIND = 179;

inline constexpr int IDC_BLIND_SHADE2_LABEL = 1204;
inline constexpr int IDC_BLIND_SHADE_LABEL = 1184;
inline constexpr int IDC_BLIND_WIDTH_LABEL = 1185;

inline constexpr int IDD_BUTTON = 180;

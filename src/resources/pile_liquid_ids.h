// Templates and label ids of the pile and liquid dialogs.
#pragma once

inline constexpr int IDD_LIQUID = 177;
inline constexpr int IDD_PILE = 195;

inline constexpr int IDC_LIQUID_SOFTNESS_LABEL = 1202;
inline constexpr int IDC_LIQUID_GLOSS_LABEL = 1203;

inline constexpr int IDC_PILE_LENGTH_LABEL = 1185;
inline constexpr int IDC_PILE_SHADE_LABEL = 1184;
inline constexpr int IDC_PILE_THICKNESS_LABEL = 1204;
inline constexpr int IDC_PILE_GLOSS_ON = 1059;
inline constexpr int IDC_PILE_GLOSS_OFF = 1060;

inline constexpr int IDD_PAINTING = 155;

// Templates and control ids of the circle mosaic, beads and Japanese-paper
// dialogs.
#pragma once

inline constexpr int IDD_BEADS = 148;
inline constexpr int IDD_CIRCLE_MOSAIC = 149;
inline constexpr int IDD_WASHI = 181;

// The beads' overlap radios, in group order.
inline constexpr int IDC_BEADS_SINGLE = 1059;
inline constexpr int IDC_BEADS_DOUBLE = 1060;

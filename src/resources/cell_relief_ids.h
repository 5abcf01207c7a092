// Templates and control ids of the crystal, weave and cylinder dialogs. Shared preview
// ids (sliders, edits, statics) are in preview_ids.h.
#pragma once

inline constexpr int IDD_CYLINDER = 151;
inline constexpr int IDD_CRYSTAL = 152;
inline constexpr int IDD_WEAVE = 154;

// ---- weave: the twelve relief radios in group order (pattern 0..11) ---------------
inline constexpr int IDC_WEAVE_FROM_RIGHT = 1187;
inline constexpr int IDC_WEAVE_FROM_LEFT = 1062;
inline constexpr int IDC_WEAVE_FROM_TOP = 1195;
inline constexpr int IDC_WEAVE_FROM_BOTTOM = 1072;
inline constexpr int IDC_WEAVE_RIDGE_X = 1060;
inline constexpr int IDC_WEAVE_GROOVE_X = 1061;
inline constexpr int IDC_WEAVE_RIDGE_Y = 1193;
inline constexpr int IDC_WEAVE_GROOVE_Y = 1194;
inline constexpr int IDC_WEAVE_SADDLE_1 = 1059;
inline constexpr int IDC_WEAVE_SADDLE_2 = 1188;
inline constexpr int IDC_WEAVE_DOME = 1073;
inline constexpr int IDC_WEAVE_PYRAMID = 1075;

// ---- cylinder ------------------------------------------------------------------------
inline constexpr int IDC_FEED_ROWS = 1059;
inline constexpr int IDC_FEED_COLUMNS = 1060;
inline constexpr int IDC_ROUND_VERTICAL = 1072;
inline constexpr int IDC_ROUND_HORIZONTAL = 1073;

// ---- crystal: タイプ１ (hidden, a group of its own), then 上向き, 下向き, タイプ４ (hidden)
inline constexpr int IDC_CRYSTAL_TYPE1 = 1059;
inline constexpr int IDC_CRYSTAL_UPWARD = 1060;
inline constexpr int IDC_CRYSTAL_DOWNWARD = 1061;
inline constexpr int IDC_CRYSTAL_TYPE4 = 1062;

// ---- random polygon (one fineness slider, shared ids) -------------------------------
inline constexpr int IDD_RANDOM_POLYGON = 182;

// Ids shared by the templates of the preview dialogs (thumbnail, 1:1 preview,
// parameter sliders with their echo edits, radio groups, the preview check
// and progress bar), and the templates of the frame's first dialogs.
#pragma once

// ---- shared controls ---------------------------------------------------------
inline constexpr int IDC_PREVIEW_STATIC = 1063;
inline constexpr int IDC_THUMBNAIL_STATIC = 1064;
inline constexpr int IDC_PARAM_SLIDER_1 = 1066;
inline constexpr int IDC_PARAM_SLIDER_2 = 1067;
inline constexpr int IDC_PARAM_SLIDER_3 = 1068;
inline constexpr int IDC_PARAM_SLIDER_4 = 1069;
inline constexpr int IDC_PARAM_SLIDER_5 = 1070;
inline constexpr int IDC_PARAM_EDIT_1 = 1055;
inline constexpr int IDC_PARAM_EDIT_2 = 1056;
inline constexpr int IDC_PARAM_EDIT_3 = 1057;
inline constexpr int IDC_PARAM_EDIT_4 = 1061;
inline constexpr int IDC_PARAM_EDIT_5 = 1062;
inline constexpr int IDC_PREVIEW_CHECK = 1192;
inline constexpr int IDC_PREVIEW_PROGRESS = 1186;

// The 3 x 3 direction radios of the edge step, in group order.
inline constexpr int IDC_DIR_UPPER_LEFT = 1059;
inline constexpr int IDC_DIR_UP = 1060;
inline constexpr int IDC_DIR_UPPER_RIGHT = 1061;
inline constexpr int IDC_DIR_LEFT = 1062;
inline constexpr int IDC_DIR_CENTRE = 1187;
inline constexpr int IDC_DIR_RIGHT = 1188;
inline constexpr int IDC_DIR_LOWER_LEFT = 1193;
inline constexpr int IDC_DIR_DOWN = 1194;
inline constexpr int IDC_DIR_LOWER_RIGHT = 1195;

// ---- templates -----------------------------------------------------------------
inline constexpr int IDD_OUTLINE = 162;
inline constexpr int IDD_METAL = 176;

// Templates and control ids of the tone dialogs (colour adjustment, tone,
// histogram correction). Shared preview ids are in preview_ids.h.
#pragma once

inline constexpr int IDD_COLOR_ADJUST = 136;
inline constexpr int IDD_HISTOGRAM = 141;
inline constexpr int IDD_TONE = 143;

// Colour adjustment: row k (1..3) is slider 1065 + k, echo 1054 + k, caption
// 1068 + k, range label 1078 + k, "詳細" 1072 + k, "拡張" 1075 + k.
inline constexpr int IDC_ADJUST_CAPTION_1 = 1069;
inline constexpr int IDC_ADJUST_RESET = 1072;
inline constexpr int IDC_ADJUST_DETAIL_1 = 1073;
inline constexpr int IDC_ADJUST_EXPAND_1 = 1076;
inline constexpr int IDC_ADJUST_RANGE_1 = 1079;
inline constexpr int IDC_UNUSED_SLIDER_1 = 1196;
inline constexpr int IDC_UNUSED_SLIDER_2 = 1197;
inline constexpr int IDC_UNUSED_SLIDER_3 = 1198;

// Tone.
inline constexpr int IDC_TONE_LABEL = 1190;

// Histogram correction.
inline constexpr int IDC_HISTOGRAM_RGB = 1059;
inline constexpr int IDC_HISTOGRAM_R = 1060;
inline constexpr int IDC_HISTOGRAM_G = 1061;
inline constexpr int IDC_HISTOGRAM_B = 1062;
inline constexpr int IDC_HISTOGRAM_GRAPH = 1188;

// Brightness maximum and minimum (shape radios: the 3 x 3 ids of
// preview_ids.h, in group order).
inline constexpr int IDD_MIN_MAX = 147;

// Resize and smooth reduce.
inline constexpr int IDD_RESIZE = 193;
inline constexpr int IDD_SMOOTH_REDUCE = 196;
inline constexpr int IDC_SIZE_WIDTH = 1218;
inline constexpr int IDC_SIZE_HEIGHT = 1219;
inline constexpr int IDC_SIZE_ASPECT = 1192;
inline constexpr int IDC_SIZE_INTERPOLATION = 1214;
inline constexpr int IDC_SIZE_INTERPOLATION_LABEL = 1048;
inline constexpr int IDC_SIZE_ADVICE = 1057;
inline constexpr int IDC_REDUCE_SWATCH = 1221;
inline constexpr int IDC_REDUCE_IGNORE = 1222;

// Templates and control ids of the blur family's dialogs: blur, unsharp mask
// and corrections, custom filter, shake. Shared preview ids are in
// preview_ids.h.
#pragma once

#include <array>

// ---- templates -----------------------------------------------------------------
inline constexpr int IDD_BLUR = 137;
inline constexpr int IDD_UNSHARP_MASK = 138;
inline constexpr int IDD_CUSTOM_FILTER = 139;
inline constexpr int IDD_SHAKE = 140;

// ---- unsharp-mask dialog ---------------------------------------------------------
inline constexpr int IDC_EFFECT_LABEL = 1184;
inline constexpr int IDC_STRENGTH_LABEL = 1185;

// ---- custom filter ---------------------------------------------------------------
inline constexpr int IDC_CUSTOM_THUMBNAIL = 1177;
inline constexpr int IDC_CUSTOM_PREVIEW = 1178;
inline constexpr int IDC_DIVISOR_EDIT = 1182;
inline constexpr int IDC_RESET_BUTTON = 1183;
inline constexpr int IDC_CENTRE_WEIGHT_EDIT = 1119;
// The 121 weight edits, row by row from the top, left to right.
inline constexpr std::array<int, 121> kWeightEditIds = [] {
  std::array<int, 121> ids{};
  int next = 1055;
  for (int& id : ids) {
    while (next == 1058 || next == 1059 || next == 1060 || next == 1069 || next == 1177 || next == 1178) ++next;
    id = next++;
  }
  return ids;
}();

// ---- shake -------------------------------------------------------------------------
// The six direction radios in group order: 水平, 垂直, 右斜め, 左斜め, 縦横四方, 斜め四方.
inline constexpr std::array<int, 6> kShakeRadioIds = {1059, 1060, 1061, 1062, 1187, 1188};

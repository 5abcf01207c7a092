// Dialog templates of the blur family: blur, unsharp mask and corrections,
// custom filter, shake. Coordinates are dialog units.
#include <array>

#include "resources/blur_ids.h"
#include "resources/dialog_tables.h"
#include "resources/preview_ids.h"

namespace res {

namespace {

// Each progress bar in this file starts hidden and carries kSmooth.
constexpr unsigned kHiddenBar = kHidden | kSmooth;

// The progress bar at x 84 to 234, y 27 lies over both frames, so it covers part of them whenever
// it is shown.
constexpr DialogControl kBlur[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 95, 111, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 110, 7, 192, 178, 0},
    {Ctl::Progress, IDC_PREVIEW_PROGRESS, "", 84, 27, 150, 8, kHiddenBar},
    {Ctl::Static, -1, "強度", 7, 220, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 26, 214, 130, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 160, 214, 22, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 194, 214, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 252, 214, 50, 14, kTabStop},
};

constexpr DialogControl kUnsharp[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 94, 109, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 114, 7, 196, 172, 0},
    {Ctl::Progress, IDC_PREVIEW_PROGRESS, "", 152, 14, 150, 8, kHiddenBar},
    {Ctl::Static, IDC_STRENGTH_LABEL, "強度", 7, 201, 15, 8, 0},
    {Ctl::Static, IDC_EFFECT_LABEL, "効果", 7, 227, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 30, 201, 90, 14, kSlider},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 30, 227, 90, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 123, 201, 23, 14, kEcho},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 123, 227, 23, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 188, 245, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 246, 245, 50, 14, kTabStop},
};

// Style of each of the 121 weight edits: right-aligned, bordered and reachable by Tab.
// IDC_DIVISOR_EDIT spells out the same flags.
constexpr unsigned kWeightEdit = kRight | kBorder | kTabStop;

// The lambda runs at compile time and builds the custom-filter table.
constexpr auto kCustom = [] {
  // The table holds 10 fixed controls followed by an 11 by 11 grid of weight edits, 131 entries in
  // all.
  std::array<DialogControl, 10 + 121> c{{
      {Ctl::GroupBox, -1, "", 7, 7, 299, 269, 0},
      {Ctl::Static, -1, "重み係数", 24, 250, 28, 8, 0},
      {Ctl::Edit, IDC_DIVISOR_EDIT, "", 55, 248, 40, 14, kRight | kBorder | kTabStop},
      {Ctl::PushButton, IDC_RESET_BUTTON, "リセット", 133, 248, 50, 14, kTabStop},
      {Ctl::CheckBox, IDC_PREVIEW_CHECK, "プレビュー", 193, 251, 46, 10, kTabStop},
      {Ctl::Progress, IDC_PREVIEW_PROGRESS, "", 165, 179, 140, 8, kHiddenBar},
      {Ctl::Frame, IDC_CUSTOM_THUMBNAIL, "", 322, 7, 118, 116, 0},
      {Ctl::Frame, IDC_CUSTOM_PREVIEW, "", 323, 132, 117, 95, 0},
      {Ctl::DefPushButton, IDOK, "OK", 326, 264, 50, 14, kTabStop},
      {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 390, 264, 50, 14, kTabStop},
  }};
  // k runs in row-major order, so k = row * 11 + col, which matches the order of kWeightEditIds.
  for (int k = 0; k < 121; ++k) {
    // For example, k 60 gives row 5 and col 5, the centre cell.
    const int row = k / 11, col = k % 11;
    // The centre row and column stand out; the other edits are sunken.
    const unsigned edge = row == 5 || col == 5 ? 0u : kSunken;
    // x = 20 + 25 * col and y = 22 + 20 * row. Column 10 ends at 270 + 21 = 291 and row 10 ends at
    // 222 + 14 = 236, both inside the group box, which spans x 7 to 306 and y 7 to 276, and above
    // the divisor row at y 248. For k 60, kWeightEditIds yields 1119, the value of
    // IDC_CENTRE_WEIGHT_EDIT.
    c[static_cast<std::size_t>(10 + k)] = {Ctl::Edit, kWeightEditIds[static_cast<std::size_t>(k)], "", 20 + 25 * col,
                                           22 + 20 * row, 21, 14, kWeightEdit | edge};
  }
  // The returned array is copied into kCustom.
  return c;
}();

// The radio ids are literals matching kShakeRadioIds in the same order. Only the first radio has
// kGroup and kTabStop. The 方向 group box is listed among the radios.
constexpr DialogControl kShake[] = {
    {Ctl::DefPushButton, IDOK, "OK", 179, 164, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 235, 164, 50, 14, kTabStop},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 124, 115, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 147, 7, 138, 134, 0},
    {Ctl::Progress, IDC_PREVIEW_PROGRESS, "", 7, 170, 150, 8, kHiddenBar},
    {Ctl::RadioButton, 1059, "水平", 13, 142, 30, 10, kGroup | kTabStop},
    {Ctl::RadioButton, 1060, "垂直", 12, 161, 30, 10, 0},
    {Ctl::RadioButton, 1061, "右斜め", 48, 161, 37, 10, 0},
    {Ctl::RadioButton, 1062, "左斜め", 48, 141, 37, 10, 0},
    {Ctl::RadioButton, 1187, "縦横四方", 88, 141, 43, 10, 0},
    {Ctl::GroupBox, -1, "方向", 7, 125, 125, 53, 0},
    {Ctl::RadioButton, 1188, "斜め四方", 87, 161, 38, 10, 0},
};

// Four templates. The custom filter is the largest at 447 by 293, to fit the weight grid and both
// frames.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_BLUR, "ぼかし", 309, 235, kModal, kDialogFont, 9, kBlur},
    DialogTemplate{IDD_UNSHARP_MASK, "アンシャープマスク", 319, 266, kModal, kDialogFont, 9, kUnsharp},
    DialogTemplate{IDD_CUSTOM_FILTER, "カスタムフィルタ", 447, 293, kModal, kDialogFont, 9, kCustom},
    DialogTemplate{IDD_SHAKE, "ぶれ", 294, 185, kModal, kDialogFont, 9, kShake},
};

}  // namespace

// The span views the static constexpr array, so it never dangles.
std::span<const DialogTemplate> BlurDialogs() { return kDialogs; }

}  // namespace res

// Dialog templates of the pyramid and circle pattern dialogs. Coordinates are
// dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/pattern_ids.h"
#include "resources/preview_ids.h"

namespace res {

namespace {

// Four sliders in two group boxes, which are listed at the end of the array. Sliders 1 and 2 (幅,
// 長さ) sit in the block-size box, spanning x 7 to 145, and sliders 3 and 4 sit in the centre-point
// box, spanning x 149 to 287. Slider 3 has 左 on its left and 右 on its right, while slider 4 has 下
// on its left and 上 on its right. Each slider N pairs with edit N.
constexpr DialogControl kPyramid[] = {
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 29, 150, 84, 14, kSlider},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 29, 170, 84, 14, kSlider},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 174, 148, 60, 14, kSlider},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_4, "", 174, 168, 60, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 115, 150, 23, 14, kEcho},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 115, 170, 23, 14, kEcho},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 248, 148, 23, 14, kEcho},
    {Ctl::Edit, IDC_PARAM_EDIT_4, "", 248, 168, 23, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 171, 208, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 230, 208, 50, 14, kTabStop},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 144, 114, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 159, 7, 130, 114, 0},
    {Ctl::Static, -1, "幅", 13, 150, 8, 8, 0},
    {Ctl::Static, -1, "長さ", 13, 170, 13, 8, 0},
    {Ctl::Static, -1, "左", 164, 148, 8, 8, 0},
    {Ctl::Static, -1, "下", 164, 168, 8, 8, 0},
    {Ctl::Static, -1, "右", 236, 148, 8, 8, 0},
    {Ctl::Static, -1, "上", 236, 168, 8, 8, 0},
    {Ctl::GroupBox, -1, "中心点", 149, 135, 138, 60, 0},
    {Ctl::GroupBox, -1, "ブロックサイズ", 7, 134, 138, 60, 0},
};

// Five sliders with echo edits down the right column, with an id on every label so each label can
// be addressed. The background-colour block of group 1206, swatch 1048 and button 1059 repeats the
// roll template's block: the sizes are the same, and the swatch and button sit 16,13 and 66,27
// from the group's corner, with the group here at 17,190 instead of 196,92. Slider 5 starts at x
// 215 and is 66 wide, not 84, to leave room for its wider label, which ends at 174+38 = 212.
constexpr DialogControl kCirclePattern[] = {
    {Ctl::DefPushButton, IDOK, "OK", 181, 258, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 245, 258, 50, 14, kTabStop},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 197, 136, 84, 14, kSlider},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 197, 160, 84, 14, kSlider},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 151, 165, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 172, 7, 136, 115, 0},
    {Ctl::Static, IDC_PATTERN_SPACING_LABEL, "間隔", 174, 136, 15, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 283, 136, 23, 14, kEcho},
    {Ctl::Static, IDC_PATTERN_RADIUS_LABEL, "半径", 174, 160, 23, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 283, 160, 23, 14, kEcho},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 197, 184, 84, 14, kSlider},
    {Ctl::Static, IDC_PATTERN_BRIGHTNESS_LABEL, "明るさ", 174, 184, 23, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 283, 184, 23, 14, kEcho},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_4, "", 197, 208, 84, 14, kSlider},
    {Ctl::Static, IDC_PATTERN_SHADING_LABEL, "陰影", 174, 208, 23, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_4, "", 283, 208, 23, 14, kEcho},
    {Ctl::PushButton, IDC_PATTERN_COLOUR_BUTTON, "カラー設定", 83, 217, 50, 14, kTabStop},
    {Ctl::Frame, IDC_PATTERN_SWATCH, "", 33, 203, 38, 39, 0},
    {Ctl::GroupBox, IDC_PATTERN_COLOUR_GROUP, "背景色", 17, 190, 132, 64, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_5, "", 215, 231, 66, 14, kSlider},
    {Ctl::Static, IDC_PATTERN_LIGHT_LABEL, "光源の位置", 174, 231, 38, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_5, "", 283, 231, 23, 14, kEcho},
};

// Two templates, the pyramid and then the circle pattern; the circle pattern's height of 279
// covers its buttons, which end at 258+14 = 272.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_PYRAMID, "四角錘", 301, 229, kModal, kDialogFont, 9, kPyramid},
    DialogTemplate{IDD_CIRCLE_PATTERN, "ﾀﾞｲｱﾛｸﾞ", 315, 279, kModal, kDialogFont, 9, kCirclePattern},
};

}  // namespace

// Read-only view of the static table, valid for the whole run.
std::span<const DialogTemplate> PatternDialogs() { return kDialogs; }

}  // namespace res

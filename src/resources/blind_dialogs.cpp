// Dialog templates of the blind family. Coordinates are dialog units.
#include <array>

#include "resources/blind_ids.h"
#include "resources/dialog_tables.h"
#include "resources/preview_ids.h"

namespace res {

namespace {

// The three parameter rows sit at y 139, 163 and 188, and each has a label, a slider at x 199 and
// an edit at x 285. The third row is listed last, so it comes last in tab order after the first
// two rows. Its label id has the same value, 1204, as IDC_LIGHT_COLOUR_GROUP. That causes no clash
// because the two controls are in different dialogs.
constexpr DialogControl kBlind[] = {
    {Ctl::DefPushButton, IDOK, "OK", 189, 217, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 248, 217, 50, 14, kTabStop},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 199, 139, 84, 14, kSlider},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 199, 163, 84, 14, kSlider},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 151, 165, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 172, 7, 136, 115, 0},
    {Ctl::Static, IDC_BLIND_WIDTH_LABEL, "幅", 176, 139, 8, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 285, 139, 23, 14, kEcho},
    {Ctl::Static, IDC_BLIND_SHADE_LABEL, "明暗", 176, 163, 23, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 285, 163, 23, 14, kEcho},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 199, 188, 84, 14, kSlider},
    {Ctl::Static, IDC_BLIND_SHADE2_LABEL, "明暗", 176, 188, 23, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 285, 188, 23, 14, kEcho},
};

// This dialog has only a thumbnail frame and no preview frame. Its three labels have id -1, so
// code cannot reach them by id, unlike the labels of the other two dialogs in this file.
constexpr DialogControl kButton[] = {
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 18, 17, 144, 165, 0},
    {Ctl::Static, -1, "ボタンの高さ", 177, 49, 37, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 218, 49, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 304, 49, 23, 14, kEcho},
    {Ctl::Static, -1, "左右の明るさ", 177, 73, 39, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 218, 73, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 304, 73, 23, 14, kEcho},
    {Ctl::Static, -1, "上下の明るさ", 177, 95, 39, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 218, 95, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 304, 95, 23, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 218, 169, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 277, 169, 50, 14, kTabStop},
};

// The size and spread labels reuse the values 1185 and 1184 used by the blind dialog's labels. The
// IDC_LIGHT_SWATCH frame (38 by 39) and the カラー設定 button sit inside the 光源の色 group box.
constexpr DialogControl kLightSource[] = {
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 7, 7, 150, 168, 0},
    {Ctl::Static, IDC_LIGHT_SIZE_LABEL, "光源の大きさ", 182, 25, 39, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 221, 25, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 307, 25, 23, 14, kEcho},
    {Ctl::Static, IDC_LIGHT_SPREAD_LABEL, "拡散範囲", 190, 49, 35, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 221, 49, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 307, 49, 23, 14, kEcho},
    {Ctl::GroupBox, IDC_LIGHT_COLOUR_GROUP, "光源の色", 207, 79, 104, 97, 0},
    {Ctl::Frame, IDC_LIGHT_SWATCH, "", 240, 98, 38, 39, 0},
    {Ctl::PushButton, IDC_LIGHT_COLOUR_BUTTON, "カラー設定", 234, 152, 50, 14, kTabStop},
    {Ctl::DefPushButton, IDOK, "OK", 205, 195, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 264, 195, 50, 14, kTabStop},
};

// Three templates, each with a size in dialog units and the dialog font at size 9.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_BLIND, "ﾀﾞｲｱﾛｸﾞ", 315, 238, kModal, kDialogFont, 9, kBlind},
    DialogTemplate{IDD_BUTTON, "ボタン", 335, 190, kModal, kDialogFont, 9, kButton},
    DialogTemplate{IDD_LIGHT_SOURCE, "光源", 337, 216, kModal, kDialogFont, 9, kLightSource},
};

}  // namespace

// The span views the static constexpr array, so it stays valid for the whole run.
std::span<const DialogTemplate> BlindDialogs() { return kDialogs; }

}  // namespace res

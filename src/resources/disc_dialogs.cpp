// Dialog templates of the circle mosaic, beads and Japanese-paper dialogs.
// Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/disc_ids.h"
#include "resources/preview_ids.h"

namespace res {

namespace {

// The roundness slider is narrower (58 against 114 units) and starts further right. Both edits
// still line up at x 324.
constexpr DialogControl kCircleMosaic[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 174, 199, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 193, 7, 154, 138, 0},
    {Ctl::Static, -1, "半径", 188, 161, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 206, 161, 114, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 324, 161, 23, 14, kEcho},
    {Ctl::Static, -1, "四角さ", 239, 186, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 262, 186, 58, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 324, 186, 23, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 239, 225, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 297, 225, 50, 14, kTabStop},
};

// The four slider rows are 23 units apart (y 140, 163, 186, 209). The overlap radios form one
// group that starts at IDC_BEADS_SINGLE. They carry no kTabStop, unlike the radios of the other
// tables.
constexpr DialogControl kBeads[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 179, 188, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 202, 7, 130, 115, 0},
    {Ctl::Static, -1, "半径", 196, 140, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 219, 140, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 305, 140, 23, 14, kEcho},
    {Ctl::Static, -1, "光源", 196, 163, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 219, 163, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 305, 163, 23, 14, kEcho},
    {Ctl::Static, -1, "陰影", 196, 186, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 219, 186, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 305, 186, 23, 14, kEcho},
    {Ctl::Static, -1, "四角さ", 196, 209, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_4, "", 219, 209, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_4, "", 305, 209, 23, 14, kEcho},
    {Ctl::GroupBox, -1, "重なり", 41, 205, 97, 40, 0},
    {Ctl::RadioButton, IDC_BEADS_SINGLE, "シングル", 53, 223, 41, 10, kGroup},
    {Ctl::RadioButton, IDC_BEADS_DOUBLE, "ダブル", 94, 223, 35, 10, 0},
    {Ctl::DefPushButton, IDOK, "OK", 214, 245, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 273, 245, 50, 14, kTabStop},
};

// The order index (1067 with its label and echo) is kept by the dialog and
// never shown.
constexpr DialogControl kWashi[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 131, 93, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 154, 7, 130, 115, 0},
    {Ctl::Static, -1, "半径", 7, 115, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 31, 112, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 115, 112, 23, 14, kEcho},
    {Ctl::Static, -1, "粗さ", 7, 137, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 31, 134, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 115, 134, 23, 14, kEcho},
    {Ctl::Static, -1, "明るさ", 155, 134, 20, 8, kHidden},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 177, 131, 84, 14, kSlider | kHidden},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 261, 131, 23, 14, kEcho | kHidden},
    {Ctl::DefPushButton, IDOK, "OK", 167, 142, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 225, 142, 50, 14, kTabStop},
};

// There are three templates, matched by id in FindDialog. The beads' Cancel ends at x 323 (273 +
// 50) and y 259 (245 + 14), inside its size of 339 by 266.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_BEADS, "ビーズ", 339, 266, kModal, kDialogFont, 9, kBeads},
    DialogTemplate{IDD_CIRCLE_MOSAIC, "円形", 354, 246, kModal, kDialogFont, 9, kCircleMosaic},
    DialogTemplate{IDD_WASHI, "和紙", 291, 163, kModal, kDialogFont, 9, kWashi},
};

}  // namespace

// The span views the static kDialogs. FindDialog searches this table after the pattern dialogs and
// before the capture dialogs.
std::span<const DialogTemplate> DiscDialogs() { return kDialogs; }

}  // namespace res

// Dialog templates of the first preview dialogs: metal and outline.
// Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/preview_ids.h"

namespace res {

namespace {

// One slider, 光沢, with its label, slider and edit on one row at y 134. The label at x 127 ends at
// 142, the slider runs from 147 to 254, and the edit from 261 to 284, flush with the thumbnail's
// right edge at 154+130.
constexpr DialogControl kMetal[] = {
    {Ctl::DefPushButton, IDOK, "OK", 159, 167, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 219, 167, 50, 14, kTabStop},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 137, 115, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 154, 7, 130, 115, 0},
    {Ctl::Static, -1, "光沢", 127, 134, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 147, 134, 107, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 261, 134, 23, 14, kEcho},
};

// Slider 1 pairs with edit 1, but slider 2 pairs with edit 3. The nine direction radios form a 3 x
// 3 grid at x 18, 57 and 90 and y 142, 159 and 177, in group order, with kGroup only on the
// upper-left one. The centre radio is hidden, which leaves eight visible choices.
constexpr DialogControl kOutline[] = {
    {Ctl::DefPushButton, IDOK, "OK", 163, 191, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 219, 191, 50, 14, kTabStop},
    {Ctl::Static, -1, "輪郭検出の感度", 143, 132, 49, 8, 0},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 122, 105, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 138, 7, 138, 106, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 245, 132, 22, 14, kEcho},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 196, 132, 45, 14, kSlider},
    {Ctl::Static, -1, "輪郭検出の強度", 143, 153, 49, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 245, 153, 22, 14, kEcho},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 196, 153, 45, 14, kSlider},
    {Ctl::GroupBox, -1, "輪郭検出の方向", 7, 124, 121, 73, 0},
    {Ctl::RadioButton, IDC_DIR_UPPER_LEFT, "左上", 18, 142, 30, 10, kGroup},
    {Ctl::RadioButton, IDC_DIR_UP, "上", 57, 142, 23, 10, 0},
    {Ctl::RadioButton, IDC_DIR_UPPER_RIGHT, "右上", 90, 142, 30, 10, 0},
    {Ctl::RadioButton, IDC_DIR_LEFT, "左", 18, 159, 23, 10, 0},
    {Ctl::RadioButton, IDC_DIR_CENTRE, "中央", 57, 159, 30, 10, kHidden},
    {Ctl::RadioButton, IDC_DIR_RIGHT, "右", 90, 159, 23, 10, 0},
    {Ctl::RadioButton, IDC_DIR_LOWER_LEFT, "左下", 18, 177, 30, 10, 0},
    {Ctl::RadioButton, IDC_DIR_DOWN, "下", 57, 177, 23, 10, 0},
    {Ctl::RadioButton, IDC_DIR_LOWER_RIGHT, "右下", 90, 177, 30, 10, 0},
};

// Two templates; each size encloses its controls, for example the outline's buttons end at 191+14
// = 205, inside its height of 212.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_METAL, "金属化", 291, 188, kModal, kDialogFont, 9, kMetal},
    DialogTemplate{IDD_OUTLINE, "輪郭を描く", 283, 212, kModal, kDialogFont, 9, kOutline},
};

}  // namespace

// Read-only view of the static table, valid for the whole run.
std::span<const DialogTemplate> PreviewDialogs() { return kDialogs; }

}  // namespace res

// Dialog templates of the spray and spray-move dialogs. Coordinates are
// dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/spray_dialog_ids.h"

namespace res {

namespace {

using namespace spray;


// At start only the frames, the radius row and the OK and Cancel buttons show. The angle row, the
// colour group box, its swatch frame and the colour button are kHidden, and the group spans y 133
// to 173 below the thumbnail. The radius slider and its echo edit pair by the _1 suffix of their
// ids.
constexpr DialogControl kSpray[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 43, 21, 78, 83, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 177, 7, 130, 115, 0},
    {Ctl::Static, kRadiusLabel, "半径", 7, 135, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 28, 135, 107, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 141, 135, 23, 14, kEcho},
    {Ctl::Static, kAngleLabel, "角度", 7, 157, 15, 8, kHidden},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 28, 157, 107, 14, kSlider | kHidden},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 141, 157, 23, 14, kEcho | kHidden},
    {Ctl::GroupBox, kColourGroup, "Static", 173, 133, 135, 40, kHidden},
    {Ctl::Frame, kSwatch, "", 192, 146, 38, 18, kHidden},
    {Ctl::PushButton, kColourButton, "カラー設定", 242, 148, 50, 14, kTabStop | kHidden},
    {Ctl::DefPushButton, IDOK, "OK", 183, 190, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 245, 190, 50, 14, kTabStop},
};

// The dialog lays these out on the screen at start; the positions are the
// template's only.
constexpr DialogControl kSprayMove[] = {
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 7, 7, 349, 180, 0},
    {Ctl::Static, kDirectionLabel, "方向", 7, 203, 20, 8, 0},
    {Ctl::ComboBox, kDirectionCombo, "", 30, 200, 90, 80, kDropDownList | kVScroll | kTabStop},
    {Ctl::Static, kMoveRadiusLabel, "半径", 130, 203, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 148, 200, 80, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 230, 200, 23, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 256, 200, 45, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 306, 200, 50, 14, kTabStop},
};

// Both templates take the shared modal style and the 9-point dialog font. The spray-move template
// is 363 wide, so its controls fit on one row at y 200.
constexpr std::array kDialogs = {
    DialogTemplate{kSprayDialog, "スプレー", 315, 211, kModal, kDialogFont, 9, kSpray},
    DialogTemplate{kSprayMoveDialog, "スプレー（移動）", 363, 225, kModal, kDialogFont, 9, kSprayMove},
};

}  // namespace

// Returns a view of the static array, valid for the whole run.
std::span<const DialogTemplate> SprayDialogs() { return kDialogs; }

}  // namespace res

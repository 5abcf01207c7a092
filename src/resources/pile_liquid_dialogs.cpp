// Dialog templates of the pile, liquid and painting dialogs. Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/pile_liquid_ids.h"
#include "resources/preview_ids.h"

namespace res {

namespace {

// Two labelled sliders under a 134x107 preview and a 111x106 thumbnail. OK and Cancel sit at y 150
// in the right column, on the second slider's row, within the 171-unit height.
constexpr DialogControl kLiquid[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 134, 107, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 152, 7, 111, 106, 0},
    {Ctl::Static, IDC_LIQUID_SOFTNESS_LABEL, "やわらかさ", 7, 131, 32, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 41, 125, 70, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 118, 125, 22, 14, kEcho},
    {Ctl::Static, IDC_LIQUID_GLOSS_LABEL, "光沢", 7, 156, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 41, 150, 70, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 118, 150, 22, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 157, 150, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 213, 150, 50, 14, kTabStop},
};

// Three labelled sliders in the right column and a gloss choice below the preview. Only the 光沢あり
// radio, 1059, carries kGroup, so it and 光沢なし, 1060, form one pair. The frames use the same
// rectangles as the shape mosaic and circle pattern templates.
constexpr DialogControl kPile[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 151, 165, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 172, 7, 136, 115, 0},
    {Ctl::Static, IDC_PILE_LENGTH_LABEL, "長さ", 176, 139, 13, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 199, 139, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 285, 139, 23, 14, kEcho},
    {Ctl::Static, IDC_PILE_SHADE_LABEL, "明暗", 176, 163, 23, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 199, 163, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 285, 163, 23, 14, kEcho},
    {Ctl::Static, IDC_PILE_THICKNESS_LABEL, "太さ", 176, 187, 23, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 199, 187, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 285, 187, 23, 14, kEcho},
    {Ctl::GroupBox, -1, "光沢", 17, 193, 126, 40, 0},
    {Ctl::RadioButton, IDC_PILE_GLOSS_ON, "光沢あり", 29, 213, 41, 10, kGroup},
    {Ctl::RadioButton, IDC_PILE_GLOSS_OFF, "光沢なし", 91, 213, 41, 10, 0},
    {Ctl::DefPushButton, IDOK, "OK", 195, 226, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 253, 226, 50, 14, kTabStop},
};

// Two sliders with id-less labels; each slider ends at x 31+84 = 115, exactly where its edit
// begins, and OK and Cancel share slider 2's row at y 139.
constexpr DialogControl kPainting[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 131, 99, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 154, 7, 130, 115, 0},
    {Ctl::Static, -1, "半径", 7, 115, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 31, 115, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 115, 115, 23, 14, kEcho},
    {Ctl::Static, -1, "明るさ", 7, 139, 19, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 31, 139, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 115, 139, 23, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 163, 139, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 223, 139, 50, 14, kTabStop},
};

// Three templates, listed as liquid, painting and pile rather than in id order (177, 155, 195).
constexpr std::array kDialogs = {
    DialogTemplate{IDD_LIQUID, "液体", 270, 171, kModal, kDialogFont, 9, kLiquid},
    DialogTemplate{IDD_PAINTING, "絵画", 291, 160, kModal, kDialogFont, 9, kPainting},
    DialogTemplate{IDD_PILE, "ﾀﾞｲｱﾛｸﾞ", 315, 247, kModal, kDialogFont, 9, kPile},
};

}  // namespace

// Read-only view of the static table, valid for the whole run.
std::span<const DialogTemplate> PileLiquidDialogs() { return kDialogs; }

}  // namespace res

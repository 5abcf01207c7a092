// Dialog templates of the blind family. Coordinates are dialog units.
#include <array>

#include "resources/blind_ids.h"
#include "resources/dialog_tables.h"
#include "resources/preview_ids.h"

namespace res {

namespace {

constexpr const char* kDialogFont = "ＭＳ Ｐゴシック";
constexpr unsigned kModal = kModalFrame | kCaption | kSysMenu | kPopupWindow;
constexpr unsigned kEcho = kReadOnly | kRight | kBorder;
constexpr unsigned kSlider = kTicksBoth | kTabStop;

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

constexpr std::array kDialogs = {
    DialogTemplate{IDD_BLIND, "ﾀﾞｲｱﾛｸﾞ", 315, 238, kModal, kDialogFont, 9, kBlind},
};

}  // namespace

std::span<const DialogTemplate> BlindDialogs() { return kDialogs; }

}  // namespace res

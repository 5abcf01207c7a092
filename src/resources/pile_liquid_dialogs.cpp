// Dialog templates of the liquid dialog. Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/pile_liquid_ids.h"
#include "resources/preview_ids.h"

namespace res {

namespace {

constexpr const char* kDialogFont = "ＭＳ Ｐゴシック";
constexpr unsigned kModal = kModalFrame | kCaption | kSysMenu | kPopupWindow;
constexpr unsigned kEcho = kReadOnly | kRight | kBorder;
constexpr unsigned kSlider = kTicksBoth | kTabStop;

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

constexpr std::array kDialogs = {
    DialogTemplate{IDD_LIQUID, "液体", 270, 171, kModal, kDialogFont, 9, kLiquid},
};

}  // namespace

std::span<const DialogTemplate> PileLiquidDialogs() { return kDialogs; }

}  // namespace res

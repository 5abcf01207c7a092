// Dialog template of the point editing: the sensitivity of a click on a line.
// Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"

namespace res {

namespace {

constexpr DialogControl kSensitivity[] = {
    {Ctl::Static, -1, "ラインから何ピクセル離れたクリックに対応するか", 7, 7, 200, 8, 0},
    {Ctl::Trackbar, IDC_SLIDER_1, "", 7, 22, 150, 22, kTicksBoth | kTabStop},
    {Ctl::Edit, IDC_EDIT_VALUE, "", 162, 26, 48, 14, kReadOnly | kRight | kBorder},
    {Ctl::DefPushButton, IDOK, "OK", 104, 52, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 160, 52, 50, 14, kTabStop},
};

constexpr std::array kDialogs = {
    DialogTemplate{IDD_POINT_SENSITIVITY, "ライン上へのポイント追加の感度", 217, 73, kModal, kDialogFont, 9,
                   kSensitivity},
};

}  // namespace

std::span<const DialogTemplate> PointDialogs() { return kDialogs; }

}  // namespace res

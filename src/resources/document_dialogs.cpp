// Dialog templates of the document: the fill dialog and the child template
// of the picture-size file dialog. Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"

namespace res {

namespace {

// The size edits and their labels lie hidden under the swatch.
constexpr DialogControl kFill[] = {
    {Ctl::Static, -1, "Width", 7, 10, 20, 8, kHidden},
    {Ctl::Edit, IDC_FILL_WIDTH, "", 29, 7, 40, 14, kHidden | kRight | kBorder | kTabStop},
    {Ctl::Static, -1, "pixels", 72, 10, 20, 8, kHidden},
    {Ctl::Static, -1, "Length", 7, 34, 20, 8, kHidden},
    {Ctl::Edit, IDC_FILL_LENGTH, "", 29, 31, 40, 14, kHidden | kRight | kBorder | kTabStop},
    {Ctl::Static, -1, "pixels", 72, 34, 20, 8, kHidden},
    {Ctl::Frame, IDC_FILL_SWATCH, "", 7, 7, 45, 50, 0},
    {Ctl::DefPushButton, IDOK, "OK", 64, 7, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 64, 24, 50, 14, kTabStop},
    {Ctl::PushButton, IDC_FILL_COLOR_BUTTON, "カラー設定", 64, 43, 50, 14, kTabStop},
};

constexpr DialogControl kFileInfo[] = {
    {Ctl::Edit, IDC_FILE_COLOR_DEPTH, "", 7, 7, 94, 14, kReadOnly | kBorder},
    {Ctl::Edit, IDC_FILE_SELECTED_SIZE, "", 7, 27, 257, 14, kReadOnly | kBorder},
    {Ctl::Edit, IDC_FILE_CURRENT_SIZE, "", 7, 47, 257, 14, kReadOnly | kBorder},
};

constexpr std::array kDialogs = {
    DialogTemplate{IDD_FILL, "塗りつぶし", 121, 64, kModal, kDialogFont, 9, kFill},
    DialogTemplate{IDD_FILE_INFO, "", 271, 68, kChild, kDialogFont, 9, kFileInfo},
};

}  // namespace

std::span<const DialogTemplate> DocumentDialogs() { return kDialogs; }

}  // namespace res

// Dialog templates of composition mode: choosing the step to compose with,
// the window that stays on top while the mode is on, and how an opened mask
// is combined with the current one. Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"

namespace res {

namespace {

// The list is filled in the history's order, so it does not sort.
constexpr DialogControl kCompositeImage[] = {
    {Ctl::Frame, IDC_COMPOSITE_THUMBNAIL, "", 7, 7, 195, 179, kSunken},
    {Ctl::ListBox, IDC_HISTORY_LIST, "", 209, 7, 104, 152, kBorder | kVScroll | kNotify | kTabStop},
    {Ctl::Static, -1, "現在編集中の画像に合成する\n画像を選んでください。", 209, 163, 104, 18, 0},
    {Ctl::DefPushButton, IDOK, "OK", 209, 186, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 263, 186, 50, 14, kTabStop},
};

// OK and Cancel are hidden: only Enter and Escape reach them. The buttons
// take no focus from the keyboard, so Enter stays with OK.
constexpr DialogControl kCaptureFrame[] = {
    {Ctl::Static, -1,
     "このウィンドウをコマドリしたい部分に移動して、コマドリスタートボタンを押してください。", 7, 7, 186, 26,
     0},
    {Ctl::PushButton, IDC_CAPTURE_START, "コマドリスタート", 7, 38, 70, 14, 0},
    {Ctl::PushButton, IDC_CAPTURE_TEST_SHOT, "試し撮り", 81, 38, 50, 14, 0},
    {Ctl::DefPushButton, IDOK, "確定", 135, 38, 28, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 165, 38, 28, 14, kHidden | kTabStop},
};

constexpr DialogControl kOpenMask[] = {
    {Ctl::DefPushButton, IDOK, "OK", 122, 7, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 122, 24, 50, 14, kTabStop},
    {Ctl::GroupBox, -1, "現在のマスクとの合成方法", 7, 7, 99, 75, 0},
    {Ctl::RadioButton, IDC_MASK_NEW, "新規に開く", 24, 24, 47, 10, kGroup | kTabStop},
    {Ctl::RadioButton, IDC_MASK_LIGHTER, "明るい方を採用", 24, 44, 61, 10, 0},
    {Ctl::RadioButton, IDC_MASK_DARKER, "暗い方を採用", 24, 63, 55, 10, 0},
};

constexpr std::array kDialogs = {
    DialogTemplate{IDD_COMPOSITE_IMAGE, "合成画像の設定", 320, 207, kModal, kDialogFont, 9, kCompositeImage},
    DialogTemplate{IDD_CAPTURE_FRAME, "", 200, 59, kPopupWindow | kSizingBorder, kDialogFont, 9,
                   kCaptureFrame},
    DialogTemplate{IDD_OPEN_MASK, "マスクを開く", 179, 94, kModal, kDialogFont, 9, kOpenMask},
};

}  // namespace

std::span<const DialogTemplate> HistoryDialogs() { return kDialogs; }

}  // namespace res

// Dialog templates of the frame, its bars, the progress display and the
// save-option dialogs. Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"

namespace res {

namespace {

// The OK button carries kGroup and kTabStop and is the only control here that takes focus.
constexpr DialogControl kAboutBox[] = {
    {Ctl::Icon, -1, "", 11, 17, 20, 20, 0},
    {Ctl::Static, -1, "Kestrova Ver.1.1", 40, 10, 119, 8, kNoPrefix},
    {Ctl::Static, -1, "Copyright (C) Orbenwick", 40, 25, 119, 8, 0},
    {Ctl::DefPushButton, IDOK, "OK", 178, 7, 32, 14, kGroup | kTabStop},
};

// This child strip is 778 by 12 units. The status text spans x 9 to 777 and overlaps both the
// progress bar (6 to 152) and the progress text (451 to 777). The progress bar starts hidden.
constexpr DialogControl kBottomBar[] = {
    {Ctl::Static, IDC_PROGRESS_TEXT, "", 451, 2, 326, 8, 0},
    {Ctl::Progress, IDC_PROGRESS, "", 6, 0, 146, 12, kSmooth | kHidden},
    {Ctl::Static, IDC_STATUS_TEXT, "", 9, 1, 768, 8, 0},
};

// The history list starts disabled and fills most of the 146 by 284 child template.
constexpr DialogControl kHistoryBar[] = {
    {Ctl::ListBox, IDC_HISTORY_LIST, "", 7, 7, 132, 215,
     kBorder | kVScroll | kNotify | kNoIntegralHeight | kDisabled | kTabStop},
};

// The value edit is read-only, so the quality can only be changed with the slider, and the edit
// echoes it.
constexpr DialogControl kJpegSave[] = {
    {Ctl::GroupBox, -1, "圧縮率の設定", 7, 7, 180, 53, 0},
    {Ctl::Static, -1, "高圧縮", 18, 24, 22, 8, 0},
    {Ctl::Static, -1, "高画質", 126, 24, 22, 8, 0},
    {Ctl::Trackbar, IDC_SLIDER_1, "", 34, 32, 97, 14, kTicksBoth | kTabStop},
    {Ctl::Edit, IDC_EDIT_VALUE, "", 153, 32, 23, 14, kReadOnly | kRight | kBorder},
    {Ctl::CheckBox, IDC_CHECK_OPTION, "プログレッシブ", 19, 68, 58, 10, kTabStop},
    {Ctl::DefPushButton, IDOK, "OK", 80, 89, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 137, 89, 50, 14, kTabStop},
};

// The second radio carries no kGroup, so it joins the first one's group. kGroup on OK closes that
// group.
constexpr DialogControl kTiffSave[] = {
    {Ctl::GroupBox, -1, "圧縮", 21, 15, 142, 40, 0},
    {Ctl::RadioButton, IDC_RADIO_FIRST, "非圧縮", 37, 33, 37, 10, kGroup | kTabStop},
    {Ctl::RadioButton, IDC_RADIO_SECOND, "PACKBITS圧縮", 86, 33, 61, 10, 0},
    {Ctl::DefPushButton, IDOK, "OK", 55, 68, 50, 14, kGroup | kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 112, 68, 50, 14, kTabStop},
};

constexpr DialogControl kPngSave[] = {
    {Ctl::CheckBox, IDC_CHECK_OPTION, "インタレース", 19, 16, 51, 10, kTabStop},
    {Ctl::DefPushButton, IDOK, "OK", 17, 40, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 74, 40, 50, 14, kTabStop},
};

// OK and Cancel are hidden, so only the abort button shows. The template itself carries kVisible.
constexpr DialogControl kProcessing[] = {
    {Ctl::DefPushButton, IDOK, "OK", 130, 7, 50, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 130, 24, 50, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDC_ABORT, "中止", 67, 39, 50, 14, kTabStop},
};

// The about box, the JPEG, TIFF and PNG dialogs and the processing dialog are modal. The bottom
// bar and the history bar are child templates placed inside other windows.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_ABOUTBOX, "ﾊﾞｰｼﾞｮﾝ情報", 217, 55, kModal, kDialogFont, 9, kAboutBox},
    DialogTemplate{IDD_BOTTOM_BAR, "", 778, 12, kChild, kDialogFont, 9, kBottomBar},
    DialogTemplate{IDD_HISTORY_BAR, "", 146, 284, kChild, kDialogFont, 9, kHistoryBar},
    DialogTemplate{IDD_JPEG_SAVE, "Jpeg形式で保存", 195, 110, kModal, kDialogFont, 9, kJpegSave},
    DialogTemplate{IDD_TIFF_SAVE, "TIFF形式で保存", 186, 89, kModal, kDialogFont, 9, kTiffSave},
    DialogTemplate{IDD_PNG_SAVE, "PNG形式で保存", 134, 61, kModal, kDialogFont, 9, kPngSave},
    DialogTemplate{IDD_PROCESSING, "処理中", 187, 92, kModal | kVisible, kDialogFont, 9, kProcessing},
};

}  // namespace

// FindDialog looks in this table first.
std::span<const DialogTemplate> ShellDialogs() { return kDialogs; }

}  // namespace res

// Dialog templates of the interval capture: the range window and the capture
// settings. Coordinates are dialog units.
#include <array>

#include "resources/capture_ids.h"
#include "resources/dialog_tables.h"

namespace res {

namespace {

// OK and Cancel are hidden: only Enter and Escape reach them.
constexpr DialogControl kCaptureRange[] = {
    {Ctl::PushButton, IDC_RANGE_TEST_SHOT, "試し撮り", 0, 0, 40, 14, 0},
    {Ctl::PushButton, IDC_RANGE_SET, "範囲設定", 40, 0, 40, 14, 0},
    {Ctl::DefPushButton, IDOK, "OK", 84, 0, 30, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 116, 0, 30, 14, kHidden | kTabStop},
};

// Style of each numeric entry field in the settings dialog. kNumber is added to the right-aligned,
// bordered, tab-stop style.
constexpr unsigned kNumberEdit = kRight | kBorder | kTabStop | kNumber;

// The controls form three groups: interval, folder and stop conditions. Each stop condition pairs
// a check box with a numeric edit and a unit label. The ranges 1GB～100GB, 1枚～20000枚 and 1分～180分
// appear only as text and are not checked here. The folder edit is read-only and has no tab stop.
// The disk-space check box starts disabled, but its edit does not.
constexpr DialogControl kCaptureSettings[] = {
    {Ctl::GroupBox, -1, "コマ撮り条件", 7, 7, 290, 44, 0},
    {Ctl::Static, -1, "コマ撮り時間の間隔（ミリ秒）", 14, 20, 120, 8, 0},
    {Ctl::Edit, IDC_CS_INTERVAL, "", 140, 18, 50, 12, kNumberEdit},
    {Ctl::Static, -1, "例えば、1秒間隔でコマ撮りしたい場合は1000に設定してください。", 14, 35, 276, 8, 0},

    {Ctl::GroupBox, -1, "コマ画像保存用フォルダの設定", 7, 55, 290, 62, 0},
    {Ctl::Edit, IDC_CS_FOLDER, "", 14, 67, 230, 12, kReadOnly | kBorder},
    {Ctl::PushButton, IDC_CS_BROWSE, "参照", 248, 66, 42, 14, kTabStop},
    {Ctl::Static, IDC_CS_FREE_SPACE, "ディスクドライブの空き容量・・・＞", 14, 84, 230, 8, 0},
    {Ctl::Static, -1, "保存ファイル名", 14, 100, 60, 8, 0},
    {Ctl::Edit, IDC_CS_PREFIX, "", 78, 98, 90, 12, kBorder | kTabStop},

    {Ctl::GroupBox, -1, "コマ撮り停止の条件", 7, 121, 290, 74, 0},
    {Ctl::CheckBox, IDC_CS_STOP_ON_DISK, "", 14, 134, 10, 10, kDisabled | kTabStop},
    {Ctl::Static, -1, "ハードディスクの残存容量が少なくなると停止する。", 26, 135, 190, 8, 0},
    {Ctl::Static, -1, "（1GB～100GB）", 26, 145, 80, 8, 0},
    {Ctl::Edit, IDC_CS_STOP_FREE_GB, "", 222, 133, 40, 12, kNumberEdit},
    {Ctl::Static, -1, "GB", 266, 135, 20, 8, 0},
    {Ctl::CheckBox, IDC_CS_STOP_ON_COUNT, "指定枚数に達したら停止する。（1枚～20000枚）", 14, 157, 200, 10, kTabStop},
    {Ctl::Edit, IDC_CS_STOP_COUNT, "", 222, 156, 40, 12, kNumberEdit},
    {Ctl::Static, -1, "枚", 266, 158, 20, 8, 0},
    {Ctl::CheckBox, IDC_CS_STOP_ON_TIME, "指定時間に達したら停止する。（1分～180分）", 14, 175, 200, 10, kTabStop},
    {Ctl::Edit, IDC_CS_STOP_MINUTES, "", 222, 174, 40, 12, kNumberEdit},
    {Ctl::Static, -1, "分", 266, 176, 20, 8, 0},

    {Ctl::DefPushButton, IDOK, "OK", 187, 201, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 247, 201, 50, 14, kTabStop},
};

// The range window is 160 by 120 and starts visible. Its buttons run along its top edge at y 0.
constexpr std::array kDialogs = {
    // A popup with a caption bar without text and a sizing border.
    DialogTemplate{IDD_CAPTURE_RANGE, "", 160, 120, kPopupWindow | kCaption | kSizingBorder | kVisible,
                   kDialogFont, 9, kCaptureRange},
    DialogTemplate{IDD_CAPTURE_SETTINGS, "コマ撮り設定", 304, 222, kModal, kDialogFont, 9, kCaptureSettings},
};

}  // namespace

// The span views the static constexpr array, so it stays valid for the whole run.
std::span<const DialogTemplate> CaptureDialogs() { return kDialogs; }

}  // namespace res

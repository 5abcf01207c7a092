// Dialog template of the photo mosaic's settings. Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/photo_mosaic_ids.h"

namespace res {

namespace {

// Style of the edits that only display values: the source sizes, the values beside the trackbars
// and the two counts.
constexpr unsigned kShown = kReadOnly | kRight | kBorder;
// Style of the four size edits the user types into; unlike kShown, they can take focus by Tab and
// they carry kNumber.
constexpr unsigned kEditable = kRight | kBorder | kTabStop | kNumber;

// Two columns of group boxes, each 190 wide. The left column, x 7 to 197, holds the background
// size, the tile size and the colour correction, stacked at y 7, 75 and 143 and ending at 223. The
// right column, x 205 to 395, holds the selection method and the tile counts and ends at the same
// 223, with the buttons starting at y 229. Trackbars here use kTabStop, not kSlider. Of the three
// method radios, only the first carries kGroup. The list-order radio is hidden, and the
// repeated-list radio sits on the first row at x 300, beside best match.
constexpr DialogControl kPhotoMosaic[] = {
    {Ctl::GroupBox, -1, "背景画像の設定", 7, 7, 190, 64, 0},
    {Ctl::Static, -1, "元の画像サイズ", 14, 20, 74, 8, 0},
    {Ctl::Edit, IDC_PM_BACKGROUND_WIDTH, "", 92, 18, 40, 12, kShown},
    {Ctl::Static, -1, "×", 135, 20, 8, 8, 0},
    {Ctl::Edit, IDC_PM_BACKGROUND_HEIGHT, "", 145, 18, 40, 12, kShown},
    {Ctl::Static, -1, "拡大後の画像サイズ", 14, 36, 76, 8, 0},
    {Ctl::Edit, IDC_PM_ENLARGED_WIDTH, "", 92, 34, 40, 12, kEditable},
    {Ctl::Static, -1, "×", 135, 36, 8, 8, 0},
    {Ctl::Edit, IDC_PM_ENLARGED_HEIGHT, "", 145, 34, 40, 12, kEditable},
    {Ctl::CheckBox, IDC_PM_KEEP_ENLARGED_ASPECT, "縦横比を保つ", 14, 53, 90, 10, kTabStop},

    {Ctl::GroupBox, -1, "コマ画像の設定", 7, 75, 190, 64, 0},
    {Ctl::Static, -1, "コマ用の画像サイズ", 14, 88, 76, 8, 0},
    {Ctl::Edit, IDC_PM_FRAME_WIDTH, "", 92, 86, 40, 12, kShown},
    {Ctl::Static, -1, "×", 135, 88, 8, 8, 0},
    {Ctl::Edit, IDC_PM_FRAME_HEIGHT, "", 145, 86, 40, 12, kShown},
    {Ctl::Static, -1, "一コマの画像サイズ", 14, 104, 76, 8, 0},
    {Ctl::Edit, IDC_PM_TILE_WIDTH, "", 92, 102, 40, 12, kEditable},
    {Ctl::Static, -1, "×", 135, 104, 8, 8, 0},
    {Ctl::Edit, IDC_PM_TILE_HEIGHT, "", 145, 102, 40, 12, kEditable},
    {Ctl::CheckBox, IDC_PM_KEEP_TILE_ASPECT, "縦横比を保つ", 14, 121, 90, 10, kTabStop},

    {Ctl::GroupBox, -1, "色補正", 7, 143, 190, 80, 0},
    {Ctl::CheckBox, IDC_PM_CORRECT_TILES, "コマ画像を補正する。", 14, 155, 120, 10, kTabStop},
    {Ctl::Trackbar, IDC_PM_TILE_CORRECTION, "", 14, 167, 140, 16, kTabStop},
    {Ctl::Edit, IDC_PM_TILE_CORRECTION_VALUE, "", 158, 168, 30, 12, kShown},
    {Ctl::CheckBox, IDC_PM_CORRECT_BACKGROUND, "背景画像を補正する。", 14, 187, 120, 10, kTabStop},
    {Ctl::Trackbar, IDC_PM_BACKGROUND_CORRECTION, "", 14, 199, 140, 16, kTabStop},
    {Ctl::Edit, IDC_PM_BACKGROUND_CORRECTION_VALUE, "", 158, 200, 30, 12, kShown},

    {Ctl::GroupBox, -1, "コマ画像選択方法", 205, 7, 190, 172, 0},
    {Ctl::RadioButton, IDC_PM_BEST_MATCH, "最適画像", 212, 19, 80, 10, kGroup | kTabStop},
    {Ctl::RadioButton, IDC_PM_LIST_ORDER, "リスト順全範囲", 212, 31, 80, 10, kHidden},
    {Ctl::RadioButton, IDC_PM_LIST_REPEATED, "リスト順繰返し", 300, 19, 80, 10, 0},
    {Ctl::Static, -1, "バラバラ度", 212, 37, 48, 8, 0},
    {Ctl::Trackbar, IDC_PM_RANDOMNESS, "", 262, 35, 95, 16, kTabStop},
    {Ctl::Edit, IDC_PM_RANDOMNESS_VALUE, "", 360, 36, 28, 12, kShown},
    {Ctl::Static, -1, "赤を重視", 212, 55, 48, 8, 0},
    {Ctl::Trackbar, IDC_PM_WEIGHT_RED, "", 262, 53, 95, 16, kTabStop},
    {Ctl::Edit, IDC_PM_WEIGHT_RED_VALUE, "", 360, 54, 28, 12, kShown},
    {Ctl::Static, -1, "緑を重視", 212, 73, 48, 8, 0},
    {Ctl::Trackbar, IDC_PM_WEIGHT_GREEN, "", 262, 71, 95, 16, kTabStop},
    {Ctl::Edit, IDC_PM_WEIGHT_GREEN_VALUE, "", 360, 72, 28, 12, kShown},
    {Ctl::Static, -1, "青を重視", 212, 91, 48, 8, 0},
    {Ctl::Trackbar, IDC_PM_WEIGHT_BLUE, "", 262, 89, 95, 16, kTabStop},
    {Ctl::Edit, IDC_PM_WEIGHT_BLUE_VALUE, "", 360, 90, 28, 12, kShown},
    {Ctl::Static, -1, "初期画像", 212, 111, 60, 8, 0},
    {Ctl::ListBox, IDC_PM_TILE_LIST, "", 212, 121, 176, 52, kBorder | kVScroll | kNotify | kNoIntegralHeight},

    {Ctl::GroupBox, -1, "枚数の確認", 205, 183, 190, 40, 0},
    {Ctl::Static, -1, "使用可能なコマ画像", 212, 195, 84, 8, 0},
    {Ctl::Edit, IDC_PM_USABLE_TILES, "", 300, 193, 50, 12, kShown},
    {Ctl::Static, -1, "総コマ数", 212, 209, 84, 8, 0},
    {Ctl::Edit, IDC_PM_TOTAL_CELLS, "", 300, 207, 50, 12, kShown},

    {Ctl::DefPushButton, IDOK, "OK", 285, 229, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 345, 229, 50, 14, kTabStop},
};

// A single template; its 402 by 250 size leaves 7 units to the right of the right column (395) and
// below the buttons (229+14 = 243).
constexpr std::array kDialogs = {
    DialogTemplate{IDD_PHOTO_MOSAIC, "フォトモザイク設定", 402, 250, kModal, kDialogFont, 9, kPhotoMosaic},
};

}  // namespace

// Read-only view of the one-entry static table.
std::span<const DialogTemplate> PhotoMosaicDialogs() { return kDialogs; }

}  // namespace res

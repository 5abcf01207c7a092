// Dialog templates of the adjustment dialogs: colour adjustment, tone, histogram
// correction, brightness maximum and minimum, resize and smooth reduce. Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/preview_ids.h"
#include "resources/tone_ids.h"

namespace res {

namespace {

// The three slider rows share one place; the buttons and range labels are
// never shown.
constexpr DialogControl kColorAdjust[] = {
    {Ctl::DefPushButton, IDOK, "OK", 161, 228, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 221, 228, 50, 14, kTabStop},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 90, 99, 0},
    {Ctl::Trackbar, IDC_UNUSED_SLIDER_1, "", 0, 0, 10, 10, kHidden},
    {Ctl::Trackbar, IDC_UNUSED_SLIDER_3, "", 0, 0, 10, 10, kHidden},
    {Ctl::Trackbar, IDC_UNUSED_SLIDER_2, "", 0, 0, 10, 10, kHidden},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 122, 7, 166, 154, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 166, 186, 21, 14, kEcho},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 166, 186, 21, 14, kEcho},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 166, 186, 21, 14, kEcho},
    {Ctl::Static, IDC_ADJUST_CAPTION_1, "1234", 9, 186, 55, 8, kCenter},
    {Ctl::Static, IDC_ADJUST_CAPTION_1 + 1, "1234", 9, 186, 55, 8, kCenter},
    {Ctl::Static, IDC_ADJUST_CAPTION_1 + 2, "1234", 9, 186, 55, 8, kCenter},
    {Ctl::PushButton, IDC_ADJUST_RESET, "リセット", 7, 228, 50, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDC_ADJUST_DETAIL_1, "詳細", 258, 66, 27, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDC_ADJUST_DETAIL_1 + 1, "詳細", 215, 91, 27, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDC_ADJUST_DETAIL_1 + 2, "詳細", 200, 68, 27, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDC_ADJUST_EXPAND_1, "拡張", 226, 66, 27, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDC_ADJUST_EXPAND_1 + 1, "拡張", 251, 91, 27, 14, kHidden | kTabStop},
    {Ctl::PushButton, IDC_ADJUST_EXPAND_1 + 2, "拡張", 262, 43, 27, 14, kHidden | kTabStop},
    {Ctl::Static, IDC_ADJUST_RANGE_1, "Static", 119, 193, 77, 8, kHidden},
    {Ctl::Static, IDC_ADJUST_RANGE_1 + 1, "Static", 119, 193, 77, 8, kHidden},
    {Ctl::Static, IDC_ADJUST_RANGE_1 + 2, "Static", 119, 193, 77, 8, kHidden},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 56, 186, 105, 14, kSlider},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 56, 186, 104, 14, kSlider},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 56, 186, 104, 14, kSlider},
};

// The four channel radios form one group: only the RGB radio carries kGroup and kTabStop, and the
// R, G and B radios after it join that group. The minimum slider at y 56 sits just above the graph
// frame, which spans y 70 to 198, and the maximum slider at y 205 sits just below it. Both sliders
// start at x 8 like the graph, so their tracks line up with it. The thumbnail frame (y 7 to 113)
// and the preview frame (y 116 to 222) are stacked in the right-hand column at x 175.
constexpr DialogControl kHistogram[] = {
    {Ctl::DefPushButton, IDOK, "OK", 216, 235, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 274, 235, 50, 14, kTabStop},
    {Ctl::GroupBox, -1, "", 19, 3, 140, 29, 0},
    {Ctl::RadioButton, IDC_HISTOGRAM_RGB, "RGB", 39, 15, 30, 10, kGroup | kTabStop},
    {Ctl::RadioButton, IDC_HISTOGRAM_R, "R", 69, 15, 21, 10, 0},
    {Ctl::RadioButton, IDC_HISTOGRAM_G, "G", 94, 15, 21, 10, 0},
    {Ctl::RadioButton, IDC_HISTOGRAM_B, "B", 119, 15, 21, 10, 0},
    {Ctl::Static, -1, "最小値", 13, 42, 22, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 36, 38, 23, 14, kEcho},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 8, 56, 160, 12, kTabStop},
    {Ctl::Frame, IDC_HISTOGRAM_GRAPH, "", 8, 70, 158, 128, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 8, 205, 160, 12, kTabStop},
    {Ctl::Static, -1, "最大値", 117, 222, 22, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 142, 220, 23, 14, kEcho},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 175, 7, 150, 106, 0},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 175, 116, 150, 106, 0},
};

// The hidden unused slider comes first, so it is the first control created. The visible slider at
// y 126 sits just under the thumbnail frame, which ends at 7 + 114 = 121. Its edit at x 301 sits
// to the right of IDC_TONE_LABEL, which runs from x 186 to 287. The label starts with the text
// "Static".
constexpr DialogControl kTone[] = {
    {Ctl::Trackbar, IDC_UNUSED_SLIDER_1, "", 186, 60, 137, 15, kHidden},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 301, 143, 22, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 210, 165, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 273, 165, 50, 14, kTabStop},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 170, 153, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 187, 7, 136, 114, 0},
    {Ctl::Static, IDC_TONE_LABEL, "Static", 186, 146, 101, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 190, 126, 127, 14, kSlider},
};

// The nine shape radios reuse the direction ids, and their layout follows those ids. There are
// three rows at y 152, 172 and 192 and three columns at x 19, 57 and 95, so IDC_DIR_UPPER_LEFT is
// top left and IDC_DIR_LOWER_RIGHT is bottom right. Only the first radio has kGroup and kTabStop.
// The 形状 group box, which spans y 137 to 219, is listed among the radios but only frames them on
// screen. The 半径 label, slider and edit share y 163, to the right of the group box.
constexpr DialogControl kMinMax[] = {
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 171, 163, 107, 14, kSlider},
    {Ctl::DefPushButton, IDOK, "OK", 194, 205, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 254, 205, 50, 14, kTabStop},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 284, 163, 23, 14, kEcho},
    {Ctl::Trackbar, IDC_UNUSED_SLIDER_1, "", 165, 59, 117, 15, kHidden},
    {Ctl::Static, -1, "半径", 150, 163, 15, 8, 0},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 158, 115, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 177, 7, 130, 115, 0},
    {Ctl::RadioButton, IDC_DIR_UPPER_LEFT, "円形", 19, 152, 30, 10, kGroup | kTabStop},
    {Ctl::RadioButton, IDC_DIR_UP, "矩形", 57, 152, 30, 10, 0},
    {Ctl::GroupBox, -1, "形状", 7, 137, 136, 82, 0},
    {Ctl::RadioButton, IDC_DIR_UPPER_RIGHT, "ひし形", 95, 152, 35, 10, 0},
    {Ctl::RadioButton, IDC_DIR_LEFT, "水平", 19, 172, 30, 10, 0},
    {Ctl::RadioButton, IDC_DIR_CENTRE, "垂直", 57, 172, 30, 10, 0},
    {Ctl::RadioButton, IDC_DIR_RIGHT, "右斜め", 95, 172, 37, 10, 0},
    {Ctl::RadioButton, IDC_DIR_LOWER_LEFT, "左斜め", 19, 192, 37, 10, 0},
    {Ctl::RadioButton, IDC_DIR_DOWN, "十字", 57, 192, 30, 10, 0},
    {Ctl::RadioButton, IDC_DIR_LOWER_RIGHT, "斜め十時", 95, 192, 43, 10, 0},
};

// OK starts disabled. The interpolation combo is a sorted drop-down list, so its items are shown
// in sorted order whatever order they are added in. Its height of 45 covers the dropped list as
// well as the closed box. The combo is listed before its label, so the tab order reaches it first.
constexpr DialogControl kResize[] = {
    {Ctl::DefPushButton, IDOK, "OK", 194, 7, 50, 14, kTabStop | kDisabled},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 194, 29, 50, 14, kTabStop},
    {Ctl::Static, -1, "幅（ピクセル数）", 39, 18, 46, 8, 0},
    {Ctl::Edit, IDC_SIZE_WIDTH, "", 91, 17, 40, 14, kBorder | kTabStop},
    {Ctl::Static, -1, "高さ（ピクセル数）", 34, 41, 51, 8, 0},
    {Ctl::Edit, IDC_SIZE_HEIGHT, "", 91, 41, 40, 14, kBorder | kTabStop},
    {Ctl::CheckBox, IDC_SIZE_ASPECT, "アスペクト比を保つ", 91, 67, 71, 10, kTabStop},
    {Ctl::ComboBox, IDC_SIZE_INTERPOLATION, "", 90, 96, 86, 45, kDropDownList | kSort | kVScroll | kTabStop},
    {Ctl::Static, IDC_SIZE_INTERPOLATION_LABEL, "補間アルゴリズム", 32, 97, 53, 8, 0},
    {Ctl::PushButton, IDC_SIZE_ADVICE, "アドバイス", 194, 96, 50, 14, kTabStop},
};

// The width, height, aspect and advice controls use the same ids as the resize dialog, though at
// other positions. OK again starts disabled. The small 20 by 20 IDC_REDUCE_SWATCH frame and the
// IDC_REDUCE_IGNORE check box sit together in the 無視する色 group.
constexpr DialogControl kSmoothReduce[] = {
    {Ctl::DefPushButton, IDOK, "OK", 167, 222, 50, 14, kTabStop | kDisabled},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 225, 222, 50, 14, kTabStop},
    {Ctl::GroupBox, -1, "サイズ設定", 7, 145, 134, 84, 0},
    {Ctl::Static, -1, "幅（ピクセル数）", 18, 161, 46, 8, 0},
    {Ctl::Edit, IDC_SIZE_WIDTH, "", 70, 160, 40, 14, kBorder | kTabStop},
    {Ctl::Static, -1, "高さ（ピクセル数）", 13, 184, 51, 8, 0},
    {Ctl::Edit, IDC_SIZE_HEIGHT, "", 70, 184, 40, 14, kBorder | kTabStop},
    {Ctl::CheckBox, IDC_SIZE_ASPECT, "アスペクト比を保つ", 70, 210, 66, 10, kTabStop},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 135, 129, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 154, 7, 130, 129, 0},
    {Ctl::GroupBox, -1, "無視する色", 155, 145, 124, 67, 0},
    {Ctl::Frame, IDC_REDUCE_SWATCH, "", 172, 161, 20, 20, 0},
    {Ctl::CheckBox, IDC_REDUCE_IGNORE, "指定色を無視する", 203, 167, 69, 10, kTabStop},
    {Ctl::PushButton, IDC_SIZE_ADVICE, "アドバイス", 203, 189, 50, 14, kTabStop},
};

// Class template argument deduction gives a std::array of six DialogTemplate entries. Each entry
// lists the size in dialog units, the style, the font at size 9 and the control table. The table
// lists the resize and smooth-reduce dialogs before the min-max one. The colour-adjust and min-max
// dialogs share the caption ﾀﾞｲｱﾛｸﾞ.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_COLOR_ADJUST, "ﾀﾞｲｱﾛｸﾞ", 295, 249, kModal, kDialogFont, 9, kColorAdjust},
    DialogTemplate{IDD_HISTOGRAM, "ヒストグラム補正", 331, 256, kModal, kDialogFont, 9, kHistogram},
    DialogTemplate{IDD_TONE, "W", 330, 186, kModal, kDialogFont, 9, kTone},
    DialogTemplate{IDD_RESIZE, "拡大・縮小", 251, 117, kModal, kDialogFont, 9, kResize},
    DialogTemplate{IDD_SMOOTH_REDUCE, "綺麗に縮小", 291, 243, kModal, kDialogFont, 9, kSmoothReduce},
    DialogTemplate{IDD_MIN_MAX, "ﾀﾞｲｱﾛｸﾞ", 314, 226, kModal, kDialogFont, 9, kMinMax},
};

}  // namespace

// The span views the namespace-scope constexpr array, which lives for the whole run, so callers
// may keep the span.
std::span<const DialogTemplate> AdjustDialogs() { return kDialogs; }

}  // namespace res

// Dialog templates of the tile mosaic, shape mosaic, glass, offset, roll and
// add-noise dialogs. Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/mosaic_dialog_ids.h"

namespace res {

namespace {

using namespace res::mosaic;


// The stagger slider, its edit and the feed radios are never shown.
constexpr DialogControl kTileMosaic[] = {
    {Ctl::DefPushButton, IDOK, "OK", 122, 264, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 181, 264, 50, 14, kTabStop},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 39, 28, 71, 81, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 153, 7, 130, 115, 0},
    {Ctl::Static, -1, "タイルの幅", 7, 136, 32, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 46, 136, 89, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 141, 136, 23, 14, kEcho},
    {Ctl::Static, -1, "タイルの長さ", 7, 162, 38, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 46, 162, 89, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 141, 162, 23, 14, kEcho},
    {Ctl::Static, kGapWidthLabel, "横の隙間", 7, 207, 28, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 46, 203, 89, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 141, 203, 23, 14, kEcho},
    {Ctl::Static, kGapLengthLabel, "縦の隙間", 7, 229, 28, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_4, "", 46, 229, 89, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_4, "", 141, 229, 23, 14, kEcho},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_5, "", 157, 58, 59, 14, kSlider | kHidden},
    {Ctl::Edit, IDC_PARAM_EDIT_5, "", 217, 58, 31, 14, kEcho | kHidden},
    {Ctl::GroupBox, -1, "送り", 7, 7, 196, 40, kHidden},
    {Ctl::RadioButton, kFeedRows, "横送り", 7, 21, 35, 10, kGroup | kHidden},
    {Ctl::RadioButton, kFeedColumns, "縦送り", 41, 17, 35, 10, kHidden},
};

// One slider with its echo edit beside a preview and a thumbnail. The frames sit at 7,7 sized
// 151x165 and at 172,7 sized 136x115, the same rectangles as in the circle pattern and pile
// templates, so all three dialogs draw their previews in areas of equal size. The side label
// carries kSideLabel, 1185, rather than -1, so it can be addressed by id. That number is also a
// label in those other dialogs, which works because control ids only have to differ within one
// template.
constexpr DialogControl kShapeMosaic[] = {
    {Ctl::DefPushButton, IDOK, "OK", 190, 172, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 251, 172, 50, 14, kTabStop},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 151, 165, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 172, 7, 136, 115, 0},
    {Ctl::Static, kSideLabel, "一辺の長さ", 174, 137, 34, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 213, 137, 68, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 283, 137, 23, 14, kEcho},
};

// Two sliders, each with a label and an echo edit, plus a choice of shape. Only the triangle radio
// carries kGroup, so the triangle, diamond and hexagon radios (1059 to 1061) form one group. The
// shape group box at 7,184, sized 169x30, spans y 184 to 214; the radios at y 196, 10 high, fall
// inside it, and the dialog height of 221 leaves 7 units below it.
constexpr DialogControl kGlass[] = {
    {Ctl::DefPushButton, IDOK, "OK", 210, 200, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 267, 200, 50, 14, kTabStop},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 169, 171, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 191, 7, 133, 115, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 212, 135, 84, 14, kSlider},
    {Ctl::Static, -1, "幅", 193, 135, 8, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 301, 135, 23, 14, kEcho},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 212, 159, 84, 14, kSlider},
    {Ctl::Static, -1, "長さ", 193, 159, 13, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 301, 159, 23, 14, kEcho},
    {Ctl::GroupBox, -1, "形状", 7, 184, 169, 30, 0},
    {Ctl::RadioButton, kTriangleRadio, "三角形", 34, 196, 37, 10, kGroup},
    {Ctl::RadioButton, kDiamondRadio, "ひし形", 82, 196, 35, 10, 0},
    {Ctl::RadioButton, kHexagonRadio, "六角形", 129, 196, 37, 10, 0},
};

// Two shift amounts, one per axis: slider 1 lies between the 左 and 右 labels, and slider 2 lies
// between 上 and 下. Each slider has its echo edit at x 204. The group box reaches x 7+233 = 240 and
// y 7+64 = 71, enclosing both rows; the lower edit ends at 47+14 = 61. This template has no
// preview or thumbnail frame, and its buttons at y 77 end at 91, inside the 98-unit height.
constexpr DialogControl kOffset[] = {
    {Ctl::GroupBox, -1, "ずらし量", 7, 7, 233, 64, 0},
    {Ctl::Static, -1, "左", 17, 26, 12, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 34, 23, 143, 14, kSlider},
    {Ctl::Static, -1, "右", 181, 26, 12, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 204, 23, 23, 14, kEcho},
    {Ctl::Static, -1, "上", 17, 50, 12, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 34, 47, 143, 14, kSlider},
    {Ctl::Static, -1, "下", 181, 50, 12, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 204, 47, 23, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 123, 77, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 181, 77, 50, 14, kTabStop},
};

// The thumbnail is resized to the picture's proportions when the dialog opens.
constexpr DialogControl kRoll[] = {
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 7, 7, 170, 200, 0},
    {Ctl::Static, -1, "陰影", 187, 36, 18, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 208, 33, 89, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 303, 33, 23, 14, kEcho},
    {Ctl::Static, -1, "角度", 187, 62, 18, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 208, 59, 89, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 303, 59, 23, 14, kEcho},
    {Ctl::Static, -1, "度", 330, 62, 10, 8, 0},
    {Ctl::GroupBox, kBackgroundGroup, "背景色", 196, 92, 132, 64, 0},
    {Ctl::Frame, kSwatch, "", 212, 105, 38, 39, 0},
    {Ctl::PushButton, kRollColorButton, "カラー設定", 262, 119, 50, 14, kTabStop},
    {Ctl::DefPushButton, IDOK, "OK", 213, 194, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 272, 194, 50, 14, kTabStop},
};

// The two size edits step with the arrow keys (the up-down controls).
constexpr DialogControl kAddNoise[] = {
    {Ctl::GroupBox, -1, "ノイズの色", 7, 7, 113, 100, 0},
    {Ctl::Frame, kSwatch, "", 40, 26, 38, 39, 0},
    {Ctl::PushButton, kNoiseColorButton, "カラー設定", 34, 80, 50, 14, kTabStop},
    {Ctl::GroupBox, -1, "ノイズタイプ", 7, 114, 113, 31, 0},
    {Ctl::RadioButton, kUniformRadio, "均等", 17, 126, 30, 10, kGroup | kTabStop},
    {Ctl::RadioButton, kRandomRadio, "ランダム", 56, 126, 40, 10, 0},
    {Ctl::GroupBox, -1, "詳細", 7, 154, 113, 86, 0},
    {Ctl::Static, -1, "大きさ(1～10)", 14, 169, 50, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 68, 166, 30, 14, kRight | kBorder | kTabStop},
    {Ctl::Static, -1, "粗さ(10～10000)", 14, 191, 52, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 68, 188, 30, 14, kRight | kBorder | kTabStop},
    {Ctl::PushButton, kRefreshButton, "表示の更新", 34, 215, 50, 14, kTabStop},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 129, 7, 135, 101, 0},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 128, 117, 136, 121, 0},
    {Ctl::DefPushButton, IDOK, "OK", 160, 247, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 214, 247, 50, 14, kTabStop},
};

// The six templates this file exposes, in this order. Each gives its id, caption, size in dialog
// units, the modal style, the shared dialog font at 9 points and its control array. Every size has
// to enclose its controls: for the tile mosaic, the thumbnail ends at 153+130 = 283 across a width
// of 290, and the buttons end at 264+14 = 278 down a height of 285. The shape mosaic and roll
// entries carry the same generic caption.
constexpr std::array kDialogs = {
    DialogTemplate{kTileMosaicDialog, "板チョコ", 290, 285, kModal, kDialogFont, 9, kTileMosaic},
    DialogTemplate{kShapeMosaicDialog, "ﾀﾞｲｱﾛｸﾞ", 315, 193, kModal, kDialogFont, 9, kShapeMosaic},
    DialogTemplate{kGlassDialog, "ガラス効果", 331, 221, kModal, kDialogFont, 9, kGlass},
    DialogTemplate{kOffsetDialog, "ぶれ", 247, 98, kModal, kDialogFont, 9, kOffset},
    DialogTemplate{kRollDialog, "ﾀﾞｲｱﾛｸﾞ", 355, 215, kModal, kDialogFont, 9, kRoll},
    DialogTemplate{kAddNoiseDialog, "ノイズを加える", 271, 268, kModal, kDialogFont, 9, kAddNoise},
};

}  // namespace

// Hands out the table as a read-only span; the array has static storage, so the span stays valid
// for the whole run and callers may keep it.
std::span<const DialogTemplate> MosaicDialogs() { return kDialogs; }

}  // namespace res

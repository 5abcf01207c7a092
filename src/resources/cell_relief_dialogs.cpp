// Dialog templates of the crystal, weave, cylinder and random polygon dialogs. Coordinates are dialog
// units.
#include <array>

#include "resources/cell_relief_ids.h"
#include "resources/dialog_tables.h"
#include "resources/preview_ids.h"

namespace res {

namespace {

// Every radio button in these tables takes a tab stop. The first radio of each group also carries
// kGroup, which starts a new group at that control.
constexpr unsigned kRadio = kTabStop;

// The three slider rows sit 22 units apart (y 140, 162, 184), each with its edit at x 306. The
// hidden, disabled タイプ１ is a group of its own. 上向き starts the visible group, and 下向き and the
// hidden タイプ４ follow it without kGroup, so タイプ４ belongs to 上向き's group.
constexpr DialogControl kCrystal[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 179, 188, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 202, 7, 130, 115, 0},
    {Ctl::Static, -1, "半径", 197, 143, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 219, 140, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 306, 140, 26, 14, kEcho},
    {Ctl::Static, -1, "光源", 197, 165, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 219, 162, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 306, 162, 26, 14, kEcho},
    {Ctl::Static, -1, "陰影", 197, 187, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 219, 184, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 306, 184, 26, 14, kEcho},
    {Ctl::GroupBox, -1, "タイプ", 46, 202, 90, 36, 0},
    {Ctl::RadioButton, IDC_CRYSTAL_TYPE1, "タイプ１", 63, 211, 40, 10, kHidden | kDisabled | kGroup},
    {Ctl::RadioButton, IDC_CRYSTAL_UPWARD, "上向き", 58, 218, 36, 10, kRadio | kGroup},
    {Ctl::RadioButton, IDC_CRYSTAL_DOWNWARD, "下向き", 96, 218, 36, 10, kRadio},
    {Ctl::RadioButton, IDC_CRYSTAL_TYPE4, "タイプ４", 95, 209, 40, 10, kHidden | kDisabled},
    {Ctl::DefPushButton, IDOK, "OK", 222, 224, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 282, 224, 50, 14, kTabStop},
};

// This dialog has a single fineness slider. Its edit ends at x 220 (190 + 30), inside the 263-unit
// width of the template.
constexpr DialogControl kRandomPolygon[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 106, 117, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 117, 7, 139, 118, 0},
    {Ctl::Static, -1, "細かさ", 7, 140, 26, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 36, 136, 150, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 190, 136, 30, 14, kEcho},
    {Ctl::DefPushButton, IDOK, "OK", 146, 168, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 206, 168, 50, 14, kTabStop},
};

// The twelve relief radios form one group that starts at IDC_WEAVE_FROM_RIGHT, in the pattern
// order of cell_relief_ids.h. They are laid out three per row at x 208, 250 and 292 and y 140 to
// 176, so table order and screen order agree.
constexpr DialogControl kWeave[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 179, 118, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 202, 7, 130, 115, 0},
    {Ctl::Static, -1, "半径", 7, 134, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 30, 130, 130, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 162, 130, 24, 14, kEcho},
    {Ctl::Static, -1, "光源", 7, 154, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 30, 150, 130, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 162, 150, 24, 14, kEcho},
    {Ctl::Static, -1, "陰影", 7, 174, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 30, 170, 130, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 162, 170, 24, 14, kEcho},
    {Ctl::GroupBox, -1, "タイプ", 202, 128, 130, 88, 0},
    {Ctl::RadioButton, IDC_WEAVE_FROM_RIGHT, "右から", 208, 140, 38, 10, kRadio | kGroup},
    {Ctl::RadioButton, IDC_WEAVE_FROM_LEFT, "左から", 250, 140, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_FROM_TOP, "上から", 292, 140, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_FROM_BOTTOM, "下から", 208, 152, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_RIDGE_X, "左右１", 250, 152, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_GROOVE_X, "左右２", 292, 152, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_RIDGE_Y, "上下１", 208, 164, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_GROOVE_Y, "上下２", 250, 164, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_SADDLE_1, "編目１", 292, 164, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_SADDLE_2, "編目２", 208, 176, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_DOME, "球面", 250, 176, 38, 10, kRadio},
    {Ctl::RadioButton, IDC_WEAVE_PYRAMID, "四角錘", 292, 176, 38, 10, kRadio},
    {Ctl::DefPushButton, IDOK, "OK", 222, 224, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 282, 224, 50, 14, kTabStop},
};

// The cylinder has two radio groups, feed and rounding, each opened by kGroup. The fifth slider
// and its edit sit inside the feed box, below its radios. At 18 units tall, that slider is higher
// than the others.
constexpr DialogControl kCylinder[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 194, 220, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 218, 7, 130, 115, 0},
    {Ctl::Static, -1, "幅", 218, 130, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 240, 126, 80, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 324, 126, 24, 14, kEcho},
    {Ctl::Static, -1, "長さ", 218, 148, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 240, 144, 80, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 324, 144, 24, 14, kEcho},
    {Ctl::Static, -1, "光源", 218, 166, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 240, 162, 80, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 324, 162, 24, 14, kEcho},
    {Ctl::Static, -1, "陰影", 218, 184, 20, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_4, "", 240, 180, 80, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_4, "", 324, 180, 24, 14, kEcho},
    {Ctl::GroupBox, -1, "送り", 7, 232, 194, 52, 0},
    {Ctl::RadioButton, IDC_FEED_ROWS, "横送り", 14, 244, 40, 10, kRadio | kGroup},
    {Ctl::RadioButton, IDC_FEED_COLUMNS, "縦送り", 60, 244, 40, 10, kRadio},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_5, "", 14, 260, 120, 18, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_5, "", 140, 262, 50, 14, kEcho},
    {Ctl::GroupBox, -1, "丸みの方向", 218, 202, 130, 30, 0},
    {Ctl::RadioButton, IDC_ROUND_VERTICAL, "縦", 226, 215, 30, 10, kRadio | kGroup},
    {Ctl::RadioButton, IDC_ROUND_HORIZONTAL, "横", 270, 215, 30, 10, kRadio},
    {Ctl::DefPushButton, IDOK, "OK", 238, 289, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 298, 289, 50, 14, kTabStop},
};

// std::array deduces DialogTemplate and a size of 4 from the initialisers. The order of the rows
// does not matter, because FindDialog matches by id. The size has to hold every control: the
// cylinder's OK ends at y 289 + 14 = 303, inside its height of 310.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_CYLINDER, "円筒", 359, 310, kModal, kDialogFont, 9, kCylinder},
    DialogTemplate{IDD_CRYSTAL, "結晶", 339, 245, kModal, kDialogFont, 9, kCrystal},
    DialogTemplate{IDD_WEAVE, "ツイル", 339, 245, kModal, kDialogFont, 9, kWeave},
    DialogTemplate{IDD_RANDOM_POLYGON, "ランダムな三角形", 263, 189, kModal, kDialogFont, 9, kRandomPolygon},
};

}  // namespace

// The span views kDialogs, which has static storage, so callers may keep it. FindDialog reaches
// this table through its list.
std::span<const DialogTemplate> CellReliefDialogs() { return kDialogs; }

}  // namespace res

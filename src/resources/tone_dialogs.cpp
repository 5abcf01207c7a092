// Dialog templates of the light-diffusion, colour filter and hue dialogs.
// Coordinates are dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/tone_dialog_ids.h"

namespace res {

namespace {

using namespace tone;

// The four light-diffusion templates share this warning, set at x 12, y 162 below the preview
// check. It says the filter can take very long under some conditions and asks the user to judge
// from how long the preview takes.
constexpr const char* kWarning =
    "このフィルタは条件により処理時間が非常に長くかかる場合があります。\n"
    "プレビューに要する時間から類推し、注意して実行してください。";

// Cloud light has a radius row and a threshold row. Each row is a label, slider IDC_PARAM_SLIDER_k
// and its echo edit IDC_PARAM_EDIT_k at the same y. The preview check and its progress bar share a
// row below the preview frame, which ends at 7 + 115 = 122 while the check sits at 137. Here the
// warning is 56 high against 68 in the other three templates.
constexpr DialogControl kCloud[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 107, 115, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 126, 7, 130, 115, 0},
    {Ctl::Static, -1, "半径", 123, 139, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 146, 139, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 233, 139, 23, 14, kEcho},
    {Ctl::Static, -1, "閾値", 123, 163, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 146, 163, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 233, 163, 23, 14, kEcho},
    {Ctl::CheckBox, IDC_PREVIEW_CHECK, "プレビュー", 7, 137, 46, 10, kTabStop},
    {Ctl::Progress, IDC_PREVIEW_PROGRESS, "", 54, 137, 58, 7, kSmooth},
    {Ctl::Static, -1, kWarning, 12, 162, 91, 56, 0},
    {Ctl::DefPushButton, IDOK, "OK", 149, 208, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 206, 208, 50, 14, kTabStop},
};

// Line light has three rows (radius, angle, threshold) at y 139, 163 and 185. The edits at x 224
// sit two units past the sliders' end (138 + 84 = 222).
constexpr DialogControl kLine[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 102, 116, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 117, 7, 130, 115, 0},
    {Ctl::Static, -1, "半径", 115, 139, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 138, 139, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 224, 139, 23, 14, kEcho},
    {Ctl::Static, -1, "角度", 115, 163, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 138, 163, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 224, 163, 23, 14, kEcho},
    {Ctl::Static, -1, "閾値", 115, 185, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 138, 185, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 224, 185, 23, 14, kEcho},
    {Ctl::CheckBox, IDC_PREVIEW_CHECK, "プレビュー", 7, 133, 46, 10, kTabStop},
    {Ctl::Progress, IDC_PREVIEW_PROGRESS, "", 54, 133, 53, 7, kSmooth},
    {Ctl::Static, -1, kWarning, 12, 162, 91, 68, 0},
    {Ctl::DefPushButton, IDOK, "OK", 142, 222, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 197, 222, 50, 14, kTabStop},
};

// Cross light is laid out like the line dialog but has two angle rows, four sliders in all. The OK
// row moves down to y 233 in a dialog 254 high.
constexpr DialogControl kCross[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 98, 116, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 115, 7, 130, 115, 0},
    {Ctl::Static, -1, "半径", 113, 142, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 136, 142, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 222, 142, 23, 14, kEcho},
    {Ctl::Static, -1, "角度１", 113, 162, 19, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 136, 162, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 222, 162, 23, 14, kEcho},
    {Ctl::Static, -1, "角度２", 113, 181, 19, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 136, 181, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 222, 181, 23, 14, kEcho},
    {Ctl::Static, -1, "閾値", 113, 200, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_4, "", 136, 200, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_4, "", 222, 200, 23, 14, kEcho},
    {Ctl::CheckBox, IDC_PREVIEW_CHECK, "プレビュー", 7, 135, 46, 10, kTabStop},
    {Ctl::Progress, IDC_PREVIEW_PROGRESS, "", 55, 135, 49, 7, kSmooth},
    {Ctl::Static, -1, kWarning, 12, 162, 91, 68, 0},
    {Ctl::DefPushButton, IDOK, "OK", 138, 233, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 195, 233, 50, 14, kTabStop},
};

// Snow light has five rows, at y 142, 162, 181, 200 and 219, with three angles. Its preview check
// sits at y 129, and the OK row ends at 249 + 14 = 263, inside the height of 270.
constexpr DialogControl kSnow[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 99, 115, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 117, 7, 130, 115, 0},
    {Ctl::Static, -1, "半径", 115, 142, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 138, 142, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 224, 142, 23, 14, kEcho},
    {Ctl::Static, -1, "角度１", 115, 162, 19, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 138, 162, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 224, 162, 23, 14, kEcho},
    {Ctl::Static, -1, "角度２", 115, 181, 19, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 138, 181, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 224, 181, 23, 14, kEcho},
    {Ctl::Static, -1, "角度３", 115, 200, 19, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_4, "", 138, 200, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_4, "", 224, 200, 23, 14, kEcho},
    {Ctl::Static, -1, "閾値", 115, 219, 15, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_5, "", 138, 219, 84, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_5, "", 224, 219, 23, 14, kEcho},
    {Ctl::CheckBox, IDC_PREVIEW_CHECK, "プレビュー", 7, 129, 46, 10, kTabStop},
    {Ctl::Progress, IDC_PREVIEW_PROGRESS, "", 55, 129, 48, 7, kSmooth},
    {Ctl::Static, -1, kWarning, 12, 162, 91, 68, 0},
    {Ctl::DefPushButton, IDOK, "OK", 138, 249, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 196, 249, 50, 14, kTabStop},
};

// Colour filter has two columns side by side, each a group box (x 178 to 251 and x 259 to 332)
// that holds a swatch frame and its colour button. Only the first group has an id. kGroup on the
// white-base radio starts the base radio group, and kGroup on the slider starts a new group after
// the two radios. The bias slider and its echo edit use the same _1 ids as the other dialogs.
constexpr DialogControl kColorFilter[] = {
    {Ctl::DefPushButton, IDOK, "OK", 221, 222, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 282, 222, 50, 14, kTabStop},
    {Ctl::PushButton, kColor1Button, "カラー設定", 190, 92, 50, 14, kTabStop},
    {Ctl::Frame, kSwatch1, "", 197, 31, 38, 39, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 7, 7, 142, 173, 0},
    {Ctl::GroupBox, kColor1Group, "", 178, 7, 73, 120, 0},
    {Ctl::PushButton, kColor2Button, "カラー設定", 270, 92, 50, 14, kTabStop},
    {Ctl::Frame, kSwatch2, "", 277, 31, 38, 39, 0},
    {Ctl::GroupBox, -1, "", 259, 7, 73, 120, 0},
    {Ctl::GroupBox, kBaseGroup, "ベース設定", 179, 137, 153, 40, 0},
    {Ctl::RadioButton, kWhiteBase, "白ベース", 205, 156, 42, 10, kGroup | kTabStop},
    {Ctl::RadioButton, kBlackBase, "黒ベース", 266, 156, 42, 10, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 217, 195, 84, 14, kSlider | kGroup},
    {Ctl::Static, kBiasLabel, "色の片寄り", 178, 195, 34, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 303, 195, 23, 14, kEcho},
};

// Hue filter has a single hue slider and echo edit below the thumbnail, and no preview frame.
constexpr DialogControl kHueFilter[] = {
    {Ctl::DefPushButton, IDOK, "OK", 38, 246, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 96, 246, 50, 14, kTabStop},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 14, 7, 142, 168, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 37, 213, 89, 14, kSlider},
    {Ctl::Static, -1, "色相", 18, 213, 15, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 127, 213, 23, 14, kEcho},
};

// Hue gradient has three sliders: base hue, interval and side length. The first is 140 wide, so
// its edit sits at 44 + 140 = 184, while the other two edits sit at 128 (44 + 84).
constexpr DialogControl kHueGradient[] = {
    {Ctl::DefPushButton, IDOK, "OK", 147, 210, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 206, 210, 50, 14, kTabStop},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 44, 138, 140, 14, kSlider},
    {Ctl::Static, -1, "基準色相", 7, 138, 28, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 184, 138, 23, 14, kEcho},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 44, 162, 84, 14, kSlider},
    {Ctl::Static, -1, "間隔", 7, 162, 15, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 128, 162, 23, 14, kEcho},
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 107, 115, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 126, 7, 130, 115, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 44, 184, 84, 14, kSlider},
    {Ctl::Static, kSideLengthLabel, "一辺の長さ", 7, 184, 34, 8, 0},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 128, 184, 23, 14, kEcho},
};

// All seven templates take the shared modal style and the 9-point dialog font; their ids come from
// res::tone.
constexpr std::array kDialogs = {
    DialogTemplate{kLineLightDialog, "ライン", 254, 244, kModal, kDialogFont, 9, kLine},
    DialogTemplate{kCrossLightDialog, "クロス", 251, 254, kModal, kDialogFont, 9, kCross},
    DialogTemplate{kSnowLightDialog, "スノー", 254, 270, kModal, kDialogFont, 9, kSnow},
    DialogTemplate{kCloudLightDialog, "クラウド", 263, 229, kModal, kDialogFont, 9, kCloud},
    DialogTemplate{kColorFilterDialog, "カラーフィルタ（２色指定）", 339, 243, kModal, kDialogFont, 9, kColorFilter},
    DialogTemplate{kHueFilterDialog, "カラーフィルタ（単一色相）", 179, 267, kModal, kDialogFont, 9, kHueFilter},
    DialogTemplate{kHueGradientDialog, "色相グラデーション", 263, 231, kModal, kDialogFont, 9, kHueGradient},
};

}  // namespace

// The span views the static array and stays valid for the whole run.
std::span<const DialogTemplate> ToneDialogs() { return kDialogs; }

}  // namespace res

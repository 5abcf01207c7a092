// The template of the sketch dialog (ink and drawing looks). Coordinates are
// dialog units.
#include <array>

#include "resources/dialog_tables.h"
#include "resources/preview_ids.h"
#include "resources/sketch_ids.h"

namespace res {

namespace {

// Controls of the sketch dialog. Each slider IDC_PARAM_SLIDER_k has a read-only edit in the same
// row, at x 249; for the first two sliders that is two units past the slider's end (192 + 55 =
// 247). The direction radios form a 3 x 3 grid inside the group box, which spans y 160 to 233:
// columns 18, 57 and 90, rows 178, 195 and 213. Only the first radio carries kGroup. The centre
// radio is kHidden, so eight directions show.
constexpr DialogControl kSketch[] = {
    {Ctl::Frame, IDC_PREVIEW_STATIC, "", 7, 7, 121, 137, 0},
    {Ctl::Frame, IDC_THUMBNAIL_STATIC, "", 142, 7, 140, 106, 0},
    {Ctl::Static, IDC_SKETCH_SENSITIVITY_LABEL, "輪郭検出の感度", 141, 127, 49, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_1, "", 192, 127, 55, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_1, "", 249, 127, 22, 14, kEcho},
    {Ctl::Static, IDC_SKETCH_STRENGTH_LABEL, "輪郭検出の強度", 141, 149, 49, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_2, "", 192, 149, 55, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_2, "", 249, 149, 22, 14, kReadOnly | kBorder},
    {Ctl::GroupBox, -1, "輪郭検出の方向", 7, 160, 121, 73, 0},
    {Ctl::RadioButton, IDC_DIR_UPPER_LEFT, "左上", 18, 178, 30, 10, kGroup},
    {Ctl::RadioButton, IDC_DIR_UP, "上", 57, 178, 23, 10, 0},
    {Ctl::RadioButton, IDC_DIR_UPPER_RIGHT, "右上", 90, 178, 30, 10, 0},
    {Ctl::RadioButton, IDC_DIR_LEFT, "左", 18, 195, 23, 10, 0},
    {Ctl::RadioButton, IDC_DIR_CENTRE, "中央", 57, 195, 30, 10, kHidden},
    {Ctl::RadioButton, IDC_DIR_RIGHT, "右", 90, 195, 23, 10, 0},
    {Ctl::RadioButton, IDC_DIR_LOWER_LEFT, "左下", 18, 213, 30, 10, 0},
    {Ctl::RadioButton, IDC_DIR_DOWN, "下", 57, 213, 23, 10, 0},
    {Ctl::RadioButton, IDC_DIR_LOWER_RIGHT, "右下", 90, 213, 30, 10, 0},
    {Ctl::Static, IDC_SKETCH_VAGUENESS_LABEL, "曖昧さ", 141, 172, 26, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_3, "", 169, 172, 77, 14, kSlider},
    {Ctl::Edit, IDC_PARAM_EDIT_3, "", 249, 172, 22, 14, kReadOnly | kBorder},
    {Ctl::Static, IDC_SKETCH_BRIGHTNESS_LABEL, "明るさ", 141, 194, 26, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_4, "", 169, 194, 77, 14, kSlider},
    {Ctl::Edit, IDC_SKETCH_BRIGHTNESS_EDIT, "", 249, 194, 22, 14, kReadOnly | kBorder},
    {Ctl::Static, IDC_SKETCH_CRISPNESS_LABEL, "くっきり", 141, 217, 26, 8, 0},
    {Ctl::Trackbar, IDC_PARAM_SLIDER_5, "", 169, 217, 77, 14, kSlider},
    {Ctl::Edit, IDC_SKETCH_CRISPNESS_EDIT, "", 249, 217, 22, 14, kReadOnly | kBorder},
    {Ctl::DefPushButton, IDOK, "OK", 173, 251, 50, 14, kTabStop},
    {Ctl::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 232, 251, 50, 14, kTabStop},
};

// The one template here is 289 by 272 dialog units, so the OK and Cancel row at y 251, 14 high,
// ends at 265, inside the bottom edge.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_SKETCH, "ﾀﾞｲｱﾛｸﾞ", 289, 272, kModal, kDialogFont, 9, kSketch},
};

}  // namespace

// The span views the file-local static array, so it stays valid for the whole run.
std::span<const DialogTemplate> SketchDialogs() { return kDialogs; }

}  // namespace res

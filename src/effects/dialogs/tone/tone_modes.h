// The modes and slider rows of the light-diffusion, colour filter and hue
// dialogs as data: OnInitDialog applies a row, the handlers are the same for
// every mode, and the tests walk the tables.
#pragma once

#include <array>
#include <span>

#include "platform/types.h"
#include "resources/tone_dialog_ids.h"

namespace tone {

namespace ids = res::tone;

// How an echo edit shows its slider's position.
enum class Echo {
  Plain,    // the signed decimal number
  Degrees,  // the number followed by "°"
};

struct SliderRow {
  int slider;
  int edit;
  const char* caption;  // the label left of the slider (a static without id)
  int min, max, start;
  Echo echo;
};

// ---- light diffusion -------------------------------------------------------------

inline constexpr SliderRow kRadiusRow{IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1, "半径", 1, 150, 20, Echo::Plain};

inline constexpr std::array kCloudRows = {
    kRadiusRow,
    SliderRow{IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "閾値", 0, 255, 255, Echo::Plain},
};
inline constexpr std::array kLineRows = {
    kRadiusRow,
    SliderRow{IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "角度", -90, 90, 0, Echo::Degrees},
    SliderRow{IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3, "閾値", 0, 255, 255, Echo::Plain},
};
inline constexpr std::array kCrossRows = {
    kRadiusRow,
    SliderRow{IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "角度１", -90, 90, 45, Echo::Degrees},
    SliderRow{IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3, "角度２", -90, 90, -45, Echo::Degrees},
    SliderRow{IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4, "閾値", 0, 255, 255, Echo::Plain},
};
inline constexpr std::array kSnowRows = {
    kRadiusRow,
    SliderRow{IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "角度１", -90, 90, -30, Echo::Degrees},
    SliderRow{IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3, "角度２", -90, 90, 30, Echo::Degrees},
    SliderRow{IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4, "角度３", -90, 90, 90, Echo::Degrees},
    SliderRow{IDC_PARAM_SLIDER_5, IDC_PARAM_EDIT_5, "閾値", 0, 255, 255, Echo::Plain},
};

// ---- colour filter -----------------------------------------------------------------

// Profile section of every colour these dialogs keep.
inline constexpr const char* kColorSection = "color";

struct ColorKey {
  const char* key;
  COLORREF fallback;
};
inline constexpr ColorKey kFilter1{"ColorFilter1", 0xFFFFFF};
inline constexpr ColorKey kFilter2{"ColorFilter2", 0xFF0000};
inline constexpr ColorKey kGra1{"ColorGra1", 0xFFFFFF};
inline constexpr ColorKey kGra2{"ColorGra2", 0xFFFFFF};

inline constexpr int kHideSliderAndBase[] = {ids::kBaseGroup, ids::kWhiteBase, ids::kBlackBase,
                                             IDC_PARAM_SLIDER_1,   IDC_PARAM_EDIT_1,     ids::kBiasLabel};
inline constexpr int kHideColour1AndBase[] = {ids::kBaseGroup,    ids::kWhiteBase, ids::kBlackBase,
                                              ids::kColor1Button, ids::kSwatch1,   ids::kColor1Group};

inline constexpr const char* kBiasCaption = "色の片寄り";
inline constexpr const char* kBlurCaption = "ぼかし位置";
// Written at the dialog's top-left in the print modes.
inline constexpr const char* kCoarserNote = "実際はプレビューより粗い画像になります";

struct ColorFilterMode {
  int mode;
  const char* title;
  std::span<const int> hidden;
  bool slider;  // with the bias slider (range and start below)
  int min, max, start;
  const char* caption;  // of the slider row
  bool whiteBase;       // "白ベース" checked at the start
  ColorKey colour1, colour2;
  bool coarserNote;
};

namespace detail {
constexpr ColorFilterMode Filter(int mode, const char* title, bool note) {
  return {mode, title, kHideSliderAndBase, false, 0, 0, 0, kBiasCaption, false, kGra1, kGra2, note};
}
constexpr ColorFilterMode Gradient(int mode, const char* title, int min, int max, int start) {
  return {mode, title, {}, true, min, max, start, kBiasCaption, true, kGra1, kGra2, false};
}
constexpr ColorFilterMode FadeOut(int mode, const char* title, int min, int max, int start) {
  return {mode, title, kHideColour1AndBase, true, min, max, start, kBlurCaption, true, kGra1, kGra2, false};
}
}  // namespace detail

inline constexpr std::array<ColorFilterMode, 23> kColorFilterModes = {
    ColorFilterMode{1, "カラーフィルタ（２色指定）", kHideSliderAndBase, false, 0, 0, 0, kBiasCaption, false, kFilter1,
                    kFilter2, false},
    detail::Gradient(2, "グラデーション（左から右へ）", 0, 100, 50),
    detail::Gradient(3, "グラデーション（上から下へ）", 0, 100, 50),
    detail::Gradient(4, "グラデーション（中心から円周へ）", 50, 150, 100),
    detail::Gradient(5, "グラデーション（右下中心の円）", 50, 150, 100),
    detail::Gradient(6, "グラデーション（左下中心の円）", 50, 150, 100),
    detail::Gradient(7, "グラデーション（中心から左右へ）", 50, 150, 100),
    detail::Gradient(8, "グラデーション（中心から上下へ）", 50, 150, 100),
    detail::Gradient(9, "グラデーション（右上中心の円）", 50, 150, 100),
    detail::Gradient(10, "グラデーション（左上中心の円）", 50, 150, 100),
    detail::Gradient(11, "グラデーション（右下から上と左へ）", 50, 150, 100),
    detail::Gradient(12, "グラデーション（右上から下と左へ）", 50, 150, 100),
    detail::Gradient(13, "グラデーション（左下から上と右へ）", 50, 150, 100),
    detail::Gradient(14, "グラデーション（左上から下と右へ）", 50, 150, 100),
    detail::Gradient(15, "グラデーション（中心から上下左右へ）", 50, 150, 100),
    detail::Filter(16, "２色の印刷物（組織的）", true),
    detail::Filter(17, "２色の印刷物（誤差拡散）", true),
    detail::Filter(18, "２色の印刷物（３値化）", true),
    detail::FadeOut(19, "フェードアウト（右へ）", 0, 100, 50),
    detail::FadeOut(20, "フェードアウト（下へ）", 0, 100, 50),
    detail::FadeOut(21, "フェードアウト（円周へ）", 50, 150, 100),
    detail::FadeOut(22, "フェードアウト（左へ）", 0, 100, 50),
    detail::FadeOut(23, "フェードアウト（上へ）", 0, 100, 50),
};

// The row of a mode, or null for a mode outside 1..23.
inline const ColorFilterMode* FindColorFilterMode(int mode) {
  return mode >= 1 && mode <= 23 ? &kColorFilterModes[static_cast<std::size_t>(mode - 1)] : nullptr;
}

// ---- hue gradient -------------------------------------------------------------------

inline constexpr SliderRow kBaseHueRow{IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1, "基準色相", -180, 180, 0, Echo::Plain};
inline constexpr SliderRow kIntervalRow{IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "間隔", 1, 30, 10, Echo::Plain};
inline constexpr SliderRow kTurningIntervalRow{IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "間隔", 1, 6, 1, Echo::Plain};
inline constexpr SliderRow kSideLengthRow{IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3, "一辺の長さ", 5, 100, 20, Echo::Plain};

struct HueGradientMode {
  int mode;
  const char* title;
  const SliderRow* interval;  // its range and start
  int stepFactor;             // the interval reaches the effect multiplied by this
  bool sideLength;            // the side-length row is shown (else hidden and its caption blank)
  bool hexagon;               // rendered as hexagon cells
};

inline constexpr std::array kHueGradientModes = {
    HueGradientMode{0, "色相グラデーション（水平）", &kIntervalRow, 1, false, false},
    HueGradientMode{1, "色相グラデーション（垂直）", &kIntervalRow, 1, false, false},
    HueGradientMode{2, "色相グラデーション（左斜め）", &kIntervalRow, 1, false, false},
    HueGradientMode{3, "色相グラデーション（同心円）", &kIntervalRow, 1, false, false},
    HueGradientMode{4, "色相グラデーション（回転）", &kTurningIntervalRow, 5, false, false},
    HueGradientMode{5, "色相グラデーション（右斜め）", &kIntervalRow, 1, false, false},
    HueGradientMode{6, "色相グラデーション（正六角形回転）", &kTurningIntervalRow, 5, true, true},
};

inline const HueGradientMode* FindHueGradientMode(int mode) {
  return mode >= 0 && mode <= 6 ? &kHueGradientModes[static_cast<std::size_t>(mode)] : nullptr;
}

// ---- hue filter ------------------------------------------------------------------------

inline constexpr SliderRow kHueRow{IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1, "色相", -180, 180, 0, Echo::Plain};

}  // namespace tone

/*
 * Holds the spray dialog's 29 modes as a constant table and gives callers the whole table or one
 * row looked up by its mode number. Each row is read by the dialog to set the caption, the one or
 * two trackbars, the colour group and the renderer for that mode.
 */
#include "effects/dialogs/mosaic/spray_modes.h"

#include <array>

namespace spray {

namespace {

using namespace kp;

// These are shared rows for modes whose first trackbar keeps the template's label: a size of
// 2..300 starting at 10, and for the sand looks starting at 100.
constexpr SliderRow kSize{nullptr, 2, 300, 10};
constexpr SliderRow kSand{nullptr, 2, 300, 100};
// This is the placeholder second row for modes whose hasSecond is false; its zero range is never
// applied.
constexpr SliderRow kNone{nullptr, 0, 0, 0};

// The array length is fixed at 29. Fewer initialisers would leave zeroed trailing rows with no
// renderer, and more would not compile, so the size must change with the rows.
constexpr std::array<SprayMode, 29> kModes = {{
    {0, "スプレー", kSize, true, false, kNone, false, nullptr, RenderSprayModePreview},
    {1, "カットガラス（縦横）", kSize, false, false, kNone, false, nullptr, RenderGlassCutGridPreview},
    {2, "ブロックガラス", kSize, false, false, kNone, false, nullptr, RenderGlassBlockPreview},
    {3, "砂絵", kSand, false, false, kNone, false, nullptr, RenderSandPaintingPreview},
    {4, "スプレー（水平）", kSize, false, false, kNone, false, nullptr, RenderSprayHPreview},
    {5, "スプレー（垂直）", kSize, false, false, kNone, false, nullptr, RenderSprayVPreview},
    {6, "スプレー（右上がり）", kSize, false, false, kNone, false, nullptr, RenderSprayRisingRightPreview},
    {7, "スプレー（左上がり）", kSize, false, false, kNone, false, nullptr, RenderSprayRisingLeftPreview},
    {8, "スプレー（任意の角度）", kSize, false, true, {nullptr, -90, 90, 0}, true, nullptr,
     RenderSprayAnglePreview},
    {9, "ライン（水平）", kSize, false, false, kNone, false, nullptr, RenderLinesHPreview},
    {10, "ライン（垂直）", kSize, false, false, kNone, false, nullptr, RenderLinesVPreview},
    {11, "油絵", {nullptr, 1, 5, 1}, false, true, {"粗さ", 1, 50, 10}, false, nullptr, RenderOilPaintingPreview},
    {12, "ランダム（横）", {"幅", 2, 300, 10}, false, true, {"高さ", 1, 50, 10}, false, nullptr,
     RenderRandomHPreview},
    {13, "ランダム（縦）", {"高さ", 2, 300, 10}, false, true, {"幅", 1, 50, 10}, false, nullptr,
     RenderRandomVPreview},
    {14, "カットガラス（水平）", kSize, false, false, kNone, false, nullptr, RenderCutGlassHPreview},
    {15, "カットガラス（垂直）", kSize, false, false, kNone, false, nullptr, RenderCutGlassVPreview},
    {16, "ノイズ（全面カラー）", {"効果", 1, 255, 50}, false, false, kNone, false, nullptr,
     RenderNoiseFullColorPreview},
    {17, "ノイズ（全面グレー）", {"効果", 1, 255, 50}, false, false, kNone, false, nullptr,
     RenderNoiseFullGrayPreview},
    {18, "エッジ（濃淡で描く）", {"閾値", 1, 254, 1}, false, true, {"濃淡", -255, 255, -50}, false, nullptr,
     RenderEdgeShadedPreview},
    {19, "エッジ（指定色で描く）", {"閾値", 1, 254, 1}, false, false, kNone, false, "edge_color",
     RenderEdgeGivenColorPreview},
    {20, "砂絵（単一色・白ベース）", kSand, false, false, kNone, false, "sand2_color",
     RenderSandPaintingWhiteBasePreview},
    {21, "砂絵（単一色・黒ベース）", kSand, false, false, kNone, false, "sand3_color",
     RenderSandPaintingBlackBasePreview},
    {22, "パール", kSize, false, false, kNone, false, nullptr, RenderPearlPreview},
    {23, "もやをかける", kSize, false, false, kNone, false, nullptr, RenderHazePreview},
    {24, "くすませる", kSize, false, false, kNone, false, nullptr, RenderDullPreview},
    {25, "ほんのり光る", kSize, false, false, kNone, false, nullptr, RenderSoftGlowPreview},
    {26, "スプレー（輪郭）", kSize, false, true, {"感度", 0, 50, 10}, false, nullptr, RenderSprayOutlinePreview},
    // The label stays "半径" although the value is a threshold.
    {27, "エッジ（カラーで描く）", {nullptr, 1, 255, 10}, false, false, kNone, false, nullptr,
     RenderEdgeColorPreview},
    {28, "スプレー（白く）", kSize, false, false, kNone, false, nullptr, RenderSprayWhitePreview},
}};

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const SprayMode> SprayModes() { return kModes; }

// The search matches the mode field, not the position, so rows need not stay sorted. A mode that
// no row carries, such as 29 or -1, gives null.
const SprayMode* FindSprayMode(int mode) {
  for (const SprayMode& m : kModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

}  // namespace spray

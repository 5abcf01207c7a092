// The modes of the tile mosaic dialog as data: OnInitDialog applies a row and
// the tests walk the table.
#pragma once

#include <array>

#include "resources/mosaic_dialog_ids.h"

namespace mosaic {

// Section of the tile sizes the region modes start from.
inline constexpr const char* kMosaicSection = "mosaic";

// A slider's range and start: the profile key's value (clamped to the range
// by the slider) when key is set, else `start`.
struct SliderSetup {
  int min, max;
  const char* key;
  int start;
};

struct TileMode {
  const char* caption;                       // null: the template's
  SliderSetup tileWidth, tileLength, gapWidth, gapLength;
  const char* gapWidthLabel;                 // null: the template's text
  const char* gapLengthLabel;
  bool hideGaps;                             // sliders 1068, 1069 with labels and edits
};

inline constexpr SliderSetup kRegionWidth{2, 100, "tile_width", 10};
inline constexpr SliderSetup kRegionLength{2, 100, "tile_length", 10};
inline constexpr SliderSetup kRelief{1, 20, "tile_depth", 4};
inline constexpr SliderSetup kShading{1, 100, "tile_noutan", 25};

// Index = mode; any other mode takes row 0.
inline constexpr std::array kTileModes = {
    TileMode{nullptr, {3, 300, nullptr, 50}, {3, 300, nullptr, 40}, {0, 20, nullptr, 10}, {-255, 255, nullptr, 50},
             nullptr, nullptr, false},
    TileMode{"ノーマルモザイク", kRegionWidth, kRegionLength, {0, 20, nullptr, 10}, {-255, 255, nullptr, 50}, nullptr,
             nullptr, true},
    TileMode{"横ずらしモザイク", kRegionWidth, kRegionLength, {0, 20, nullptr, 0}, {0, 20, nullptr, 0}, nullptr, nullptr,
             true},
    TileMode{"見えそうで見えないモザイク", kRegionWidth, kRegionLength, {0, 50, "zurashi_width", 4},
             {0, 50, "zurashi_length", 4}, "横の隙間", "縦の隙間", false},
    TileMode{"板チョコモザイク", kRegionWidth, kRegionLength, kRelief, kShading, "高さ", "濃淡", false},
    TileMode{"レンガモザイク", kRegionWidth, kRegionLength, kRelief, kShading, "高さ", "濃淡", false},
};

inline const TileMode& TileModeOf(int mode) {
  return kTileModes[mode >= 1 && mode <= 5 ? static_cast<std::size_t>(mode) : 0];
}

}  // namespace mosaic

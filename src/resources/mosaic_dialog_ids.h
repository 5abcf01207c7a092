// Template and control ids of the tile mosaic, shape mosaic, glass, add-noise,
// offset and roll dialogs.
#pragma once

#include "resources/preview_ids.h"  // the controls the preview dialogs share

namespace res::mosaic {

// Templates.
inline constexpr int kTileMosaicDialog = 150;
inline constexpr int kGlassDialog = 156;
inline constexpr int kShapeMosaicDialog = 186;
inline constexpr int kOffsetDialog = 146;

// The tile mosaic dialog.
inline constexpr int kGapWidthLabel = 1262;
inline constexpr int kGapLengthLabel = 1263;
inline constexpr int kFeedRows = 1059;
inline constexpr int kFeedColumns = 1060;

// The shape mosaic dialog.
inline constexpr int kSideLabel = 1185;

// The glass dialog.
inline constexpr int kTriangleRadio = 1059;
inline constexpr int kDiamondRadio = 1060;
inline constexpr int kHexagonRadio = 1061;

}  // namespace res::mosaic

namespace res::mosaic {

inline constexpr int kRollDialog = 198;
inline constexpr int kAddNoiseDialog = 144;

// The roll and rotate dialog.
inline constexpr int kBackgroundGroup = 1206;
inline constexpr int kSwatch = 1048;
inline constexpr int kRollColorButton = 1059;

// The add-noise dialog.
inline constexpr int kNoiseColorButton = 1057;
inline constexpr int kUniformRadio = 1059;
inline constexpr int kRandomRadio = 1060;
inline constexpr int kRefreshButton = 1072;

}  // namespace res::mosaic

// Command ids of the region effects (effects menu, "メインメニューからの削除").
#pragma once

// The values are not in menu order and interleave with resource_ids.h, where 33132 and 33133 fall
// between 33130 and 33134 here, so any new id has to be checked against both files.
inline constexpr int ID_REGION_MOSAIC = 33127;
inline constexpr int ID_REGION_SHIFT_MOSAIC = 33134;
inline constexpr int ID_REGION_PEEK_MOSAIC = 33135;
inline constexpr int ID_REGION_CHOCOLATE_MOSAIC = 33136;
inline constexpr int ID_REGION_BRICK_MOSAIC = 33137;
inline constexpr int ID_REGION_FILL_COLOR = 33129;
inline constexpr int ID_REGION_INVERT = 33130;
inline constexpr int ID_REGION_FILL_AVERAGE = 33131;
inline constexpr int ID_REGION_SPRAY = 33138;
inline constexpr int ID_REGION_BLUR_HORIZONTAL = 33139;
inline constexpr int ID_REGION_BLUR_VERTICAL = 33140;
inline constexpr int ID_REGION_BLUR = 33143;

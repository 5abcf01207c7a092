// Command and control ids of the photo mosaic.
#pragma once

// Template of the settings dialog; its table entry uses this id.
inline constexpr int IDD_PHOTO_MOSAIC = 209;

inline constexpr int ID_PHOTO_MOSAIC_SETTINGS = 33094;
inline constexpr int ID_PHOTO_MOSAIC_BUILD = 33097;
// Has the same value as ID_OPEN_MOSAIC_BACKGROUND, and the next line matches ID_OPEN_MOSAIC_TILES,
// so a menu item or handler keyed to either number is reached by both names.
inline constexpr int ID_ADD_TILE_FOLDER = 33099;
inline constexpr int ID_CLEAR_TILES = 33100;
inline constexpr int ID_MOSAIC_BEFORE = 33101;
inline constexpr int ID_MOSAIC_AFTER = 33102;
inline constexpr int ID_SAVE_MOSAIC_CELL = 33112;

// Dialog 209.
inline constexpr int IDC_PM_BACKGROUND_WIDTH = 1055;
inline constexpr int IDC_PM_BACKGROUND_HEIGHT = 1056;
inline constexpr int IDC_PM_ENLARGED_WIDTH = 1057;
inline constexpr int IDC_PM_ENLARGED_HEIGHT = 1058;
inline constexpr int IDC_PM_FRAME_WIDTH = 1059;
inline constexpr int IDC_PM_FRAME_HEIGHT = 1060;
inline constexpr int IDC_PM_TILE_WIDTH = 1061;
inline constexpr int IDC_PM_TILE_HEIGHT = 1062;
// 1063 and 1064 are also the preview and thumbnail ids of the filter dialogs; they only need to be
// unique within template 209.
inline constexpr int IDC_PM_USABLE_TILES = 1063;
inline constexpr int IDC_PM_TOTAL_CELLS = 1064;
inline constexpr int IDC_PM_KEEP_ENLARGED_ASPECT = 1247;
inline constexpr int IDC_PM_KEEP_TILE_ASPECT = 1248;
inline constexpr int IDC_PM_CORRECT_TILES = 1249;
inline constexpr int IDC_PM_CORRECT_BACKGROUND = 1250;
inline constexpr int IDC_PM_TILE_CORRECTION = 1251;
inline constexpr int IDC_PM_BACKGROUND_CORRECTION = 1252;
inline constexpr int IDC_PM_RANDOMNESS = 1253;
inline constexpr int IDC_PM_WEIGHT_RED = 1254;
inline constexpr int IDC_PM_WEIGHT_GREEN = 1255;
// Red and green are 1254 and 1255, but blue's slider is 1071, so the three weight sliders are not
// a consecutive run.
inline constexpr int IDC_PM_WEIGHT_BLUE = 1071;
inline constexpr int IDC_PM_TILE_CORRECTION_VALUE = 1256;
inline constexpr int IDC_PM_BACKGROUND_CORRECTION_VALUE = 1257;
inline constexpr int IDC_PM_RANDOMNESS_VALUE = 1258;
inline constexpr int IDC_PM_WEIGHT_RED_VALUE = 1259;
inline constexpr int IDC_PM_WEIGHT_GREEN_VALUE = 1260;
inline constexpr int IDC_PM_WEIGHT_BLUE_VALUE = 1261;
inline constexpr int IDC_PM_BEST_MATCH = 1194;
inline constexpr int IDC_PM_LIST_ORDER = 1195;
inline constexpr int IDC_PM_LIST_REPEATED = 1072;
inline constexpr int IDC_PM_TILE_LIST = 1199;

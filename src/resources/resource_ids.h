// Numeric ids of resources, commands, controls and strings.
#pragma once

// ---- resources ---------------------------------------------------------------
inline constexpr int IDR_MAINFRAME = 128;       // menu, icon, accelerators, document template
inline constexpr int IDD_ABOUTBOX = 100;
// 128 is also IDR_MAINFRAME and IDR_EFFECTS_TOOLBAR; this works because Windows looks up a
// resource by its type as well as its id.
inline constexpr int IDD_BOTTOM_BAR = 128;
inline constexpr int IDD_HISTORY_BAR = 163;
inline constexpr int IDD_JPEG_SAVE = 167;
inline constexpr int IDD_TIFF_SAVE = 168;
inline constexpr int IDD_PNG_SAVE = 169;
inline constexpr int IDD_PROCESSING = 210;
inline constexpr int IDD_FILL = 132;
inline constexpr int IDD_FILE_INFO = 171;
inline constexpr int IDD_CAPTURE_RANGE = 200;  // the capture range window       // child template of the picture-size file dialog
inline constexpr int IDR_EFFECTS_MENU = 206;    // not attached to the frame
inline constexpr int IDR_COLOR_TOOLBAR = 220;   // the frame's tool bar
inline constexpr int IDR_EFFECTS_TOOLBAR = 128; // the four effect tool bars are not attached
inline constexpr int IDR_EDIT_TOOLBAR = 183;
inline constexpr int IDR_TOOLBAR_203 = 203;
inline constexpr int IDR_TOOLBAR_213 = 213;
// Context menus of the panes: on the selected marker / elsewhere.
inline constexpr int IDR_LEFT_MARKER_MENU = 215;
// Each pane has a marker menu (215, 218, 217) and a general menu (170, 216, 207); the numbers
// follow no pane order.
inline constexpr int IDR_CENTER_MARKER_MENU = 218;
inline constexpr int IDR_RIGHT_MARKER_MENU = 217;
inline constexpr int IDR_LEFT_MENU = 170;
inline constexpr int IDR_CENTER_MENU = 216;
inline constexpr int IDR_RIGHT_MENU = 207;

// ---- framework commands ------------------------------------------------------
inline constexpr int ID_FILE_NEW = 57600;
// These are the MFC framework's standard command ids, starting at 0xE100. The framework's built-in
// handlers, such as the application's file commands, are mapped to these exact values, so they
// must stay unchanged.
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// ---- colour matching (main menu and tool bar) --------------------------------
inline constexpr int ID_OPEN_IMAGE = 33098;
inline constexpr int ID_REPAINT = 33183;
inline constexpr int ID_REPAINT_COLOR = 33149;
inline constexpr int ID_POINT_COLOR = 33133;
inline constexpr int ID_ADD_POINT_SENSITIVITY = 33154;
inline constexpr int ID_SAVE_POINTS = 33150;
inline constexpr int ID_LOAD_POINTS = 33151;
inline constexpr int ID_DELETE_ALL_POINTS = 33128;
inline constexpr int ID_USAGE_GUIDE = 33072;

// ---- frame commands ----------------------------------------------------------
inline constexpr int ID_COMPOSE_TOOL_1 = 32826;
// The compose-tool ids do not ascend with the tool number: tool 5 is 32889 and tool 6 is 32888,
// and tools 7 to 9 are 32894, 32891 and 32892.
inline constexpr int ID_COMPOSE_TOOL_2 = 32827;
inline constexpr int ID_COMPOSE_TOOL_3 = 32828;
inline constexpr int ID_COMPOSE_TOOL_4 = 32829;
inline constexpr int ID_COMPOSE_TOOL_5 = 32889;
inline constexpr int ID_COMPOSE_TOOL_6 = 32888;
inline constexpr int ID_COMPOSE_TOOL_7 = 32894;
inline constexpr int ID_COMPOSE_TOOL_8 = 32891;
inline constexpr int ID_COMPOSE_TOOL_9 = 32892;
inline constexpr int ID_FRAME_NOOP_1 = 32775;
inline constexpr int ID_FRAME_NOOP_2 = 32825;
inline constexpr int ID_FRAME_NOOP_3 = 32846;
// 32890 lies inside the compose-tool span of 32888 to 32894, so a handler over that whole range
// would also receive this command.
inline constexpr int ID_FRAME_NOOP_4 = 32890;
// Full screen and the three bar toggles form one run, 32976 to 32979.
inline constexpr int ID_FULL_SCREEN = 32976;
inline constexpr int ID_TOGGLE_TOOLBAR = 32977;
inline constexpr int ID_TOGGLE_STATUSBAR = 32978;
inline constexpr int ID_TOGGLE_HISTORYBAR = 32979;
inline constexpr int ID_OPERATING_MANUAL = 32904;
inline constexpr int ID_LAUNCH_DRAW_PROGRAM = 33173;
inline constexpr int ID_SPLIT_TYPE_12 = 33163;
inline constexpr int ID_SPLIT_TYPE_13 = 33164;
inline constexpr int ID_OPEN_MAKER_SITE = 33070;
inline constexpr int ID_OPEN_AUTHOR_PAGE = 32949;
inline constexpr int ID_OPEN_PRODUCT_PAGE = 32939;

// ---- edit history (effects menu) ---------------------------------------------
inline constexpr int ID_HISTORY_UNDO = 32884;
// Undo and redo are consecutive, 32884 and 32885, just ahead of the composite-mode commands at
// 32886 and 32887.
inline constexpr int ID_HISTORY_REDO = 32885;
inline constexpr int ID_OPEN_RESULT_IMAGE = 32899;
inline constexpr int ID_SAVE_IMAGE_AS = 32900;
inline constexpr int ID_COMMIT_EDIT = 33120;
inline constexpr int ID_UNDO_COMMIT = 33121;
inline constexpr int ID_FINE_ADJUST_MODE = 33148;
inline constexpr int ID_LINE_COLOR = 33132;
inline constexpr int ID_TEST_SAVE_REGION = 33174;
inline constexpr int ID_SAVE_WITH_HISTORY = 33103;

// ---- panes -------------------------------------------------------------------
inline constexpr int ID_LEFT_FIT = 32880;
// Each pane's fit and actual-size commands are a consecutive pair, but left, centre and right use
// separate ranges, starting at 32880, 33146 and 33095.
inline constexpr int ID_LEFT_ACTUAL_SIZE = 32881;
inline constexpr int ID_CENTER_FIT = 33146;
inline constexpr int ID_CENTER_ACTUAL_SIZE = 33147;
inline constexpr int ID_RIGHT_FIT = 33095;
inline constexpr int ID_RIGHT_ACTUAL_SIZE = 33096;
// Each pane's point show and hide commands are adjacent, with show first: left 33167/33168, centre
// 33169/33170, right 33165/33166.
inline constexpr int ID_LEFT_SHOW_POINTS = 33167;
inline constexpr int ID_LEFT_HIDE_POINTS = 33168;
inline constexpr int ID_CENTER_SHOW_POINTS = 33169;
inline constexpr int ID_CENTER_HIDE_POINTS = 33170;
inline constexpr int ID_RIGHT_SHOW_POINTS = 33165;
inline constexpr int ID_RIGHT_HIDE_POINTS = 33166;
// The line commands in 33184 to 33189 are interleaved: left is 33186 and 33189, centre is 33185
// and 33187, and right is 33184 and 33188.
inline constexpr int ID_LEFT_SHOW_LINES = 33186;
inline constexpr int ID_LEFT_HIDE_LINES = 33189;
inline constexpr int ID_CENTER_SHOW_LINES = 33185;
inline constexpr int ID_CENTER_HIDE_LINES = 33187;
inline constexpr int ID_RIGHT_SHOW_LINES = 33184;
inline constexpr int ID_RIGHT_HIDE_LINES = 33188;
// By value the refresh ids run left, right, centre: 33155, 33156, 33157.
inline constexpr int ID_LEFT_REFRESH = 33155;
inline constexpr int ID_CENTER_REFRESH = 33157;
inline constexpr int ID_RIGHT_REFRESH = 33156;
// For left and centre, delete is one below colour, but for right it is one above (33160, 33161);
// the snap ids descend from left 33179 to right 33177.
inline constexpr int ID_LEFT_POINT_COLOR = 33126;
inline constexpr int ID_LEFT_POINT_DELETE = 33125;
inline constexpr int ID_LEFT_POINT_SNAP = 33179;
inline constexpr int ID_CENTER_POINT_COLOR = 33159;
inline constexpr int ID_CENTER_POINT_DELETE = 33158;
inline constexpr int ID_CENTER_POINT_SNAP = 33178;
inline constexpr int ID_RIGHT_POINT_COLOR = 33160;
inline constexpr int ID_RIGHT_POINT_DELETE = 33161;
inline constexpr int ID_RIGHT_POINT_SNAP = 33177;
inline constexpr int ID_CENTER_SAVE_JPEG = 33152;
inline constexpr int ID_CENTER_SAVE_PNG = 33171;
inline constexpr int ID_RIGHT_SAVE_JPEG = 33153;
inline constexpr int ID_RIGHT_SAVE_PNG = 33172;
// Four consecutive ids, 33192 to 33195, in the order of the numbers in their names.
inline constexpr int ID_AUTOSAVE_125 = 33192;
inline constexpr int ID_AUTOSAVE_729 = 33193;
inline constexpr int ID_AUTOSAVE_4913 = 33194;
inline constexpr int ID_AUTOSAVE_35937 = 33195;
// The view modes are consecutive, 32787 to 32790.
inline constexpr int ID_VIEW_CURRENT = 32787;
inline constexpr int ID_VIEW_OVERLAY = 32788;
inline constexpr int ID_VIEW_MASK = 32789;
inline constexpr int ID_VIEW_BACKGROUND = 32790;

// ---- repaint, result saves and the colour-range auto-save ---------------------
inline constexpr int ID_REGION_FILL_PAINT_COLOR = 33145;
// 33190 sits just below the 33192 run of the other auto-save ids.
inline constexpr int ID_AUTOSAVE_729_UNBATCHED = 33190;
inline constexpr int ID_SAVE_REGION_JPEG = 33175;
inline constexpr int ID_SAVE_REGION_PNG = 33176;
inline constexpr int ID_SAVE_LEFT_IMAGE = 33122;

// ---- open commands (enabled while nothing runs) -------------------------------
inline constexpr int ID_OPEN_MOSAIC_BACKGROUND = 33099;
// Together with 33099 above, these equal ID_ADD_TILE_FOLDER and ID_CLEAR_TILES, so either name
// selects the same command.
inline constexpr int ID_OPEN_MOSAIC_TILES = 33100;

// ---- controls ----------------------------------------------------------------
inline constexpr int IDOK = 1;
// The values match the standard Windows dialog and message-box results: IDOK 1, IDCANCEL 2, IDYES
// 6, IDNO 7.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// Control ids only need to be unique inside one template, so these reuse numbers from other
// dialogs: 1048 is the swatch, 1063 the preview frame, 1186 the preview progress bar and 1199 the
// tile list.
inline constexpr int IDC_PROGRESS_TEXT = 1048;
inline constexpr int IDC_STATUS_TEXT = 1063;
inline constexpr int IDC_PROGRESS = 1186;
inline constexpr int IDC_HISTORY_LIST = 1199;
inline constexpr int IDC_ABORT = 1248;
inline constexpr int IDC_EDIT_VALUE = 1055;
inline constexpr int IDC_RADIO_FIRST = 1059;
inline constexpr int IDC_RADIO_SECOND = 1060;
// 1066, and 1192 below, are the same numbers as IDC_PARAM_SLIDER_1 and IDC_PREVIEW_CHECK.
inline constexpr int IDC_SLIDER_1 = 1066;
inline constexpr int IDC_CHECK_OPTION = 1192;
// Picture-size file dialog.
inline constexpr int IDC_FILE_SELECTED_SIZE = 1055;
inline constexpr int IDC_FILE_CURRENT_SIZE = 1056;
inline constexpr int IDC_FILE_COLOR_DEPTH = 1057;
// Fill dialog.
inline constexpr int IDC_FILL_WIDTH = 1055;
// The picture-size and fill dialogs both number their controls from 1055, the same value as
// IDC_EDIT_VALUE.
inline constexpr int IDC_FILL_LENGTH = 1056;
inline constexpr int IDC_FILL_COLOR_BUTTON = 1057;
inline constexpr int IDC_FILL_SWATCH = 1058;

// ---- strings -----------------------------------------------------------------
inline constexpr int AFX_IDS_APP_TITLE = 57344;
// AFX_IDS_APP_TITLE, 57344, is the framework's string id for the application title; the ids from
// here on are the program's own strings and are not consecutive.
inline constexpr int IDS_TEMP_PREFIX = 61451;
inline constexpr int IDS_OPEN_IMAGE_FAILED = 61447;
inline constexpr int IDS_NO_BASE_IMAGE = 61448;
inline constexpr int IDS_SIZE_DIFFERS = 61449;
inline constexpr int IDS_UNSUPPORTED_FORMAT = 61450;
inline constexpr int IDS_AT_FIRST_STEP = 61454;
inline constexpr int IDS_AT_LAST_STEP = 61455;
inline constexpr int IDS_STEP_SIZE_DIFFERS = 61456;
inline constexpr int IDS_FILE_OPEN_FAILED = 61458;
inline constexpr int IDS_COMPANY_KEY = 61460;
inline constexpr int IDS_FILE_SAVE_FAILED = 61461;
inline constexpr int IDS_MANUAL_PATH = 61463;
inline constexpr int IDS_USAGE_GUIDE_PATH = 61466;

// ---- composition mode, mask commands and their dialogs -----------------------
inline constexpr int ID_COMPOSITE_MODE = 32886;
// The mask commands lie between 32887 and 32901, except ID_SAVE_MASK, which sits apart at 32781.
inline constexpr int ID_INVERT_MASK = 32887;
inline constexpr int ID_RESET_MASK = 32898;
inline constexpr int ID_OPEN_MASK = 32901;
inline constexpr int ID_SAVE_MASK = 32781;
inline constexpr int IDD_COMPOSITE_IMAGE = 164;
inline constexpr int IDD_CAPTURE_FRAME = 165;
inline constexpr int IDD_OPEN_MASK = 172;
// The same number as IDC_THUMBNAIL_STATIC.
inline constexpr int IDC_COMPOSITE_THUMBNAIL = 1064;
// Three mask radios numbered consecutively from 1059, as are other radio groups such as the glass
// shapes.
inline constexpr int IDC_MASK_NEW = 1059;
inline constexpr int IDC_MASK_LIGHTER = 1060;
inline constexpr int IDC_MASK_DARKER = 1061;
inline constexpr int IDC_CAPTURE_START = 1229;
inline constexpr int IDC_CAPTURE_TEST_SHOT = 1231;

// ---- point set, colours and sensitivity -----------------------------------------
inline constexpr int IDD_POINT_SENSITIVITY = 199;
// The id of the sensitivity template used in the point dialog table.
inline constexpr int ID_DUPLICATE_POINT = 33124;  // in no attached menu

// Command, control and message ids of the interval capture, its settings and
// the frame loop.
#pragma once

#include "resources/resource_ids.h"

inline constexpr int IDD_CAPTURE_SETTINGS = 202;

inline constexpr int ID_CAPTURE_WINDOW = 33078;
inline constexpr int ID_CAPTURE_RANGE = 33079;
inline constexpr int ID_SET_FRAME_FOLDER = 33080;
inline constexpr int ID_CAPTURE_LOOP_START = 33081;
inline constexpr int ID_CAPTURE_LOOP_STOP = 33082;
inline constexpr int ID_CAPTURE_LOOP_PAUSE = 33083;
inline constexpr int ID_INTERVAL_START = 33084;
inline constexpr int ID_INTERVAL_STOP = 33085;
inline constexpr int ID_CAPTURE_SETTINGS = 33086;
inline constexpr int ID_INTERVAL_PAUSE = 33091;

// Commands bound to the empty handler: the document's and the left pane's.
inline constexpr int kDocumentNoOpCommands[] = {32776, 32778, 32841, 32878, 32895, 32980, 65535};
inline constexpr int kPaneNoOpCommands[] = {32816, 32845, 32847, 32848, 32852, 32882, 32883, 33141, 33142};

// The timer of the interval capture on the left pane.
inline constexpr int IDT_CAPTURE = 1;

// Messages of the range window to the left pane.
inline constexpr int WM_USER = 0x0400;
inline constexpr int WM_CAPTURE_TESTSHOT = WM_USER + 5;
inline constexpr int WM_CAPTURE_FRAMEMOVED = WM_USER + 6;
inline constexpr int WM_CAPTURE_SETRANGE = WM_USER + 7;
inline constexpr int WM_CAPTURE_CLOSED = WM_USER + 8;

// Dialog 200, the range window.
inline constexpr int IDC_RANGE_TEST_SHOT = 1230;
inline constexpr int IDC_RANGE_SET = 1232;

// Dialog 202, the capture settings.
inline constexpr int IDC_CS_INTERVAL = 1233;
inline constexpr int IDC_CS_STOP_ON_DISK = 1234;
inline constexpr int IDC_CS_BROWSE = 1235;
inline constexpr int IDC_CS_FOLDER = 1236;
inline constexpr int IDC_CS_STOP_COUNT = 1237;
inline constexpr int IDC_CS_STOP_MINUTES = 1238;
inline constexpr int IDC_CS_STOP_FREE_GB = 1239;
inline constexpr int IDC_CS_STOP_ON_COUNT = 1240;
inline constexpr int IDC_CS_STOP_ON_TIME = 1241;
inline constexpr int IDC_CS_FREE_SPACE = 1245;
inline constexpr int IDC_CS_PREFIX = 1246;

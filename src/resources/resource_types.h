// Shapes of the program's resources: menus, tool bars, dialog templates and
// the string table, kept as constant data and turned into widgets at run time.
#pragma once

#include <span>

namespace res {

// ---- menus -------------------------------------------------------------------
// One line of a menu resource. A popup opens the following lines of a deeper
// level; a separator has neither id nor text.
struct MenuEntry {
  int level;
  int id;  // kPopup, kSeparator or a command id
  const char* text;
};
inline constexpr int kPopup = -1;
inline constexpr int kSeparator = 0;

struct MenuResource {
  int id;
  std::span<const MenuEntry> entries;
};

// ---- tool bars ---------------------------------------------------------------
struct ToolBarResource {
  int id;
  int buttonWidth;
  int buttonHeight;
  std::span<const int> buttons;  // command ids; 0 is a separator
};

// ---- dialog templates --------------------------------------------------------
enum class Ctl {
  Static,       // text; aligned by kCenter / kRight
  Icon,         // the application icon
  Frame,        // an empty sunken or etched rectangle
  GroupBox,
  PushButton,
  DefPushButton,
  CheckBox,     // automatic
  RadioButton,  // automatic; kGroup starts a group
  Edit,
  ListBox,
  ComboBox,
  Trackbar,
  Progress,
};

// Control and dialog styles, by meaning.
enum Style : unsigned {
  kHidden = 1u << 0,
  kDisabled = 1u << 1,
  kTabStop = 1u << 2,
  kGroup = 1u << 3,
  kBorder = 1u << 4,
  kVScroll = 1u << 5,
  kHScroll = 1u << 6,
  kReadOnly = 1u << 7,
  kRight = 1u << 8,
  kCenter = 1u << 9,
  kNotify = 1u << 10,
  kNoIntegralHeight = 1u << 11,
  kSmooth = 1u << 12,
  kTicksBoth = 1u << 13,
  kVertical = 1u << 14,
  kMultiLine = 1u << 15,
  kNumber = 1u << 16,
  kSort = 1u << 17,
  kDropDownList = 1u << 18,
  kNoPrefix = 1u << 19,
  kSunken = 1u << 20,
};

enum DialogStyle : unsigned {
  kModalFrame = 1u << 0,
  kCaption = 1u << 1,
  kSysMenu = 1u << 2,
  kPopupWindow = 1u << 3,
  kChild = 1u << 4,
  kVisible = 1u << 5,
  kSizingBorder = 1u << 6,
};

struct DialogControl {
  Ctl kind;
  int id;  // -1 for a control that no code addresses
  const char* text;
  int x, y, cx, cy;  // dialog units
  unsigned style;
};

struct DialogTemplate {
  int id;
  const char* caption;
  int cx, cy;  // dialog units
  unsigned style;
  const char* font;
  int pointSize;
  std::span<const DialogControl> controls;
};

// What the program's dialog templates share: their font, the modal frame,
// the read-only echo edit beside a slider and the slider itself.
inline constexpr const char* kDialogFont = "ＭＳ Ｐゴシック";
inline constexpr unsigned kModal = kModalFrame | kCaption | kSysMenu | kPopupWindow;
inline constexpr unsigned kEcho = kReadOnly | kRight | kBorder;
inline constexpr unsigned kSlider = kTicksBoth | kTabStop;

// ---- strings -----------------------------------------------------------------
struct StringEntry {
  int id;
  const char* text;
};

}  // namespace res

/*
 * Turns a table of colour filters, hue gradients, gradations and fade-outs into registry rows, and
 * maps each command's dialog members to a plan of one kernel call. Each row holds its kernel as a
 * CKpImage member pointer in a variant. DialogOf reads which alternative the variant holds to
 * choose the dialog, and HandlerOf picks the matching RunDialog instance. When a command runs, its
 * Map function finds the row again by id and fills one call from the dialog members and the
 * picture size. A refusal goes on the plan beside the call instead of replacing it.
 */
#include "effects/commands/ColorFilterCommands.h"

#include <array>
#include <variant>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/dialogs/tone/ColorFilterDialog.h"
#include "effects/dialogs/tone/HueDialogs.h"
#include "resources/resource_ids.h"

namespace effects {

namespace {

// The kernel forms of the family.
using TwoColours = void (CKpImage::*)(BYTE, BYTE, BYTE, BYTE, BYTE, BYTE);
using OneHue = void (CKpImage::*)(short);
using HueSteps = void (CKpImage::*)(int, int);
using HexagonSteps = void (CKpImage::*)(int, int, int);
using Gradient = void (CKpImage::*)(COLORREF, COLORREF, double);
using GradientAt = void (CKpImage::*)(COLORREF, COLORREF, int, int, double);
using GradientAlong = void (CKpImage::*)(COLORREF, COLORREF, int, double);
using Fade = void (CKpImage::*)(COLORREF, double);
using FadeAt = void (CKpImage::*)(COLORREF, int, int, double);
using Method = std::variant<std::monostate, TwoColours, OneHue, HueSteps, HexagonSteps, Gradient, GradientAt,
                            GradientAlong, Fade, FadeAt>;

// A kernel's name, used as the call's text, and its member pointer; the variant alternative is
// fixed by the pointer's own type, so each kernel lands in exactly one form.
struct Kernel {
  // Null marks an absent kernel; MapColorFilterCommand uses a null black-base name to tell
  // single-kernel rows from gradation pairs.
  const char* name = nullptr;
  // Default-constructed it holds std::monostate, which matches no form in any Map function, so
  // such a row adds no call.
  Method method;
};
// Stringizes the method name for the call text and takes its address, so the name and the pointer
// cannot disagree.
#define COLOUR_KERNEL(name) \
  Kernel { #name, &CKpImage::name }

// Where a centred gradation or fade-out is centred: (x, row from the bottom)
// of the picture; a centre line gives only its one coordinate.
enum class Position { None, Centre, CentreColumn, CentreRow, BottomRight, TopRight, BottomLeft, TopLeft };

// One command. A gradation names its white-base kernel (base 0) and its
// black-base kernel (base 1); the others one kernel.
struct ColourRow {
  // Command id, matched by RowOf; the first row with an id wins.
  int id;
  // Menu place, copied into the registry row's menuPlace.
  const char* place;
  const char* caption;
  // Passed to FromDialog through the registry row's mode.
  int mode;  // of its dialog; -1: the single-hue dialog has none
  // Becomes the plan's text, the history text.
  const char* text;
  // For gradations, the white-base kernel used when base is 0.
  Kernel kernel;
  // Empty for every row except gradations.
  Kernel black = {};
  // None means the kernel takes no point; any other value also makes a zero or negative bias a
  // refusal.
  Position position = Position::None;
  // The rotating hue gradients take the interval in fives.
  int intervalFactor = 1;
};

// Menu places, shared so that rows of one submenu name it identically.
constexpr const char* kFilters = "フィルタ/カラーフィルタ";
constexpr const char* kHues = "フィルタ/色相グラデーション";
constexpr const char* kGradations = "グラデーション/グラデーション";
constexpr const char* kFades = "グラデーション/フェードアウト";
// One history text for every gradation and one for every fade-out; the caption alone tells the
// directions apart.
constexpr const char* kGradation = "グラデーション";
constexpr const char* kFadeOut = "フェードアウト";

// clang-format off
constexpr ColourRow kColourRows[] = {
    {.id = 32972, .place = kFilters, .caption = "２色指定", .mode = 1, .text = "カラーフィルタ（２色指定）", .kernel = COLOUR_KERNEL(TwoColorFilter)},
    {.id = 32981, .place = kFilters, .caption = "単一色相", .mode = -1, .text = "カラーフィルタ（単一色相）", .kernel = COLOUR_KERNEL(SingleHueFilter)},
    {.id = 32982, .place = kHues, .caption = "水平", .mode = 0, .text = "色相グラデーション（水平）", .kernel = COLOUR_KERNEL(HueGradientH)},
    {.id = 32983, .place = kHues, .caption = "垂直", .mode = 1, .text = "色相グラデーション（垂直）", .kernel = COLOUR_KERNEL(HueGradientV)},
    {.id = 32984, .place = kHues, .caption = "左斜め", .mode = 2, .text = "色相グラデーション（左斜め）", .kernel = COLOUR_KERNEL(HueGradientLeftDiag)},
    {.id = 32987, .place = kHues, .caption = "右斜め", .mode = 5, .text = "色相グラデーション（右斜め）", .kernel = COLOUR_KERNEL(HueGradientRightDiag)},
    {.id = 32985, .place = kHues, .caption = "同心円", .mode = 3, .text = "色相グラデーション（同心円）", .kernel = COLOUR_KERNEL(HueGradientConcentric)},
    {.id = 32986, .place = kHues, .caption = "回転", .mode = 4, .text = "色相グラデーション（回転）", .kernel = COLOUR_KERNEL(HueGradientRotation), .intervalFactor = 5},
    {.id = 32988, .place = kHues, .caption = "正六角形回転", .mode = 6, .text = "色相グラデーション（正六角形回転）", .kernel = COLOUR_KERNEL(HueGradientHexagon), .intervalFactor = 5},

    {.id = 33025, .place = kGradations, .caption = "左から右へ", .mode = 2, .text = kGradation, .kernel = COLOUR_KERNEL(GradationLRWhiteBase), .black = COLOUR_KERNEL(GradationLRBlackBase)},
    {.id = 33026, .place = kGradations, .caption = "上から下へ", .mode = 3, .text = kGradation, .kernel = COLOUR_KERNEL(GradationTBWhiteBase), .black = COLOUR_KERNEL(GradationTBBlackBase)},
    {.id = 33030, .place = kGradations, .caption = "中心から左右へ", .mode = 7, .text = kGradation, .kernel = COLOUR_KERNEL(GradationCenterLRWhiteBase), .black = COLOUR_KERNEL(GradationCenterLRBlackBase), .position = Position::CentreColumn},
    {.id = 33031, .place = kGradations, .caption = "中心から上下へ", .mode = 8, .text = kGradation, .kernel = COLOUR_KERNEL(GradationCenterTBWhiteBase), .black = COLOUR_KERNEL(GradationCenterTBBlackBase), .position = Position::CentreRow},
    {.id = 33027, .place = kGradations, .caption = "中心から円周へ", .mode = 4, .text = kGradation, .kernel = COLOUR_KERNEL(GradationCircleWhiteBase), .black = COLOUR_KERNEL(GradationCircleBlackBase), .position = Position::Centre},
    {.id = 33038, .place = kGradations, .caption = "中心から上下左右へ", .mode = 15, .text = kGradation, .kernel = COLOUR_KERNEL(GradationSquareWhiteBase), .black = COLOUR_KERNEL(GradationSquareBlackBase), .position = Position::Centre},
    {.id = 33028, .place = kGradations, .caption = "右下中心の円", .mode = 5, .text = kGradation, .kernel = COLOUR_KERNEL(GradationCircleWhiteBase), .black = COLOUR_KERNEL(GradationCircleBlackBase), .position = Position::BottomRight},
    {.id = 33032, .place = kGradations, .caption = "右上中心の円", .mode = 9, .text = kGradation, .kernel = COLOUR_KERNEL(GradationCircleWhiteBase), .black = COLOUR_KERNEL(GradationCircleBlackBase), .position = Position::TopRight},
    {.id = 33029, .place = kGradations, .caption = "左下中心の円", .mode = 6, .text = kGradation, .kernel = COLOUR_KERNEL(GradationCircleWhiteBase), .black = COLOUR_KERNEL(GradationCircleBlackBase), .position = Position::BottomLeft},
    {.id = 33033, .place = kGradations, .caption = "左上中心の円", .mode = 10, .text = kGradation, .kernel = COLOUR_KERNEL(GradationCircleWhiteBase), .black = COLOUR_KERNEL(GradationCircleBlackBase), .position = Position::TopLeft},
    {.id = 33034, .place = kGradations, .caption = "右下から上と左へ", .mode = 11, .text = kGradation, .kernel = COLOUR_KERNEL(GradationSquareWhiteBase), .black = COLOUR_KERNEL(GradationSquareBlackBase), .position = Position::BottomRight},
    {.id = 33035, .place = kGradations, .caption = "右上から下と左へ", .mode = 12, .text = kGradation, .kernel = COLOUR_KERNEL(GradationSquareWhiteBase), .black = COLOUR_KERNEL(GradationSquareBlackBase), .position = Position::TopRight},
    {.id = 33037, .place = kGradations, .caption = "左下から上と右へ", .mode = 13, .text = kGradation, .kernel = COLOUR_KERNEL(GradationSquareWhiteBase), .black = COLOUR_KERNEL(GradationSquareBlackBase), .position = Position::BottomLeft},
    {.id = 33036, .place = kGradations, .caption = "左上から下と右へ", .mode = 14, .text = kGradation, .kernel = COLOUR_KERNEL(GradationSquareWhiteBase), .black = COLOUR_KERNEL(GradationSquareBlackBase), .position = Position::TopLeft},

    {.id = 33073, .place = kFades, .caption = "右へ", .mode = 19, .text = kFadeOut, .kernel = COLOUR_KERNEL(FadeOutRight)},
    {.id = 33076, .place = kFades, .caption = "左へ", .mode = 22, .text = kFadeOut, .kernel = COLOUR_KERNEL(FadeOutLeft)},
    {.id = 33077, .place = kFades, .caption = "上へ", .mode = 23, .text = kFadeOut, .kernel = COLOUR_KERNEL(FadeOutUp)},
    {.id = 33074, .place = kFades, .caption = "下へ", .mode = 20, .text = kFadeOut, .kernel = COLOUR_KERNEL(FadeOutDown)},
    {.id = 33075, .place = kFades, .caption = "円周へ", .mode = 21, .text = kFadeOut, .kernel = COLOUR_KERNEL(FadeOutCircle), .position = Position::Centre},
};
// clang-format on
#undef COLOUR_KERNEL

// The dialog a kernel form's commands open.
enum class Dialog { ColorFilter, HueFilter, HueGradient };

// Only the single hue form opens the hue filter dialog and only the two step forms open the hue
// gradient dialog; every other form, monostate included, falls to the colour filter dialog.
constexpr Dialog DialogOf(const Method& method) {
  if (std::holds_alternative<OneHue>(method)) return Dialog::HueFilter;
  if (std::holds_alternative<HueSteps>(method) || std::holds_alternative<HexagonSteps>(method))
    return Dialog::HueGradient;
  return Dialog::ColorFilter;
}

// Each dialog maps to one RunDialog instance pairing its members record with its Map function; the
// default is kept outside the switch so the function always returns.
constexpr CommandHandler HandlerOf(Dialog dialog) {
  switch (dialog) {
    case Dialog::HueFilter:
      return RunDialog<HueFilterMembers, &MapHueFilterCommand>;
    case Dialog::HueGradient:
      return RunDialog<HueGradientMembers, &MapHueGradientCommand>;
    case Dialog::ColorFilter:
      break;
  }
  return RunDialog<ColorFilterMembers, &MapColorFilterCommand>;
}

// Built at compile time, one registry row per table row in the same order, the handler chosen from
// the row's white-base kernel form.
constexpr auto kRows = [] {
  std::array<EffectCommandRow, std::size(kColourRows)> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ColourRow& r = kColourRows[i];
    rows[i] = {.id = r.id,
               .caption = r.caption,
               .menuPlace = r.place,
               .run = HandlerOf(DialogOf(r.kernel.method)),
               .mode = r.mode};
  }
  return rows;
}();

// Stops at the first row with the id. A row whose kernel belongs to another dialog yields null, so
// a Map function never reads a kernel of the wrong form.
const ColourRow* RowOf(int id, Dialog dialog) {
  for (const ColourRow& row : kColourRows)
    if (row.id == id) return DialogOf(row.kernel.method) == dialog ? &row : nullptr;
  return nullptr;
}

// k = 2 for every command of the family.
EffectPlan Plan(const ColourRow& row, PictureSize picture) {
  EffectPlan plan;
  plan.text = QString::fromUtf8(row.text);
  // Two progress units per picture row, for example 960 for a picture 480 rows high.
  plan.progressUpper = 2 * picture.height;
  return plan;
}

// A point in kernel coordinates: x from the left, row from the bottom.
struct Point {
  int x = 0;
  int row = 0;
};

// Halves are truncated; rows count from the bottom (row 0 is the bottom row).
Point PositionIn(Position position, PictureSize picture) {
  // Last column and last row; for a 641 by 480 picture these are 640 and 479.
  const int right = picture.width - 1;
  const int top = picture.height - 1;
  switch (position) {
    case Position::None:
      break;
    case Position::Centre:
    case Position::CentreColumn:
    case Position::CentreRow:
      // All three centred forms get the same point, for 641 by 480 giving (320, 240); a centre
      // line's kernel then uses only one coordinate.
      return {picture.width / 2, picture.height / 2};
    case Position::BottomRight:
      return {right, 0};
    case Position::TopRight:
      return {right, top};
    case Position::BottomLeft:
      return {0, 0};
    case Position::TopLeft:
      return {0, top};
  }
  // Position::None gives (0, 0), which no kernel form that takes a point receives in the table.
  return {};
}

}  // namespace

// Opens the colour filter dialog in the row's mode and copies its mode, both colours, base and
// bias into the record.
std::optional<ColorFilterMembers> ColorFilterMembers::FromDialog(int mode) {
  return RunModal<CColorFilterDialog>(mode, [](CColorFilterDialog& d) {
    return ColorFilterMembers{d.mode, d.color1, d.color2, d.base, d.colorBias};
  });
}

// The mode is ignored: this dialog is opened without one.
std::optional<HueFilterMembers> HueFilterMembers::FromDialog(int) {
  return RunModal<CHueFilterDialog>([](CHueFilterDialog& d) {
    return HueFilterMembers{d.hue};
  });
}

// Copies the hue gradient dialog's mode, base hue, interval and side length.
std::optional<HueGradientMembers> HueGradientMembers::FromDialog(int mode) {
  return RunModal<CHueGradientDialog>(mode, [](CHueGradientDialog& d) {
    return HueGradientMembers{d.mode, d.baseHue, d.interval, d.sideLength};
  });
}

// Builds one call for the two-colour filter, a gradation or a fade-out; an id outside this
// dialog's rows is refused with no plan text.
EffectPlan MapColorFilterCommand(int id, const ColorFilterMembers& m, PictureSize picture) {
  const ColourRow* row = RowOf(id, Dialog::ColorFilter);
  if (!row) return Refused();
  EffectPlan plan = Plan(*row, picture);
  // A row is a gradation pair exactly when its black-base name is set.
  const bool pair = row->black.name != nullptr;
  // Base 1 picks the black-base kernel; any other base, including an invalid one, keeps the
  // white-base kernel, which the refusal below then covers.
  const Kernel& kernel = pair && m.base == 1 ? row->black : row->kernel;
  // Computed for every row; None gives (0, 0), which no form used with None reads.
  const Point at = PositionIn(row->position, picture);
  // Colour 2 goes first: the end, outer or fade colour.
  const COLORREF c1 = m.color1, c2 = m.color2;
  const double bias = m.colorBias;
  const char* name = kernel.name;
  // The two-colour filter alone takes colour 1 first, split into its red, green and blue bytes.
  if (const auto* f = std::get_if<TwoColours>(&kernel.method))
    plan.calls.push_back(
        MakeCall(name, *f, GetRValue(c1), GetGValue(c1), GetBValue(c1), GetRValue(c2), GetGValue(c2), GetBValue(c2)));
  else if (const auto* g = std::get_if<Gradient>(&kernel.method))
    plan.calls.push_back(MakeCall(name, *g, c2, c1, bias));
  else if (const auto* ga = std::get_if<GradientAt>(&kernel.method))
    plan.calls.push_back(MakeCall(name, *ga, c2, c1, at.x, at.row, bias));
  else if (const auto* gl = std::get_if<GradientAlong>(&kernel.method))
    plan.calls.push_back(MakeCall(name, *gl, c2, c1, row->position == Position::CentreRow ? at.row : at.x, bias));
  else if (const auto* fd = std::get_if<Fade>(&kernel.method))
    plan.calls.push_back(MakeCall(name, *fd, c2, bias));
  else if (const auto* fa = std::get_if<FadeAt>(&kernel.method))
    plan.calls.push_back(MakeCall(name, *fa, c2, at.x, at.row, bias));

  // A centred gradation divides the distance by the spread.
  if (row->position != Position::None && !(bias > 0)) plan.refusal = kRefusedZeroDivisor;
  // Only the two bases have a kernel.
  if (pair && m.base != 0 && m.base != 1) plan.refusal = kRefusedSetting;
  return plan;
}

// The row's kernel is always the single hue form here, since RowOf returns only rows of this
// dialog.
EffectPlan MapHueFilterCommand(int id, const HueFilterMembers& m, PictureSize picture) {
  const ColourRow* row = RowOf(id, Dialog::HueFilter);
  if (!row) return Refused();
  EffectPlan plan = Plan(*row, picture);
  // The hue is narrowed to short, the kernel's parameter type.
  plan.calls.push_back(MakeCall(row->kernel.name, std::get<OneHue>(row->kernel.method), static_cast<short>(m.hue)));
  return plan;
}

// Builds the hue gradient call; the step kernels take the interval first and the base hue last.
EffectPlan MapHueGradientCommand(int id, const HueGradientMembers& m, PictureSize picture) {
  const ColourRow* row = RowOf(id, Dialog::HueGradient);
  if (!row) return Refused();
  EffectPlan plan = Plan(*row, picture);
  // An interval of 10 becomes a step of 10, or 50 for the rotating rows with factor 5.
  const int step = m.interval * row->intervalFactor;
  if (const auto* f = std::get_if<HueSteps>(&row->kernel.method)) {
    plan.calls.push_back(MakeCall(row->kernel.name, *f, step, m.baseHue));
  } else if (const auto* h = std::get_if<HexagonSteps>(&row->kernel.method)) {
    // The hexagon kernel takes the cell side first; the call is still built when the side is
    // refused.
    plan.calls.push_back(MakeCall(row->kernel.name, *h, m.sideLength, step, m.baseHue));
    // Cells of side 0 or 1 do not tile.
    if (m.sideLength < 2) plan.refusal = kRefusedSetting;
  }
  return plan;
}

// The compile-time rows, valid for the whole program run.
std::span<const EffectCommandRow> ColorFilterCommandRows() { return kRows; }

}  // namespace effects

/*
 * Maps the spray-family menu commands onto single kernel calls on CKpImage. A constexpr table of
 * SprayRow gives each command its id, menu place, caption, dialog mode, status text and kernel,
 * plus the limits the mapping enforces. kRows is derived from that table at compile time for the
 * registry, and the sign of each row's mode picks its handler. MapSprayCommand and
 * MapSprayMoveCommand look the row up by id, build an EffectPlan with text and progress range, and
 * push one call. They mark a refusal when the settings or the picture size do not fit. The moving
 * spray takes its kernel from kMoveKernels by the dialog's direction.
 */
#include "effects/commands/SprayCommands.h"

#include <algorithm>
#include <array>
#include <limits>
#include <variant>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/dialogs/mosaic/SprayDialog.h"
#include "effects/dialogs/mosaic/SprayMoveDialog.h"
#include "resources/resource_ids.h"

namespace effects {

namespace {

// Id of the one row with mode -1, which is routed to the spray-move dialog and MapSprayMoveCommand
// rather than to the spray dialog.
constexpr int kSprayMove = 32996;
// The smallest int, so a test such as m.radius < kNoLimit is false for every radius and the row
// has no lower bound.
constexpr int kNoLimit = std::numeric_limits<int>::min();

// The kernel forms of the family: the size alone, the size and a second
// number, the size and a colour, and the moving spray around a point.
using SizeOnly = void (CKpImage::*)(int);
using SizeAnd = void (CKpImage::*)(int, int);
using SizeColour = void (CKpImage::*)(int, COLORREF);
using SizePoint = void (CKpImage::*)(int, int, int);
using Method = std::variant<std::monostate, SizeOnly, SizeAnd, SizeColour, SizePoint>;

// A default Kernel holds std::monostate, which matches none of the get_if branches in the mappers,
// so no call is pushed for it.
struct Kernel {
  const char* name = nullptr;
  Method method;
};
// Stringises the member name and takes its address in one place, so the recorded name and the
// pointer cannot drift apart. The variant alternative is chosen by the member's parameter list.
#define SPRAY_KERNEL(name) \
  Kernel { #name, &CKpImage::name }

// What a two-number kernel takes second: the dialog's angle trackbar, or a
// band of one row or column whatever the hidden trackbar holds.
enum class Second { Angle, One };

// Forms of the progress bar's upper bound, turned into numbers by Plan from the picture size.
enum class Progress { TwoHeights, WidthPlusHeight, NineHeights };

// One command of the family. The limits are those a kernel needs of its
// arguments (a divisor, a segment length); each is below every dialog range.
struct SprayRow {
  int id;
  const char* place;
  const char* caption;
  // The row's mode also goes into its EffectCommandRow and, through RunDialog, to the dialog; a
  // negative value selects kMove in kRows.
  int mode;  // of the spray dialog; -1: the spray-move dialog
  const char* text;
  Kernel kernel = {};
  Second second = Second::Angle;
  Progress progress = Progress::TwoHeights;
  // Rows with kNoLimit accept any radius, the oil painting accepts 0, and the line and random rows
  // need at least 2.
  int minRadius = 1;
  // Checked only for rows whose second number is the angle. The random mosaics reuse LinesH/LinesV
  // with the angle as second number and need it at least 1, while the line rows pass 1 and never
  // test it.
  int minAngle = kNoLimit;
  // The oil painting's window must fit the picture.
  bool window = false;
  // The pyramid-blur blends copy and free their own layers.
  bool ownLayers = false;
};

// clang-format off
constexpr SprayRow kSprayRows[] = {
    {.id = 32911, .place = "フィルタ/スプレー", .caption = "均等", .mode = 0, .text = "スプレー（均等）", .kernel = SPRAY_KERNEL(Spray)},
    {.id = 32912, .place = "フィルタ/ガラス", .caption = "カットガラス（縦横）", .mode = 1, .text = "カットガラス（縦横）", .kernel = SPRAY_KERNEL(GlassCutGrid), .minRadius = kNoLimit},
    {.id = 32913, .place = "フィルタ/ガラス", .caption = "ブロックガラス", .mode = 2, .text = "ブロックガラス", .kernel = SPRAY_KERNEL(GlassBlock)},
    {.id = 32989, .place = "フィルタ/アート", .caption = "砂絵", .mode = 3, .text = "砂絵", .kernel = SPRAY_KERNEL(SandPainting)},
    {.id = 32990, .place = "フィルタ/スプレー", .caption = "水平", .mode = 4, .text = "スプレー（水平）", .kernel = SPRAY_KERNEL(SprayH)},
    {.id = 32991, .place = "フィルタ/スプレー", .caption = "垂直", .mode = 5, .text = "スプレー（垂直）", .kernel = SPRAY_KERNEL(SprayV)},
    {.id = 32992, .place = "フィルタ/スプレー", .caption = "右上がり", .mode = 6, .text = "スプレー（右上がり）", .kernel = SPRAY_KERNEL(SprayRisingRight)},
    {.id = 32993, .place = "フィルタ/スプレー", .caption = "左上がり", .mode = 7, .text = "スプレー（左上がり）", .kernel = SPRAY_KERNEL(SprayRisingLeft)},
    {.id = 32994, .place = "フィルタ/スプレー", .caption = "任意の角度", .mode = 8, .text = "スプレー（任意の角度）", .kernel = SPRAY_KERNEL(SprayAngle)},
    {.id = kSprayMove, .place = "フィルタ/スプレー", .caption = "移動", .mode = -1, .text = "スプレー（移動）"},
    {.id = 32997, .place = "フィルタ/ライン", .caption = "水平", .mode = 9, .text = "ライン（水平）", .kernel = SPRAY_KERNEL(LinesH), .second = Second::One, .minRadius = 2},
    {.id = 32998, .place = "フィルタ/ライン", .caption = "垂直", .mode = 10, .text = "ライン（垂直）", .kernel = SPRAY_KERNEL(LinesV), .second = Second::One, .progress = Progress::WidthPlusHeight, .minRadius = 2},
    {.id = 33000, .place = "フィルタ/アート", .caption = "油絵", .mode = 11, .text = "油絵", .kernel = SPRAY_KERNEL(OilPainting), .minRadius = 0, .minAngle = 1, .window = true},
    {.id = 33001, .place = "フィルタ/モザイク", .caption = "ランダム（横）", .mode = 12, .text = "ランダム（横）", .kernel = SPRAY_KERNEL(LinesH), .minRadius = 2, .minAngle = 1},
    {.id = 33002, .place = "フィルタ/モザイク", .caption = "ランダム（縦）", .mode = 13, .text = "ランダム（縦）", .kernel = SPRAY_KERNEL(LinesV), .minRadius = 2, .minAngle = 1},
    {.id = 33004, .place = "フィルタ/ガラス", .caption = "カットガラス（水平）", .mode = 14, .text = "カットガラス（水平）", .kernel = SPRAY_KERNEL(CutGlassH), .minRadius = kNoLimit},
    {.id = 33005, .place = "フィルタ/ガラス", .caption = "カットガラス（垂直）", .mode = 15, .text = "カットガラス（垂直）", .kernel = SPRAY_KERNEL(CutGlassV), .minRadius = kNoLimit},
    {.id = 33017, .place = "フィルタ/ノイズ", .caption = "全面カラー", .mode = 16, .text = "ノイズ（全面カラー）", .kernel = SPRAY_KERNEL(NoiseFullColor)},
    {.id = 33018, .place = "フィルタ/ノイズ", .caption = "全面グレー", .mode = 17, .text = "ノイズ（全面グレー）", .kernel = SPRAY_KERNEL(NoiseFullGray)},
    {.id = 33021, .place = "フィルタ/エッジ", .caption = "濃淡で描く", .mode = 18, .text = "エッジ（濃淡で描く）", .kernel = SPRAY_KERNEL(EdgeShaded), .minRadius = kNoLimit},
    {.id = 33022, .place = "フィルタ/エッジ", .caption = "指定色で描く", .mode = 19, .text = "エッジ（指定色で描く）", .kernel = SPRAY_KERNEL(EdgeGivenColor), .minRadius = kNoLimit},
    {.id = 33047, .place = "フィルタ/アート", .caption = "砂絵（単一色・白ベース）", .mode = 20, .text = "砂絵（単一色・白ベース）", .kernel = SPRAY_KERNEL(SandPaintingWhiteBase)},
    {.id = 33048, .place = "フィルタ/アート", .caption = "砂絵（単一色・黒ベース）", .mode = 21, .text = "砂絵（単一色・黒ベース）", .kernel = SPRAY_KERNEL(SandPaintingBlackBase)},
    {.id = 33062, .place = "フィルタ/質感", .caption = "パール", .mode = 22, .text = "パール", .kernel = SPRAY_KERNEL(Pearl), .progress = Progress::NineHeights, .ownLayers = true},
    {.id = 33063, .place = "フィルタ/ぼかし", .caption = "もやをかける", .mode = 23, .text = "もやをかける", .kernel = SPRAY_KERNEL(Haze), .progress = Progress::NineHeights, .ownLayers = true},
    {.id = 33064, .place = "フィルタ/ぼかし", .caption = "くすませる", .mode = 24, .text = "くすませる", .kernel = SPRAY_KERNEL(Dull), .progress = Progress::NineHeights, .ownLayers = true},
    {.id = 33065, .place = "フィルタ/輪郭", .caption = "ほんのり光る", .mode = 25, .text = "ほんのり光る", .kernel = SPRAY_KERNEL(SoftGlow), .progress = Progress::NineHeights, .ownLayers = true},
    {.id = 33067, .place = "フィルタ/スプレー", .caption = "輪郭", .mode = 26, .text = "スプレー（輪郭）", .kernel = SPRAY_KERNEL(SprayOutline)},
    {.id = 33068, .place = "フィルタ/エッジ", .caption = "カラーで描く", .mode = 27, .text = "エッジ（カラーで描く）", .kernel = SPRAY_KERNEL(EdgeColor), .minRadius = kNoLimit},
    {.id = 33069, .place = "フィルタ/スプレー", .caption = "白く", .mode = 28, .text = "スプレー（白く）", .kernel = SPRAY_KERNEL(SprayWhite)},
};
// clang-format on

// The moving spray's kernel by the dialog's direction.
constexpr Kernel kMoveKernels[] = {
    SPRAY_KERNEL(SprayMoveRightToLeft), SPRAY_KERNEL(SprayMoveLeftToRight), SPRAY_KERNEL(SprayMoveTopToBottom),
    SPRAY_KERNEL(SprayMoveBottomToTop), SPRAY_KERNEL(SprayMoveFromCenter),  SPRAY_KERNEL(SprayMoveFromPoint),
};
#undef SPRAY_KERNEL

// The pyramid blends blur with an 11 x 11 table.
constexpr int kPyramidSide = 11;

// One handler per dialog, shared by every row that uses it; they are constants so that kRows below
// can be built at compile time.
constexpr CommandHandler kSpray = RunDialog<SprayMembers, &MapSprayCommand>;
constexpr CommandHandler kMove = RunDialog<SprayMoveMembers, &MapSprayMoveCommand>;

// Immediately invoked constexpr lambda: one EffectCommandRow per SprayRow, in the same order, so
// the registry's rows and the mapping table cannot diverge.
constexpr auto kRows = [] {
  std::array<EffectCommandRow, std::size(kSprayRows)> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SprayRow& r = kSprayRows[i];
    rows[i] = {
        .id = r.id, .caption = r.caption, .menuPlace = r.place, .run = r.mode < 0 ? kMove : kSpray, .mode = r.mode};
  }
  return rows;
}();

// Linear search; an id outside the family gives nullptr, which both mappers turn into Refused().
const SprayRow* RowOf(int id) {
  for (const SprayRow& row : kSprayRows)
    if (row.id == id) return &row;
  return nullptr;
}

// Status text comes from the row and the progress bound from its form. For a 640 x 480 picture,
// TwoHeights gives 960, WidthPlusHeight gives 640 + 480 = 1120, and NineHeights gives 4320.
EffectPlan Plan(const SprayRow& row, PictureSize picture) {
  EffectPlan plan;
  plan.text = QString::fromUtf8(row.text);
  switch (row.progress) {
    case Progress::TwoHeights:
      plan.progressUpper = 2 * picture.height;
      break;
    case Progress::WidthPlusHeight:
      plan.progressUpper = picture.width + picture.height;
      break;
    case Progress::NineHeights:
      plan.progressUpper = 9 * picture.height;
      break;
  }
  return plan;
}

}  // namespace

// The lambda copies the dialog's mode, radius, angle and colour into the members; whether a value
// comes back at all is decided by RunModal.
std::optional<SprayMembers> SprayMembers::FromDialog(int mode) {
  return RunModal<CSprayDialog>(mode, [](CSprayDialog& d) {
    return SprayMembers{d.mode, d.radius, d.angle, d.color};
  });
}

// The mode is ignored: the spray-move dialog has one form, used by its single row.
std::optional<SprayMoveMembers> SprayMoveMembers::FromDialog(int) {
  return RunModal<CSprayMoveDialog>([](CSprayMoveDialog& d) {
    return SprayMoveMembers{d.direction, d.radius, d.centerX, d.centerY};
  });
}

EffectPlan MapSprayCommand(int id, const SprayMembers& m, PictureSize picture) {
  const SprayRow* row = RowOf(id);
  // The move row is refused here because its members come from the other dialog; it is handled by
  // MapSprayMoveCommand.
  if (!row || row->mode < 0) return Refused();
  EffectPlan plan = Plan(*row, picture);
  const char* name = row->kernel.name;
  // The variant holds exactly one alternative, so at most one branch pushes a call. A SizePoint or
  // monostate kernel pushes none.
  if (const auto* one = std::get_if<SizeOnly>(&row->kernel.method)) {
    plan.calls.push_back(MakeCall(name, *one, m.radius));
  } else if (const auto* two = std::get_if<SizeAnd>(&row->kernel.method)) {
    // Second::One rows pass 1 whatever the angle. LinesH with radius 5 is called as (5, 1) for the
    // horizontal lines, but as (5, angle) for the random mosaic on the same kernel.
    plan.calls.push_back(MakeCall(name, *two, m.radius, row->second == Second::One ? 1 : m.angle));
  } else if (const auto* colour = std::get_if<SizeColour>(&row->kernel.method)) {
    plan.calls.push_back(MakeCall(name, *colour, m.radius, m.color));
  }
  if (row->ownLayers) {
    // Each blend copies the picture into the source layer itself and frees
    // it before it returns: step 7 finds nothing left to free.
    plan.copySource = false;
    // The 11 x 11 table needs at least that many pixels each way: a 10 x 400 picture is refused.
    if (picture.width < kPyramidSide || picture.height < kPyramidSide) plan.refusal = kRefusedSmallPicture;
  }
  // The window spans twice the radius and must fit the shorter side: radius 150 on 640 x 240 gives
  // 300 > 240, so it is refused. 2LL keeps the doubling from overflowing int.
  if (row->window && 2LL * m.radius > std::min(picture.width, picture.height)) plan.refusal = kRefusedSmallPicture;
  // Tested last, so a bad setting overwrites a small-picture refusal set above. The call stays in
  // the plan either way; only the refusal field marks it.
  if (m.radius < row->minRadius || (row->second == Second::Angle && m.angle < row->minAngle))
    plan.refusal = kRefusedSetting;
  return plan;
}

// Refuses any row other than the move row and any direction outside kMoveKernels, that is, outside
// 0 to 5.
EffectPlan MapSprayMoveCommand(int id, const SprayMoveMembers& m, PictureSize picture) {
  const SprayRow* row = RowOf(id);
  if (!row || row->mode >= 0 || m.direction < 0 || m.direction >= static_cast<int>(std::size(kMoveKernels)))
    return Refused();
  EffectPlan plan = Plan(*row, picture);
  // The variant's alternative decides whether the kernel gets the size alone or the size plus the
  // centre.
  const Kernel& kernel = kMoveKernels[m.direction];
  if (const auto* one = std::get_if<SizeOnly>(&kernel.method))
    plan.calls.push_back(MakeCall(kernel.name, *one, m.radius));
  else if (const auto* point = std::get_if<SizePoint>(&kernel.method))
    // The centre may lie beside the picture: the kernel measures from it all the same.
    plan.calls.push_back(MakeCall(kernel.name, *point, m.radius, m.centerX, m.centerY));
  // The offsets are drawn modulo the size.
  if (m.radius < 1) plan.refusal = kRefusedSetting;
  return plan;
}

// The span views the static kRows, so it stays valid for the program's life.
std::span<const EffectCommandRow> SprayCommandRows() { return kRows; }

}  // namespace effects

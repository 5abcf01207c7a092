/*
 * Turns the mosaic, pattern, glass, painting, Japanese paper and button menu commands into effect
 * plans. Each row of kRows ties a command id, its menu text and place, and a row mode to a
 * handler; most handlers come from RunDialog with a members type and its Map function. The
 * FromDialog functions run each dialog through RunModal and copy its fields into a members record.
 * The Map functions then check the id, start a plan from Plan, append the kernel calls, and either
 * return Refused() for an unknown choice or mark the plan with Refuse for an out-of-range size.
 */
#include "effects/commands/MosaicCommands.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/dialogs/mosaic/BeadsDialog.h"
#include "effects/dialogs/mosaic/ButtonDialog.h"
#include "effects/dialogs/mosaic/CircleMosaicDialog.h"
#include "effects/dialogs/mosaic/CirclePatternDialog.h"
#include "effects/dialogs/mosaic/CrystalDialog.h"
#include "effects/dialogs/mosaic/CylinderDialog.h"
#include "effects/dialogs/mosaic/GlassDialog.h"
#include "effects/dialogs/mosaic/PaintingDialog.h"
#include "effects/dialogs/mosaic/PyramidDialog.h"
#include "effects/dialogs/mosaic/RandomPolygonDialog.h"
#include "effects/dialogs/mosaic/ShapeMosaicDialog.h"
#include "effects/dialogs/mosaic/TileMosaicDialog.h"
#include "effects/dialogs/mosaic/WashiDialog.h"
#include "effects/dialogs/mosaic/WeaveDialog.h"
#include "effects/kernels/weight_tables.h"
#include "resources/resource_ids.h"

namespace effects {

namespace {

// Command ids, matched against kRows by RowOf and checked again by each Map function, so an id
// that changes must stay the same in both places.
constexpr int kChocolate = 32858;
constexpr int kBeads = 32859;
constexpr int kCircle = 32860;
constexpr int kCylinder = 32861;
constexpr int kCrystal = 32862;
constexpr int kWeave = 32864;
constexpr int kRandomTriangle = 32940;
constexpr int kRandomSquare = 32941;
constexpr int kTriangle = 32957;
constexpr int kDiamond = 32958;
constexpr int kHexagon = 32959;
constexpr int kDisc = 32960;
constexpr int kSphere = 32961;
constexpr int kRaised = 32962;
constexpr int kSphereFigured = 32963;
constexpr int kDiscFigured = 32964;
constexpr int kHoneycomb = 32965;
constexpr int kHoneycombFigured = 32966;
constexpr int kGlass = 32867;
constexpr int kPyramid = 32872;
constexpr int kPainting = 32866;
constexpr int kWashi = 32936;
constexpr int kButton = 32934;

// Declared ahead because kRows names it as the handler of the two random polygon rows before its
// definition.
void RunRandomPolygon(CPictavonDoc& doc, const EffectCommandRow& row);

// kDialog binds a members record and its Map function into a handler. kShape and kPattern are each
// shared by several rows, which differ only in their id and row mode.
template <class Record, EffectPlan (*Map)(int, const Record&, PictureSize)>
constexpr CommandHandler kDialog = RunDialog<Record, Map>;
constexpr CommandHandler kShape = RunDialog<ShapeMosaicMembers, &MapShapeMosaicCommand>;
constexpr CommandHandler kPattern = RunDialog<CirclePatternMembers, &MapCirclePatternCommand>;

// In the order of the family's table; the menu text is also the status and
// history text.
constexpr EffectCommandRow kRows[] = {
    {.id = kChocolate, .caption = "板チョコ", .menuPlace = "フィルタ/モザイク",
     .run = kDialog<TileMosaicMembers, &MapTileMosaicCommand>, .mode = 0},
    {.id = kBeads, .caption = "ビーズ", .menuPlace = "フィルタ/モザイク", .run = kDialog<BeadsMembers, &MapBeadsCommand>},
    {.id = kCircle, .caption = "円形", .menuPlace = "フィルタ/モザイク",
     .run = kDialog<CircleMosaicMembers, &MapCircleMosaicCommand>},
    {.id = kCylinder, .caption = "円筒", .menuPlace = "フィルタ/モザイク",
     .run = kDialog<CylinderMembers, &MapCylinderCommand>},
    {.id = kCrystal, .caption = "結晶", .menuPlace = "フィルタ/モザイク",
     .run = kDialog<CrystalMembers, &MapCrystalCommand>},
    {.id = kWeave, .caption = "縦横組織", .menuPlace = "フィルタ/モザイク",
     .run = kDialog<WeaveMembers, &MapWeaveCommand>, .mode = 0},
    {.id = kRandomTriangle, .caption = "ランダムな三角形", .menuPlace = "フィルタ/モザイク", .run = RunRandomPolygon,
     .mode = 0},
    {.id = kRandomSquare, .caption = "ランダムな四角形", .menuPlace = "フィルタ/モザイク", .run = RunRandomPolygon,
     .mode = 1},
    {.id = kTriangle, .caption = "正三角形", .menuPlace = "フィルタ/モザイク", .run = kShape, .mode = 0},
    {.id = kDiamond, .caption = "ひし形", .menuPlace = "フィルタ/モザイク", .run = kShape, .mode = 1},
    {.id = kHexagon, .caption = "正六角形", .menuPlace = "フィルタ/モザイク", .run = kShape, .mode = 2},
    {.id = kDisc, .caption = "円板", .menuPlace = "フィルタ/パターン", .run = kPattern, .mode = 0},
    {.id = kSphere, .caption = "球", .menuPlace = "フィルタ/パターン", .run = kPattern, .mode = 1},
    {.id = kRaised, .caption = "丸く盛上げる", .menuPlace = "フィルタ/パターン", .run = kPattern, .mode = 3},
    {.id = kSphereFigured, .caption = "柄入りの球", .menuPlace = "フィルタ/パターン", .run = kPattern, .mode = 2},
    {.id = kDiscFigured, .caption = "柄入りの円板", .menuPlace = "フィルタ/パターン", .run = kPattern, .mode = 4},
    {.id = kHoneycomb, .caption = "蜂の巣", .menuPlace = "フィルタ/パターン", .run = kPattern, .mode = 5},
    {.id = kHoneycombFigured, .caption = "柄入りの蜂の巣", .menuPlace = "フィルタ/パターン", .run = kPattern, .mode = 6},
    {.id = kGlass, .caption = "ガラス効果", .menuPlace = "フィルタ/ガラス", .run = kDialog<GlassMembers, &MapGlassCommand>},
    {.id = kPyramid, .caption = "四角錘", .menuPlace = "フィルタ/ガラス",
     .run = kDialog<PyramidMembers, &MapPyramidCommand>},
    {.id = kPainting, .caption = "絵画", .menuPlace = "フィルタ/アート",
     .run = kDialog<PaintingMembers, &MapPaintingCommand>},
    {.id = kWashi, .caption = "和紙", .menuPlace = "フィルタ/アート", .run = kDialog<WashiMembers, &MapWashiCommand>},
    {.id = kButton, .caption = "ボタン", .menuPlace = "フィルタ/変形", .run = kDialog<ButtonMembers, &MapButtonCommand>},
};

// A linear scan of kRows that returns the first row with the id, or nullptr for an id that is not
// in this family's table.
const EffectCommandRow* RowOf(int id) {
  for (const EffectCommandRow& row : kRows)
    if (row.id == id) return &row;
  return nullptr;
}

// The plan of a row of the family: its menu text, progress 0 .. k x height.
// Nothing for an id of another family.
std::optional<EffectPlan> Plan(int id, PictureSize picture, int k = 2) {
  // An unknown id yields no plan, and every Map function turns that into Refused(), so a plan
  // always carries the caption of a row from this table.
  const EffectCommandRow* row = RowOf(id);
  if (!row) return std::nullopt;
  EffectPlan plan;
  plan.text = QString::fromUtf8(row->caption);
  // The product is taken in long long and capped, so the bound cannot wrap. With height 600 and
  // the default k of 2 it is 1200; with k 3 and a height of 800,000,000 it is 2,400,000,000, which
  // is capped at INT_MAX.
  plan.progressUpper = static_cast<int>(std::min<long long>(static_cast<long long>(k) * picture.height, INT_MAX));
  return plan;
}

// The painting kernel refuses a negative radius, a window beyond any picture
// and a rank outside the window; radius 0 with rank 0 keeps every pixel.
const char* PaintingRefusal(int radius, int rank) {
  // Returns nullptr when the settings pass, and the shared refusal message otherwise.
  if (radius < 0) return kRefusedSetting;
  // The side is widened to long long before it is doubled. For radius 3 the side is 7, giving a
  // 49-pixel window, so the rank (brightness) must lie in 0..48.
  const long long side = 2LL * radius + 1;
  if (side * side > CKpImage::kMaxPixels || rank < 0 || rank >= side * side) return kRefusedSetting;
  return nullptr;
}

// Keeps only the first message, so a later check cannot replace an earlier refusal. A null
// message, as PaintingRefusal returns for good settings, leaves the plan unchanged.
void Refuse(EffectPlan& plan, const char* message) {
  if (message && plan.refusal.isEmpty()) plan.refusal = message;
}

// When a member source is registered for these members, it answers for the row's mode in place of
// the dialog. The picture then goes unused.
std::optional<RandomPolygonMembers> AskRandomPolygon(int mode, PictureSize picture) {
  if (const MemberSource<RandomPolygonMembers>& source = MemberSourceOverride<RandomPolygonMembers>())
    return source(mode);
  return RandomPolygonMembers::FromDialog(mode, picture);
}

// The random polygon dialog is filled from the picture before it runs.
void RunRandomPolygon(CPictavonDoc& doc, const EffectCommandRow& row) {
  // The lambda receives the picture size. It returns an empty result when the dialog is cancelled,
  // so no plan is made.
  RunEffectCommand(doc, [&](PictureSize picture) -> std::optional<EffectPlan> {
    const std::optional<RandomPolygonMembers> members = AskRandomPolygon(row.mode, picture);
    if (!members) return std::nullopt;
    // row.mode picks the dialog's mode, 0 for triangles and 1 for squares, while row.id picks the
    // kernel inside the mapping.
    return MapRandomPolygonCommand(row.id, *members, picture);
  });
}

}  // namespace

// ---- dialogs ------------------------------------------------------------------------

std::optional<TileMosaicMembers> TileMosaicMembers::FromDialog(int mode) {
  // The row mode is stored in the dialog before it runs, and mode is read back from it afterwards.
  return RunModal<CTileMosaicDialog>(mode, [](CTileMosaicDialog& d) {
    return TileMosaicMembers{d.mode, d.tileWidth, d.tileLength, d.gapWidth, d.gapLength, d.fraction, d.feed};
  });
}

std::optional<BeadsMembers> BeadsMembers::FromDialog(int mode) {
  return RunModal<CBeadsDialog>(mode, [](CBeadsDialog& d) {
    return BeadsMembers{d.radius, d.light, d.shading, d.squareness, d.overlap};
  });
}

std::optional<CircleMosaicMembers> CircleMosaicMembers::FromDialog(int mode) {
  return RunModal<CCircleMosaicDialog>(
      mode, [](CCircleMosaicDialog& d) { return CircleMosaicMembers{d.radius, d.squareness}; });
}

std::optional<CylinderMembers> CylinderMembers::FromDialog(int mode) {
  return RunModal<CCylinderDialog>(mode, [](CCylinderDialog& d) {
    return CylinderMembers{d.feed, d.roundDirection, d.width, d.length, d.light, d.shading, d.fraction};
  });
}

std::optional<CrystalMembers> CrystalMembers::FromDialog(int mode) {
  return RunModal<CCrystalDialog>(
      mode, [](CCrystalDialog& d) { return CrystalMembers{d.radius, d.light, d.shading, d.type}; });
}

std::optional<WeaveMembers> WeaveMembers::FromDialog(int mode) {
  return RunModal<CWeaveDialog>(
      mode, [](CWeaveDialog& d) { return WeaveMembers{d.mode, d.radius, d.light, d.shading, d.pattern}; });
}

// Written out by hand rather than through RunModal, because the picture size has to reach the
// dialog before DoModal. The mode is stored even when it is negative.
std::optional<RandomPolygonMembers> RandomPolygonMembers::FromDialog(int mode, PictureSize picture) {
  const auto dialog = std::make_unique<CRandomPolygonDialog>(nullptr);
  dialog->mode = mode;
  dialog->SetPictureSize(picture.width, picture.height);
  if (dialog->DoModal() == IDCANCEL) return std::nullopt;
  const CRandomPolygonDialog& d = *dialog;
  // The picture size and fineness limits are read back from the dialog as well, not only the
  // chosen fineness.
  return RandomPolygonMembers{d.mode, d.imageWidth, d.imageHeight, d.minFineness, d.maxFineness, d.fineness};
}

std::optional<ShapeMosaicMembers> ShapeMosaicMembers::FromDialog(int mode) {
  return RunModal<CShapeMosaicDialog>(mode, [](CShapeMosaicDialog& d) { return ShapeMosaicMembers{d.mode, d.sideLength}; });
}

std::optional<CirclePatternMembers> CirclePatternMembers::FromDialog(int mode) {
  return RunModal<CCirclePatternDialog>(mode, [](CCirclePatternDialog& d) {
    return CirclePatternMembers{d.mode, d.spacing, d.radius, d.brightness, d.shading,
                                d.lightPosition, d.red, d.green, d.blue};
  });
}

std::optional<GlassMembers> GlassMembers::FromDialog(int mode) {
  return RunModal<CGlassDialog>(mode, [](CGlassDialog& d) { return GlassMembers{d.width, d.length, d.shape}; });
}

std::optional<PyramidMembers> PyramidMembers::FromDialog(int mode) {
  return RunModal<CPyramidDialog>(
      mode, [](CPyramidDialog& d) { return PyramidMembers{d.blockWidth, d.blockLength, d.centerX, d.centerY}; });
}

std::optional<PaintingMembers> PaintingMembers::FromDialog(int mode) {
  return RunModal<CPaintingDialog>(mode, [](CPaintingDialog& d) { return PaintingMembers{d.radius, d.brightness}; });
}

std::optional<WashiMembers> WashiMembers::FromDialog(int mode) {
  return RunModal<CWashiDialog>(
      mode, [](CWashiDialog& d) { return WashiMembers{d.radius, d.brightness, d.roughness}; });
}

std::optional<ButtonMembers> ButtonMembers::FromDialog(int mode) {
  return RunModal<CButtonDialog>(mode, [](CButtonDialog& d) {
    return ButtonMembers{d.buttonHeight, d.sideBrightness, d.verticalBrightness};
  });
}

// ---- mappings -----------------------------------------------------------------------

EffectPlan MapTileMosaicCommand(int id, const TileMosaicMembers& m, PictureSize picture) {
  // Only the chocolate id is accepted here; its progress runs to twice the height.
  std::optional<EffectPlan> plan = id == kChocolate ? Plan(id, picture) : std::nullopt;
  if (!plan) return Refused();
  // The relief shading lightens the left and top bands and darkens the
  // others by the same signed amount.
  switch (m.feed) {
    // The feed picks the horizontal or the vertical kernel, and gapLength fills both shading
    // arguments. Any other feed value discards the whole plan.
    case 0:
      plan->calls.push_back(
          EFFECT_CALL(MosaicChocolateH, m.tileWidth, m.tileLength, m.gapWidth, m.gapLength, m.gapLength, m.fraction));
      break;
    case 1:
      plan->calls.push_back(
          EFFECT_CALL(MosaicChocolateV, m.tileWidth, m.tileLength, m.gapWidth, m.gapLength, m.gapLength, m.fraction));
      break;
    default:
      return Refused();
  }
  // The size checks come after the call is built, so the plan keeps its call but carries the
  // refusal.
  if (m.tileWidth < 1 || m.tileLength < 1 || m.fraction < 1) Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapBeadsCommand(int id, const BeadsMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = id == kBeads ? Plan(id, picture) : std::nullopt;
  if (!plan) return Refused();
  const double light = m.light;
  // The shading is given in tenths, so 100 becomes 10.0; the light value is passed on unscaled as
  // a double.
  const double shade = m.shading * 0.1;
  switch (m.overlap) {
    case 0: plan->calls.push_back(EFFECT_CALL(MosaicBeadsSingle, m.radius, light, shade, m.squareness)); break;
    case 1: plan->calls.push_back(EFFECT_CALL(MosaicBeadsDouble, m.radius, light, shade, m.squareness)); break;
    default: return Refused();
  }
  if (m.radius < 1) Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapCircleMosaicCommand(int id, const CircleMosaicMembers& m, PictureSize picture) {
  // The circle mosaic's progress bound is three times the picture height, not two.
  std::optional<EffectPlan> plan = id == kCircle ? Plan(id, picture, 3) : std::nullopt;
  if (!plan) return Refused();
  plan->calls.push_back(EFFECT_CALL(MosaicCircle, m.radius, m.squareness));
  if (m.radius < 1) Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapCylinderCommand(int id, const CylinderMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = id == kCylinder ? Plan(id, picture) : std::nullopt;
  if (!plan) return Refused();
  // Only 0 and 1 get through to the BYTE cast, so a value such as 256 cannot wrap to 0 and pass as
  // a direction.
  if (m.roundDirection != 0 && m.roundDirection != 1) return Refused();
  const BYTE across = static_cast<BYTE>(m.roundDirection);
  const double light = m.light;
  const double shade = m.shading * 0.1;
  switch (m.feed) {
    case 0:
      plan->calls.push_back(EFFECT_CALL(MosaicCylinderH, m.width, m.length, light, shade, across, m.fraction));
      break;
    case 1:
      plan->calls.push_back(EFFECT_CALL(MosaicCylinderV, m.width, m.length, light, shade, across, m.fraction));
      break;
    default:
      return Refused();
  }
  if (m.width < 1 || m.length < 1 || m.fraction < 1) Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapCrystalCommand(int id, const CrystalMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = id == kCrystal ? Plan(id, picture) : std::nullopt;
  if (!plan) return Refused();
  const double light = m.light;
  const double shade = m.shading * 0.1;
  // The dialog counts from "上向き"; "タイプ１" (-1) and "タイプ４" (2) run nothing.
  switch (m.type) {
    case 0: plan->calls.push_back(EFFECT_CALL(MosaicCrystalType1, m.radius, light, shade)); break;
    case 1: plan->calls.push_back(EFFECT_CALL(MosaicCrystalUpward, m.radius, light, shade)); break;
    default: return Refused();
  }
  if (m.radius < 1) Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapWeaveCommand(int id, const WeaveMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = id == kWeave ? Plan(id, picture) : std::nullopt;
  // The pattern radio index is looked up in the weave table, which supplies both the kernel code
  // and the factor applied to the shading. An index with no entry is refused together with a wrong
  // id.
  const std::optional<kp::tables::WeaveCode> code = kp::tables::WeaveCodeFor(m.pattern);
  if (!plan || !code) return Refused();
  plan->calls.push_back(
      EFFECT_CALL(MosaicWeave, m.radius, static_cast<double>(m.light), m.shading * code->shadingFactor, code->code));
  if (m.radius < 1) Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapRandomPolygonCommand(int id, const RandomPolygonMembers& m, PictureSize picture) {
  // The id is checked before Plan is called, so the plan dereferenced below is always present.
  if (id != kRandomTriangle && id != kRandomSquare) return Refused();
  std::optional<EffectPlan> plan = Plan(id, picture);
  // The kernel divides the picture by both counts: a narrow picture would
  // give no row, a tiny one no column.
  const long long columns = std::max(m.fineness, 1);
  // The rows follow the picture's aspect ratio, floored at 1. For fineness 40 on 800×600 this
  // gives 40×600/800 = 30 rows. For fineness 1 on 1000×10 the quotient is 0, which becomes 1; a
  // width of 0 also gives 1 row.
  const long long rows =
      picture.width > 0 ? std::clamp(columns * picture.height / picture.width, 1LL, static_cast<long long>(INT_MAX)) : 1;
  const int c = static_cast<int>(columns);
  const int r = static_cast<int>(rows);
  // The progress bound is the height plus one step per cell; for the 800×600 example it is 600 +
  // 40×30 = 1800, capped at INT_MAX.
  plan->progressUpper =
      static_cast<int>(std::min(static_cast<long long>(picture.height) + columns * rows, static_cast<long long>(INT_MAX)));
  if (id == kRandomTriangle)
    plan->calls.push_back(EFFECT_CALL(MosaicRandomTriangle, c, r));
  else
    plan->calls.push_back(EFFECT_CALL(MosaicRandomSquare, c, r));
  // The kernel's point grid must fit in memory.
  if ((columns + 2) * (rows + 2) > CKpImage::kMaxPixels) Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapShapeMosaicCommand(int id, const ShapeMosaicMembers& m, PictureSize picture) {
  // Plan accepts any id in this table, so an id such as kChocolate gets this far and is refused by
  // the default branch.
  std::optional<EffectPlan> plan = Plan(id, picture);
  if (!plan) return Refused();
  switch (id) {
    case kTriangle: plan->calls.push_back(EFFECT_CALL(MosaicTriangle, m.sideLength)); break;
    case kDiamond: plan->calls.push_back(EFFECT_CALL(MosaicDiamond, m.sideLength)); break;
    case kHexagon: plan->calls.push_back(EFFECT_CALL(MosaicHexagon, m.sideLength)); break;
    default: return Refused();
  }
  // A side shorter than 2 pixels is refused.
  if (m.sideLength < 2) Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapCirclePatternCommand(int id, const CirclePatternMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = Plan(id, picture);
  if (!plan) return Refused();
  const bool honeycomb = id == kHoneycomb || id == kHoneycombFigured;
  // The honeycombs take the radius as their lattice spacing.
  const int spacing = honeycomb ? m.radius : m.spacing;
  // A spacing below 2 returns a bare refusal, with no plan and no call. This also keeps m.spacing
  // from being zero in the division below.
  if (spacing < 2) return Refused();
  // The ratio is radius over spacing, so radius 16 with spacing 20 gives 0.8. The honeycombs use
  // their radius as the spacing and a fixed ratio of 1.1.
  const double ratio = honeycomb ? 1.1 : static_cast<double>(m.radius) / static_cast<double>(m.spacing);
  switch (id) {
    case kDisc: plan->calls.push_back(EFFECT_CALL(PatternDisc, spacing, ratio, m.red, m.green, m.blue)); break;
    case kDiscFigured:
      plan->calls.push_back(EFFECT_CALL(PatternDiscFigured, spacing, ratio, m.red, m.green, m.blue));
      break;
    // The raised pattern takes shading and brightness before the ratio and gets no colour.
    case kRaised: plan->calls.push_back(EFFECT_CALL(PatternRaised, spacing, m.shading, m.brightness, ratio)); break;
    case kSphere:
    case kHoneycomb: {
      // The honeycombs always light from position 0. For a sphere the position must lie in 0..6;
      // otherwise the plan already built is thrown away for Refused().
      const int light = honeycomb ? 0 : m.lightPosition;
      plan->calls.push_back(
          EFFECT_CALL(PatternSphere, spacing, m.shading, m.brightness, ratio, m.red, m.green, m.blue, light));
      if (light < 0 || light > 6) return Refused();
      break;
    }
    case kSphereFigured:
    case kHoneycombFigured: {
      // The same light rule as the plain sphere and honeycomb above applies to the figured kinds.
      const int light = honeycomb ? 0 : m.lightPosition;
      plan->calls.push_back(
          EFFECT_CALL(PatternSphereFigured, spacing, m.shading, m.brightness, ratio, m.red, m.green, m.blue, light));
      if (light < 0 || light > 6) return Refused();
      break;
    }
    default:
      return Refused();
  }
  return *plan;
}

EffectPlan MapGlassCommand(int id, const GlassMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = id == kGlass ? Plan(id, picture) : std::nullopt;
  if (!plan) return Refused();
  // The shape radio index picks the facet kernel, and any other value is refused outright.
  switch (m.shape) {
    case 0: plan->calls.push_back(EFFECT_CALL(GlassTriangle, m.width, m.length)); break;
    case 1: plan->calls.push_back(EFFECT_CALL(GlassDiamond, m.width, m.length)); break;
    case 2: plan->calls.push_back(EFFECT_CALL(GlassHexagon, m.width, m.length)); break;
    default: return Refused();
  }
  // Hexagons need two rows to a block.
  if (m.width < 1 || m.length < (m.shape == 2 ? 2 : 1)) Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapPyramidCommand(int id, const PyramidMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = id == kPyramid ? Plan(id, picture) : std::nullopt;
  if (!plan) return Refused();
  // The sliders give the block in quarters; the apex is in pixels already.
  plan->calls.push_back(EFFECT_CALL(GlassPyramid, m.blockWidth * 4, m.blockLength * 4, m.centerX, m.centerY));
  // The block is limited to 1..10000 quarters, which means at most 40000 pixels are passed to the
  // kernel.
  if (m.blockWidth < 1 || m.blockLength < 1 || m.blockWidth > 10000 || m.blockLength > 10000)
    Refuse(*plan, kRefusedSetting);
  return *plan;
}

EffectPlan MapPaintingCommand(int id, const PaintingMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = id == kPainting ? Plan(id, picture) : std::nullopt;
  if (!plan) return Refused();
  plan->calls.push_back(EFFECT_CALL(Painting, m.radius, m.brightness));
  // The brightness serves as the kernel's rank. Radius 3 with brightness 24 passes, since 24 lies
  // within 0..48.
  Refuse(*plan, PaintingRefusal(m.radius, m.brightness));
  return *plan;
}

EffectPlan MapWashiCommand(int id, const WashiMembers& m, PictureSize picture) {
  // The progress bound grows with the radius: radius 3 gives 8 × height.
  std::optional<EffectPlan> plan = id == kWashi ? Plan(id, picture, m.radius + 5) : std::nullopt;
  if (!plan) return Refused();
  const IntRange range = WashiRoughnessRange(picture);
  // Roughness outside the range the dialog shows for this picture is clamped into it rather than
  // refused.
  const int roughness = std::clamp(m.roughness, range.low, range.high);
  // The second copy replaces the first, so the painting reads the sprayed
  // picture.
  plan->copySource = false;
  // With the plan's own copy switched off, this explicit copy is the one made before Spray runs.
  plan->calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
  plan->calls.push_back(EFFECT_CALL(Spray, roughness));
  plan->calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
  plan->calls.push_back(EFFECT_CALL(Painting, m.radius, m.brightness));
  Refuse(*plan, PaintingRefusal(m.radius, m.brightness));
  return *plan;
}

EffectPlan MapButtonCommand(int id, const ButtonMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = id == kButton ? Plan(id, picture) : std::nullopt;
  if (!plan) return Refused();
  // No range checks are made; the three values go to the kernel exactly as the dialog returned
  // them.
  plan->calls.push_back(EFFECT_CALL(ButtonEffect, m.buttonHeight, m.sideBrightness, m.verticalBrightness));
  return *plan;
}

// Returns the whole table in row order, with every row of the family.
std::span<const EffectCommandRow> MosaicCommandRows() { return kRows; }

}  // namespace effects

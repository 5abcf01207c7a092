/*
 * Maps the pile, metal, molten-metal and illustration menu commands to effect plans. Each row in
 * kRows ties a command id to a handler built by RunDialog from a member struct and a Map function,
 * plus a mode. FromDialog fills the members from a modal dialog, and the Map function turns the id
 * and members into kernel calls with status text and a progress range. The Map functions look the
 * row up again by id, so the row table decides which ids each handler accepts and what mode and
 * caption they get.
 */
#include "effects/commands/PileMetalCommands.h"


#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/dialogs/mosaic/LiquidDialog.h"
#include "effects/dialogs/mosaic/MetalDialog.h"
#include "effects/dialogs/mosaic/PileDialog.h"
#include "resources/resource_ids.h"

namespace effects {

namespace {

// These ids are named because the metal and liquid mappers switch on them. The pile rows use
// literal ids and are told apart only by their mode.
constexpr int kMetalGray = 32914;
constexpr int kMetalColor = 32922;
constexpr int kMoltenGray = 32917;
constexpr int kMoltenColor = 32918;
constexpr int kIllustration = 32919;

// MapPileCommand compares a row's handler with kPile, so only rows holding this exact handler
// reach the pile plan.
constexpr CommandHandler kPile = RunDialog<PileMembers, &MapPileCommand>;
constexpr CommandHandler kMetal = RunDialog<MetalMembers, &MapMetalCommand>;
constexpr CommandHandler kLiquid = RunDialog<LiquidMembers, &MapLiquidCommand>;

// The twelve pile rows are in the dialog's mode order: group (パイル,
// ランダムタイル, 明るさパイル) by direction (左から右へ, 右から左へ, 上から下へ,
// 下から上へ).
constexpr EffectCommandRow kRows[] = {
    {.id = 33003, .caption = "左から右へ", .menuPlace = "フィルタ/パイル", .run = kPile, .mode = 0},
    {.id = 33008, .caption = "右から左へ", .menuPlace = "フィルタ/パイル", .run = kPile, .mode = 1},
    {.id = 33009, .caption = "上から下へ", .menuPlace = "フィルタ/パイル", .run = kPile, .mode = 2},
    {.id = 33010, .caption = "下から上へ", .menuPlace = "フィルタ/パイル", .run = kPile, .mode = 3},
    {.id = 33011, .caption = "左から右へ", .menuPlace = "フィルタ/ランダムタイル", .run = kPile, .mode = 4},
    {.id = 33012, .caption = "右から左へ", .menuPlace = "フィルタ/ランダムタイル", .run = kPile, .mode = 5},
    {.id = 33013, .caption = "上から下へ", .menuPlace = "フィルタ/ランダムタイル", .run = kPile, .mode = 6},
    {.id = 33014, .caption = "下から上へ", .menuPlace = "フィルタ/ランダムタイル", .run = kPile, .mode = 7},
    {.id = 33052, .caption = "左から右へ", .menuPlace = "フィルタ/明るさパイル", .run = kPile, .mode = 8},
    {.id = 33053, .caption = "右から左へ", .menuPlace = "フィルタ/明るさパイル", .run = kPile, .mode = 9},
    {.id = 33054, .caption = "上から下へ", .menuPlace = "フィルタ/明るさパイル", .run = kPile, .mode = 10},
    {.id = 33055, .caption = "下から上へ", .menuPlace = "フィルタ/明るさパイル", .run = kPile, .mode = 11},
    {.id = kMetalGray, .caption = "金属（グレー）", .menuPlace = "フィルタ/質感", .run = kMetal, .mode = 1},
    {.id = kMetalColor, .caption = "金属（カラー）", .menuPlace = "フィルタ/質感", .run = kMetal, .mode = 0},
    {.id = kMoltenGray, .caption = "溶けた金属（グレー）", .menuPlace = "フィルタ/質感", .run = kLiquid, .mode = 0},
    {.id = kMoltenColor, .caption = "溶けた金属（カラー）", .menuPlace = "フィルタ/質感", .run = kLiquid, .mode = 1},
    {.id = kIllustration, .caption = "イラスト", .menuPlace = "フィルタ/アート", .run = kLiquid, .mode = 2},
};

// Indexed by row mode / 4, so its order must match the grouping of pile modes 0..3, 4..7 and
// 8..11.
constexpr const char* kGroupWords[] = {"パイル", "ランダムタイル", "明るさパイル"};

// Linear search over this file's rows only. An id not listed gives null, which MapPileCommand
// turns into a refusal.
const EffectCommandRow* RowOf(int id) {
  for (const EffectCommandRow& row : kRows)
    if (row.id == id) return &row;
  return nullptr;
}

// The metal amount of a gloss slider.
int MetalAmount(int gloss) { return 80 - gloss; }

}  // namespace

// Copies the pile dialog's five fields into members once RunModal has shown the dialog with the
// given mode. Any empty result comes from RunModal itself.
std::optional<PileMembers> PileMembers::FromDialog(int mode) {
  return RunModal<CPileDialog>(mode, [](CPileDialog& d) {
    return PileMembers{d.mode, d.length, d.shade, d.thickness, d.gloss};
  });
}

std::optional<LiquidMembers> LiquidMembers::FromDialog(int mode) {
  return RunModal<CLiquidDialog>(mode, [](CLiquidDialog& d) {
    return LiquidMembers{d.mode, d.softness, d.gloss};
  });
}

std::optional<MetalMembers> MetalMembers::FromDialog(int mode) {
  return RunModal<CMetalDialog>(mode, [](CMetalDialog& d) {
    return MetalMembers{d.mode, d.gloss};
  });
}

// The row's mode carries both choices. For example, mode 9 gives group 9 / 4 = 2 (明るさパイル) and
// direction 9 % 4 = 1 (右から左へ), so the text is 明るさパイル（右から左へ） and the brightness ramps are used.
EffectPlan MapPileCommand(int id, const PileMembers& m, PictureSize picture) {
  const EffectCommandRow* row = RowOf(id);
  if (!row || row->run != kPile) return Refused();
  const int group = row->mode / 4;
  const int direction = row->mode % 4;
  const bool randomTiles = group == 1;
  const bool brightness = group == 2;

  EffectPlan plan;
  plan.text = QString::fromUtf8(kGroupWords[group]) + "（" + QString::fromUtf8(row->caption) + "）";
  const bool horizontal = direction < 2;
  // Directions 0 and 1 are horizontal. On a 640 x 480 picture, a horizontal pile counts to 2 * 480
  // = 960 and a vertical one to 640 + 480 = 1120.
  plan.progressUpper = horizontal ? 2 * picture.height : picture.width + picture.height;

  const int length = m.length;
  // Random tiles take thickness as the step and shade as the band; the other two groups take shade
  // as the step with a band of 1. For example, shade 100 gives a step of 10.0.
  const double step = (randomTiles ? m.thickness : m.shade) * 0.1;
  const int band = randomTiles ? m.shade : 1;
  // The ramp brightens toward the end the direction names: with gloss the
  // kernel growing toward that end lightens, without it the one growing
  // toward the other end darkens.
  const bool glossy = m.gloss == 0;
  // Passed to the ramp kernel as 1 with gloss (gloss 0) and 0 without.
  const int lighten = glossy ? 1 : 0;
  struct Ramp {
    const char* name;
    void (CKpImage::*method)(int, double, int, int);
  };
  // By the end whose offset grows, in the directions' order: right, left,
  // bottom, top; without gloss the opposite end of the same axis.
  static constexpr Ramp kPileRamps[4] = {{"PileRampRight", &CKpImage::PileRampRight},
                                         {"PileRampLeft", &CKpImage::PileRampLeft},
                                         {"PileRampDown", &CKpImage::PileRampDown},
                                         {"PileRampUp", &CKpImage::PileRampUp}};
  static constexpr Ramp kBrightRamps[4] = {{"BrightPileRampRight", &CKpImage::BrightPileRampRight},
                                           {"BrightPileRampLeft", &CKpImage::BrightPileRampLeft},
                                           {"BrightPileRampDown", &CKpImage::BrightPileRampDown},
                                           {"BrightPileRampUp", &CKpImage::BrightPileRampUp}};
  // Without gloss, direction ^ 1 swaps 0 with 1 and 2 with 3, which picks the opposite end of the
  // same axis. For example, 上から下へ (2) without gloss uses index 3, the Up ramp.
  const Ramp& ramp = (brightness ? kBrightRamps : kPileRamps)[glossy ? direction : direction ^ 1];
  plan.calls.push_back(MakeCall(ramp.name, ramp.method, length, step, band, lighten));
  // Tiles need room for a length and bands a thickness.
  if (length < 2 || band < 1) plan.refusal = kRefusedSetting;
  // The ramp call is returned with the plan even when a refusal was set above. A band below 1 can
  // only come from random tiles, since the other groups fix it at 1.
  return plan;
}

// Ids other than the two metal ids are refused in the switch, so RowOf below always finds a row.
// Gloss 10 gives a metal amount of 80 - 10 = 70. The grey pass counts progress to 3 x height and
// the colour pass to 2 x height.
EffectPlan MapMetalCommand(int id, const MetalMembers& m, PictureSize picture) {
  EffectPlan plan;
  switch (id) {
    case kMetalGray:
      plan.calls.push_back(EFFECT_CALL(MetalGray, MetalAmount(m.gloss)));
      plan.progressUpper = 3 * picture.height;
      break;
    case kMetalColor:
      plan.calls.push_back(EFFECT_CALL(MetalColor, MetalAmount(m.gloss)));
      plan.progressUpper = 2 * picture.height;
      break;
    default:
      return Refused();
  }
  plan.text = QString::fromUtf8(RowOf(id)->caption);
  return plan;
}

// Only the two molten ids and the illustration id pass the switch, so RowOf below always finds a
// row.
EffectPlan MapLiquidCommand(int id, const LiquidMembers& m, PictureSize picture) {
  EffectPlan plan;
  switch (id) {
    case kMoltenGray:
    case kMoltenColor: {
      // The blurred copy in the source layer is what the metal curve reads.
      plan.copySource = false;
      // The picture is copied to the over layer and blurred there softness times by the 11 x 11
      // pyramid. It is then copied back into the source and the over layer is freed before the
      // metal curve runs. A softness of 0 adds no blur pass.
      plan.calls.push_back(EFFECT_CALL(CopyPixelsToOver));
      const TableArg pyramid = Table("PyramidKernel11", kp::tables::PyramidKernel11());
      for (int pass = 0; pass < m.softness; ++pass) plan.calls.push_back(EFFECT_CALL(ConvolveOver, pyramid, 11, 472));
      plan.calls.push_back(EFFECT_CALL(CopyOverToSrc));
      plan.calls.push_back(EFFECT_CALL(FreeOver));
      const bool grey = id == kMoltenGray;
      plan.calls.push_back(grey ? EFFECT_CALL(MetalGray, MetalAmount(m.gloss))
                                : EFFECT_CALL(MetalColor, MetalAmount(m.gloss)));
      // One progress unit per blur pass plus the fixed steps. For example, grey with softness 2
      // counts to (2 + 3) x height = 5 x height, and colour counts to 4 x height.
      plan.progressUpper = (m.softness + (grey ? 3 : 2)) * picture.height;
      break;
    }
    case kIllustration:
      // The illustration passes softness straight to its kernel, with no blur chain, and leaves
      // copySource at its default.
      plan.calls.push_back(EFFECT_CALL(Illustration, MetalAmount(m.gloss), m.softness));
      plan.progressUpper = 3 * picture.height;
      break;
    default:
      return Refused();
  }
  plan.text = QString::fromUtf8(RowOf(id)->caption);
  return plan;
}

// The span views the file's static table, which lives for the whole program.
std::span<const EffectCommandRow> PileMetalCommandRows() { return kRows; }

}  // namespace effects

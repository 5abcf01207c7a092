/*
 * Turns each filter menu command, with the members its dialog returned, into an EffectPlan: the
 * menu text, a progress range and the ordered kernel calls to run. The rows pair each command id
 * with its caption, menu place, runner and mode, and each runner is built from a members type and
 * the Map function that reads it. Each Map function returns a bare Refused for an id that is not
 * its own, and a refusal that keeps the command's text for members out of range. The FromDialog
 * functions run the matching modal dialog and copy its fields into the members.
 */
#include "effects/commands/BlurCommands.h"

#include <cstring>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/dialogs/mosaic/AddNoiseDialog.h"
#include "effects/dialogs/mosaic/OffsetShakeDialog.h"
#include "effects/dialogs/tone/BlurDialog.h"
#include "effects/dialogs/tone/CustomFilterDialog.h"
#include "effects/dialogs/tone/MinMaxDialog.h"
#include "effects/dialogs/tone/UnsharpMaskDialog.h"
#include "resources/resource_ids.h"

namespace effects {

namespace {

constexpr int kBlur = 32809;
constexpr int kStrongBlur = 32822;
constexpr int kFlowingBlur = 32823;
constexpr int kGaussianBlur = 33071;
constexpr int kSharpen = 32818;
constexpr int kCustomFilter = 32820;
constexpr int kShake = 32853;
constexpr int kMaxBrightness = 32855;
constexpr int kMinBrightness = 32856;
constexpr int kAddNoise = 32842;
constexpr int kRemoveNoise = 32844;

// Blur, strong blur, Gaussian blur and sharpen share this one runner, so MapBlurCommand tells them
// apart only by id.
constexpr CommandHandler kBlurDialog = RunDialog<BlurLevelMembers, &MapBlurCommand>;

// Several captions end in a blank; Plan trims it, so the plan text never carries it.
constexpr EffectCommandRow kRows[] = {
    {.id = kBlur, .caption = "ぼかし ", .menuPlace = "フィルタ/ぼかし", .run = kBlurDialog, .mode = 1},
    {.id = kStrongBlur, .caption = "ぼかし強 ", .menuPlace = "フィルタ/ぼかし", .run = kBlurDialog, .mode = 3},
    {.id = kFlowingBlur, .caption = "流れるように ", .menuPlace = "フィルタ/ぼかし",
     .run = RunDialog<FlowingBlurMembers, &MapFlowingBlurCommand>, .mode = 5},
    {.id = kGaussianBlur, .caption = "ガウスぼかし", .menuPlace = "フィルタ/ぼかし", .run = kBlurDialog, .mode = 4},
    {.id = kSharpen, .caption = "シャープ ", .menuPlace = "フィルタ/シャープ", .run = kBlurDialog, .mode = 2},
    {.id = kCustomFilter, .caption = "カスタムフィルタ ", .menuPlace = "フィルタ/その他",
     .run = RunDialog<CustomFilterMembers, &MapCustomFilterCommand>},
    {.id = kShake, .caption = "ぶれ", .menuPlace = "フィルタ/その他",
     .run = RunDialog<OffsetShakeMembers, &MapOffsetShakeCommand>},
    {.id = kMaxBrightness, .caption = "明るさの最大値", .menuPlace = "フィルタ/明るさの",
     .run = RunDialog<MinMaxMembers, &MapMinMaxCommand>, .mode = 0},
    {.id = kMinBrightness, .caption = "明るさの最小値", .menuPlace = "フィルタ/明るさの",
     .run = RunDialog<MinMaxMembers, &MapMinMaxCommand>, .mode = 1},
    {.id = kAddNoise, .caption = "ノイズを加える ", .menuPlace = "フィルタ/ノイズ",
     .run = RunDialog<AddNoiseMembers, &MapAddNoiseCommand>},
    {.id = kRemoveNoise, .caption = "ノイズを除去", .menuPlace = "フィルタ/ノイズ", .run = RunPlain<&MapPlainBlurCommand>},
};

// The menu text without its trailing blank, and the progress range k x height.
EffectPlan Plan(int id, int k, PictureSize picture) {
  EffectPlan plan;
  // An id with no row leaves the text empty rather than failing.
  if (const EffectCommandRow* row = FindEffectCommand(id)) plan.text = QString::fromUtf8(row->caption).trimmed();
  // For example k 2 on a picture 600 rows high gives a progress range of 1200.
  plan.progressUpper = k * picture.height;
  return plan;
}

// Indexed by level 1..5 (or step 1..9 below); every caller checks the range first, so entry 0 is
// never read.
constexpr const char* kPyramidNames[] = {"", "PyramidTable(1)", "PyramidTable(2)", "PyramidTable(3)",
                                         "PyramidTable(4)", "PyramidTable(5)"};
constexpr const char* kSharpenNames[] = {"", "SharpenTable(1)", "SharpenTable(2)", "SharpenTable(3)",
                                         "SharpenTable(4)", "SharpenTable(5)"};
constexpr const char* kFlowNames[] = {"",
                                      "FlowLineTable(1)",
                                      "FlowLineTable(2)",
                                      "FlowLineTable(3)",
                                      "FlowLineTable(4)",
                                      "FlowLineTable(5)",
                                      "FlowLineTable(6)",
                                      "FlowLineTable(7)",
                                      "FlowLineTable(8)",
                                      "FlowLineTable(9)"};

// A refusal that still names its command.
EffectPlan RefusedPlan(int id, const char* message = kRefusedSetting) {
  // Plan is called with k 0 and an empty size only to fetch the trimmed caption.
  EffectPlan plan = Refused(message);
  plan.text = Plan(id, 0, {}).text;
  return plan;
}

bool IsLevel(int level) { return level >= 1 && level <= 5; }

}  // namespace

TableArg PyramidKernel11Arg() { return Table("PyramidKernel11", kp::tables::PyramidKernel11()); }

TableArg SharpenTableArg(int level) {
  // An out-of-range level only gets the generic name; the table is still built from the level as
  // given.
  return Table(IsLevel(level) ? kSharpenNames[level] : "SharpenTable", kp::tables::SharpenTable(level));
}

KernelCall PictureFromSource() {
  return {"PictureFromSource()", [](CKpImage& image) {
            // Does nothing when the current layer already exists or there is no source layer to
            // take it from.
            if (image.pixels || !image.srcPixels) return;
            image.pixels = CKpImage::AllocLayerToOverwrite(image.width, image.height);
            // Copies a whole layer, so the source must hold at least LayerBytes() bytes.
            std::memcpy(image.pixels, image.srcPixels, image.LayerBytes());
          }};
}

std::optional<BlurLevelMembers> BlurLevelMembers::FromDialog(int mode) {
  return RunModal<CBlurDialog>(mode, [](CBlurDialog& d) {
    return BlurLevelMembers{d.mode, d.strength};
  });
}

std::optional<FlowingBlurMembers> FlowingBlurMembers::FromDialog(int mode) {
  return RunModal<CUnsharpMaskDialog>(mode, [](CUnsharpMaskDialog& d) {
    return FlowingBlurMembers{d.mode, d.strength, d.effect};
  });
}

std::optional<CustomFilterMembers> CustomFilterMembers::FromDialog(int) {
  return RunModal<CCustomFilterDialog>([](CCustomFilterDialog& d) {
    return CustomFilterMembers{d.weights, d.divisor};
  });
}

std::optional<OffsetShakeMembers> OffsetShakeMembers::FromDialog(int) {
  return RunModal<COffsetShakeDialog>([](COffsetShakeDialog& d) {
    return OffsetShakeMembers{d.offsetX, d.offsetY};
  });
}

std::optional<MinMaxMembers> MinMaxMembers::FromDialog(int mode) {
  return RunModal<CMinMaxDialog>(mode, [](CMinMaxDialog& d) {
    return MinMaxMembers{d.mode, d.radius, d.shape};
  });
}

std::optional<AddNoiseMembers> AddNoiseMembers::FromDialog(int) {
  return RunModal<CAddNoiseDialog>([](CAddNoiseDialog& d) {
    return AddNoiseMembers{d.size, d.roughness, d.noiseType, d.red, d.green, d.blue};
  });
}

EffectPlan MapBlurCommand(int id, const BlurLevelMembers& m, PictureSize picture) {
  const int level = m.strength;
  switch (id) {
    case kBlur: {
      // The plan is built before the level check, but a refusal returns a fresh plan and this one
      // is dropped.
      EffectPlan plan = Plan(id, 2, picture);
      if (!IsLevel(level)) return RefusedPlan(id);
      const kp::tables::WeightTable table = kp::tables::PyramidTable(level);
      plan.calls.push_back(EFFECT_CALL(Convolve, Table(kPyramidNames[level], table), table.size, table.divisor));
      return plan;
    }
    case kStrongBlur: {
      // The over layer is filtered in place pass after pass, then becomes the
      // picture; the source layer is left as it was.
      if (!IsLevel(level)) return RefusedPlan(id);
      // Level 3, for example, gives a range of 5 x height, and the loop below pushes four passes
      // (0 to 3).
      EffectPlan plan = Plan(id, level + 2, picture);
      plan.copySource = false;
      plan.freeSource = false;
      // Must come before CopyPixelsToOver, so a picture with only a source layer has a current
      // layer to copy.
      plan.calls.push_back(PictureFromSource());
      plan.calls.push_back(EFFECT_CALL(CopyPixelsToOver));
      const TableArg pyramid = PyramidKernel11Arg();
      for (int pass = 0; pass <= level; ++pass) plan.calls.push_back(EFFECT_CALL(ConvolveOver, pyramid, 11, 472));
      plan.calls.push_back(EFFECT_CALL(CopyOverToPixels));
      plan.calls.push_back(EFFECT_CALL(FreeOver));
      return plan;
    }
    case kGaussianBlur: {
      EffectPlan plan = Plan(id, 0, picture);
      // An 800 x 600 picture gives a range of 800 + 1200 = 2000.
      plan.progressUpper = picture.width + 2 * picture.height;
      // A sigma below one has no meaning for the weights (the dialog gives 3..30).
      if (m.strength < 1) return RefusedPlan(id);
      plan.calls.push_back(EFFECT_CALL(GaussBlur, static_cast<double>(m.strength)));
      return plan;
    }
    case kSharpen: {
      EffectPlan plan = Plan(id, 2, picture);
      if (!IsLevel(level)) return RefusedPlan(id);
      // The divisor 6 - level runs from 5 at level 1 down to 1 at level 5, so it never reaches
      // zero for an accepted level.
      plan.calls.push_back(EFFECT_CALL(Convolve, SharpenTableArg(level), 3, 6 - level));
      return plan;
    }
    default:
      return Refused();
  }
}

EffectPlan MapFlowingBlurCommand(int id, const FlowingBlurMembers& m, PictureSize picture) {
  if (id != kFlowingBlur) return Refused();
  const int step = m.strength;
  // Effect 3, for example, makes four convolutions and a progress range of 5 x height.
  const int passes = m.effect + 1;
  if (step < 1 || step > 9 || !IsLevel(m.effect)) return RefusedPlan(id);
  EffectPlan plan = Plan(id, m.effect + 2, picture);
  // The chain frees the source copy itself, before the result is copied.
  plan.calls.push_back(EFFECT_CALL(CopySrcToOver));
  // The step picks the line table; its name comes from the same step, already checked to be 1..9.
  const TableArg line = Table(kFlowNames[step], kp::tables::FlowLineTable(step));
  for (int pass = 0; pass < passes; ++pass) plan.calls.push_back(EFFECT_CALL(ConvolveOver, line, 11, 58));
  plan.calls.push_back(EFFECT_CALL(FreeSrc));
  plan.calls.push_back(EFFECT_CALL(CopyOverToPixels));
  plan.calls.push_back(EFFECT_CALL(FreeOver));
  return plan;
}

EffectPlan MapCustomFilterCommand(int id, const CustomFilterMembers& m, PictureSize picture) {
  if (id != kCustomFilter) return Refused();
  EffectPlan plan = Plan(id, 2, picture);
  // The divisor goes into both the table and the convolution, so zero is refused with its own
  // message before either is built.
  if (m.divisor == 0) return RefusedPlan(id, kRefusedZeroDivisor);
  plan.calls.push_back(
      EFFECT_CALL(Convolve, Table("CustomGridTable", kp::tables::CustomGridTable(m.weights, m.divisor)), 11, m.divisor));
  return plan;
}

EffectPlan MapOffsetShakeCommand(int id, const OffsetShakeMembers& m, PictureSize picture) {
  if (id != kShake) return Refused();
  EffectPlan plan = Plan(id, 2, picture);
  plan.calls.push_back(EFFECT_CALL(Shake, m.offsetX, m.offsetY));
  return plan;
}

EffectPlan MapMinMaxCommand(int id, const MinMaxMembers& m, PictureSize picture) {
  if (id != kMaxBrightness && id != kMinBrightness) return Refused();
  // Shape must be 0..8 and radius at least 1; both are checked before any plan is built.
  if (m.shape < 0 || m.shape > 8 || m.radius < 1) return RefusedPlan(id);
  EffectPlan plan = Plan(id, 2, picture);
  switch (id) {
    case kMaxBrightness: plan.calls.push_back(EFFECT_CALL(MaxBrightness, m.radius, m.shape)); break;
    case kMinBrightness: plan.calls.push_back(EFFECT_CALL(MinBrightness, m.radius, m.shape)); break;
    // Unreachable, since the id was already checked against both commands above.
    default: return Refused();
  }
  return plan;
}

EffectPlan MapAddNoiseCommand(int id, const AddNoiseMembers& m, PictureSize picture) {
  if (id != kAddNoise) return Refused();
  // A step or rarity of 0 and an empty dot would paint nothing.
  if (m.size < 1 || m.roughness < 1) return RefusedPlan(id);
  EffectPlan plan = Plan(id, 3, picture);
  switch (m.noiseType) {
    case 0:
      // The grid call takes roughness twice and then size twice.
      plan.calls.push_back(
          EFFECT_CALL(AddNoiseGrid, m.red, m.green, m.blue, m.roughness, m.roughness, m.size, m.size));
      break;
    case 1:
      // The random call takes size twice and then roughness once, in the opposite order to the
      // grid call.
      plan.calls.push_back(EFFECT_CALL(AddNoiseRandom, m.red, m.green, m.blue, m.size, m.size, m.roughness));
      break;
    default:
      // Any noise type other than 0 or 1 is refused with the command's text.
      return RefusedPlan(id);
  }
  return plan;
}

EffectPlan MapPlainBlurCommand(int id, PictureSize picture) {
  if (id != kRemoveNoise) return Refused();
  EffectPlan plan = Plan(id, 2, picture);
  // Needs no members, so this command runs without a dialog and always gets a range of 2 x height.
  plan.calls.push_back(EFFECT_CALL(Median3x3));
  return plan;
}

// The span views the static table, so it stays valid for the whole program.
std::span<const EffectCommandRow> BlurCommandRows() { return kRows; }

}  // namespace effects

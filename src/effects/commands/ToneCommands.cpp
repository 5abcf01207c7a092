/*
 * Maps the colour-correction commands onto image calls. kRows lists the popup's rows with their
 * handler and dialog mode. Three dialog-backed mappers and one plain mapper each switch on the id,
 * start from Plan for status text and progress, and push one EFFECT_CALL. Each refuses ids it does
 * not own, so a row's run must name the mapper whose switch handles its id. The FromDialog
 * functions copy the members out of the modal dialogs.
 */
#include "effects/commands/ToneCommands.h"


#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/dialogs/tone/ColorAdjustDialog.h"
#include "effects/dialogs/tone/HistogramDialog.h"
#include "effects/dialogs/tone/ToneDialog.h"
#include "resources/resource_ids.h"

namespace effects {

namespace {

// These ids appear both in kRows and in the mappers' switches; changing one side alone sends the
// command to Refused().
constexpr int kBrightness = 32835;
constexpr int kContrast = 32834;
constexpr int kHueSaturation = 32803;
constexpr int kColorBalance = 32805;
constexpr int kHistogram = 32830;
constexpr int kGamma = 32831;
constexpr int kTwoTone = 32837;
constexpr int kGrayscale = 32833;
constexpr int kPosterize = 32836;
constexpr int kInvert = 32832;

// In the popup's order, separators after the second, fourth, sixth and eighth.
constexpr EffectCommandRow kRows[] = {
    {.id = kBrightness, .caption = "明るさ", .menuPlace = "色補正", .run = RunDialog<ToneMembers, &MapToneCommand>, .mode = 2},
    {.id = kContrast, .caption = "コントラスト", .menuPlace = "色補正", .run = RunDialog<ToneMembers, &MapToneCommand>, .mode = 1, .separatorAfter = true},
    {.id = kHueSaturation, .caption = "色相・彩度", .menuPlace = "色補正", .run = RunDialog<ColorAdjustMembers, &MapColorAdjustCommand>, .mode = 3},
    {.id = kColorBalance, .caption = "カラーバランス", .menuPlace = "色補正", .run = RunDialog<ColorAdjustMembers, &MapColorAdjustCommand>, .mode = 1, .separatorAfter = true},
    {.id = kHistogram, .caption = "ヒストグラム補正", .menuPlace = "色補正", .run = RunDialog<HistogramMembers, &MapHistogramCommand>},
    {.id = kGamma, .caption = "ガンマ補正", .menuPlace = "色補正", .run = RunDialog<ColorAdjustMembers, &MapColorAdjustCommand>, .mode = 5, .separatorAfter = true},
    {.id = kTwoTone, .caption = "二階調", .menuPlace = "色補正", .run = RunDialog<ToneMembers, &MapToneCommand>, .mode = 4},
    {.id = kGrayscale, .caption = "グレースケール", .menuPlace = "色補正", .run = RunPlain<&MapPlainToneCommand>, .separatorAfter = true},
    {.id = kPosterize, .caption = "ポスタリゼーション", .menuPlace = "色補正", .run = RunDialog<ToneMembers, &MapToneCommand>, .mode = 3},
    {.id = kInvert, .caption = "反転", .menuPlace = "色補正", .run = RunPlain<&MapPlainToneCommand>},
};

// Every command of the family: progress 0 .. 2 x height, the menu text as
// status and history text.
EffectPlan Plan(int id, PictureSize picture) {
  // An id missing from kRows leaves the text empty; every mapper refuses such ids anyway.
  EffectPlan plan;
  for (const EffectCommandRow& row : kRows)
    if (row.id == id) plan.text = QString::fromUtf8(row.caption);
  plan.progressUpper = 2 * picture.height;
  return plan;
}

}  // namespace

std::optional<ToneMembers> ToneMembers::FromDialog(int mode) {
  return RunModal<CToneDialog>(mode, [](CToneDialog& d) {
    return ToneMembers{d.mode, d.value};
  });
}

std::optional<ColorAdjustMembers> ColorAdjustMembers::FromDialog(int mode) {
  return RunModal<CColorAdjustDialog>(mode, [](CColorAdjustDialog& d) {
    return ColorAdjustMembers{d.mode, d.value1, d.value2, d.value3};
  });
}

std::optional<HistogramMembers> HistogramMembers::FromDialog(int) {
  return RunModal<CHistogramDialog>([](CHistogramDialog& d) {
    return HistogramMembers{d.minValue, d.maxValue, d.channel};
  });
}

EffectPlan MapToneCommand(int id, const ToneMembers& m, PictureSize picture) {
  EffectPlan plan = Plan(id, picture);
  switch (id) {
    case kBrightness:
      // Brightness is passed as a short, as the kernel's parameter type requires.
      plan.calls.push_back(EFFECT_CALL(ChangeBrightness, static_cast<short>(m.value)));
      break;
    case kContrast: {
      // v .. 255 - v onto the full range: a positive v raises contrast.
      const float v = static_cast<float>(m.value);
      // The last argument is the channel, using the histogram's numbering, where 0 means all
      // channels. v = 20 gives levels 20 and 235, while v = -20 gives -20 and 275, which lowers
      // contrast.
      plan.calls.push_back(EFFECT_CALL(AdjustLevels, 0.0f, 255.0f, v, 255.0f - v, 0));
      break;
    }
    case kTwoTone:
      plan.calls.push_back(EFFECT_CALL(Binarize, m.value));
      break;
    case kPosterize:
      // No band at all would leave nothing to map to.
      if (m.value < 1) plan.refusal = kRefusedSetting;
      plan.calls.push_back(EFFECT_CALL(Posterize, m.value));
      break;
    default:
      return Refused();
  }
  return plan;
}

EffectPlan MapColorAdjustCommand(int id, const ColorAdjustMembers& m, PictureSize picture) {
  EffectPlan plan = Plan(id, picture);
  // Narrows each dialog value to the short parameters that ChangeHSB and ChangeRGB take.
  const auto s16 = [](int v) { return static_cast<short>(v); };
  switch (id) {
    case kHueSaturation:
      plan.calls.push_back(EFFECT_CALL(ChangeHSB, s16(m.value1), s16(m.value2), s16(m.value3)));
      break;
    case kColorBalance:
      plan.calls.push_back(EFFECT_CALL(ChangeRGB, s16(m.value1), s16(m.value2), s16(m.value3)));
      break;
    case kGamma:
      // The dialog holds gamma in tenths: a value of 12 becomes 1.2.
      plan.calls.push_back(EFFECT_CALL(ApplyGamma, m.value1 * 0.1, m.value2 * 0.1, m.value3 * 0.1));
      break;
    default:
      return Refused();
  }
  return plan;
}

EffectPlan MapHistogramCommand(int id, const HistogramMembers& m, PictureSize picture) {
  // Checked before Plan, unlike the other mappers, since only one id is served.
  if (id != kHistogram) return Refused();
  EffectPlan plan = Plan(id, picture);
  // Valid channels are 0 to 3, as numbered in HistogramMembers; the call is kept and the refusal
  // marks it.
  if (m.channel < 0 || m.channel > 3) plan.refusal = kRefusedSetting;
  plan.calls.push_back(EFFECT_CALL(AdjustLevels, 0.0f, 255.0f, static_cast<float>(m.minValue),
                                   static_cast<float>(m.maxValue), m.channel));
  return plan;
}

// These commands have no dialog, so only the id and picture size decide the plan.
EffectPlan MapPlainToneCommand(int id, PictureSize picture) {
  EffectPlan plan = Plan(id, picture);
  switch (id) {
    case kGrayscale: plan.calls.push_back(EFFECT_CALL(Grayscale)); break;
    case kInvert: plan.calls.push_back(EFFECT_CALL(Invert)); break;
    default: return Refused();
  }
  return plan;
}

std::span<const EffectCommandRow> ToneCommandRows() { return kRows; }

}  // namespace effects

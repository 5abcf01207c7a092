/*
 * Maps the outline command and the ink and sketch commands to effect plans, all built on a
 * directional line kernel. The outline is one plain convolution with that kernel. For a sketch,
 * the style comes from the row's mode and picks a chain. The ink styles blur a copy, apply the
 * metal curve, run the inverted line pass and then binarize or stretch levels. The other styles
 * first trace the picture, composing a greyscale mask over a white fill, and all but トレース then add
 * sharpening or spraying, a tone step and sometimes greyscale. The chain fills and frees its own
 * source, over and mask layers, which is why copySource is false.
 */
#include "effects/commands/SketchCommands.h"

#include <string>

#include "effects/commands/BlurCommands.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/dialogs/sketch/OutlineDialog.h"
#include "effects/dialogs/sketch/SketchDialog.h"
#include "effects/kernels/directional_lines.h"
#include "resources/resource_ids.h"

namespace effects {

namespace {

// Only the outline id is named. Sketch rows use literal ids and are told apart by mode through the
// kSketch handler.
constexpr int kOutline = 32879;

// MapSketchCommand compares a row's handler with this value before reading the row's mode.
constexpr CommandHandler kSketch = RunDialog<SketchMembers, &MapSketchCommand>;

// The styles in the dialog's mode order; the status and history texts.
constexpr const char* kStyles[] = {"カラーインク", "水墨画", "黒インク", "トレース", "色鉛筆",
                                   "鉛筆",         "ペン",   "パステル画", "木炭画",   "コンテ画"};
// These values index kStyles and serve as row modes. The range tests depend on their order: up to
// kBlackInk are ink chains, kColorPencil..kPen sharpen, and from kPastel on spray.
enum Style { kColorInk, kInkWash, kBlackInk, kTrace, kColorPencil, kPencil, kPen, kPastel, kCharcoal, kConte };

// Row 33066 shares mode kPastel, so it builds the same plan. Its status text comes from kStyles,
// so it reads パステル画 rather than its caption.
constexpr EffectCommandRow kRows[] = {
    {.id = kOutline, .caption = "輪郭を描く", .menuPlace = "フィルタ/輪郭",
     .run = RunDialog<OutlineMembers, &MapOutlineCommand>},
    {.id = 32920, .caption = "カラーインク", .menuPlace = "フィルタ/輪郭", .run = kSketch, .mode = kColorInk},
    {.id = 32921, .caption = "水墨画", .menuPlace = "フィルタ/輪郭", .run = kSketch, .mode = kInkWash},
    {.id = 32923, .caption = "黒インク", .menuPlace = "フィルタ/輪郭", .run = kSketch, .mode = kBlackInk},
    {.id = 32942, .caption = "トレース", .menuPlace = "フィルタ/スケッチ", .run = kSketch, .mode = kTrace},
    {.id = 32943, .caption = "色鉛筆", .menuPlace = "フィルタ/スケッチ", .run = kSketch, .mode = kColorPencil},
    {.id = 32944, .caption = "鉛筆", .menuPlace = "フィルタ/スケッチ", .run = kSketch, .mode = kPencil},
    {.id = 32945, .caption = "ペン", .menuPlace = "フィルタ/スケッチ", .run = kSketch, .mode = kPen},
    {.id = 32946, .caption = "パステル画", .menuPlace = "フィルタ/スケッチ", .run = kSketch, .mode = kPastel},
    {.id = 32947, .caption = "木炭画", .menuPlace = "フィルタ/スケッチ", .run = kSketch, .mode = kCharcoal},
    {.id = 32948, .caption = "コンテ画", .menuPlace = "フィルタ/スケッチ", .run = kSketch, .mode = kConte},
    // The second id of パステル画: no menu item and no update rule; its caption
    // is the string table's prompt.
    {.id = 33066, .caption = "パステル", .run = kSketch, .mode = kPastel, .update = UpdateRule::None},
};

// The convolution of the source layer with a line kernel, or nothing.
std::optional<KernelCall> LineCall(bool inverted, int direction, int size, int width) {
  // The table is built from direction, size and width. When it is not usable, the result is empty,
  // which MapOutlineCommand turns into a refusal and the sketch chains simply skip.
  const kp::tables::WeightTable table = kp::tables::DirectionalLineTable(direction, size, width);
  if (!kp::tables::IsUsable(table)) return std::nullopt;
  const std::string k = std::to_string(table.size);
  std::string text = std::string(inverted ? "ConvolveInverted" : "Convolve") + "(DirectionalLineTable(" +
                     std::to_string(direction) + ", " + std::to_string(size) + ", " + std::to_string(width) + "), " +
                     k + ", 1)";
  // The lambda holds its own copy of the table, so the kernel data stays valid after this function
  // returns.
  return KernelCall{std::move(text), [table, inverted](CKpImage& image) {
                      if (inverted)
                        image.ConvolveInverted(table.data(), table.size, table.divisor);
                      else
                        image.Convolve(table.data(), table.size, table.divisor);
                    }};
}

// The metal amount of the brightness slider.
int MetalAmount(int brightness) { return 80 - brightness; }

// Input range v .. top stretched onto 0..255 in all three channels.
KernelCall Levels(int v, float top) {
  // For example, crispness 50 gives Levels(50, 205), which stretches 50..205 onto 0..255.
  // Brightness 30 in a drawing gives Levels(30, 255).
  const float low = static_cast<float>(v);
  return EFFECT_CALL(AdjustLevels, 0.0f, 255.0f, low, top, 0);
}

void AppendInk(EffectPlan& plan, int style, const SketchMembers& m) {
  // The blur works on an over-layer copy, which is copied back into the source for the metal
  // curve. MetalAmount turns brightness 30 into 80 - 30 = 50.
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToOver));
  for (KernelCall& pass : BlurRepeated(m)) plan.calls.push_back(std::move(pass));
  plan.calls.push_back(EFFECT_CALL(CopyOverToSrc));
  plan.calls.push_back(EFFECT_CALL(FreeOver));
  plan.calls.push_back(style == kColorInk ? EFFECT_CALL(MetalColor, MetalAmount(m.brightness))
                                          : EFFECT_CALL(MetalGray, MetalAmount(m.brightness)));
  // The picture is recopied to the source before the line pass and again before the tone step, so
  // each step reads the previous step's result.
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
  if (std::optional<KernelCall> lines = ApplyDirectionalKernel(m)) plan.calls.push_back(std::move(*lines));
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
  // Black ink thresholds at crispness. The other two ink styles cut crispness from both ends of
  // the range.
  if (style == kBlackInk)
    plan.calls.push_back(EFFECT_CALL(Binarize, m.crispness));
  else
    plan.calls.push_back(Levels(m.crispness, 255.0f - static_cast<float>(m.crispness)));
  plan.calls.push_back(EFFECT_CALL(FreeSrc));
}

void AppendTrace(EffectPlan& plan, const SketchMembers& m) {
  // The over and source copies are taken before the line pass, which reads the source. The
  // greyscale result becomes a mask, is inverted, and is composed over a white source fill. All
  // three layers are then freed.
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToOver));
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
  if (std::optional<KernelCall> lines = ApplyDirectionalKernel(m)) plan.calls.push_back(std::move(*lines));
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
  plan.calls.push_back(EFFECT_CALL(Grayscale));
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToMask));
  plan.calls.push_back(EFFECT_CALL(InvertMask));
  plan.calls.push_back(EFFECT_CALL(FillSrcColor, 255, 255, 255));
  plan.calls.push_back(EFFECT_CALL(Compose));
  plan.calls.push_back(EFFECT_CALL(FreeSrc));
  plan.calls.push_back(EFFECT_CALL(FreeOver));
  plan.calls.push_back(EFFECT_CALL(FreeMask));
}

// Texture, tone and grey steps of the six drawing styles after the trace.
void AppendDrawing(EffectPlan& plan, int style, const SketchMembers& m) {
  // Trace never reaches here, so style <= kPen means the colour pencil, pencil and pen styles.
  // They sharpen with divisor 6 - n, for example vagueness 2 gives 4. The pastel, charcoal and
  // conte styles spray with size n.
  const int n = m.vagueness;
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
  if (style <= kPen) {
    plan.calls.push_back(EFFECT_CALL(Convolve, SharpenTableArg(n), 3, 6 - n));
  } else {
    plan.calls.push_back(EFFECT_CALL(Spray, n));
  }
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
  // Pen and conte threshold at brightness; the others stretch brightness..255 onto the full range.
  if (style == kPen || style == kConte)
    plan.calls.push_back(EFFECT_CALL(Binarize, m.brightness));
  else
    plan.calls.push_back(Levels(m.brightness, 255.0f));
  // Pencil and charcoal add a greyscale pass, which is why ProgressFactor gives them 7 rather than
  // 6.
  if (style == kPencil || style == kCharcoal) {
    plan.calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
    plan.calls.push_back(EFFECT_CALL(Grayscale));
  }
  plan.calls.push_back(EFFECT_CALL(FreeSrc));
}

// The progress factor of each style; the ink styles add their blur passes.
int ProgressFactor(int style, int vagueness) {
  // The factor multiplies picture height. For example, 水墨画 with vagueness 2 counts to 7 x height.
  switch (style) {
    case kColorInk:
    case kBlackInk: return vagueness + 4;
    case kInkWash: return vagueness + 5;
    case kTrace: return 4;
    case kPencil:
    case kCharcoal: return 7;
    default: return 6;
  }
}

}  // namespace

// The mode is ignored, and RunModal is called without one.
std::optional<OutlineMembers> OutlineMembers::FromDialog(int) {
  return RunModal<COutlineDialog>([](COutlineDialog& d) {
    return OutlineMembers{d.direction, d.sensitivity, d.strength};
  });
}

std::optional<SketchMembers> SketchMembers::FromDialog(int mode) {
  return RunModal<CSketchDialog>(mode, [](CSketchDialog& d) {
    return SketchMembers{d.mode, d.direction, d.sensitivity, d.strength, d.vagueness, d.brightness, d.crispness};
  });
}

// Uses the inverted convolution, unlike the outline, which calls LineCall with false.
std::optional<KernelCall> ApplyDirectionalKernel(const SketchMembers& m) {
  return LineCall(true, m.direction, m.sensitivity, m.strength);
}

std::vector<KernelCall> BlurRepeated(const SketchMembers& m) {
  std::vector<KernelCall> passes;
  // Vagueness outside 1..5 yields no passes rather than a refusal, so the ink chains then run
  // unblurred.
  if (m.vagueness < 1 || m.vagueness > 5) return passes;
  // One table argument is built and shared by every pass.
  const TableArg pyramid = PyramidKernel11Arg();
  for (int i = 0; i < m.vagueness; ++i) passes.push_back(EFFECT_CALL(ConvolveOver, pyramid, 11, 472));
  return passes;
}

EffectPlan MapOutlineCommand(int id, const OutlineMembers& m, PictureSize picture) {
  if (id != kOutline) return Refused();
  EffectPlan plan;
  // FindEffectCommand returns the outline row here, since only kOutline gets past the check above.
  plan.text = QString::fromUtf8(FindEffectCommand(id)->caption);
  plan.progressUpper = 2 * picture.height;
  // A combination that builds no kernel would record a step that did nothing.
  std::optional<KernelCall> lines = LineCall(false, m.direction, m.sensitivity, m.strength);
  if (!lines) {
    plan.refusal = kRefusedSetting;
    return plan;
  }
  // The outline plan holds only this call, with progress counted to 2 x height.
  plan.calls.push_back(std::move(*lines));
  return plan;
}

EffectPlan MapSketchCommand(int id, const SketchMembers& m, PictureSize picture) {
  const EffectCommandRow* row = FindEffectCommand(id);
  // Rows found in the registry whose handler is not kSketch are refused, so the mode read next is
  // always a Style value.
  if (!row || row->run != kSketch) return Refused();
  const int style = row->mode;
  EffectPlan plan;
  plan.text = QString::fromUtf8(kStyles[style]);
  plan.progressUpper = ProgressFactor(style, m.vagueness) * picture.height;
  // The chain makes its own copies and frees every layer it filled.
  plan.copySource = false;
  // The sharpen kernel exists for pressures 1..5, and a scatter below 1 has
  // no size.
  const bool sharpens = style >= kColorPencil && style <= kPen;
  const bool sprays = style >= kPastel;
  // For example, pencil with vagueness 6 and pastel with vagueness 0 are refused. The ink styles
  // are not checked here, since BlurRepeated yields nothing outside 1..5.
  if ((sharpens && (m.vagueness < 1 || m.vagueness > 5)) || (sprays && m.vagueness < 1)) {
    plan.refusal = kRefusedSetting;
    return plan;
  }
  // This is the first call of every sketch chain, ahead of the ink or trace stages.
  plan.calls.push_back(PictureFromSource());
  if (style <= kBlackInk) {
    AppendInk(plan, style, m);
    return plan;
  }
  AppendTrace(plan, m);
  // トレース ends after the trace stage; every other non-ink style adds the drawing stage.
  if (style != kTrace) AppendDrawing(plan, style, m);
  return plan;
}

// The span views the file's static table, which lives for the whole program.
std::span<const EffectCommandRow> SketchCommandRows() { return kRows; }

}  // namespace effects

/*
 * Runs one-touch corrections on the result image: each command asks its dialog, maps the answers
 * to a plan, then runs an abortable kernel on a copy of the base picture. Three RunCorrection
 * instances serve as handlers, each pairing a members record with its Map function. A Map function
 * returns a CorrectionPlan holding the history text, the call text and a closure over the bound
 * arguments, or only a refusal message. RunCorrection sets the document's busy flag around the
 * kernel and shows the processing dialog. On abort it restores the result from the base; on
 * success it adds the history text and marks the result for commit.
 */
#include "effects/commands/CorrectionCommands.h"

#include <tuple>

#include "app/CmdTarget.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/dialogs/tone/BlurDialog.h"
#include "effects/dialogs/tone/ColorAdjustDialog.h"
#include "effects/dialogs/tone/UnsharpMaskDialog.h"
#include "image/KpImage.h"
#include "resources/resource_ids.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace effects {

namespace {

constexpr int kFocusCorrection = 33113;
constexpr int kQuickBlur = 33114;
constexpr int kFineDetail = 33115;
constexpr int kSmoothSkin = 33116;
constexpr int kQuickIllustration = 33117;
constexpr int kQuickBrightness = 33118;
constexpr int kVividness = 33119;
constexpr int kQuickNoiseRemoval = 33123;

// Declared ahead so the handler constants below can take its address.
template <class Record, CorrectionPlan (*Map)(int, const Record&, PictureSize)>
void RunCorrection(CPictavonDoc& doc, const EffectCommandRow& row);

constexpr CommandHandler kSlider = RunCorrection<CorrectionSliderMembers, &MapSliderCorrection>;
constexpr CommandHandler kBlur = RunCorrection<CorrectionBlurMembers, &MapBlurCorrection>;
constexpr CommandHandler kAdjust = RunCorrection<CorrectionAdjustMembers, &MapAdjustCorrection>;

// In no menu and on no tool bar; reached by id alone. The caption is the
// name the history text starts with.
constexpr EffectCommandRow kRows[] = {
    {.id = kFocusCorrection, .caption = "ピント修正", .run = kSlider, .mode = 4, .update = UpdateRule::Own, .updateHandler = UpdateQuickCorrection},
    {.id = kQuickBlur, .caption = nullptr, .run = kBlur, .mode = 4, .update = UpdateRule::Own, .updateHandler = UpdateQuickCorrection},
    {.id = kFineDetail, .caption = "精細", .run = kSlider, .mode = 6, .update = UpdateRule::Own, .updateHandler = UpdateQuickCorrection},
    {.id = kSmoothSkin, .caption = "美肌", .run = kSlider, .mode = 7, .update = UpdateRule::Own, .updateHandler = UpdateQuickCorrection},
    {.id = kQuickIllustration, .caption = "イラスト", .run = kSlider, .mode = 8, .update = UpdateRule::Own, .updateHandler = UpdateQuickCorrection},
    {.id = kQuickBrightness, .caption = "明るさ", .run = kAdjust, .mode = 6, .update = UpdateRule::Own, .updateHandler = UpdateQuickCorrection},
    {.id = kVividness, .caption = "鮮やかさ", .run = kAdjust, .mode = 7, .update = UpdateRule::Own, .updateHandler = UpdateQuickCorrection},
    {.id = kQuickNoiseRemoval, .caption = "ノイズ除去", .run = kSlider, .mode = 9, .update = UpdateRule::Own, .updateHandler = UpdateQuickCorrection},
};

// Finds the first row with the id and a caption; quick blur has none, so an unknown id or quick
// blur gives an empty name.
QString NameOf(int id) {
  for (const EffectCommandRow& row : kRows)
    if (row.id == id && row.caption) return QString::fromUtf8(row.caption);
  return {};
}

// The plan of one abortable kernel call, its arguments converted to the
// method's parameter types as the standard calls are.
template <class... P, class... A>
CorrectionPlan Abortable(const QString& historyText, const char* name, bool (CKpImage::*method)(P...),
                         A... args) {
  // The call text comes from MakeCall with the same arguments, so it reads like a standard call.
  CorrectionPlan plan;
  plan.historyText = historyText;
  plan.callText = MakeCall(name, method, args...).text;
  // The arguments are captured by value in a tuple. When the plan runs, each is converted through
  // detail::Pass for its parameter type, and the kernel's bool is returned.
  plan.run = [method, bound = std::make_tuple(args...)](CKpImage& image) {
    return std::apply([&](const A&... a) { return (image.*method)(detail::Pass<P>(a)...); }, bound);
  };
  return plan;
}
// Stringizes the method name for the call text.
#define CORRECTION_CALL(text, method, ...) Abortable(text, #method, &CKpImage::method, __VA_ARGS__)

// Leaves run empty; a plan with a refusal is never run.
CorrectionPlan RefusedCorrection(const char* message = kRefusedSetting) {
  CorrectionPlan plan;
  plan.refusal = message;
  return plan;
}

// "name ( 効果：<slider 1066's text> , 強度：<slider 1067's text> )".
QString SliderText(int id, const CorrectionSliderMembers& m) {
  // The name comes from NameOf, so the text begins with the command's caption.
  return NameOf(id) + " ( 効果：" + m.strengthText + " , 強度：" + m.effectText + " )";
}

// Repaints only the visible image rectangle of the right pane, and nothing when that pane is
// absent.
void InvalidateRightPane() {
  if (g_pDKPView) g_pDKPView->InvalidateRect(g_pDKPView->GetVisibleImageRect());
}

// The one-touch sequence: guard, dialog, start under the busy flag with the
// processing dialog, the kernel on the result image, then either the base
// picture back (abort) or the text at the top of the history list.
template <class Record, CorrectionPlan (*Map)(int, const Record&, PictureSize)>
void RunCorrection(CPictavonDoc& doc, const EffectCommandRow& row) {
  // Refuses while another long operation runs or when either picture, or the base pixels, are
  // missing.
  if (doc.busy || !doc.resultImage || !doc.baseImage || !doc.baseImage->pixels) return;
  const std::optional<Record> members = AskMembers<Record>(row.mode);
  // The document is checked again once the modal dialog has returned.
  if (!members || doc.busy || !doc.resultImage || !doc.baseImage) return;
  // Plans are sized by the base image, which the result image is matched to below.
  const CorrectionPlan plan = Map(row.id, *members, SizeOf(*doc.baseImage));
  if (!plan.refusal.isEmpty()) {
    AfxMessageBox(plan.refusal);
    return;
  }
  // The copy below needs both pictures at one size.
  if (!MatchResultToBase(doc)) return;

  doc.busy = 1;
  if (g_pView) g_pView->ShowProcessingDialog();
  // On a null copy the busy flag and the processing dialog are undone, and nothing is recorded.
  CKpImage* result = doc.CopyBaseToResultSource();
  if (!result) {
    if (g_pView) g_pView->HideProcessingDialog();
    doc.busy = 0;
    return;
  }
  // False means aborted.
  if (!plan.run(*result)) {
    // The abort has cleared busy and hidden the processing dialog; the
    // list and the commit state stay as they were.
    doc.RestoreResultFromBase();
    doc.busy = 0;
    InvalidateRightPane();
    return;
  }
  // Cleared only on success.
  doc.showingBefore = 0;
  if (g_pView) g_pView->HideProcessingDialog();
  InvalidateRightPane();
  // Quick blur's empty text adds no history line.
  if (g_pMainFrame && !plan.historyText.isEmpty()) g_pMainFrame->AddHistoryText(0, plan.historyText);
  doc.busy = 0;
  // Quick blur too, so that its result can be committed.
  doc.commitState = 1;
}

}  // namespace

std::optional<CorrectionSliderMembers> CorrectionSliderMembers::FromDialog(int mode) {
  return RunModal<CUnsharpMaskDialog>(mode, [](CUnsharpMaskDialog& d) {
    return CorrectionSliderMembers{d.mode, d.strength, d.effect, d.strengthText, d.effectText};
  });
}

std::optional<CorrectionBlurMembers> CorrectionBlurMembers::FromDialog(int mode) {
  return RunModal<CBlurDialog>(mode, [](CBlurDialog& d) {
    return CorrectionBlurMembers{d.mode, d.strength};
  });
}

std::optional<CorrectionAdjustMembers> CorrectionAdjustMembers::FromDialog(int mode) {
  return RunModal<CColorAdjustDialog>(mode, [](CColorAdjustDialog& d) {
    return CorrectionAdjustMembers{d.mode, d.value1, d.value2, d.value3, d.valueText};
  });
}

// Maps the slider modes; each command checks its own ranges before the call is built.
CorrectionPlan MapSliderCorrection(int id, const CorrectionSliderMembers& m, PictureSize picture) {
  const QString text = SliderText(id, m);
  // The amount is the effect slider's value at OK, in tenths.
  const float amount = static_cast<float>(m.effect) * 0.1f;
  switch (id) {
    case kFocusCorrection: {
      const kp::tables::WeightTable table = kp::tables::FocusTable(m.strength);
      // An unusable table for this strength is refused as a setting.
      if (!kp::tables::IsUsable(table)) return RefusedCorrection();
      // The picture must be at least the table's size on both sides.
      if (picture.width < table.size || picture.height < table.size) return RefusedCorrection(kRefusedSmallPicture);
      // Texts for the table argument in the call text, chosen by strength.
      static constexpr const char* kNames[] = {"FocusTable(1)", "FocusTable(2)", "FocusTable(3)", "FocusTable(4)",
                                               "FocusTable(5)"};
      return CORRECTION_CALL(text, UnsharpMask, Table(kNames[m.strength - 1], table), table.size, table.divisor,
                             amount);
    }
    case kFineDetail:
      return CORRECTION_CALL(text, FineDetail, static_cast<double>(m.strength), amount);
    case kSmoothSkin:
    // Both share the median filter and differ only in the dialog mode they are opened with.
    case kQuickIllustration:
      // The strength divides the distance to the median.
      if (m.effect < 1 || m.strength < 0) return RefusedCorrection();
      return CORRECTION_CALL(text, MedianFilter, m.strength, static_cast<double>(m.effect));
    case kQuickNoiseRemoval:
      if (m.strength < 0) return RefusedCorrection();
      // The second argument is 256 minus the effect; an effect of 56 gives 200.
      return CORRECTION_CALL(text, RemoveNoiseMedian, m.strength, static_cast<double>(256 - m.effect));
    default:
      return RefusedCorrection();
  }
}

// Only the quick blur id maps; its empty history text means no history line.
CorrectionPlan MapBlurCorrection(int id, const CorrectionBlurMembers& m, PictureSize) {
  if (id != kQuickBlur) return RefusedCorrection();
  return CORRECTION_CALL(QString(), GaussBlurAbortable, static_cast<double>(m.strength));
}

CorrectionPlan MapAdjustCorrection(int id, const CorrectionAdjustMembers& m, PictureSize) {
  if (id != kQuickBrightness && id != kVividness) return RefusedCorrection();
  // Plain narrowing to short, the kernel's parameter type.
  const auto s16 = [](int v) { return static_cast<short>(v); };
  return CORRECTION_CALL(NameOf(id) + " ( 効果：" + m.valueText + " )", AdjustYcc, s16(m.value1), s16(m.value2),
                         s16(m.value3));
}

// No picture check beyond the result image; RunCorrection applies the rest.
void UpdateQuickCorrection(CPictavonDoc& doc, CCmdUI* ui) { ui->Enable(doc.busy == 0 && doc.resultImage); }

std::span<const EffectCommandRow> CorrectionCommandRows() { return kRows; }

}  // namespace effects

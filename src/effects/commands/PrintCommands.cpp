/*
 * Maps the printed-matter commands and the colour patterns to effect plans. Each print row runs
 * through one of three runners (no dialog, colour picker, two-colour dialog), and these all go
 * through RunPrinted, which adds EnsureActualSize as the closing step. The patterns use
 * RunColorPicker directly and get no such step. Each Map function finds its row through the shared
 * registry and rejects ids whose handler is outside its family. It then takes text and progress
 * from Plan and adds one kernel call, with the diffusions refused on small pictures.
 */
#include "effects/commands/PrintCommands.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "resources/resource_ids.h"
#include "effects/dialogs/tone/ColorFilterDialog.h"
#include "effects/kernels/dither_matrix.h"
#include "views/PictavonView.h"
#include "views/PointEditing.h"

namespace effects {

namespace {

// Named because the mappers switch on these ids, and Plan and TextOf single some of them out.
constexpr int kBWOrdered = 32924;
constexpr int kColorOrdered = 32925;
constexpr int kBWDiffusion = 32926;
constexpr int kColorDiffusion = 32927;
constexpr int kColorThreeLevel = 32928;
constexpr int kBWThreeLevel = 32929;
constexpr int kMonoOrdered = 33049;
constexpr int kMonoDiffusion = 33050;
constexpr int kMonoThree = 33051;
constexpr int kDuoOrdered = 33059;
constexpr int kDuoDiffusion = 33060;
constexpr int kDuoThree = 33061;
constexpr int kStripeH = 33039;
constexpr int kStripeV = 33040;
constexpr int kDensityHigh = 33041;
constexpr int kDensityLow = 33042;
constexpr int kDensityMid = 33046;

// Every printed-matter command ends with the actual-size check; the one-ink
// and two-colour ones ask with the frame already disabled.
void RunPrinted(CPictavonDoc& doc, const AskPlan& ask, bool beginFirst) {
  FrameOptions options;
  // True for the one-ink and two-colour runners and false for the plain prints, which ask nothing.
  options.beginBeforeDialog = beginFirst;
  // Captures the document by reference, so the step refers to the same document the command ran
  // on.
  options.closingStep = [&doc] { doc.EnsureActualSize(); };
  RunEffectCommand(doc, ask, options);
}

// Builds an ask plan around MapPrintCommand with no dialog and hands it to RunPrinted.
void RunPlainPrint(CPictavonDoc& doc, const EffectCommandRow& row) {
  RunPrinted(doc, AskPlainPlan<&MapPrintCommand>(row), false);
}

// The picker's colour reaches MapPickedColourCommand, the same mapper the colour patterns use.
void RunInkPrint(CPictavonDoc& doc, const EffectCommandRow& row) {
  RunPrinted(doc, AskColorPlan<&MapPickedColourCommand>(doc, row), true);
}

// The two-colour dialog fills DuoPrintMembers, which MapDuoPrintCommand then reads.
void RunDuoPrint(CPictavonDoc& doc, const EffectCommandRow& row) {
  RunPrinted(doc, AskDialogPlan<DuoPrintMembers, &MapDuoPrintCommand>(row), true);
}

// The patterns skip RunPrinted and its actual-size check. This handler value is also one that
// MapPickedColourCommand accepts.
constexpr CommandHandler kPatterns = RunColorPicker<&MapPickedColourCommand>;

// The two-colour rows carry modes 16 to 18, which DuoPrintMembers::FromDialog passes to the colour
// filter dialog.
constexpr EffectCommandRow kRows[] = {
    {.id = kBWOrdered, .caption = "組織的", .menuPlace = "フィルタ/モノクロの印刷物", .run = RunPlainPrint},
    {.id = kBWDiffusion, .caption = "誤差拡散", .menuPlace = "フィルタ/モノクロの印刷物", .run = RunPlainPrint},
    {.id = kBWThreeLevel, .caption = "３値化", .menuPlace = "フィルタ/モノクロの印刷物", .run = RunPlainPrint},
    {.id = kColorOrdered, .caption = "組織的", .menuPlace = "フィルタ/カラーの印刷物", .run = RunPlainPrint},
    {.id = kColorDiffusion, .caption = "誤差拡散", .menuPlace = "フィルタ/カラーの印刷物", .run = RunPlainPrint},
    {.id = kColorThreeLevel, .caption = "３値化", .menuPlace = "フィルタ/カラーの印刷物", .run = RunPlainPrint},
    {.id = kMonoOrdered, .caption = "組織的", .menuPlace = "フィルタ/単一色の印刷物", .run = RunInkPrint,
     .profileKey = "soshiki_color"},
    {.id = kMonoDiffusion, .caption = "誤差拡散", .menuPlace = "フィルタ/単一色の印刷物", .run = RunInkPrint,
     .profileKey = "gosakakusan_color"},
    {.id = kMonoThree, .caption = "３値化", .menuPlace = "フィルタ/単一色の印刷物", .run = RunInkPrint,
     .profileKey = "sanchi_color"},
    {.id = kDuoOrdered, .caption = "組織的", .menuPlace = "フィルタ/２色の印刷物", .run = RunDuoPrint, .mode = 16},
    {.id = kDuoDiffusion, .caption = "誤差拡散", .menuPlace = "フィルタ/２色の印刷物", .run = RunDuoPrint, .mode = 17},
    {.id = kDuoThree, .caption = "３値化", .menuPlace = "フィルタ/２色の印刷物", .run = RunDuoPrint, .mode = 18},
    {.id = kStripeH, .caption = "ストライプ（水平）", .menuPlace = "フィルタ/カラーフィルタ", .run = kPatterns,
     .profileKey = "stripe1"},
    {.id = kStripeV, .caption = "ストライプ（垂直）", .menuPlace = "フィルタ/カラーフィルタ", .run = kPatterns,
     .profileKey = "stripe2"},
    {.id = kDensityHigh, .caption = "高濃度", .menuPlace = "フィルタ/カラーフィルタ", .run = kPatterns,
     .profileKey = "stripe3"},
    {.id = kDensityMid, .caption = "中濃度", .menuPlace = "フィルタ/カラーフィルタ", .run = kPatterns,
     .profileKey = "stripe5"},
    {.id = kDensityLow, .caption = "低濃度", .menuPlace = "フィルタ/カラーフィルタ", .run = kPatterns,
     .profileKey = "stripe4"},
};

// The family's row of an id whose handler is one of `runs`, or null.
const EffectCommandRow* RowOf(int id, std::initializer_list<CommandHandler> runs) {
  // Searches the shared registry rather than this file's table, so the handler check is what keeps
  // each mapper to its own family. For example, kStripeH given to MapPrintCommand has handler
  // kPatterns, which is not RunPlainPrint, so the result is null and the command is refused.
  const EffectCommandRow* row = FindEffectCommand(id);
  if (!row || std::find(runs.begin(), runs.end(), row->run) == runs.end()) return nullptr;
  return row;
}

// The status and history text: the popup's name with the method in
// brackets, except the stripes, whose menu text already says it all.
QString TextOf(const EffectCommandRow& row) {
  const QString caption = QString::fromUtf8(row.caption);
  if (row.id == kStripeH || row.id == kStripeV) return caption;
  const QString place = QString::fromUtf8(row.menuPlace);
  // Keeps the text after the last '/'. For example, フィルタ/単一色の印刷物 with 誤差拡散 gives 単一色の印刷物（誤差拡散）,
  // and 高濃度 gives カラーフィルタ（高濃度）.
  return place.section('/', -1) + "（" + caption + "）";
}

// Text and progress range (k x height); the two colour diffusions run over
// the picture twice.
EffectPlan Plan(const EffectCommandRow& row, PictureSize picture) {
  EffectPlan plan;
  plan.text = TextOf(row);
  // Only the colour diffusion and colour three-level ids take 4. On a picture 300 high they count
  // to 1200, and every other command counts to 600.
  const int k = row.id == kColorDiffusion || row.id == kColorThreeLevel ? 4 : 2;
  plan.progressUpper = k * picture.height;
  return plan;
}

// An error diffusion, refused on a picture smaller than the print kernels
// diffuse (the ink and two-colour ones are refused at the same side).
void AddDiffusion(EffectPlan& plan, PictureSize picture, KernelCall call) {
  // The call is still appended when the refusal is set.
  if (Smaller(picture, CKpImage::kDiffusionMinSide)) plan.refusal = kRefusedSmallPicture;
  plan.calls.push_back(std::move(call));
}

// An ordered dither: the threshold table, built afresh for every run, its
// side 4, then the colours.
template <class... C>
KernelCall OrderedCall(const char* name, void (CKpImage::*method)(const int*, int, C...), C... colours) {
  // The recorded text lists the call's arguments: the table name, its side 4, then one ", " and
  // detail::Arg text per colour.
  std::string text = std::string(name) + "(BayerMatrix4x4, 4";
  ((text += ", " + detail::Arg(colours)), ...);
  text += ")";
  // The lambda captures the method and colours by value. It builds the 16-entry matrix inside each
  // run, so nothing is held between runs.
  return {text, [method, colours...](CKpImage& image) {
            const std::array<int, 16> matrix = kp::kernel::BayerMatrix4x4();
            (image.*method)(matrix.data(), 4, colours...);
          }};
}

}  // namespace

// Copies the dialog's mode and both colours once RunModal has shown it with modes 16 to 18.
std::optional<DuoPrintMembers> DuoPrintMembers::FromDialog(int mode) {
  return RunModal<CColorFilterDialog>(mode, [](CColorFilterDialog& d) {
    return DuoPrintMembers{d.mode, d.color1, d.color2};
  });
}

// The switch has a case for each of the six RunPlainPrint ids, so every accepted id adds exactly
// one call.
EffectPlan MapPrintCommand(int id, PictureSize picture) {
  const EffectCommandRow* row = RowOf(id, {RunPlainPrint});
  if (!row) return Refused();
  EffectPlan plan = Plan(*row, picture);
  switch (id) {
    case kBWOrdered: plan.calls.push_back(OrderedCall("PrintBWOrdered", &CKpImage::PrintBWOrdered)); break;
    case kColorOrdered: plan.calls.push_back(OrderedCall("PrintColorOrdered", &CKpImage::PrintColorOrdered)); break;
    case kBWDiffusion: AddDiffusion(plan, picture, EFFECT_CALL(PrintBWDiffusion)); break;
    case kColorDiffusion: AddDiffusion(plan, picture, EFFECT_CALL(PrintColorDiffusion)); break;
    case kBWThreeLevel: AddDiffusion(plan, picture, EFFECT_CALL(PrintBWThreeLevel)); break;
    case kColorThreeLevel: AddDiffusion(plan, picture, EFFECT_CALL(PrintColorThreeLevel)); break;
  }
  return plan;
}

// Accepts both the one-ink rows and the pattern rows. Only the ordered one-ink print uses the
// threshold table, and only the two one-ink diffusions can be refused for size.
EffectPlan MapPickedColourCommand(int id, COLORREF colour, PictureSize picture) {
  const EffectCommandRow* row = RowOf(id, {RunInkPrint, kPatterns});
  if (!row) return Refused();
  EffectPlan plan = Plan(*row, picture);
  switch (id) {
    case kMonoOrdered:
      plan.calls.push_back(OrderedCall("PrintMonoOrdered", &CKpImage::PrintMonoOrdered, colour));
      break;
    case kMonoDiffusion: AddDiffusion(plan, picture, EFFECT_CALL(PrintMonoDiffusion, colour)); break;
    case kMonoThree: AddDiffusion(plan, picture, EFFECT_CALL(PrintMonoThree, colour)); break;
    case kStripeH: plan.calls.push_back(EFFECT_CALL(ColorStripeH, colour)); break;
    case kStripeV: plan.calls.push_back(EFFECT_CALL(ColorStripeV, colour)); break;
    case kDensityHigh: plan.calls.push_back(EFFECT_CALL(ColorDensityHigh, colour)); break;
    case kDensityLow: plan.calls.push_back(EFFECT_CALL(ColorDensityLow, colour)); break;
    case kDensityMid: plan.calls.push_back(EFFECT_CALL(ColorDensityMid, colour)); break;
  }
  return plan;
}

// Any id outside the three two-colour rows is refused before Plan runs.
EffectPlan MapDuoPrintCommand(int id, const DuoPrintMembers& m, PictureSize picture) {
  const EffectCommandRow* row = RowOf(id, {RunDuoPrint});
  if (!row) return Refused();
  EffectPlan plan = Plan(*row, picture);
  // Dark colour first: color2 where the picture is dark, color1 where light.
  switch (id) {
    case kDuoOrdered:
      // color2 is passed before color1 in all three cases, in the order the header gives: dark,
      // then light.
      plan.calls.push_back(OrderedCall("PrintDuoOrdered", &CKpImage::PrintDuoOrdered, m.color2, m.color1));
      break;
    case kDuoDiffusion: AddDiffusion(plan, picture, EFFECT_CALL(PrintDuoDiffusion, m.color2, m.color1)); break;
    case kDuoThree: AddDiffusion(plan, picture, EFFECT_CALL(PrintDuoThree, m.color2, m.color1)); break;
  }
  return plan;
}

// The span views the file's static table, which lives for the whole program.
std::span<const EffectCommandRow> PrintCommandRows() { return kRows; }

}  // namespace effects

// The main pane leaves fit mode when the fitted picture is shown reduced, so
// the dots of a print look are seen one to one.
void CPictavonDoc::EnsureActualSize() {
  CPictavonView* view = g_pView;
  // Returns silently when there is no view, the view is not in fit mode, or the zoom is 1.0 or
  // more. Only a fitted picture shown reduced, for example at zoom 0.5, gets the message.
  if (!view || !view->fitToWindow || view->zoom >= 1.0f) return;
  AfxMessageBox(effects::kSwitchToActualSize);
  // The flag is cleared before the zoom and scroll sizes are recomputed. All panes are then
  // redrawn at the new scale.
  view->fitToWindow = 0;
  view->UpdateZoom();
  view->UpdateScrollSizes();
  InvalidateAllPanes();
}

#include "effects/commands/GeometryCommands.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "document/PictavonDoc.h"
#include "document/PointSensitivityDialog.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "resources/resource_ids.h"
#include "effects/dialogs/mosaic/RollDialog.h"
#include "effects/dialogs/tone/SizeDialogs.h"
#include "effects/kernels/roll_columns.h"

namespace effects {

namespace {

constexpr int kFlipVertical = 32873;
constexpr int kFlipHorizontal = 32874;
constexpr int kFlipBoth = 32875;
constexpr int kRotate180 = 32969;
constexpr int kRotate90CW = 32967;
constexpr int kRotate90CCW = 32968;
constexpr int kFlipHalfH = 33043;
constexpr int kFlipHalfV = 33044;
constexpr int kFlipHalfHV = 33045;
constexpr int kEdgeBlack = 33019;
constexpr int kEdgeWhite = 33020;
constexpr int kResize = 33006;
constexpr int kSmoothReduce = 33007;
constexpr int kRollH = 33015;
constexpr int kRollV = 33016;
constexpr int kReducedWoven = 33056;
constexpr int kReducedTranslucent = 33057;
constexpr int kReducedKaleidoscope = 33058;

constexpr CommandHandler kPlain = RunPlain<&MapGeometryCommand>;
constexpr CommandHandler kReduced = RunDialog<ReducedImageMembers, &MapReducedImageCommand>;
constexpr CommandHandler kRoll = RunDialog<RollMembers, &MapRollCommand>;

constexpr EffectCommandRow kRows[] = {
    {.id = kFlipVertical, .caption = "垂直方向に反転", .menuPlace = "編集", .run = kPlain},
    {.id = kFlipHorizontal, .caption = "水平方向に反転", .menuPlace = "編集", .run = kPlain},
    {.id = kFlipBoth, .caption = "水平・垂直に反転", .menuPlace = "編集", .run = kPlain},
    {.id = kRotate180, .caption = "180度回転", .menuPlace = "編集", .run = kPlain},
    {.id = kRotate90CW, .caption = "時計回りに90度回転", .menuPlace = "編集", .run = kPlain},
    {.id = kRotate90CCW, .caption = "反時計回りに90度回転", .menuPlace = "編集", .run = kPlain},
    {.id = kFlipHalfH, .caption = "水平に半分を反転", .menuPlace = "編集", .run = kPlain},
    {.id = kFlipHalfV, .caption = "垂直に半分を反転", .menuPlace = "編集", .run = kPlain},
    {.id = kFlipHalfHV, .caption = "水平・垂直に半分を反転", .menuPlace = "編集", .run = kPlain},
    {.id = kResize, .caption = "拡大・縮小", .menuPlace = "編集",
     .run = RunDialog<ResizeMembers, &MapResizeCommand>, .mode = 0},
    {.id = kSmoothReduce, .caption = "綺麗に縮小", .menuPlace = "編集",
     .run = RunDialog<SmoothReduceMembers, &MapSmoothReduceCommand>},
    {.id = kReducedWoven, .caption = "縮小画像（織り込む）", .menuPlace = "編集", .run = kReduced},
    {.id = kReducedTranslucent, .caption = "縮小画像（半透明）", .menuPlace = "編集", .run = kReduced},
    {.id = kReducedKaleidoscope, .caption = "縮小画像（万華鏡）", .menuPlace = "編集", .run = kReduced},
    {.id = kEdgeBlack, .caption = "黒ベース", .menuPlace = "フィルタ/エッジ", .run = kPlain},
    {.id = kEdgeWhite, .caption = "白ベース", .menuPlace = "フィルタ/エッジ", .run = kPlain},
    {.id = kRollH, .caption = "ロール（水平）", .menuPlace = "フィルタ/変形", .run = kRoll, .mode = 1},
    {.id = kRollV, .caption = "ロール（垂直）", .menuPlace = "フィルタ/変形", .run = kRoll, .mode = 2},
};

// The menu text as status and history text; the edge tints name their
// popup first.
EffectPlan Plan(const EffectCommandRow& row) {
  EffectPlan plan;
  const QString caption = QString::fromUtf8(row.caption);
  plan.text = row.id == kEdgeBlack || row.id == kEdgeWhite ? "エッジ（" + caption + "）" : caption;
  return plan;
}

// The plan of a row whose handler is `run`, or null for any other id.
std::optional<EffectPlan> PlanFor(int id, CommandHandler run) {
  const EffectCommandRow* row = FindEffectCommand(id);
  if (!row || row->run != run) return std::nullopt;
  return Plan(*row);
}

// Another layer turned by the same kernel on a borrowed image; the layer
// itself stays where it is, whatever happens.
BYTE* TurnedLayer(const CKpImage& image, BYTE* layer, void (CKpImage::*turn)()) {
  if (!layer) return nullptr;
  CKpImage borrowed;
  borrowed.width = image.width;
  borrowed.height = image.height;
  borrowed.bytesPerPixel = image.bytesPerPixel;
  borrowed.srcPixels = layer;
  struct GiveBack {
    CKpImage& image;
    ~GiveBack() { image.srcPixels = nullptr; }
  } giveBack{borrowed};
  (borrowed.*turn)();
  return std::exchange(borrowed.pixels, nullptr);
}

// A quarter turn leaves no layer at the old size: the over and mask layers
// turn with the picture. Every new layer is made before an old one goes.
// The turn writes a new layer and only reads the source, so the picture
// itself serves as the source instead of a copy of it (the plan copies
// nothing); it is back in place when the turn fails.
KernelCall QuarterTurn(const char* name, void (CKpImage::*turn)()) {
  KernelCall call = MakeCall(name, turn);
  call.run = [turn](CKpImage& image) {
    if (!image.pixels) return;
    std::unique_ptr<BYTE[]> over(TurnedLayer(image, image.overPixels, turn));
    std::unique_ptr<BYTE[]> mask(TurnedLayer(image, image.maskPixels, turn));
    CKpImage::FreeLayer(image.srcPixels);
    image.srcPixels = std::exchange(image.pixels, nullptr);
    try {
      (image.*turn)();
    } catch (...) {
      image.pixels = std::exchange(image.srcPixels, nullptr);
      throw;
    }
    if (over) {
      CKpImage::FreeLayer(image.overPixels);
      image.overPixels = over.release();
    }
    if (mask) {
      CKpImage::FreeLayer(image.maskPixels);
      image.maskPixels = mask.release();
    }
  };
  return call;
}

// The refusal for a new size: none, or why no picture of it can be made.
const char* SizeRefusal(int width, int height) {
  if (width < 1 || height < 1) return kRefusedSetting;
  if (!CKpImage::IsValidSize(width, height)) return kRefusedLargePicture;
  return nullptr;
}

}  // namespace

std::optional<ResizeMembers> ResizeMembers::FromDialog(int mode) {
  if (!g_pDoc || !g_pDoc->baseImage) return std::nullopt;
  const auto dialog = std::make_unique<CResizeDialog>(nullptr);
  dialog->mode = mode;
  dialog->width = g_pDoc->baseImage->width;
  dialog->height = g_pDoc->baseImage->height;
  if (dialog->DoModal() == IDCANCEL) return std::nullopt;
  return ResizeMembers{dialog->mode, dialog->width, dialog->height, dialog->interpolation};
}

std::optional<SmoothReduceMembers> SmoothReduceMembers::FromDialog(int) {
  if (!g_pDoc || !g_pDoc->baseImage) return std::nullopt;
  const auto dialog = std::make_unique<CSmoothReduceDialog>(nullptr);
  dialog->width = g_pDoc->baseImage->width;
  dialog->height = g_pDoc->baseImage->height;
  if (dialog->DoModal() == IDCANCEL) return std::nullopt;
  return SmoothReduceMembers{dialog->width, dialog->height, dialog->ignoreColor};
}

std::optional<RollMembers> RollMembers::FromDialog(int mode) {
  return RunModal<CRollDialog>(mode, [](CRollDialog& d) {
    return RollMembers{d.mode, d.shading, d.angle};
  });
}

std::optional<ReducedImageMembers> ReducedImageMembers::FromDialog(int) {
  const auto dialog = std::make_unique<CPointSensitivityDialog>(nullptr);
  // A divisor is no point-editing tolerance: the profile keeps that.
  dialog->writeProfile = false;
  if (dialog->DoModal() == IDCANCEL) return std::nullopt;
  return ReducedImageMembers{dialog->sensitivity};
}

EffectPlan MapGeometryCommand(int id, PictureSize picture) {
  std::optional<EffectPlan> plan = PlanFor(id, kPlain);
  if (!plan) return Refused();
  plan->progressUpper = 2 * picture.height;
  switch (id) {
    case kFlipVertical: plan->calls.push_back(EFFECT_CALL(FlipVertical)); break;
    case kFlipHorizontal: plan->calls.push_back(EFFECT_CALL(FlipHorizontal)); break;
    case kFlipBoth: plan->calls.push_back(EFFECT_CALL(FlipBoth)); break;
    case kRotate180: plan->calls.push_back(EFFECT_CALL(Rotate180)); break;
    case kFlipHalfH: plan->calls.push_back(EFFECT_CALL(FlipHalfH)); break;
    case kFlipHalfV: plan->calls.push_back(EFFECT_CALL(FlipHalfV)); break;
    case kFlipHalfHV: plan->calls.push_back(EFFECT_CALL(FlipHalfHV)); break;
    case kEdgeBlack: plan->calls.push_back(EFFECT_CALL(EdgeBlackBase)); break;
    case kEdgeWhite: plan->calls.push_back(EFFECT_CALL(EdgeWhiteBase)); break;
    case kRotate90CW:
    case kRotate90CCW:
      plan->calls.push_back(id == kRotate90CW ? QuarterTurn("Rotate90CW", &CKpImage::Rotate90CW)
                                              : QuarterTurn("Rotate90CCW", &CKpImage::Rotate90CCW));
      plan->progressUpper = picture.width + picture.height;
      plan->changesSize = true;
      plan->copySource = false;
      break;
  }
  return *plan;
}

EffectPlan MapResizeCommand(int id, const ResizeMembers& m, PictureSize) {
  std::optional<EffectPlan> plan = PlanFor(id, RunDialog<ResizeMembers, &MapResizeCommand>);
  if (!plan) return Refused();
  plan->progressUpper = 2 * m.height;
  plan->changesSize = true;
  if (m.interpolation == 0)
    plan->calls.push_back(EFFECT_CALL(ScaleNearest, m.width, m.height));
  else if (m.interpolation == 1)
    plan->calls.push_back(EFFECT_CALL(ScaleBilinear, m.width, m.height));
  else
    plan->refusal = kRefusedSetting;
  if (const char* refusal = SizeRefusal(m.width, m.height)) plan->refusal = refusal;
  return *plan;
}

EffectPlan MapSmoothReduceCommand(int id, const SmoothReduceMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = PlanFor(id, RunDialog<SmoothReduceMembers, &MapSmoothReduceCommand>);
  if (!plan) return Refused();
  plan->progressUpper = 2 * m.height;
  plan->changesSize = true;
  // The colour is left out of the averages whether or not the dialog's
  // check box is set.
  plan->calls.push_back(EFFECT_CALL(SmoothReduce, m.width, m.height, m.ignoreColor));
  // Only a reduction: a larger side would average nothing.
  if (m.width >= picture.width || m.height >= picture.height) plan->refusal = kRefusedSetting;
  if (const char* refusal = SizeRefusal(m.width, m.height)) plan->refusal = refusal;
  return *plan;
}

EffectPlan MapRollCommand(int id, const RollMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = PlanFor(id, kRoll);
  if (!plan) return Refused();
  const bool across = id == kRollH;
  // The side that the cylinder wraps; the other one stays.
  const int side = across ? picture.width : picture.height;
  // Negated as an integer: no shading is +0, not -0.
  const double shade = static_cast<double>(-static_cast<long long>(m.shading)) / side * 30.0;
  const int shift = static_cast<int>(static_cast<long long>(m.angle) * side / 360);
  plan->calls.push_back(across ? EFFECT_CALL(RollH, shade, shift) : EFFECT_CALL(RollV, shade, shift));
  plan->progressUpper = across ? 2 * picture.height : 4 * kp::roll::Radius(picture.height);
  plan->changesSize = true;
  // A side under 7 pixels would roll to nothing.
  if (kp::roll::Radius(side) < 1) plan->refusal = kRefusedSmallPicture;
  return *plan;
}

EffectPlan MapReducedImageCommand(int id, const ReducedImageMembers& m, PictureSize picture) {
  std::optional<EffectPlan> plan = PlanFor(id, kReduced);
  if (!plan) return Refused();
  plan->progressUpper = 2 * picture.height;
  // The kernel keeps at least a row and a column of the reduced copy: a
  // divisor beyond the shorter side is that side.
  const int divisor = std::min(m.sensitivity, std::min(picture.width, picture.height));
  switch (id) {
    case kReducedWoven: plan->calls.push_back(EFFECT_CALL(ReducedWoven, divisor)); break;
    case kReducedTranslucent: plan->calls.push_back(EFFECT_CALL(ReducedTranslucent, divisor)); break;
    case kReducedKaleidoscope: plan->calls.push_back(EFFECT_CALL(ReducedKaleidoscope, divisor)); break;
  }
  if (m.sensitivity < 1) plan->refusal = m.sensitivity == 0 ? kRefusedZeroDivisor : kRefusedSetting;
  return *plan;
}

std::span<const EffectCommandRow> GeometryCommandRows() { return kRows; }

}  // namespace effects

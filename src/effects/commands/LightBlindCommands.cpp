/*
 * Turns the light-diffusion, light-source, frame and blind dialogs into effect plans. Each
 * FromDialog copies a dialog's fields into a member record. The matching Map function turns that
 * record into an EffectPlan: the status text from kTexts, progress up to twice the height, and one
 * kernel call, or a refusal for a bad radius or slat width. The light-diffusion rows run through
 * RunAbortable. It wraps every kernel call so the processing dialog stays up during the call, and
 * the Aborted exception thrown from the pump restores the picture and is caught outside
 * RunEffectCommand. kRows binds each command id to its handler, menu place and dialog mode.
 */
#include "effects/commands/LightBlindCommands.h"

#include <cstring>
#include <memory>

#include "app/MessageBox.h"
#include "app/ProcessingDialog.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/dialogs/mosaic/BlindDialog.h"
#include "effects/dialogs/mosaic/LightSourceDialog.h"
#include "effects/dialogs/tone/LightDialogs.h"
#include "platform/host.h"
#include "resources/resource_ids.h"
#include "views/PictavonView.h"

namespace effects {

namespace {

constexpr int kLightLine = 32868;
constexpr int kLightCross = 32869;
constexpr int kLightSnow = 32870;
constexpr int kLightCloud = 32871;
constexpr int kLightSphere = 32909;
constexpr int kLightCrossLaser = 32910;
constexpr int kFrame = 32935;
constexpr int kBlindVertical = 32930;
constexpr int kBlindHorizontal = 32931;
constexpr int kBlindLeftDiagonal = 32932;
constexpr int kBlindRightDiagonal = 32933;
constexpr int kBlindCross = 32937;
constexpr int kBlindDoubleDiagonal = 32938;

// ---- abortable light diffusion ------------------------------------------------------
// The spread costs bright pixels x r², so a large radius can take minutes:
// the processing dialog is up while the kernel runs, and its abort stops it.
// The kernels have no abort of their own; the row step's message pump is
// watched instead, and once the abort has cleared the busy flag the kernel
// is left by an exception, its picture restored from the source copy, and
// the frame records nothing.

struct Aborted {};

// Forwards everything to the host it replaces; throws Aborted from the pump
// once the operation is no longer busy.
class AbortWatch final : public kp::ForwardingHost {
 public:
  // The host's pump runs first because the processing dialog's abort is handled among the pumped
  // messages; only after it has run can busy be seen cleared.
  void PumpMessages() override {
    ForwardingHost::PumpMessages();
    if (!IsBusy()) throw Aborted{};
  }
};

// The processing dialog, shown for the life of the object.
class ProcessingDialogShown {
 public:
  // Shown before the kernel starts, so its abort button is live for the whole call.
  ProcessingDialogShown() {
    if (g_pView) g_pView->ShowProcessingDialog();
  }
  ~ProcessingDialogShown() {
    // Hidden without clearing busy: the step is still to be written.
    if (g_pView && g_pView->processingDialog) g_pView->processingDialog->hide();
  }
  ProcessingDialogShown(const ProcessingDialogShown&) = delete;
  ProcessingDialogShown& operator=(const ProcessingDialogShown&) = delete;
};

// Each call's run is moved into a new closure that replaces it. The guard objects live across the
// catch block, so the dialog is hidden whether the kernel returns or is aborted. The watch,
// declared last, is destroyed first.
void MakeAbortable(EffectPlan& plan) {
  for (KernelCall& call : plan.calls)
    call.run = [run = std::move(call.run)](CKpImage& image) {
      const ProcessingDialogShown dialog;
      AbortWatch watch;
      // Only an Aborted escape is handled here; any other exception passes through unchanged.
      try {
        run(image);
      } catch (const Aborted&) {
        // The kernel reads only the source copy, which still holds the
        // picture as it was.
        if (image.pixels && image.srcPixels) std::memcpy(image.pixels, image.srcPixels, image.LayerBytes());
        // Rethrown so it unwinds through RunEffectCommand to RunAbortable's catch, not swallowed
        // inside the kernel step.
        throw;
      }
    };
}

template <class Record, EffectPlan (*Map)(int, const Record&, PictureSize)>
void RunAbortable(CPictavonDoc& doc, const EffectCommandRow& row) {
  try {
    // The asking step is wrapped, not the dialog. A cancelled dialog yields no plan and nothing is
    // wrapped; otherwise each call of the mapped plan becomes abortable before the frame runs it.
    RunEffectCommand(doc, [ask = AskDialogPlan<Record, Map>(row)](PictureSize picture) {
      std::optional<EffectPlan> plan = ask(picture);
      if (plan) MakeAbortable(*plan);
      return plan;
    });
  } catch (const Aborted&) {
    // The pumps may have shown rows of the unfinished picture.
    if (g_pView) g_pView->InvalidateRect(g_pView->GetVisibleImageRect());
    AfxMessageBox(QString::fromUtf8(kp::kAbortedMessage));
  }
}

// One handler per family; each row's mode picks the dialog's variant, which the record carries
// back to the Map function.
constexpr CommandHandler kSource = RunDialog<LightSourceMembers, &MapLightSourceCommand>;
constexpr CommandHandler kBlind = RunDialog<BlindMembers, &MapBlindCommand>;

// The four light-diffusion rows give no mode and take the field's default. For the blinds,
// horizontal is mode 0 and vertical is mode 1, not the order of their ids.
constexpr EffectCommandRow kRows[] = {
    {.id = kLightLine, .caption = "ライン", .menuPlace = "フィルタ/光の拡散",
     .run = RunAbortable<LineLightMembers, &MapLineLightCommand>},
    {.id = kLightCross, .caption = "クロス", .menuPlace = "フィルタ/光の拡散",
     .run = RunAbortable<CrossLightMembers, &MapCrossLightCommand>},
    {.id = kLightSnow, .caption = "スノー", .menuPlace = "フィルタ/光の拡散",
     .run = RunAbortable<SnowLightMembers, &MapSnowLightCommand>},
    {.id = kLightCloud, .caption = "クラウド", .menuPlace = "フィルタ/光の拡散",
     .run = RunAbortable<CloudMembers, &MapCloudCommand>},
    {.id = kLightSphere, .caption = "球体", .menuPlace = "フィルタ/光源を追加", .run = kSource, .mode = 0},
    {.id = kLightCrossLaser, .caption = "クロスレーザー", .menuPlace = "フィルタ/光源を追加", .run = kSource, .mode = 1},
    {.id = kFrame, .caption = "額縁", .menuPlace = "フィルタ/その他", .run = kSource, .mode = 2},
    {.id = kBlindVertical, .caption = "縦方向", .menuPlace = "フィルタ/ブラインド", .run = kBlind, .mode = 1},
    {.id = kBlindHorizontal, .caption = "横方向", .menuPlace = "フィルタ/ブラインド", .run = kBlind, .mode = 0},
    {.id = kBlindLeftDiagonal, .caption = "左斜め", .menuPlace = "フィルタ/ブラインド", .run = kBlind, .mode = 2},
    {.id = kBlindRightDiagonal, .caption = "右斜め", .menuPlace = "フィルタ/ブラインド", .run = kBlind, .mode = 3},
    {.id = kBlindCross, .caption = "縦横", .menuPlace = "フィルタ/ブラインド", .run = kBlind, .mode = 4},
    {.id = kBlindDoubleDiagonal, .caption = "両斜め", .menuPlace = "フィルタ/ブラインド", .run = kBlind, .mode = 5},
};

// The status and history texts are not the menu texts; the two slanted
// blinds close with an ASCII parenthesis.
struct Text {
  // A command id from the constants above.
  int id;
  // UTF-8 text, decoded with QString::fromUtf8 when a plan is built.
  const char* text;
};
constexpr Text kTexts[] = {
    {kLightLine, "光の拡散（ライン）"},
    {kLightCross, "光の拡散（クロス）"},
    {kLightSnow, "光の拡散（スノー）"},
    {kLightCloud, "光の拡散（クラウド）"},
    {kLightSphere, "光源を追加（球体）"},
    {kLightCrossLaser, "光源を追加（クロスレーザー）"},
    {kFrame, "額縁"},
    {kBlindVertical, "ブラインド（縦方向）"},
    {kBlindHorizontal, "ブラインド（横方向）"},
    {kBlindLeftDiagonal, "ブラインド（左斜め)"},
    {kBlindRightDiagonal, "ブラインド（右斜め)"},
    {kBlindCross, "ブラインド（縦横）"},
    {kBlindDoubleDiagonal, "ブラインド（両斜め）"},
};

// Every command of the family: its text, progress 0 .. 2 x height.
EffectPlan Plan(int id, PictureSize picture) {
  // An id missing from kTexts leaves the text empty. A 480-row picture gets progressUpper 960.
  EffectPlan plan;
  for (const Text& t : kTexts)
    if (t.id == id) plan.text = QString::fromUtf8(t.text);
  plan.progressUpper = 2 * picture.height;
  return plan;
}

// Keeps the low eight bits only: a threshold of 300 becomes 44.
BYTE LowByte(int v) { return static_cast<BYTE>(v & 0xFF); }

// A light spread needs a radius to spread over.
void RefuseRadius(EffectPlan& plan, int radius) {
  // A radius of 0 or less sets the refusal. The kernel call already pushed stays in the plan.
  if (radius < 1) plan.refusal = kRefusedSetting;
}

}  // namespace

// Uses a fixed value of pi: 90 degrees gives about 1.5708, 180 gives about 3.1416.
double DegreesToRadians(int degrees) { return static_cast<double>(degrees) * 3.14159265358979 * (1.0 / 180.0); }

// The row's mode is passed to RunModal with the dialog type; the lambda copies the dialog's fields
// into the record.
std::optional<LineLightMembers> LineLightMembers::FromDialog(int mode) {
  return RunModal<CLineLightDialog>(
      mode, [](CLineLightDialog& d) { return LineLightMembers{d.radius, d.angle, d.threshold}; });
}

std::optional<CrossLightMembers> CrossLightMembers::FromDialog(int mode) {
  return RunModal<CCrossLightDialog>(
      mode, [](CCrossLightDialog& d) { return CrossLightMembers{d.radius, d.angle1, d.angle2, d.threshold}; });
}

std::optional<SnowLightMembers> SnowLightMembers::FromDialog(int mode) {
  return RunModal<CSnowLightDialog>(mode, [](CSnowLightDialog& d) {
    return SnowLightMembers{d.radius, d.angle1, d.angle2, d.angle3, d.threshold};
  });
}

std::optional<CloudMembers> CloudMembers::FromDialog(int mode) {
  return RunModal<CCloudDialog>(mode, [](CCloudDialog& d) { return CloudMembers{d.radius, d.threshold}; });
}

std::optional<LightSourceMembers> LightSourceMembers::FromDialog(int mode) {
  return RunModal<CLightSourceDialog>(mode, [](CLightSourceDialog& d) {
    return LightSourceMembers{d.mode, d.lightX, d.lightY, d.spread, d.lightSize, d.red, d.green, d.blue};
  });
}

std::optional<BlindMembers> BlindMembers::FromDialog(int mode) {
  return RunModal<CBlindDialog>(mode, [](CBlindDialog& d) { return BlindMembers{d.mode, d.width, d.shade, d.shade2}; });
}

EffectPlan MapLineLightCommand(int id, const LineLightMembers& m, PictureSize picture) {
  // The id is checked before any plan is built, so a row wired to the wrong Map function gets a
  // plain refusal.
  if (id != kLightLine) return Refused();
  EffectPlan plan = Plan(id, picture);
  // The angle goes from degrees to radians and the threshold is cut to a byte before they reach
  // the kernel.
  plan.calls.push_back(EFFECT_CALL(LightLine, m.radius, DegreesToRadians(m.angle), LowByte(m.threshold)));
  RefuseRadius(plan, m.radius);
  return plan;
}

EffectPlan MapCrossLightCommand(int id, const CrossLightMembers& m, PictureSize picture) {
  if (id != kLightCross) return Refused();
  EffectPlan plan = Plan(id, picture);
  plan.calls.push_back(EFFECT_CALL(LightCross, m.radius, DegreesToRadians(m.angle1), DegreesToRadians(m.angle2),
                                   LowByte(m.threshold)));
  RefuseRadius(plan, m.radius);
  return plan;
}

EffectPlan MapSnowLightCommand(int id, const SnowLightMembers& m, PictureSize picture) {
  if (id != kLightSnow) return Refused();
  EffectPlan plan = Plan(id, picture);
  plan.calls.push_back(EFFECT_CALL(LightSnow, m.radius, DegreesToRadians(m.angle1), DegreesToRadians(m.angle2),
                                   DegreesToRadians(m.angle3), LowByte(m.threshold)));
  RefuseRadius(plan, m.radius);
  return plan;
}

EffectPlan MapCloudCommand(int id, const CloudMembers& m, PictureSize picture) {
  if (id != kLightCloud) return Refused();
  EffectPlan plan = Plan(id, picture);
  plan.calls.push_back(EFFECT_CALL(LightCloud, m.radius, LowByte(m.threshold)));
  RefuseRadius(plan, m.radius);
  return plan;
}

EffectPlan MapLightSourceCommand(int id, const LightSourceMembers& m, PictureSize picture) {
  // The plan is built before the switch; an unknown id throws it away and returns Refused().
  EffectPlan plan = Plan(id, picture);
  switch (id) {
    case kLightSphere:
      plan.calls.push_back(EFFECT_CALL(LightSphere, m.lightX, m.lightY, m.spread, m.lightSize, m.red, m.green, m.blue));
      break;
    case kLightCrossLaser:
      plan.calls.push_back(
          EFFECT_CALL(LightCrossLaser, m.lightX, m.lightY, m.spread, m.lightSize, m.red, m.green, m.blue));
      break;
    case kFrame:
      // The frame takes only the size and the colour; the light position and spread are unused for
      // it.
      plan.calls.push_back(EFFECT_CALL(FrameEffect, m.lightSize, m.red, m.green, m.blue));
      break;
    default:
      return Refused();
  }
  return plan;
}

EffectPlan MapBlindCommand(int id, const BlindMembers& m, PictureSize picture) {
  EffectPlan plan = Plan(id, picture);
  // The dialog's shade is in tenths: 5 becomes 0.5, 10 becomes 1.0.
  const double shade = m.shade * 0.1;
  const double shade2 = m.shade2 * 0.1;
  switch (id) {
    case kBlindVertical: plan.calls.push_back(EFFECT_CALL(BlindVertical, m.width, shade)); break;
    case kBlindHorizontal: plan.calls.push_back(EFFECT_CALL(BlindHorizontal, m.width, shade)); break;
    case kBlindLeftDiagonal: plan.calls.push_back(EFFECT_CALL(BlindLeftDiagonal, m.width, shade)); break;
    case kBlindRightDiagonal: plan.calls.push_back(EFFECT_CALL(BlindRightDiagonal, m.width, shade)); break;
    // Only the cross and double-diagonal blinds take the second shade.
    case kBlindCross: plan.calls.push_back(EFFECT_CALL(BlindCross, m.width, shade, shade2)); break;
    case kBlindDoubleDiagonal: plan.calls.push_back(EFFECT_CALL(BlindDoubleDiagonal, m.width, shade, shade2)); break;
    default:
      return Refused();
  }
  // The slat width divides the position.
  if (m.width < 1) plan.refusal = kRefusedSetting;
  return plan;
}

// The whole static table; it lives as long as the program.
std::span<const EffectCommandRow> LightBlindCommandRows() { return kRows; }

}  // namespace effects

#include "effects/commands/LayerCommands.h"

#include <QFile>
#include <QRect>
#include <cstring>
#include <memory>

#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ModalMembers.h"
#include "effects/commands/ToneCommands.h"
#include "effects/dialogs/mosaic/AddNoiseDialog.h"
#include "effects/dialogs/mosaic/FillDialog.h"
#include "effects/dialogs/tone/ShakeDialog.h"
#include "image/KpImage.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace effects {

namespace {

constexpr int kFill = 32807;
constexpr int kColorCmy = 32806;
constexpr int kColorAverage = 32808;
constexpr int kDirectionalShake = 32824;
constexpr int kExtractOutline = 32838;
constexpr int kMeshVariant = 32839;
constexpr int kMesh = 32840;
constexpr int kExtractOutlineTwoPass = 32876;
constexpr int kExtractOutlineInverted = 32877;

constexpr int kAddImage = 32771;
constexpr int kDiscBlur = 32774;
constexpr int kLoadMaskBmp = 32780;
constexpr int kLoadOverBmp = 32782;
constexpr int kCopySrcToOver = 32798;
constexpr int kChangeOverRgb = 32810;
constexpr int kChangeOverCmy = 32811;
constexpr int kChangeOverHsb = 32813;
constexpr int kColorOverAverage = 32814;
constexpr int kDiscBlurOver = 32815;
constexpr int kNewImage = 32797;
constexpr int kMaskRampVertical = 32799;
constexpr int kMaskRampVerticalInverse = 32800;
constexpr int kMaskRampHorizontal = 32801;
constexpr int kMaskRampHorizontalInverse = 32802;
constexpr int kResetOverLayer = 1;  // the id of the standard OK button
constexpr int kAddNoiseRandom = 32843;
constexpr int kMaxOverSrc = 32857;

// ---- the mask-aware legacy sequence ---------------------------------------------------

struct Legacy {
  int id;
  const char* name;  // null: none
  // Progress range factor; 0: the sequence sets none.
  int progressFactor;
  // The staged status texts around the name.
  bool staged;
  bool listed;
};

constexpr Legacy kLegacy[] = {
    {kColorCmy, nullptr, 0, false, false},
    {kColorAverage, nullptr, 0, false, false},
    {kDirectionalShake, "ぶれ", 10, true, true},
    {kExtractOutline, "輪郭抽出", 10, true, true},
    {kMeshVariant, nullptr, 0, false, false},
    {kMesh, "網目", 10, true, false},
    {kExtractOutlineTwoPass, "輪郭抽出", 10, true, true},
    {kExtractOutlineInverted, "輪郭抽出", 12, true, true},
};

const Legacy* LegacyOf(int id) {
  for (const Legacy& l : kLegacy)
    if (l.id == id) return &l;
  return nullptr;
}

QString Name(const Legacy& l) { return l.name ? QString::fromUtf8(l.name) : QString(); }

KernelCall Status(const QString& text) {
  return {"Status(" + text.toStdString() + ")", [text](CKpImage&) {
            if (g_pMainFrame) g_pMainFrame->SetProgressText(text);
          }};
}

// The legacy sequence around the kernels: the source layer kept in the
// scratch step, the current layer copied into it, the mask filled with 255,
// the kernels, the source layer read back (the frame frees it afterwards).
EffectPlan LegacyPlan(const Legacy& l, PictureSize picture, std::vector<KernelCall> kernels) {
  EffectPlan plan;
  const QString name = Name(l);
  plan.text = name;
  plan.listed = l.listed;
  plan.copySource = false;
  // Where the sequence sets no range the kernels step the standard one.
  plan.progressUpper = (l.progressFactor ? l.progressFactor : 2) * picture.height;
  auto dumped = std::make_shared<bool>(false);
  if (l.staged) plan.calls.push_back(Status(name + "　：　編集の準備をしています。"));
  plan.calls.push_back({"DumpSrc(scratch)", [dumped](CKpImage& image) {
                          *dumped = false;
                          const std::string path = g_pDoc ? g_pDoc->GetHistoryFilePath(-1) : std::string();
                          if (image.IsSrcEmpty() || path.empty()) return;
                          image.DumpSrc(path);
                          *dumped = true;
                        }});
  plan.calls.push_back(EFFECT_CALL(CopyPixelsToSrc));
  if (l.staged) plan.calls.push_back(Status(name + "　：　マスクを初期化しています。"));
  plan.calls.push_back(EFFECT_CALL(FillMask, 255));
  if (l.staged) plan.calls.push_back(Status(name));
  for (KernelCall& k : kernels) plan.calls.push_back(std::move(k));
  plan.calls.push_back({"RestoreSrc(scratch)", [dumped](CKpImage& image) {
                          if (*dumped && !image.IsSrcEmpty()) image.RestoreSrc(g_pDoc->GetHistoryFilePath(-1));
                        }});
  return plan;
}

// The convolution of a legacy table on the base image, refused on a picture
// smaller than the table.
EffectPlan LegacyConvolution(const Legacy& l, PictureSize picture, std::vector<KernelCall> kernels, int largest) {
  EffectPlan plan = LegacyPlan(l, picture, std::move(kernels));
  if (Smaller(picture, largest)) plan.refusal = kRefusedSmallPicture;
  return plan;
}

void RunLegacy(CPictavonDoc& doc, const EffectCommandRow& row, const AskPlan& ask) {
  FrameOptions options;
  if (const Legacy* l = LegacyOf(row.id); l && l->staged) {
    const QString text = Name(*l) + "　：　表示を更新しています。";
    options.closingStep = [text] {
      if (g_pMainFrame) g_pMainFrame->SetProgressText(text);
    };
  }
  RunEffectCommand(doc, ask, options);
}

template <EffectPlan (*Map)(int, PictureSize)>
void RunLegacyPlain(CPictavonDoc& doc, const EffectCommandRow& row) {
  RunLegacy(doc, row, AskPlainPlan<Map>(row));
}

template <class Record, EffectPlan (*Map)(int, const Record&, PictureSize)>
void RunLegacyDialog(CPictavonDoc& doc, const EffectCommandRow& row) {
  RunLegacy(doc, row, AskDialogPlan<Record, Map>(row));
}

// ---- the bare layer commands ---------------------------------------------------------

bool Has(const CKpImage& image, LayerNeed need) {
  switch (need) {
    case LayerNeed::Base: return true;
    case LayerNeed::Source: return !image.IsSrcEmpty();
    case LayerNeed::Over: return !image.IsOverEmpty();
    case LayerNeed::SourceAndOver: return !image.IsSrcEmpty() && !image.IsOverEmpty();
  }
  return false;
}

void InvalidateAllPanes() {
  if (g_pView) g_pView->Invalidate();
  if (g_pCenterView) g_pCenterView->Invalidate();
  if (g_pDKPView) g_pDKPView->Invalidate();
}

void Show(int show) {
  if (show == kShowAllPanes) {
    InvalidateAllPanes();
  } else if (show != kShowNothing && g_pView) {
    g_pView->drawMode = show;
    g_pView->InvalidateRect(g_pView->GetVisibleImageRect());
  }
}

void RunLayerPlan(CPictavonDoc& doc, const LayerPlan& plan) {
  if (!Has(*doc.baseImage, plan.need)) return;
  if (!plan.refusal.isEmpty()) {
    AfxMessageBox(plan.refusal);
    return;
  }
  if (plan.calls.empty()) return;
  {
    // The routines disable the frame row by row; it comes back at the end.
    FrameDisabledGuard frame;
    frame.Disable();
    BusyGuard busy(doc);
    for (const KernelCall& call : plan.calls) call.run(*doc.baseImage);
  }
  Show(plan.show);
}

template <LayerPlan (*Map)(int, PictureSize)>
void RunLayerCommand(CPictavonDoc& doc, const EffectCommandRow& row) {
  if (doc.busy || !doc.baseImage) return;
  RunLayerPlan(doc, Map(row.id, SizeOf(*doc.baseImage)));
}

// Cancel adds nothing; OK adds the dialog's noise.
void RunAddNoiseRandom(CPictavonDoc& doc, const EffectCommandRow& row) {
  if (doc.busy || !doc.baseImage || doc.baseImage->IsSrcEmpty()) return;
  const std::optional<LegacyNoiseMembers> members = AskMembers<LegacyNoiseMembers>(row.mode);
  if (!members || !doc.baseImage) return;
  RunLayerPlan(doc, MapLegacyNoiseCommand(row.id, *members, SizeOf(*doc.baseImage)));
}

// The open-file dialog of the bitmap commands: bitmap files only, the only
// ones the loaders read.
std::optional<std::string> AskBitmapFile() {
  CFileDialog dialog(true, "bmp", QString(), OFN_HIDEREADONLY, "bmpファイル(*.bmp)|*.bmp||", nullptr);
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return QFile::encodeName(dialog.GetPathName()).toStdString();
}

void ReportOpenFailure() { AfxMessageBox(res::LoadString(IDS_OPEN_IMAGE_FAILED)); }

// The main pane follows a base image of a new size.
void FollowNewPicture() {
  if (!g_pView) return;
  g_pView->UpdateZoom();
  g_pView->UpdateScrollSizes();
}

// 32771: a bitmap file as the picture's background, with a white
// foreground and a mask of 128. The picture is replaced only once the file
// has loaded.
void RunAddImage(CPictavonDoc& doc, const EffectCommandRow&) {
  if (doc.busy) return;
  const std::optional<std::string> path = AskBitmapFile();
  if (!path) return;
  auto image = std::make_unique<CKpImage>();
  try {
    FrameDisabledGuard frame;
    frame.Disable();
    image->LoadSrcBmp(*path);
    // The current layer, as the next draw would compose it.
    image->RecomposeIfChanged();
  } catch (...) {
    ReportOpenFailure();
    return;
  }
  delete doc.baseImage;
  doc.baseImage = image.release();
  FollowNewPicture();
  InvalidateAllPanes();
}

// 32780 and 32782: a bitmap file of the picture's size as its mask or its
// foreground. A file that does not load changes nothing, the pane included.
void RunLoadLayerBmp(CPictavonDoc& doc, const EffectCommandRow& row) {
  if (doc.busy) return;
  if (!doc.baseImage || doc.baseImage->IsSrcEmpty()) {
    AfxMessageBox(res::LoadString(IDS_NO_BASE_IMAGE));
    return;
  }
  const std::optional<std::string> path = AskBitmapFile();
  if (!path || !doc.baseImage) return;
  CKpImage& base = *doc.baseImage;
  bool loaded = false;
  try {
    FrameDisabledGuard frame;
    frame.Disable();
    if (row.id == kLoadMaskBmp) {
      loaded = base.LoadMaskBmp(*path);
      if (loaded && !base.IsOverEmpty()) base.Compose();
    } else {
      // The loader replaces the layer by a new buffer only when the file fits.
      const BYTE* before = base.overPixels;
      base.LoadOverBmp(*path);
      loaded = base.overPixels != before;
    }
  } catch (...) {
    ReportOpenFailure();
    return;
  }
  if (loaded) Show(row.id == kLoadMaskBmp ? DRAW_MASK : DRAW_OVER);
}

// 32797: a picture of one colour at the fill dialog's size. Cancel keeps
// the current picture; the new one has its current layer besides the source.
void RunNewImage(CPictavonDoc& doc, const EffectCommandRow&) {
  if (doc.busy || !doc.fillDialog) return;
  doc.fillSizeEnabled = 1;
  if (doc.fillDialog->DoModal() == IDCANCEL || !doc.fillDialog) return;
  const CFillDialog& d = *doc.fillDialog;
  auto image = std::make_unique<CKpImage>(d.width, d.length, GetRValue(d.color), GetGValue(d.color),
                                          GetBValue(d.color));
  if (!image->srcPixels) {
    AfxMessageBox(kRefusedSetting);
    return;
  }
  image->pixels = image->AllocLayer();
  std::memcpy(image->pixels, image->srcPixels, image->LayerBytes());

  const QRect before = g_pView && doc.baseImage ? g_pView->GetVisibleImageRect() : QRect();
  delete doc.baseImage;
  doc.baseImage = image.release();
  if (!g_pView) return;
  g_pView->UpdateZoom();
  g_pView->drawMode = DRAW_SRC;
  g_pView->InvalidateRect(before.united(g_pView->GetVisibleImageRect()));
  g_pView->UpdateScrollSizes();
}

constexpr CommandHandler kLayer = RunLayerCommand<&MapLayerCommand>;
constexpr CommandHandler kLegacyPlain = RunLegacyPlain<&MapLegacyPlainCommand>;
constexpr CommandHandler kLegacyAdjust = RunLegacyDialog<ColorAdjustMembers, &MapLegacyAdjustCommand>;
constexpr UpdateRule kAlways = UpdateRule::None;

// Only the fill command stands in a menu and has the standard update rule;
// the others are reached by id and are enabled whenever they arrive.
constexpr EffectCommandRow kRows[] = {
    {.id = kFill, .caption = "塗りつぶし ", .menuPlace = "編集", .run = RunDialog<FillMembers, &MapFillCommand>},
    {.id = kColorCmy, .run = kLegacyAdjust, .mode = 2, .update = kAlways},
    {.id = kColorAverage, .run = kLegacyAdjust, .mode = 4, .update = kAlways},
    {.id = kDirectionalShake, .caption = "ぶれ", .run = RunLegacyDialog<LegacyShakeMembers, &MapLegacyShakeCommand>, .update = kAlways},
    {.id = kExtractOutline, .caption = "輪郭抽出", .run = kLegacyPlain, .update = kAlways},
    {.id = kMeshVariant, .run = kLegacyPlain, .update = kAlways},
    {.id = kMesh, .caption = "網目", .run = kLegacyPlain, .update = kAlways},
    {.id = kExtractOutlineTwoPass, .caption = "輪郭抽出", .run = kLegacyPlain, .update = kAlways},
    {.id = kExtractOutlineInverted, .caption = "輪郭抽出", .run = kLegacyPlain, .update = kAlways},
    {.id = kAddImage, .run = RunAddImage, .update = kAlways},
    {.id = kDiscBlur, .run = kLayer, .update = kAlways},
    {.id = kLoadMaskBmp, .run = RunLoadLayerBmp, .update = kAlways},
    {.id = kLoadOverBmp, .run = RunLoadLayerBmp, .update = kAlways},
    {.id = kCopySrcToOver, .run = kLayer, .update = kAlways},
    {.id = kChangeOverRgb, .run = kLayer, .update = kAlways},
    {.id = kChangeOverCmy, .run = kLayer, .update = kAlways},
    {.id = kChangeOverHsb, .run = kLayer, .update = kAlways},
    {.id = kColorOverAverage, .run = kLayer, .update = kAlways},
    {.id = kDiscBlurOver, .run = kLayer, .update = kAlways},
    {.id = kNewImage, .run = RunNewImage, .update = kAlways},
    {.id = kMaskRampVertical, .run = kLayer, .update = kAlways},
    {.id = kMaskRampVerticalInverse, .run = kLayer, .update = kAlways},
    {.id = kMaskRampHorizontal, .run = kLayer, .update = kAlways},
    {.id = kMaskRampHorizontalInverse, .run = kLayer, .update = kAlways},
    {.id = kResetOverLayer, .run = kLayer, .update = kAlways},
    {.id = kAddNoiseRandom, .run = RunAddNoiseRandom, .update = kAlways},
    {.id = kMaxOverSrc, .run = kLayer, .update = kAlways},
};

TableArg Disc() { return Table("DiscTable9", kp::tables::DiscTable9()); }

}  // namespace

std::string LayerPlan::CallText() const {
  EffectPlan plan;
  plan.calls = calls;
  return plan.CallText();
}

std::optional<FillMembers> FillMembers::FromDialog(int) {
  // The document's own dialog: nothing is created or deleted.
  if (!g_pDoc || !g_pDoc->fillDialog) return std::nullopt;
  CFillDialog& dialog = *g_pDoc->fillDialog;
  if (dialog.DoModal() == IDCANCEL) return std::nullopt;
  return FillMembers{dialog.width, dialog.length, dialog.color};
}

std::optional<LegacyShakeMembers> LegacyShakeMembers::FromDialog(int) {
  return RunModal<CShakeDialog>([](CShakeDialog& d) {
    return LegacyShakeMembers{d.direction};
  });
}

std::optional<LegacyNoiseMembers> LegacyNoiseMembers::FromDialog(int) {
  return RunModal<CAddNoiseDialog>([](CAddNoiseDialog& d) {
    return LegacyNoiseMembers{d.noiseType, d.size, d.roughness, d.red, d.green, d.blue};
  });
}

EffectPlan MapFillCommand(int id, const FillMembers& m, PictureSize picture) {
  if (id != kFill) return Refused();
  EffectPlan plan;
  plan.text = "塗りつぶし";
  plan.progressUpper = 2 * picture.height;
  plan.calls.push_back(EFFECT_CALL(FillPixelsColor, GetRValue(m.color), GetGValue(m.color), GetBValue(m.color)));
  return plan;
}

EffectPlan MapLegacyAdjustCommand(int id, const ColorAdjustMembers& m, PictureSize picture) {
  const auto s16 = [](int v) { return static_cast<short>(v); };
  const auto low = [](int v) { return static_cast<BYTE>(v & 0xFF); };
  switch (id) {
    case kColorCmy:
      return LegacyPlan(*LegacyOf(id), picture, {EFFECT_CALL(ChangeCMYToOver, s16(m.value1), s16(m.value2), s16(m.value3))});
    case kColorAverage:
      return LegacyPlan(*LegacyOf(id), picture,
                        {EFFECT_CALL(ColorAverageToOver, low(m.value1), low(m.value2), low(m.value3))});
    default:
      return Refused();
  }
}

EffectPlan MapLegacyShakeCommand(int id, const LegacyShakeMembers& m, PictureSize picture) {
  if (id != kDirectionalShake || m.direction < 0 || m.direction > 5) return Refused();
  // The taps as the dialog labels them: 縦横四方 the four axis taps,
  // 斜め四方 the four corners. The rows are turned over as the custom
  // filter's are, so the diagonals fall where the dialog's preview shows them.
  static constexpr int kTable[6] = {0, 1, 2, 3, 5, 4};
  static constexpr const char* kNames[6] = {"TurnedOver(ShakeTable(0))", "TurnedOver(ShakeTable(1))",
                                            "TurnedOver(ShakeTable(2))", "TurnedOver(ShakeTable(3))",
                                            "TurnedOver(ShakeTable(5))", "TurnedOver(ShakeTable(4))"};
  const kp::tables::WeightTable table = kp::tables::TurnedOver(kp::tables::ShakeTable(kTable[m.direction]));
  return LegacyConvolution(*LegacyOf(id), picture,
                           {EFFECT_CALL(Convolve, Table(kNames[m.direction], table), 11, table.divisor)}, 11);
}

EffectPlan MapLegacyPlainCommand(int id, PictureSize picture) {
  const Legacy* l = LegacyOf(id);
  if (!l) return Refused();
  switch (id) {
    case kExtractOutline:
      return LegacyConvolution(*l, picture, {EFFECT_CALL(Convolve, Table("OutlineTable7", kp::tables::OutlineTable7()), 7, 1)}, 7);
    case kMeshVariant:
      return LegacyConvolution(*l, picture, {EFFECT_CALL(Convolve, Table("MeshTable11", kp::tables::MeshTable11(10)), 11, 10)}, 11);
    case kMesh:
      return LegacyConvolution(*l, picture, {EFFECT_CALL(Convolve, Table("MeshTable11", kp::tables::MeshTable11(21)), 11, 21)}, 11);
    case kExtractOutlineTwoPass:
      // Both passes read the source layer, so the second one's picture is
      // what remains; that is how this effect has always looked.
      return LegacyConvolution(*l, picture,
                               {EFFECT_CALL(Convolve, Table("VerticalEdgeTable11", kp::tables::VerticalEdgeTable11()), 11, 1),
                                EFFECT_CALL(Convolve, Table("VerticalEdgeTable7", kp::tables::VerticalEdgeTable7()), 7, 1)},
                               11);
    case kExtractOutlineInverted:
      // The inversion reads the source layer after it took the over layer,
      // not the convolution's result; kept as the effect's look.
      return LegacyConvolution(*l, picture,
                               {EFFECT_CALL(Convolve, Table("CornerTable7", kp::tables::CornerTable7()), 7, 1),
                                EFFECT_CALL(CopyOverToSrc), EFFECT_CALL(Invert)},
                               7);
    default:
      return Refused();
  }
}

LayerPlan MapLayerCommand(int id, PictureSize picture) {
  LayerPlan plan;
  const auto ramp = [&](bool vertical, BYTE level1, BYTE level2) {
    plan.show = DRAW_PIXELS;
    // A single row or column has no ramp to fill.
    if (vertical && picture.height > 1)
      plan.calls.push_back(EFFECT_CALL(FillMaskRampV, 0, picture.height - 1, level1, level2));
    if (!vertical && picture.width > 1)
      plan.calls.push_back(EFFECT_CALL(FillMaskRampH, 0, picture.width - 1, level1, level2));
  };
  const auto one = [&](LayerNeed need, KernelCall call, int show) {
    plan.need = need;
    plan.calls.push_back(std::move(call));
    plan.show = show;
  };
  switch (id) {
    case kDiscBlur:
      one(LayerNeed::Source, EFFECT_CALL(Convolve, Disc(), 9, 57), kShowAllPanes);
      if (Smaller(picture, 9)) plan.refusal = kRefusedSmallPicture;
      break;
    case kCopySrcToOver: one(LayerNeed::Source, EFFECT_CALL(CopySrcToOver), DRAW_OVER); break;
    case kChangeOverRgb: one(LayerNeed::Over, EFFECT_CALL(ChangeOverRGB, 100, 50, 200), DRAW_OVER); break;
    case kChangeOverCmy: one(LayerNeed::Over, EFFECT_CALL(ChangeOverCMY, 0, 0, 200), DRAW_OVER); break;
    case kChangeOverHsb: one(LayerNeed::Over, EFFECT_CALL(ChangeOverHSB, 100, 50, 30), DRAW_OVER); break;
    case kColorOverAverage: one(LayerNeed::Over, EFFECT_CALL(ColorOverAverage, 100, 200, 250), DRAW_OVER); break;
    case kDiscBlurOver:
      one(LayerNeed::Over, EFFECT_CALL(ConvolveOver, Disc(), 9, 57), DRAW_OVER);
      if (Smaller(picture, 9)) plan.refusal = kRefusedSmallPicture;
      break;
    case kMaskRampVertical: ramp(true, 0, 255); break;
    case kMaskRampVerticalInverse: ramp(true, 255, 0); break;
    case kMaskRampHorizontal: ramp(false, 0, 255); break;
    case kMaskRampHorizontalInverse: ramp(false, 255, 0); break;
    case kResetOverLayer:
      plan.calls.push_back(EFFECT_CALL(CopySrcToOver));
      plan.calls.push_back(EFFECT_CALL(FillMask, 255));
      plan.show = DRAW_PIXELS;
      break;
    case kMaxOverSrc: one(LayerNeed::SourceAndOver, EFFECT_CALL(MaxOverSrc), kShowNothing); break;
    default:
      plan.refusal = kRefusedSetting;
  }
  return plan;
}

LayerPlan MapLegacyNoiseCommand(int id, const LegacyNoiseMembers& m, PictureSize) {
  LayerPlan plan;
  plan.need = LayerNeed::Source;
  // A dot of no size or no spacing is nothing to draw.
  if (id != kAddNoiseRandom || m.size < 1 || m.roughness < 1 || m.noiseType < 0 || m.noiseType > 1) {
    plan.refusal = kRefusedSetting;
    return plan;
  }
  if (m.noiseType == 0)
    plan.calls.push_back(EFFECT_CALL(AddNoiseGrid, m.red, m.green, m.blue, m.roughness, m.roughness, m.size, m.size));
  else
    plan.calls.push_back(EFFECT_CALL(AddNoiseRandom, m.red, m.green, m.blue, m.size, m.size, m.roughness));
  return plan;
}

std::span<const EffectCommandRow> LayerCommandRows() { return kRows; }

}  // namespace effects

// The outline, ink and sketch commands: for every id the chain of passes, its
// arguments, the progress range and the text; then end to end through the
// command id with the real dialogs and with scripted members.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSlider>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <variant>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/SketchCommands.h"
#include "effects/dialogs/sketch/OutlineDialog.h"
#include "effects/dialogs/sketch/SketchDialog.h"
#include "effects/kernels/directional_lines.h"
#include "support/effect_command_fixture.h"

using namespace effects;
using kptest::Bytes;
using kptest::HistoryRows;

namespace {

using kptest::Repeat;

// The dialog's start values by mode, with the three line inputs given.
SketchMembers Sketch(int mode, int vagueness, int level, int crispness = 50, int direction = 0, int size = 3,
                     int width = 2) {
  // The arguments come in a different order from the members: mode, vagueness and level come
  // first, and the three line inputs come last. For example, Sketch(2, 1, 30, 254, 0, 2, 3) gives
  // direction 0, size 2, width 3 and crispness 254.
  return {mode, direction, size, width, vagueness, level, crispness};
}

// The line stage at direction 0, size 3 and width 2. Across the rows the kernel side is 2 × size +
// 1, so size 1 gives 3, size 3 gives 7 and size 5 gives 11.
const std::string kLines = "ConvolveInverted(DirectionalLineTable(0, 3, 2), 7, 1); ";
// The ink chain. The pyramid blur runs once for each pass, which is the vagueness. Then come the
// metal step, the inverted line stage and the tone step. Pass an empty lines string for a chain
// whose line kernel cannot be built.
std::string Ink(int passes, const std::string& metal, const std::string& tone, const std::string& lines = kLines) {
  return "PictureFromSource(); CopyPixelsToOver(); " + Repeat("ConvolveOver(PyramidKernel11, 11, 472); ", passes) +
         "CopyOverToSrc(); FreeOver(); " + metal + "; CopyPixelsToSrc(); " + lines + "CopyPixelsToSrc(); " + tone +
         "; FreeSrc()";
}
// The trace chain keeps the picture in the over layer and draws the lines from a source copy. The
// greyed result becomes the mask, is inverted and joins the picture with white; all three layers
// are freed at the end.
std::string Trace(const std::string& lines = kLines) {
  return "PictureFromSource(); CopyPixelsToOver(); CopyPixelsToSrc(); " + lines +
         "CopyPixelsToSrc(); Grayscale(); CopyPixelsToMask(); InvertMask(); FillSrcColor(255, 255, 255); Compose(); "
         "FreeSrc(); FreeOver(); FreeMask()";
}
// Every sketch style starts from the trace. Then a texture step and a tone step follow, and grey
// styles add a final Grayscale. The texture and tone steps are given as text.
std::string Drawing(const std::string& texture, const std::string& tone, bool grey) {
  return Trace() + "; CopyPixelsToSrc(); " + texture + "; CopyPixelsToSrc(); " + tone +
         (grey ? "; CopyPixelsToSrc(); Grayscale()" : "") + "; FreeSrc()";
}

using Members = std::variant<OutlineMembers, SketchMembers>;

// One expected mapping: the members a dialog would hand over for an id, and the plan they must
// produce.
struct Case {
  int id;
  Members members;
  std::string calls;  // empty: refused
  int progress;       // on a picture 300 wide and 100 high
  // The status and history text of the command.
  const char* text;
};

// Ink rows show how members become arguments. Level 30 gives a metal value of 50, 10 gives 70 and
// 70 gives 10. Crispness c gives AdjustLevels(0, 255, c, 255 − c, 0), or Binarize(c) for 黒インク.
// Within each id, one more blur pass adds 100 to the progress.
const Case kCases[] = {
    {32879, OutlineMembers{0, 3, 2}, "Convolve(DirectionalLineTable(0, 3, 2), 7, 1)", 200, "輪郭を描く"},
    {32879, OutlineMembers{1, 1, 1}, "Convolve(DirectionalLineTable(1, 1, 1), 3, 1)", 200, "輪郭を描く"},
    {32879, OutlineMembers{8, 5, 5}, "Convolve(DirectionalLineTable(8, 5, 5), 11, 1)", 200, "輪郭を描く"},
    // Combinations that build no kernel: the centre, a width above the size.
    {32879, OutlineMembers{4, 3, 2}, "", 200, "輪郭を描く"},
    {32879, OutlineMembers{1, 2, 3}, "", 200, "輪郭を描く"},
    {32879, OutlineMembers{-1, 3, 2}, "", 200, "輪郭を描く"},

    {32920, Sketch(0, 2, 30), Ink(2, "MetalColor(50)", "AdjustLevels(0, 255, 50, 205, 0)"), 600, "カラーインク"},
    {32920, Sketch(0, 0, 10, 0), Ink(0, "MetalColor(70)", "AdjustLevels(0, 255, 0, 255, 0)"), 400, "カラーインク"},
    {32921, Sketch(1, 5, 70, 100), Ink(5, "MetalGray(10)", "AdjustLevels(0, 255, 100, 155, 0)"), 1000, "水墨画"},
    {32923, Sketch(2, 2, 30, 128), Ink(2, "MetalGray(50)", "Binarize(128)"), 600, "黒インク"},
    // No line kernel: the chain goes on without its line stage.
    {32923, Sketch(2, 1, 30, 254, 0, 2, 3), Ink(1, "MetalGray(50)", "Binarize(254)", ""), 500, "黒インク"},
    {32921, Sketch(1, 2, 30, 50, 4), Ink(2, "MetalGray(50)", "AdjustLevels(0, 255, 50, 205, 0)", ""), 700, "水墨画"},

    {32942, Sketch(3, 0, 0), Trace(), 400, "トレース"},
    {32942, Sketch(3, 0, 0, 0, 0, 1, 2), Trace(""), 400, "トレース"},
    {32943, Sketch(4, 5, 200),
     Drawing("Convolve(SharpenTable(5), 3, 1)", "AdjustLevels(0, 255, 200, 255, 0)", false), 600, "色鉛筆"},
    {32944, Sketch(5, 1, 0), Drawing("Convolve(SharpenTable(1), 3, 5)", "AdjustLevels(0, 255, 0, 255, 0)", true),
     700, "鉛筆"},
    {32945, Sketch(6, 3, 250), Drawing("Convolve(SharpenTable(3), 3, 3)", "Binarize(250)", false), 600, "ペン"},
    {32946, Sketch(7, 5, 200), Drawing("Spray(5)", "AdjustLevels(0, 255, 200, 255, 0)", false), 600, "パステル画"},
    {33066, Sketch(7, 15, 200), Drawing("Spray(15)", "AdjustLevels(0, 255, 200, 255, 0)", false), 600, "パステル画"},
    {32947, Sketch(8, 1, 200), Drawing("Spray(1)", "AdjustLevels(0, 255, 200, 255, 0)", true), 700, "木炭画"},
    {32948, Sketch(9, 5, 250), Drawing("Spray(5)", "Binarize(250)", false), 600, "コンテ画"},
    // The sharpen kernel exists for pressures 1..5 only; a scatter needs a size.
    {32943, Sketch(4, 0, 200), "", 600, "色鉛筆"},
    {32945, Sketch(6, 6, 250), "", 600, "ペン"},
    {32947, Sketch(8, 0, 200), "", 700, "木炭画"},
};

// Picks the mapping by which alternative the variant holds: outline members go to the outline
// mapping, and anything else must be sketch members.
EffectPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* o = std::get_if<OutlineMembers>(&m)) return MapOutlineCommand(id, *o, picture);
  return MapSketchCommand(id, std::get<SketchMembers>(m), picture);
}

}  // namespace

// Runs every row on a 300 × 100 picture. Checks the call chain, the progress upper bound and the
// text, then the refusal or the layer flags.
TEST(SketchCommandMapping, EveryIdGivesItsChainProgressAndText) {
  const PictureSize picture{300, 100};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.calls);
    const EffectPlan plan = Map(c.id, c.members, picture);
    kptest::ExpectPlan(plan, c.calls, c.progress, c.text);
    if (c.calls.empty()) {
      // A refused plan must carry the setting message, because that is the text the message box
      // shows.
      EXPECT_EQ(plan.refusal, kRefusedSetting);
      continue;
    }
    // The ink and sketch chains make their own copies; every command frees them.
    EXPECT_EQ(plan.copySource, c.id == 32879);
    EXPECT_TRUE(plan.freeSource);
  }
}

TEST(SketchCommandMapping, RowsCarryTheDialogModesAndMenuPlaces) {
  // The second id of パステル画 is in no menu and has no update handler.
  const kptest::ExpectedRow expected[] = {
      {32879, -1, "フィルタ/輪郭", "輪郭を描く"},   {32920, 0, "フィルタ/輪郭", "カラーインク"},
      {32921, 1, "フィルタ/輪郭", "水墨画"},        {32923, 2, "フィルタ/輪郭", "黒インク"},
      {32942, 3, "フィルタ/スケッチ", "トレース"},  {32943, 4, "フィルタ/スケッチ", "色鉛筆"},
      {32944, 5, "フィルタ/スケッチ", "鉛筆"},      {32945, 6, "フィルタ/スケッチ", "ペン"},
      {32946, 7, "フィルタ/スケッチ", "パステル画"}, {32947, 8, "フィルタ/スケッチ", "木炭画"},
      {32948, 9, "フィルタ/スケッチ", "コンテ画"},  {33066, 7, nullptr, "パステル", UpdateRule::None},
  };
  // Every id used in kCases is passed on, so the row check can also confirm that each row has a
  // mapping case.
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  kptest::ExpectRows(SketchCommandRows(), expected, tested);
  // Each mapping refuses an id that belongs to the other dialog, even with default members.
  EXPECT_FALSE(MapOutlineCommand(32920, OutlineMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapSketchCommand(32879, SketchMembers{}, {9, 9}).refusal.isEmpty());
  // The stages on their own.
  EXPECT_EQ(BlurRepeated(Sketch(0, 6, 30)).size(), 0u);
  EXPECT_EQ(BlurRepeated(Sketch(0, 5, 30)).size(), 5u);
  // Direction 4 is the centre, so no directional kernel exists and the line stage is absent.
  EXPECT_FALSE(ApplyDirectionalKernel(Sketch(0, 2, 30, 50, 4)).has_value());
  // Size 1 gives a kernel side of 3.
  EXPECT_EQ(ApplyDirectionalKernel(Sketch(0, 2, 30, 50, 7, 1, 1))->text,
            "ConvolveInverted(DirectionalLineTable(7, 1, 1), 3, 1)");
}

namespace {

class SketchCommandTest : public kptest::EffectCommandTest {
 protected:
  // Every test starts from a 24 × 18 picture.
  SketchCommandTest() : EffectCommandTest(24, 18) {}
  // No layer besides the picture: nothing stale for a later recomposition.
  void ExpectOnlyThePicture() {
    EXPECT_TRUE(base().IsSrcEmpty());
    EXPECT_TRUE(base().IsOverEmpty());
    EXPECT_NE(base().pixels, nullptr);
  }
  // Written by the dialog answer lambdas, so a test can check the mode the dialog was opened with.
  static inline int seenMode = -1;
};

// Nothing when the three build no kernel.
void Lines(CKpImage& i, int direction, int size, int width, bool inverted) {
  // Builds the same table the command builds, then returns early when IsUsable rejects it. This
  // mirrors the plans that drop the line stage.
  const auto t = kp::tables::DirectionalLineTable(direction, size, width);
  if (!kp::tables::IsUsable(t)) return;
  // The ink and trace chains use the inverted convolution; the outline command uses the plain one.
  // The table's size is passed as the kernel side.
  if (inverted)
    i.ConvolveInverted(t.data(), t.size, 1);
  else
    i.Convolve(t.data(), t.size, 1);
}

// The trace stage as listed: the picture's colours along its lines on white.
void TraceStage(CKpImage& i, int direction, int size, int width) {
  // The untouched picture is saved in the over layer before the lines are drawn, so the later
  // Compose still has it.
  i.CopyPixelsToOver();
  i.CopyPixelsToSrc();
  Lines(i, direction, size, width, true);
  i.CopyPixelsToSrc();
  // The line image is greyed and turned into the mask, which is inverted before the white source
  // is composed with the saved picture.
  i.Grayscale();
  i.CopyPixelsToMask();
  i.InvertMask();
  i.FillSrcColor(255, 255, 255);
  i.Compose();
  // All three layers are freed here, which is why ExpectOnlyThePicture holds after every
  // trace-based command.
  i.FreeSrc();
  i.FreeOver();
  i.FreeMask();
}

}  // namespace

TEST_F(SketchCommandTest, OutlineDialogDrawsBrightLinesAndCancelChangesNothing) {
  const std::vector<BYTE> before = Picture();
  // Radio 5 with both sliders at 2 must match Lines(i, 5, 2, 2, false) below.
  auto set = [](COutlineDialog* d) {
    d->directionRadios[5]->click();  // 右
    d->sensitivitySlider->setValue(2);
    d->strengthSlider->setValue(2);
  };
  // Cancel must leave the pixels unchanged, keep the history position at -1 and record no row.
  Answer<COutlineDialog>(set, IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(32879));
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(doc().historyPos, -1);
  EXPECT_TRUE(HistoryRows().isEmpty());

  // The expected bytes are computed from the untouched picture before the command runs.
  const std::vector<BYTE> outline = Expected([](CKpImage& i) { Lines(i, 5, 2, 2, false); });
  Answer<COutlineDialog>(set, IDOK);
  ASSERT_TRUE(ExecuteCommand(32879));
  EXPECT_EQ(Picture(), outline);
  EXPECT_NE(Picture(), before);
  // The first recorded step's file holds the result.
  EXPECT_EQ(kptest::StepBytes(0), outline);
  EXPECT_EQ(HistoryRows(), QStringList{"輪郭を描く"});
  ExpectOnlyThePicture();

  // A width above the size builds no kernel: refused, nothing recorded.
  ScopedMemberSource<OutlineMembers> invalid([](int) { return std::optional(OutlineMembers{1, 2, 3}); });
  kptest::MessageBoxRecorder boxes;
  ASSERT_TRUE(ExecuteCommand(32879));
  EXPECT_EQ(boxes.texts, std::vector<QString>{kRefusedSetting});
  EXPECT_EQ(Picture(), outline);
  // The position stays on the outline step, and no second step file is written.
  EXPECT_EQ(doc().historyPos, 0);
  EXPECT_EQ(HistoryRows(), QStringList{"輪郭を描く"});
  EXPECT_FALSE(kptest::StepFileExists(1));
}

TEST_F(SketchCommandTest, InkWashRunsItsChainThroughTheSketchDialog) {
  base().FillMask(90);  // left as it was: the ink chain makes no mask
  const std::vector<BYTE> mask = Bytes(base(), base().maskPixels);
  const std::vector<BYTE> before = Picture();
  auto set = [](CSketchDialog* d) {
    // Records the mode so the test can confirm that 水墨画 opens the dialog in mode 1.
    seenMode = d->mode;
    d->directionRadios[1]->click();  // 上
    d->strengthSlider->setValue(1);
    d->vaguenessSlider->setValue(1);
    d->brightnessSlider->setValue(40);
    d->crispnessSlider->setValue(20);
  };
  Answer<CSketchDialog>(set, IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(32921));
  EXPECT_EQ(seenMode, 1);
  EXPECT_EQ(Picture(), before);
  EXPECT_TRUE(HistoryRows().isEmpty());

  // The dialog values traced through: one vagueness pass gives a single pyramid blur, and
  // brightness 40 gives MetalGray(40). Direction 1 with strength 1 gives Lines(1, 3, 1), and
  // crispness 20 gives AdjustLevels(0, 255, 20, 235, 0).
  const std::vector<BYTE> ink = Expected([](CKpImage& i) {
    const auto pyramid = kp::tables::PyramidKernel11();
    i.CopyPixelsToOver();
    i.ConvolveOver(pyramid.data(), 11, 472);
    i.CopyOverToSrc();
    i.FreeOver();
    i.MetalGray(40);
    i.CopyPixelsToSrc();
    Lines(i, 1, 3, 1, true);
    i.CopyPixelsToSrc();
    i.AdjustLevels(0, 255, 20, 235, 0);
  }, false);
  Answer<CSketchDialog>(set, IDOK);
  ASSERT_TRUE(ExecuteCommand(32921));
  EXPECT_EQ(Picture(), ink);
  EXPECT_EQ(kptest::StepBytes(0), ink);
  EXPECT_EQ(HistoryRows(), QStringList{"水墨画"});
  ExpectOnlyThePicture();
  // The mask is compared byte for byte to confirm the chain never touched it.
  EXPECT_EQ(Bytes(base(), base().maskPixels), mask);
  // Walks the pixels three bytes at a time. It skips any bytes past 3 × width in each stride, so
  // only real pixels must have equal channels.
  for (std::size_t k = 0; k + 2 < ink.size(); k += 3)
    if (k % static_cast<std::size_t>(base().Stride()) < static_cast<std::size_t>(3 * base().width)) {
      ASSERT_TRUE(ink[k] == ink[k + 1] && ink[k] == ink[k + 2]) << "grey at byte " << k;
    }
}

TEST_F(SketchCommandTest, ColourPencilComposesTheLinesOnWhiteAndFreesItsLayers) {
  base().FillMask(30);  // replaced and freed by the chain
  ScopedMemberSource<SketchMembers> members(
      [](int mode) { return std::optional(SketchMembers{mode, 2, 2, 1, 3, 60, 0}); });
  const std::vector<BYTE> before = Picture();
  const std::vector<BYTE> pencil = Expected([](CKpImage& i) {
    TraceStage(i, 2, 2, 1);
    const auto sharpen = kp::tables::SharpenTable(3);
    i.CopyPixelsToSrc();
    i.Convolve(sharpen.data(), 3, 3);
    i.CopyPixelsToSrc();
    i.AdjustLevels(0, 255, 60, 255, 0);
  }, false);
  ASSERT_TRUE(ExecuteCommand(32943));
  EXPECT_EQ(Picture(), pencil);
  EXPECT_EQ(kptest::StepBytes(0), pencil);
  ExpectOnlyThePicture();
  // The chain replaced the preset mask and freed it.
  EXPECT_TRUE(base().IsMaskEmpty());

  EXPECT_NE(pencil, before);

  // A trace on top of the pencil result adds a second history row. Undo must return the pencil
  // bytes, and redo the traced ones.
  ASSERT_TRUE(ExecuteCommand(32942));
  const std::vector<BYTE> traced = Picture();
  EXPECT_EQ(HistoryRows(), (QStringList{"色鉛筆", "トレース"}));
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), pencil);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), traced);
}

TEST_F(SketchCommandTest, StylesGiveGreyOrBlackAndWhitePictures) {
  ScopedMemberSource<SketchMembers> members([](int mode) {
    // Modes below 3 use vagueness 2 and crispness 128. Later modes use level 120 and vagueness 4,
    // or 3 from mode 7 on. Both values stay inside the sharpen range of 1..5, and the spray size
    // is nonzero.
    SketchMembers m{mode, 0, 3, 2, 2, 30, 128};
    if (mode >= 3) m = {mode, 0, 3, 2, mode >= 7 ? 3 : 4, 120, 0};
    return std::optional(m);
  });
  enum Kind { kGrey, kTwoLevel };
  const std::pair<int, Kind> cases[] = {{32921, kGrey}, {32944, kGrey},     {32947, kGrey},
                                        {32923, kTwoLevel}, {32945, kTwoLevel}, {32948, kTwoLevel}};
  for (const auto& [id, kind] : cases) {
    SCOPED_TRACE(id);
    // A fresh picture for each id, so one style's output never feeds the next.
    kptest::SetPictures(24, 18);
    ASSERT_TRUE(ExecuteCommand(id));
    for (int row = 0; row < base().height; ++row)
      for (int x = 0; x < base().width; ++x) {
        const kptest::Rgb p = kptest::GetPixel(base().pixels, base().width, x, row);
        ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << row;
        // Two-level styles may only give 0 or 255. Grey styles only need equal channels.
        ASSERT_TRUE(kind == kGrey || p.r == 0 || p.r == 255) << x << "," << row;
      }
  }
  // The second id of パステル画 is the same command.
  kptest::SetPictures(24, 18);
  ASSERT_TRUE(ExecuteCommand(32946));
  const std::vector<BYTE> pastel = Picture();
  kptest::SetPictures(24, 18);
  // The second pastel id must produce the same bytes as 32946, and its history text is the full
  // command text.
  ASSERT_TRUE(ExecuteCommand(33066));
  EXPECT_EQ(Picture(), pastel);
  EXPECT_EQ(HistoryRows().back(), "パステル画");
}

TEST_F(SketchCommandTest, FlatPictureTracesToWhitePaper) {
  delete doc().baseImage;
  // A single-colour 12 × 9 picture replaces the base image.
  doc().baseImage = kptest::MakeSolid(12, 9, {40, 120, 200}).release();
  ScopedMemberSource<SketchMembers> members(
      [](int mode) { return std::optional(SketchMembers{mode, 8, 2, 2, 2, 30, 254}); });
  const auto paper = kptest::MakeSolid(12, 9, {255, 255, 255});
  const std::vector<BYTE> white = Bytes(*paper, paper->pixels);
  for (int id : {32942, 32923}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(ExecuteCommand(id));
    EXPECT_EQ(Picture(), white);
  }
}

// A new image has only its source layer; the chains start from it.
TEST_F(SketchCommandTest, PictureWithOnlyASourceLayerIsDrawnToo) {
  ScopedMemberSource<SketchMembers> members(
      [](int mode) { return std::optional(SketchMembers{mode, 0, 3, 2, 5, 200, 0}); });
  // The expected bytes come from the normal picture before its pixels are moved into the source
  // layer.
  const std::vector<BYTE> pastel = Expected([](CKpImage& i) {
    TraceStage(i, 0, 3, 2);
    i.CopyPixelsToSrc();
    i.Spray(5);
    i.CopyPixelsToSrc();
    i.AdjustLevels(0, 255, 200, 255, 0);
  }, false);
  // Copies the pixels into the source layer and frees them. The chain must then start from the
  // source layer alone.
  base().CopyPixelsToSrc();
  base().FreePixels();
  ASSERT_TRUE(ExecuteCommand(32946));
  EXPECT_EQ(Picture(), pastel);
  ExpectOnlyThePicture();
}

// A line kernel that cannot be built leaves the chain without its line stage.
TEST_F(SketchCommandTest, ChainWithoutALineKernelStillRecordsItsPicture) {
  // Size 2 with width 3 builds no line kernel, so the trace runs without its line stage.
  ScopedMemberSource<SketchMembers> members(
      [](int mode) { return std::optional(SketchMembers{mode, 0, 2, 3, 2, 30, 0}); });
  // The picture over white, each pixel weighed by its own inverted grey.
  const std::vector<BYTE> composed = Expected([](CKpImage& i) { TraceStage(i, 0, 2, 3); }, false);
  ASSERT_TRUE(ExecuteCommand(32942));
  EXPECT_EQ(Picture(), composed);
  EXPECT_EQ(HistoryRows(), QStringList{"トレース"});
  ExpectOnlyThePicture();
}

TEST_F(SketchCommandTest, PicturesSmallerThanTheKernelsStayInside) {
  ScopedMemberSource<SketchMembers> members(
      [](int mode) { return std::optional(SketchMembers{mode, 8, 5, 5, 5, 30, 50}); });
  ScopedMemberSource<OutlineMembers> outline([](int) { return std::optional(OutlineMembers{0, 5, 5}); });
  int step = 0;
  // The test pictures are 1 × 1, 3 × 2 and 1 × 5, each smaller than the kernels in at least one
  // direction.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{1, 5}}) {
    kptest::SetPictures(w, h);
    for (const EffectCommandRow& row : SketchCommandRows()) {
      SCOPED_TRACE(testing::Message() << row.id << " on " << w << "x" << h);
      ASSERT_TRUE(ExecuteCommand(row.id));
      // Each run must record one history step. The count carries on across picture sizes, so no
      // command may be refused or skipped.
      EXPECT_EQ(doc().historyPos, step++);
      ExpectOnlyThePicture();
    }
  }
}

// The blur, sharpen, noise and neighbourhood commands: for every id the
// kernel calls, their arguments, the progress range and the text; then end to
// end through the command id with the real dialogs and with scripted members.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/Profile.h"
#include "effects/commands/BlurCommands.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/dialogs/mosaic/AddNoiseDialog.h"
#include "effects/dialogs/mosaic/OffsetShakeDialog.h"
#include "effects/dialogs/tone/BlurDialog.h"
#include "effects/dialogs/tone/CustomFilterDialog.h"
#include "effects/dialogs/tone/MinMaxDialog.h"
#include "effects/dialogs/tone/UnsharpMaskDialog.h"
#include "effects/previews/preview_frame.h"
#include "support/effect_command_fixture.h"

using namespace effects;
using kptest::Bytes;
using kptest::HistoryRows;

namespace {

// Marks a command that maps without members; Map passes it to MapPlainBlurCommand.
struct Plain {};
using Members = std::variant<Plain, BlurLevelMembers, FlowingBlurMembers, CustomFilterMembers, OffsetShakeMembers,
                             MinMaxMembers, AddNoiseMembers>;

// Chooses the mapping function by the alternative m holds; any alternative not tested above, which
// here is only Plain, falls through to the plain mapping.
EffectPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* b = std::get_if<BlurLevelMembers>(&m)) return MapBlurCommand(id, *b, picture);
  if (const auto* f = std::get_if<FlowingBlurMembers>(&m)) return MapFlowingBlurCommand(id, *f, picture);
  if (const auto* c = std::get_if<CustomFilterMembers>(&m)) return MapCustomFilterCommand(id, *c, picture);
  if (const auto* s = std::get_if<OffsetShakeMembers>(&m)) return MapOffsetShakeCommand(id, *s, picture);
  if (const auto* x = std::get_if<MinMaxMembers>(&m)) return MapMinMaxCommand(id, *x, picture);
  if (const auto* n = std::get_if<AddNoiseMembers>(&m)) return MapAddNoiseCommand(id, *n, picture);
  return MapPlainBlurCommand(id, picture);
}

using kptest::Repeat;

// One pass of the strong blur, written as ExpectPlan expects to read it; Strong(n) puts the pass n
// times between the layer copies.
const std::string kPyramidPass = "ConvolveOver(PyramidKernel11, 11, 472); ";
std::string Strong(int passes) {
  return "PictureFromSource(); CopyPixelsToOver(); " + Repeat(kPyramidPass, passes) + "CopyOverToPixels(); FreeOver()";
}
// The flowing blur copies the source layer, filters it over with the line table of the given step,
// then frees the source copy itself.
std::string Flowing(int step, int passes) {
  return "CopySrcToOver(); " + Repeat("ConvolveOver(FlowLineTable(" + std::to_string(step) + "), 11, 58); ", passes) +
         "FreeSrc(); CopyOverToPixels(); FreeOver()";
}

// A custom grid with a single weight of 1 at one of its 121 cells; cell 60 is the centre and cell
// 0 the top left.
CustomFilterMembers Grid(int cell, int divisor) {
  CustomFilterMembers m;
  m.weights[static_cast<std::size_t>(cell)] = 1;
  m.divisor = divisor;
  return m;
}

// How the plan must treat the source layer: standard plans copy and free it, while the strong
// chain does neither and the flowing chain frees its own copy.
enum Layers { kStandard, kStrongChain, kFlowChain };

struct Case {
  int id;
  Members members;
  std::string calls;  // empty: refused
  int progress;       // on a picture 300 wide and 100 high
  const char* text;
  Layers layers = kStandard;
};

// Worked values from the rows: blur levels 1, 3 and 5 give kernels of size 3, 7 and 11 with
// divisors 64, 264 and 472, and levels 0 and 6 are refused. The strong blur runs level + 1 passes
// (300 for level 1, 700 for level 5); the flowing blur takes step and strength, runs strength + 1
// passes, and refuses step 10 or strength 0. Sharpen divisors fall from 5 at level 1 to 1 at level
// 5. For noise, the third member picks the grid or random kernel, and a value of 2 is refused.
const Case kCases[] = {
    {32809, BlurLevelMembers{1, 1}, "Convolve(PyramidTable(1), 3, 64)", 200, "ぼかし"},
    {32809, BlurLevelMembers{1, 3}, "Convolve(PyramidTable(3), 7, 264)", 200, "ぼかし"},
    {32809, BlurLevelMembers{1, 5}, "Convolve(PyramidTable(5), 11, 472)", 200, "ぼかし"},
    {32809, BlurLevelMembers{1, 0}, "", 200, "ぼかし"},
    {32809, BlurLevelMembers{1, 6}, "", 200, "ぼかし"},
    {32822, BlurLevelMembers{3, 1}, Strong(2), 300, "ぼかし強", kStrongChain},
    {32822, BlurLevelMembers{3, 5}, Strong(6), 700, "ぼかし強", kStrongChain},
    {32822, BlurLevelMembers{3, 0}, "", 200, "ぼかし強", kStrongChain},
    {32823, FlowingBlurMembers{5, 1, 1}, Flowing(1, 2), 300, "流れるように", kFlowChain},
    {32823, FlowingBlurMembers{5, 9, 5}, Flowing(9, 6), 700, "流れるように", kFlowChain},
    {32823, FlowingBlurMembers{5, 4, 3}, Flowing(4, 4), 500, "流れるように", kFlowChain},
    {32823, FlowingBlurMembers{5, 10, 1}, "", 300, "流れるように", kFlowChain},
    {32823, FlowingBlurMembers{5, 1, 0}, "", 200, "流れるように", kFlowChain},
    // The range is width + 2 x height.
    {33071, BlurLevelMembers{4, 3}, "GaussBlur(3)", 500, "ガウスぼかし"},
    {33071, BlurLevelMembers{4, 30}, "GaussBlur(30)", 500, "ガウスぼかし"},
    {33071, BlurLevelMembers{4, 0}, "", 500, "ガウスぼかし"},
    {32818, BlurLevelMembers{2, 1}, "Convolve(SharpenTable(1), 3, 5)", 200, "シャープ"},
    {32818, BlurLevelMembers{2, 5}, "Convolve(SharpenTable(5), 3, 1)", 200, "シャープ"},
    {32818, BlurLevelMembers{2, 0}, "", 200, "シャープ"},
    {32820, Grid(60, 1), "Convolve(CustomGridTable, 11, 1)", 200, "カスタムフィルタ"},
    {32820, Grid(0, 3200), "Convolve(CustomGridTable, 11, 3200)", 200, "カスタムフィルタ"},
    {32820, Grid(60, 0), "", 200, "カスタムフィルタ"},
    {32853, OffsetShakeMembers{7, -3}, "Shake(7, -3)", 200, "ぶれ"},
    {32853, OffsetShakeMembers{-150, 50}, "Shake(-150, 50)", 200, "ぶれ"},
    {32855, MinMaxMembers{0, 10, 0}, "MaxBrightness(10, 0)", 200, "明るさの最大値"},
    {32855, MinMaxMembers{0, 1, 8}, "MaxBrightness(1, 8)", 200, "明るさの最大値"},
    {32856, MinMaxMembers{1, 20, 5}, "MinBrightness(20, 5)", 200, "明るさの最小値"},
    {32856, MinMaxMembers{1, 20, 9}, "", 200, "明るさの最小値"},
    {32855, MinMaxMembers{0, 0, 1}, "", 200, "明るさの最大値"},
    {32842, AddNoiseMembers{3, 100, 0, 255, 0, 10}, "AddNoiseGrid(255, 0, 10, 100, 100, 3, 3)", 300, "ノイズを加える"},
    {32842, AddNoiseMembers{3, 100, 1, 255, 0, 10}, "AddNoiseRandom(255, 0, 10, 3, 3, 100)", 300, "ノイズを加える"},
    {32842, AddNoiseMembers{1, 10000, 1, 1, 2, 3}, "AddNoiseRandom(1, 2, 3, 1, 1, 10000)", 300, "ノイズを加える"},
    {32842, AddNoiseMembers{3, 100, 2, 0, 0, 0}, "", 300, "ノイズを加える"},
    {32842, AddNoiseMembers{3, 0, 0, 0, 0, 0}, "", 300, "ノイズを加える"},
    {32842, AddNoiseMembers{0, 100, 1, 0, 0, 0}, "", 300, "ノイズを加える"},
    {32844, Plain{}, "Median3x3()", 200, "ノイズを除去"},
};

}  // namespace

TEST(BlurCommandMapping, EveryIdGivesItsKernelsProgressAndText) {
  const PictureSize picture{300, 100};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.calls);
    const EffectPlan plan = Map(c.id, c.members, picture);
    kptest::ExpectPlan(plan, c.calls, c.progress, c.text);
    // A refused plan has no layer handling to check.
    if (c.calls.empty()) continue;
    // The strong blur makes no source copy and leaves the source layer alone;
    // the flowing blur frees its copy itself.
    EXPECT_EQ(plan.copySource, c.layers != kStrongChain);
    EXPECT_EQ(plan.freeSource, c.layers != kStrongChain);
  }
  // A zero divisor has its own refusal text.
  EXPECT_EQ(MapCustomFilterCommand(32820, Grid(60, 0), picture).refusal, kRefusedZeroDivisor);
  // Gaussian blur on a picture 100 wide and 50 high: 0 .. 200.
  EXPECT_EQ(MapBlurCommand(33071, BlurLevelMembers{4, 5}, {100, 50}).progressUpper, 200);
}

TEST(BlurCommandMapping, RowsCarryTheDialogModesAndMenuPlaces) {
  // The second column is the dialog mode each command opens its dialog with, matching the first
  // member in kCases; -1 marks a command opened with no mode.
  const kptest::ExpectedRow expected[] = {
      {32809, 1, "フィルタ/ぼかし", "ぼかし "},          {32822, 3, "フィルタ/ぼかし", "ぼかし強 "},
      {32823, 5, "フィルタ/ぼかし", "流れるように "},    {33071, 4, "フィルタ/ぼかし", "ガウスぼかし"},
      {32818, 2, "フィルタ/シャープ", "シャープ "},      {32820, -1, "フィルタ/その他", "カスタムフィルタ "},
      {32853, -1, "フィルタ/その他", "ぶれ"},            {32855, 0, "フィルタ/明るさの", "明るさの最大値"},
      {32856, 1, "フィルタ/明るさの", "明るさの最小値"}, {32842, -1, "フィルタ/ノイズ", "ノイズを加える "},
      {32844, -1, "フィルタ/ノイズ", "ノイズを除去"},
  };
  // The ids covered by kCases, so ExpectRows can compare them against every row BlurCommandRows
  // gives.
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  kptest::ExpectRows(BlurCommandRows(), expected, tested);
  // Each mapping refuses the ids of the others.
  EXPECT_FALSE(MapBlurCommand(32823, BlurLevelMembers{1, 1}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapFlowingBlurCommand(32809, FlowingBlurMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapMinMaxCommand(32809, MinMaxMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapPlainBlurCommand(32809, {9, 9}).refusal.isEmpty());
}

namespace {

// Runs commands through their real dialogs and compares the result with a kernel applied by hand
// to the same picture.
class BlurCommandTest : public kptest::EffectCommandTest {
 protected:
  // Cancel changes nothing; OK records what `kernel` makes of the picture
  // as the next step under `text`.
  template <class D>
  void Check(int id, std::function<void(D*)> set, const std::function<void(CKpImage&)>& kernel, const char* text) {
    SCOPED_TRACE(id);
    const std::vector<BYTE> before = Picture();
    const int pos = doc().historyPos;
    const QStringList rows = HistoryRows();
    // A cancelled dialog must leave picture, position and rows exactly as they were.
    Answer<D>(set, IDCANCEL);
    ASSERT_TRUE(ExecuteCommand(id));
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(doc().historyPos, pos);
    EXPECT_EQ(HistoryRows(), rows);

    // Computed from the picture before the OK run changes it.
    const std::vector<BYTE> expected = Expected(kernel);
    Answer<D>(set, IDOK);
    ASSERT_TRUE(ExecuteCommand(id));
    // Makes sure the chosen settings really change the picture, so the equality on the next line
    // is not met by an unchanged picture.
    EXPECT_NE(Picture(), before);
    EXPECT_EQ(Picture(), expected);
    EXPECT_EQ(doc().historyPos, pos + 1);
    EXPECT_EQ(kptest::StepBytes(pos + 1), expected);
    EXPECT_EQ(HistoryRows(), rows + QStringList{text});
    EXPECT_TRUE(base().IsSrcEmpty());
  }
  // Static so the setter lambdas, which capture nothing, can hand back the mode the dialog was
  // opened with.
  static inline int seenMode = -1;
};

}  // namespace

TEST_F(BlurCommandTest, RemoveNoiseRunsWithoutDialogAndUndoRedoWalkIt) {
  // A white speck at (6, 5) that the 3 by 3 median removes, so the first step differs from the
  // opening picture.
  kptest::SetPixel(base().pixels, base().width, 6, 5, {255, 255, 255});  // a speck to remove
  const std::vector<BYTE> original = Picture();
  const std::vector<BYTE> median = Expected([](CKpImage& i) { i.Median3x3(); });
  ASSERT_TRUE(ExecuteCommand(32844));
  EXPECT_EQ(Picture(), median);
  EXPECT_EQ(kptest::StepBytes(0), median);
  EXPECT_EQ(HistoryRows(), QStringList{"ノイズを除去"});
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(0));
  EXPECT_TRUE(base().IsSrcEmpty());

  // Supplies sharpen level 2 in place of the dialog; level 2 maps to SharpenTable(2) with size 3
  // and divisor 4.
  ScopedMemberSource<BlurLevelMembers> source([](int mode) { return std::optional(BlurLevelMembers{mode, 2}); });
  const std::vector<BYTE> sharpened = Expected([](CKpImage& i) {
    const auto t = kp::tables::SharpenTable(2);
    i.Convolve(t.data(), 3, 4);
  });
  ASSERT_TRUE(ExecuteCommand(32818));
  EXPECT_EQ(Picture(), sharpened);
  EXPECT_EQ(HistoryRows(), (QStringList{"ノイズを除去", "シャープ"}));
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), median);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), sharpened);
  // The speck made the median step a real change, so the undo check above cannot pass on an
  // unchanged picture.
  EXPECT_NE(original, median);
}

TEST_F(BlurCommandTest, BlurDialogsHandTheirLevelToTheKernel) {
  // Blur strength 2 gives a 5 by 5 pyramid with divisor 156, between the 3 and 7 sizes of levels 1
  // and 3.
  Check<CBlurDialog>(
      32809,
      [](CBlurDialog* d) {
        seenMode = d->mode;
        d->strengthSlider->setValue(2);
      },
      [](CKpImage& i) {
        const auto t = kp::tables::PyramidTable(2);
        i.Convolve(t.data(), 5, 156);
      },
      "ぼかし");
  EXPECT_EQ(seenMode, 1);
  Check<CBlurDialog>(
      33071,
      [](CBlurDialog* d) {
        seenMode = d->mode;
        d->strengthSlider->setValue(4);
      },
      [](CKpImage& i) { i.GaussBlur(4.0); }, "ガウスぼかし");
  EXPECT_EQ(seenMode, 4);
  // The flowing blur opens the unsharp mask dialog in mode 5; strength 3 picks FlowLineTable(3),
  // and effect 1 gives two passes, effect + 1. The chain leaves the source layer free, as Check
  // requires.
  Check<CUnsharpMaskDialog>(
      32823,
      [](CUnsharpMaskDialog* d) {
        seenMode = d->mode;
        d->strengthSlider->setValue(3);
        d->effectSlider->setValue(1);
      },
      [](CKpImage& i) {
        const auto t = kp::tables::FlowLineTable(3);
        i.CopySrcToOver();
        i.ConvolveOver(t.data(), 11, 58);
        i.ConvolveOver(t.data(), 11, 58);
        i.CopyOverToPixels();
        i.FreeOver();
      },
      "流れるように");
  EXPECT_EQ(seenMode, 5);
}

TEST_F(BlurCommandTest, NeighbourhoodDialogsHandTheirMembersToTheKernel) {
  // The minimum-brightness command opens its dialog in mode 1; radius 2 and the eighth shape
  // button become the kernel's arguments.
  Check<CMinMaxDialog>(
      32856,
      [](CMinMaxDialog* d) {
        seenMode = d->mode;
        d->radiusSlider->setValue(2);
        d->shapeButtons[7]->click();
      },
      [](CKpImage& i) { i.MinBrightness(2, 7); }, "明るさの最小値");
  EXPECT_EQ(seenMode, 1);
  Check<COffsetShakeDialog>(
      32853,
      [](COffsetShakeDialog* d) {
        d->offsetXSlider->setValue(-4);
        d->offsetYSlider->setValue(3);
      },
      [](CKpImage& i) { i.Shake(-4, 3); }, "ぶれ");
  Check<CCustomFilterDialog>(
      32820,
      [](CCustomFilterDialog* d) {
        d->weightEdits[60]->setText("2");
        d->weightEdits[59]->setText("1");
        d->divisorEdit->setText("3");
      },
      [](CKpImage& i) {
        std::array<int, 121> grid{};
        grid[60] = 2;
        grid[59] = 1;
        const auto t = kp::tables::CustomGridTable(grid, 3);
        i.Convolve(t.data(), 11, 3);
      },
      "カスタムフィルタ");
  // The noise colour comes from the profile, not from the dialog, so it is written first and turns
  // up as the kernel's first three arguments.
  WriteProfileInt("color", "Noise", static_cast<int>(RGB(200, 10, 30)));
  Check<CAddNoiseDialog>(
      32842,
      [](CAddNoiseDialog* d) {
        d->sizeEdit->setText("2");
        d->roughnessEdit->setText("10");
        d->randomRadio->click();
      },
      [](CKpImage& i) { i.AddNoiseRandom(200, 10, 30, 2, 2, 10); }, "ノイズを加える");
}

// Positive offsets move the blended copy right and down, as the sliders say.
TEST_F(BlurCommandTest, ShakeMovesTheCopyTheWayTheOffsetsSay) {
  // A black 20 by 14 picture with a single white pixel at (8, 6) counted from the top; rows are
  // stored from the bottom, hence h - 1 - y.
  delete doc().baseImage;
  doc().baseImage = kptest::MakeSolid(20, 14, {0, 0, 0}).release();
  const int h = base().height;
  kptest::SetPixel(base().pixels, base().width, 8, h - 1 - 6, {255, 255, 255});
  ScopedMemberSource<OffsetShakeMembers> offsets([](int) { return std::optional(OffsetShakeMembers{3, 2}); });
  ASSERT_TRUE(ExecuteCommand(32853));
  const auto at = [&](int x, int y) { return kptest::GetPixel(base().pixels, base().width, x, h - 1 - y); };
  // With offsets (3, 2) the pixel's copy lands at (8 + 3, 6 + 2) and is blended half and half, so
  // both the copy and the original spot come out at 127; (5, 4), the opposite direction, stays
  // black.
  EXPECT_EQ(at(11, 8), (kptest::Rgb{127, 127, 127}));
  EXPECT_EQ(at(8, 6), (kptest::Rgb{127, 127, 127}));
  EXPECT_EQ(at(5, 4), (kptest::Rgb{0, 0, 0}));
  EXPECT_EQ(HistoryRows(), QStringList{"ぶれ"});
}

TEST_F(BlurCommandTest, StrongAndFlowingBlurFilterTheOverLayerAndLeaveNone) {
  // Level 1 gives the strong blur two passes of the 11 by 11 kernel.
  ScopedMemberSource<BlurLevelMembers> level([](int mode) { return std::optional(BlurLevelMembers{mode, 1}); });
  // An over layer left from earlier must be replaced by the chain's own copy and freed at the end.
  base().CopyPixelsToOver();  // a foreground that the chain replaces and frees
  const std::vector<BYTE> strong = Expected([](CKpImage& i) {
    const auto t = kp::tables::PyramidKernel11();
    i.CopyPixelsToOver();
    i.ConvolveOver(t.data(), 11, 472);
    i.ConvolveOver(t.data(), 11, 472);
    i.CopyOverToPixels();
  });
  ASSERT_TRUE(ExecuteCommand(32822));
  EXPECT_EQ(Picture(), strong);
  EXPECT_EQ(kptest::StepBytes(0), strong);
  EXPECT_TRUE(base().IsOverEmpty());
  EXPECT_TRUE(base().IsSrcEmpty());
  EXPECT_EQ(HistoryRows(), QStringList{"ぼかし強"});

  // Steps 1 ("0°") and 9 ("180°") draw the same line.
  int step = 1;
  ScopedMemberSource<FlowingBlurMembers> flow(
      [&step](int mode) { return std::optional(FlowingBlurMembers{mode, step, 2}); });
  base().CopyPixelsToOver();
  ASSERT_TRUE(ExecuteCommand(32823));
  const std::vector<BYTE> first = Picture();
  EXPECT_TRUE(base().IsOverEmpty());
  EXPECT_TRUE(base().IsSrcEmpty());
  // Undo returns to the strong blur's picture, so the step 9 run below starts from the same
  // picture as the step 1 run.
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), strong);
  step = 9;
  ASSERT_TRUE(ExecuteCommand(32823));
  EXPECT_EQ(Picture(), first);
  EXPECT_NE(first, strong);
  EXPECT_EQ(HistoryRows(), (QStringList{"ぼかし強", "流れるように"}));
}

TEST_F(BlurCommandTest, CustomGridTopLeftWeighsThePixelFiveUpAndFiveLeft) {
  // The start grid, centre 1 with divisor 1, changes nothing; the test checks only that the
  // picture and the position stay as they were.
  CustomFilterMembers grid = Grid(60, 1);
  ScopedMemberSource<CustomFilterMembers> source([&grid](int) { return std::optional(grid); });
  const std::vector<BYTE> original = Picture();
  ASSERT_TRUE(ExecuteCommand(32820));
  EXPECT_EQ(Picture(), original) << "the dialog's start grid keeps the picture";
  EXPECT_EQ(doc().historyPos, 0);

  // A weight in the top-left cell alone moves the picture 5 right and 5 down.
  grid = Grid(0, 1);
  ASSERT_TRUE(ExecuteCommand(32820));
  // Rows counted from the top: (x, y) takes what stood at (x - 5, y - 5).
  for (int y = 5; y < base().height - 5; ++y)
    for (int x = 5; x < base().width - 5; ++x)
      ASSERT_EQ(kptest::GetPixel(base().pixels, base().width, x, base().height - 1 - y), kptest::PatternAt(x - 5, y - 5))
          << x << "," << y;
}

TEST_F(BlurCommandTest, RefusedSettingsAreReportedAndRecordNothing) {
  // One recorded step first, so historyPos 0 at the end shows that none of the refused commands
  // added a step.
  ASSERT_TRUE(ExecuteCommand(32844));
  const std::vector<BYTE> before = Picture();
  ScopedMemberSource<BlurLevelMembers> level([](int mode) { return std::optional(BlurLevelMembers{mode, 0}); });
  ScopedMemberSource<CustomFilterMembers> grid([](int) { return std::optional(Grid(60, 0)); });
  ScopedMemberSource<MinMaxMembers> shape([](int mode) { return std::optional(MinMaxMembers{mode, 3, 9}); });
  kptest::MessageBoxRecorder boxes;
  // Blur level 0, a zero divisor and shape 9 are each refused, giving one message per command, six
  // in all; the fifth belongs to the custom filter.
  for (int id : {32809, 32822, 33071, 32818, 32820, 32855}) ASSERT_TRUE(ExecuteCommand(id));
  EXPECT_EQ(boxes.texts.size(), 6u);
  EXPECT_EQ(boxes.texts[4], QString(kRefusedZeroDivisor));
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(doc().historyPos, 0);
  EXPECT_EQ(HistoryRows(), QStringList{"ノイズを除去"});
  EXPECT_TRUE(base().IsSrcEmpty());
  EXPECT_TRUE(base().IsOverEmpty());
}

// Pictures smaller than every kernel: each command runs inside the layer.
TEST_F(BlurCommandTest, PicturesSmallerThanTheKernelsStayInside) {
  // The largest level, a large radius and large offsets, on pictures smaller than any of the
  // kernels.
  ScopedMemberSource<BlurLevelMembers> level([](int mode) { return std::optional(BlurLevelMembers{mode, 5}); });
  ScopedMemberSource<FlowingBlurMembers> flow([](int mode) { return std::optional(FlowingBlurMembers{mode, 3, 5}); });
  ScopedMemberSource<CustomFilterMembers> grid([](int) { return std::optional(Grid(0, 1)); });
  ScopedMemberSource<OffsetShakeMembers> shake([](int) { return std::optional(OffsetShakeMembers{5, -5}); });
  ScopedMemberSource<MinMaxMembers> extreme([](int mode) { return std::optional(MinMaxMembers{mode, 20, 0}); });
  ScopedMemberSource<AddNoiseMembers> noise([](int) { return std::optional(AddNoiseMembers{10, 10, 1, 9, 9, 9}); });
  int step = 0;
  // 1 by 1, 2 by 3 and 4 by 1; the history runs on across the sizes, so the expected position
  // keeps counting.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{4, 1}}) {
    kptest::SetPictures(w, h);
    for (const EffectCommandRow& row : BlurCommandRows()) {
      SCOPED_TRACE(testing::Message() << row.id << " on " << w << "x" << h);
      ASSERT_TRUE(ExecuteCommand(row.id));
      EXPECT_EQ(doc().historyPos, step++);
      EXPECT_EQ(base().width, w);
      EXPECT_TRUE(base().IsSrcEmpty());
    }
  }
}

// A new image has only its source layer: the strong blur starts from it.
TEST_F(BlurCommandTest, StrongBlurOfAPictureWithOnlyASourceLayer) {
  ScopedMemberSource<BlurLevelMembers> level([](int mode) { return std::optional(BlurLevelMembers{mode, 2}); });
  const std::vector<BYTE> strong = Expected([](CKpImage& i) {
    const auto t = kp::tables::PyramidKernel11();
    i.CopyPixelsToOver();
    for (int pass = 0; pass < 3; ++pass) i.ConvolveOver(t.data(), 11, 472);
    i.CopyOverToPixels();
    i.FreeOver();
  });
  // The expected picture is taken while the pixel layer still exists; the layer is then moved to
  // the source layer and freed, so the command has to start from the source.
  base().CopyPixelsToSrc();
  base().FreePixels();
  ASSERT_TRUE(ExecuteCommand(32822));
  EXPECT_EQ(Picture(), strong);
  EXPECT_EQ(kptest::StepBytes(0), strong);
}

namespace {

// A picture whose grid interior spans many vectors of the convolution.
using CustomFilterCommandTest = kptest::SizedEffectCommandTest<70, 30>;

// Replaces what an edit holds as the keyboard does.
void Type(QLineEdit* edit, const QString& text) {
  // Ctrl+A selects the edit's whole text, so the typed characters replace it rather than add to
  // it.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

// One custom filter setting; identity marks the cases whose output must equal the input.
struct GridCase {
  std::vector<std::pair<int, int>> cells;  // grid index, weight
  int divisor;
  bool identity;  // the centre alone, equal to the divisor
};

}  // namespace

// The command convolves the picture as the dialog's preview showed it, inside
// the preview's five-pixel border; a centre weight alone and equal to the
// divisor leaves the picture as it was, for each of 1 .. 255.
TEST_F(CustomFilterCommandTest, ThePictureComesOutAsThePreviewShowedIt) {
  // The centre weight w with divisor w gives w / w = 1 for each of 1 .. 255.
  std::vector<GridCase> cases;
  for (int w = 1; w <= 255; ++w) cases.push_back({{{60, w}}, w, true});
  // The grid's bottom row becomes the kernel's first: its weights pair up
  // before the centre, which is left over.
  cases.push_back({{{110, -2}, {111, -1}, {60, 128}}, 125, false});
  cases.push_back({{{110, -64}, {120, 64}, {60, 128}}, 128, false});
  cases.push_back({{{110, 127}, {111, 1}, {60, -128}}, 1, false});
  // The extreme weights of 255 and -255 with the largest divisor used in kCases, 3200.
  cases.push_back({{{0, 255}, {60, -255}}, 3200, false});
  for (const GridCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "centre " << c.cells.back().second << " divisor " << c.divisor);
    // Each case starts from a fresh 70 by 30 picture, since the previous case changed it.
    kptest::SetPictures(70, 30);
    const std::vector<BYTE> before = Picture();
    kp::PreviewBuffer preview;
    RECT area{};
    kptest::OnNextModalOf<CCustomFilterDialog>([&](CCustomFilterDialog* d) {
      for (auto [k, w] : c.cells) Type(d->weightEdits[static_cast<std::size_t>(k)], QString::number(w));
      Type(d->divisorEdit, QString::number(c.divisor));
      // Pumps events at least twice and then until no preview render is pending, for up to 2000
      // rounds, sleeping 1 ms per round after the first ten, so a render running on another thread
      // can finish.
      for (int i = 0; i < 2000 && (i < 2 || d->RenderPending()); ++i) {
        QApplication::processEvents();
        if (i > 10) QThread::msleep(1);
      }
      preview = d->Preview();
      // The picture area the preview shows, worked out from the preview's position and size and
      // the picture's size.
      area = kp::PreviewCropArea(d->previewX, d->previewY, preview.width, preview.height, base().width, base().height);
      QTest::mouseClick(qobject_cast<QAbstractButton*>(d->GetDlgItem(IDOK)), Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteCommand(32820));
    if (c.identity) {
      EXPECT_EQ(Picture(), before);
    }
    // The same area of the picture after the command, to be compared with the preview pixel for
    // pixel.
    const kp::PreviewBuffer result = kp::ExtractPreviewCrop(base(), area);
    ASSERT_EQ(result.width, preview.width);
    ASSERT_EQ(result.height, preview.height);
    // More than 10 in each direction leaves an interior once the 5-pixel border is skipped.
    ASSERT_GT(preview.width, 10);
    ASSERT_GT(preview.height, 10);
    int differing = 0;
    // Compares the 3 colour bytes of each pixel inside the preview's five-pixel border and counts
    // the pixels that differ.
    for (int y = 5; y < preview.height - 5; ++y)
      for (int x = 5; x < preview.width - 5; ++x)
        differing += std::memcmp(result.Pixel(x, y), preview.Pixel(x, y), 3) != 0;
    EXPECT_EQ(differing, 0);
  }
}

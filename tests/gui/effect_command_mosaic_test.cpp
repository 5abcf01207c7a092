// The mosaic, pattern and glass commands: for every id, the kernel calls,
// their arguments, the progress range, the text and the refusals that the
// dialog's members give; then the commands end to end through their ids.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSlider>
#include <functional>
#include <set>
#include <string>
#include <variant>

#include "app/MessageBox.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/MosaicCommands.h"
#include "app/Profile.h"
#include "effects/dialogs/mosaic/BeadsDialog.h"
#include "effects/dialogs/mosaic/CircleMosaicDialog.h"
#include "effects/dialogs/mosaic/CirclePatternDialog.h"
#include "effects/dialogs/mosaic/CrystalDialog.h"
#include "effects/dialogs/mosaic/PyramidDialog.h"
#include "effects/dialogs/mosaic/RandomPolygonDialog.h"
#include "effects/dialogs/mosaic/WashiDialog.h"
#include "resources/resource_ids.h"
#include "support/effect_command_fixture.h"

using namespace effects;

namespace {

using Members = std::variant<TileMosaicMembers, BeadsMembers, CircleMosaicMembers, CylinderMembers, CrystalMembers,
                             WeaveMembers, RandomPolygonMembers, ShapeMosaicMembers, CirclePatternMembers,
                             GlassMembers, PyramidMembers, PaintingMembers, WashiMembers, ButtonMembers>;

struct Case {
  int id;
  Members members;
  const char* calls;  // empty: refused
  int progress;       // on a picture 400 wide and 300 high
  bool chain = false;
};

EffectPlan Map(int id, const Members& members, PictureSize picture) {
  return std::visit(
      [&](const auto& m) -> EffectPlan {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, TileMosaicMembers>) return MapTileMosaicCommand(id, m, picture);
        if constexpr (std::is_same_v<M, BeadsMembers>) return MapBeadsCommand(id, m, picture);
        if constexpr (std::is_same_v<M, CircleMosaicMembers>) return MapCircleMosaicCommand(id, m, picture);
        if constexpr (std::is_same_v<M, CylinderMembers>) return MapCylinderCommand(id, m, picture);
        if constexpr (std::is_same_v<M, CrystalMembers>) return MapCrystalCommand(id, m, picture);
        if constexpr (std::is_same_v<M, WeaveMembers>) return MapWeaveCommand(id, m, picture);
        if constexpr (std::is_same_v<M, RandomPolygonMembers>) return MapRandomPolygonCommand(id, m, picture);
        if constexpr (std::is_same_v<M, ShapeMosaicMembers>) return MapShapeMosaicCommand(id, m, picture);
        if constexpr (std::is_same_v<M, CirclePatternMembers>) return MapCirclePatternCommand(id, m, picture);
        if constexpr (std::is_same_v<M, GlassMembers>) return MapGlassCommand(id, m, picture);
        if constexpr (std::is_same_v<M, PyramidMembers>) return MapPyramidCommand(id, m, picture);
        if constexpr (std::is_same_v<M, PaintingMembers>) return MapPaintingCommand(id, m, picture);
        if constexpr (std::is_same_v<M, WashiMembers>) return MapWashiCommand(id, m, picture);
        if constexpr (std::is_same_v<M, ButtonMembers>) return MapButtonCommand(id, m, picture);
      },
      members);
}

// The circle pattern dialog's values with the colour (10, 20, 30).
CirclePatternMembers Pattern(int mode, int spacing, int radius, int light) {
  return {mode, spacing, radius, 50, 5, light, 10, 20, 30};
}
RandomPolygonMembers Polygon(int mode, int fineness) { return {mode, 400, 300, 12, 150, fineness}; }

const Case kCases[] = {
    // 板チョコ: the relief shading both lightens and darkens, with its sign.
    {32858, TileMosaicMembers{0, 50, 40, 10, 50, 1, 0}, "MosaicChocolateH(50, 40, 10, 50, 50, 1)", 600},
    {32858, TileMosaicMembers{0, 3, 300, 0, -255, 1, 0}, "MosaicChocolateH(3, 300, 0, -255, -255, 1)", 600},
    {32858, TileMosaicMembers{0, 50, 40, 10, 50, 2, 1}, "MosaicChocolateV(50, 40, 10, 50, 50, 2)", 600},
    {32858, TileMosaicMembers{0, 50, 40, 10, 50, 1, -1}, "", 600},
    {32858, TileMosaicMembers{0, 0, 40, 10, 50, 1, 0}, "", 600},
    {32859, BeadsMembers{10, 100, 100, 0, 0}, "MosaicBeadsSingle(10, 100, 10, 0)", 600},
    {32859, BeadsMembers{3, 0, 5, 50, 1}, "MosaicBeadsDouble(3, 0, 0.5, 50)", 600},
    {32859, BeadsMembers{10, 100, 100, 0, 2}, "", 600},
    {32860, CircleMosaicMembers{10, 0}, "MosaicCircle(10, 0)", 900},
    {32860, CircleMosaicMembers{100, 50}, "MosaicCircle(100, 50)", 900},
    {32860, CircleMosaicMembers{0, 0}, "", 900},
    {32861, CylinderMembers{0, 0, 100, 50, 100, 50, 1}, "MosaicCylinderH(100, 50, 100, 5, 0, 1)", 600},
    {32861, CylinderMembers{1, 1, 1, 300, 255, 0, 10}, "MosaicCylinderV(1, 300, 255, 0, 1, 10)", 600},
    {32861, CylinderMembers{0, 2, 100, 50, 100, 50, 1}, "", 600},
    {32861, CylinderMembers{2, 0, 100, 50, 100, 50, 1}, "", 600},
    // 結晶 counts from 上向き; the hidden タイプ１ and タイプ４ run nothing.
    {32862, CrystalMembers{10, 100, 100, 0}, "MosaicCrystalType1(10, 100, 10)", 600},
    {32862, CrystalMembers{10, 100, 100, 1}, "MosaicCrystalUpward(10, 100, 10)", 600},
    {32862, CrystalMembers{10, 100, 100, 2}, "", 600},
    {32862, CrystalMembers{10, 100, 100, -1}, "", 600},
    // 縦横組織: the code table, shading × 0.1 or × 1/255.
    {32864, WeaveMembers{0, 10, 100, 100, 0}, "MosaicWeave(10, 100, 10, 5)", 600},
    {32864, WeaveMembers{0, 10, 100, 100, 3}, "MosaicWeave(10, 100, 10, 9)", 600},
    {32864, WeaveMembers{0, 10, 100, 100, 8}, "MosaicWeave(10, 100, 0.39215686274509803, 1)", 600},
    {32864, WeaveMembers{0, 10, 100, 100, 9}, "MosaicWeave(10, 100, 0.39215686274509803, 6)", 600},
    {32864, WeaveMembers{0, 10, 100, 100, 11}, "MosaicWeave(10, 100, 10, 12)", 600},
    {32864, WeaveMembers{0, 10, 100, 100, 12}, "", 600},
    {32864, WeaveMembers{0, 10, 100, 100, -1}, "", 600},
    // 100 columns on 400 x 300: 75 rows, progress 300 + 100 x 75.
    {32940, Polygon(0, 100), "MosaicRandomTriangle(100, 75)", 7800},
    {32940, Polygon(0, 12), "MosaicRandomTriangle(12, 9)", 408},
    {32941, Polygon(1, 100), "MosaicRandomSquare(100, 75)", 7800},
    {32941, Polygon(1, 150), "MosaicRandomSquare(150, 112)", 17100},
    {32957, ShapeMosaicMembers{0, 20}, "MosaicTriangle(20)", 600},
    {32958, ShapeMosaicMembers{1, 5}, "MosaicDiamond(5)", 600},
    {32959, ShapeMosaicMembers{2, 100}, "MosaicHexagon(100)", 600},
    {32959, ShapeMosaicMembers{2, 1}, "", 600},
    // 円板 with 間隔 20 and 半径 16: the ratio 0.8.
    {32960, Pattern(0, 20, 16, 3), "PatternDisc(20, 0.8, 10, 20, 30)", 600},
    {32961, Pattern(1, 20, 16, 3), "PatternSphere(20, 5, 50, 0.8, 10, 20, 30, 3)", 600},
    {32961, Pattern(1, 20, 16, 7), "", 600},
    {32962, Pattern(3, 20, 16, 3), "PatternRaised(20, 5, 50, 0.8)", 600},
    {32963, Pattern(2, 25, 10, 6), "PatternSphereFigured(25, 5, 50, 0.4, 10, 20, 30, 6)", 600},
    {32964, Pattern(4, 20, 16, 3), "PatternDiscFigured(20, 0.8, 10, 20, 30)", 600},
    {32960, Pattern(0, 0, 16, 0), "", 600},
    // 蜂の巣: the radius as spacing, ratio 1.1 and light 中央, whatever the
    // hidden 間隔 and light position hold.
    {32965, Pattern(5, 20, 30, 4), "PatternSphere(30, 5, 50, 1.1, 10, 20, 30, 0)", 600},
    {32966, Pattern(6, 0, 30, 9), "PatternSphereFigured(30, 5, 50, 1.1, 10, 20, 30, 0)", 600},
    {32965, Pattern(5, 20, 1, 0), "", 600},
    {32867, GlassMembers{10, 10, 0}, "GlassTriangle(10, 10)", 600},
    {32867, GlassMembers{3, 30, 1}, "GlassDiamond(3, 30)", 600},
    {32867, GlassMembers{30, 3, 2}, "GlassHexagon(30, 3)", 600},
    {32867, GlassMembers{10, 10, 3}, "", 600},
    // 四角錘: blocks four times the sliders, the apex as it stands.
    {32872, PyramidMembers{10, 12, 20, 30}, "GlassPyramid(40, 48, 20, 30)", 600},
    {32872, PyramidMembers{0, 12, 0, 30}, "", 600},
    {32866, PaintingMembers{3, 24}, "Painting(3, 24)", 600},
    {32866, PaintingMembers{1, 8}, "Painting(1, 8)", 600},
    {32866, PaintingMembers{1, 9}, "", 600},
    // Radius 0 keeps every pixel, and runs; the kernel refuses a negative one.
    {32866, PaintingMembers{0, 0}, "Painting(0, 0)", 600},
    {32866, PaintingMembers{0, 1}, "", 600},
    {32866, PaintingMembers{-1, 0}, "", 600},
    // 和紙: sprayed, then painted from the sprayed copy; progress radius + 5.
    {32936, WashiMembers{3, 24, 40}, "CopyPixelsToSrc(); Spray(40); CopyPixelsToSrc(); Painting(3, 24)", 2400, true},
    {32936, WashiMembers{7, 112, 2}, "CopyPixelsToSrc(); Spray(2); CopyPixelsToSrc(); Painting(7, 112)", 3600, true},
    {32936, WashiMembers{1, 0, 0}, "CopyPixelsToSrc(); Spray(2); CopyPixelsToSrc(); Painting(1, 0)", 1800, true},
    {32936, WashiMembers{3, 24, 500}, "CopyPixelsToSrc(); Spray(40); CopyPixelsToSrc(); Painting(3, 24)", 2400, true},
    {32936, WashiMembers{3, 49, 40}, "", 2400, true},
    {32934, ButtonMembers{15, 128, 128}, "ButtonEffect(15, 128, 128)", 600},
    {32934, ButtonMembers{150, -255, 0}, "ButtonEffect(150, -255, 0)", 600},
    // No strip, or strips without light or shade: the picture stays, as the
    // tone commands' identities do, and the step is recorded.
    {32934, ButtonMembers{0, 128, 128}, "ButtonEffect(0, 128, 128)", 600},
    {32934, ButtonMembers{15, 0, 0}, "ButtonEffect(15, 0, 0)", 600},
};

}  // namespace

TEST(MosaicCommandMapping, EveryIdGivesItsKernelsProgressAndText) {
  const PictureSize picture{400, 300};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(FindEffectCommand(c.id), nullptr);
    // The menu text is the status and history text.
    kptest::ExpectPlanAndLayers(Map(c.id, c.members, picture), c.calls, FindEffectCommand(c.id)->caption, c.progress, c.chain);
  }
}

TEST(MosaicCommandMapping, RowsCarryTheDialogModesAndMenuPlaces) {
  const kptest::ExpectedRow expected[] = {
      {32858, 0, "フィルタ/モザイク", "板チョコ"},        {32859, -1, "フィルタ/モザイク", "ビーズ"},
      {32860, -1, "フィルタ/モザイク", "円形"},           {32861, -1, "フィルタ/モザイク", "円筒"},
      {32862, -1, "フィルタ/モザイク", "結晶"},           {32864, 0, "フィルタ/モザイク", "縦横組織"},
      {32940, 0, "フィルタ/モザイク", "ランダムな三角形"}, {32941, 1, "フィルタ/モザイク", "ランダムな四角形"},
      {32957, 0, "フィルタ/モザイク", "正三角形"},        {32958, 1, "フィルタ/モザイク", "ひし形"},
      {32959, 2, "フィルタ/モザイク", "正六角形"},        {32960, 0, "フィルタ/パターン", "円板"},
      {32961, 1, "フィルタ/パターン", "球"},              {32962, 3, "フィルタ/パターン", "丸く盛上げる"},
      {32963, 2, "フィルタ/パターン", "柄入りの球"},      {32964, 4, "フィルタ/パターン", "柄入りの円板"},
      {32965, 5, "フィルタ/パターン", "蜂の巣"},          {32966, 6, "フィルタ/パターン", "柄入りの蜂の巣"},
      {32867, -1, "フィルタ/ガラス", "ガラス効果"},       {32872, -1, "フィルタ/ガラス", "四角錘"},
      {32866, -1, "フィルタ/アート", "絵画"},             {32936, -1, "フィルタ/アート", "和紙"},
      {32934, -1, "フィルタ/変形", "ボタン"},
  };
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  kptest::ExpectRows(MosaicCommandRows(), expected, tested);
  // A mapping refuses the ids of its neighbours.
  EXPECT_FALSE(MapPaintingCommand(32936, PaintingMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapShapeMosaicCommand(32960, ShapeMosaicMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapCirclePatternCommand(32957, CirclePatternMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapRandomPolygonCommand(32858, RandomPolygonMembers{}, {9, 9}).refusal.isEmpty());
}

// The fineness range the opener gives the dialog, and the counts small
// pictures get: never a zero column or row.
TEST(MosaicCommandMapping, RandomPolygonsGetAtLeastOneColumnAndRow) {
  EXPECT_EQ(RandomPolygonFinenessRange({400, 300}), (IntRange{12, 150}));
  EXPECT_EQ(RandomPolygonFinenessRange({300, 400}), (IntRange{12, 150}));
  EXPECT_EQ(RandomPolygonFinenessRange({24, 100}), (IntRange{1, 12}));
  EXPECT_EQ(RandomPolygonFinenessRange({1, 1}), (IntRange{1, 1}));
  struct Small {
    PictureSize picture;
    int fineness;
    const char* calls;
    int progress;
  };
  const Small cases[] = {
      {{20, 10}, 1, "MosaicRandomTriangle(1, 1)", 11},  // 1 x 10 / 20 rounds to no row
      {{20, 10}, 0, "MosaicRandomTriangle(1, 1)", 11},
      {{1000, 3}, 1, "MosaicRandomTriangle(1, 1)", 4},
      {{10, 20}, 5, "MosaicRandomTriangle(5, 10)", 70},
  };
  for (const Small& s : cases) {
    SCOPED_TRACE(s.calls);
    const EffectPlan plan = MapRandomPolygonCommand(32940, {0, 0, 0, 1, 1, s.fineness}, s.picture);
    EXPECT_EQ(plan.CallText(), s.calls);
    EXPECT_EQ(plan.progressUpper, s.progress);
    EXPECT_TRUE(plan.refusal.isEmpty());
  }
}

// The roughness range of the Japanese paper is never inverted and the spray
// never gets a size of 0, however small the picture.
TEST(MosaicCommandMapping, JapanesePaperRoughnessStaysInARange) {
  EXPECT_EQ(WashiRoughnessRange({400, 300}), (IntRange{2, 40}));
  EXPECT_EQ(WashiRoughnessRange({19, 5}), (IntRange{2, 2}));
  EXPECT_EQ(WashiRoughnessRange({0, 0}), (IntRange{2, 2}));
  const EffectPlan plan = MapWashiCommand(32936, WashiMembers{3, 24, 0}, {12, 8});
  EXPECT_EQ(plan.CallText(), "CopyPixelsToSrc(); Spray(2); CopyPixelsToSrc(); Painting(3, 24)");
  EXPECT_EQ(plan.progressUpper, 64);
}

// ---- end to end ------------------------------------------------------------------------

namespace {

using MosaicCommandTest = kptest::SizedEffectCommandTest<40, 30>;

}  // namespace

// 結晶 through its dialog: "下向き" reaches the upward kernel; the step file,
// the list row, undo and redo follow; Cancel changes nothing.
TEST_F(MosaicCommandTest, CrystalRunsItsDialogAndUndoRedoWalkTheStep) {
  const std::vector<BYTE> original = Picture();
  const auto choose = [](CCrystalDialog* d) {
    d->radiusSlider->setValue(4);
    d->typeButtons[2]->click();  // 下向き
  };
  Answer<CCrystalDialog>(choose, IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(32862));
  ExpectNothingRecorded(original);

  const std::vector<BYTE> crystal = Expected([](CKpImage& i) { i.MosaicCrystalUpward(4, 100.0, 10.0); });
  Answer<CCrystalDialog>(choose, IDOK);
  ASSERT_TRUE(ExecuteCommand(32862));
  EXPECT_NE(crystal, original);
  EXPECT_EQ(Picture(), crystal);
  EXPECT_EQ(kptest::StepBytes(0), crystal);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"結晶"});
  EXPECT_TRUE(base().IsSrcEmpty());

  ScopedMemberSource<PaintingMembers> painting([](int) { return std::optional(PaintingMembers{1, 4}); });
  const std::vector<BYTE> painted = Expected([](CKpImage& i) { i.Painting(1, 4); });
  ASSERT_TRUE(ExecuteCommand(32866));
  EXPECT_EQ(Picture(), painted);
  EXPECT_EQ(kptest::HistoryRows(), (QStringList{"結晶", "絵画"}));
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), crystal);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), painted);
}

// The random polygon dialog gets the picture's size and the fineness range
// before it runs; its fineness reaches the kernel with the derived rows.
TEST_F(MosaicCommandTest, RandomPolygonFillsItsDialogFromThePicture) {
  kptest::SetPictures(60, 30);
  static int seenMode = -1, seenWidth = -1, seenHeight = -1;
  static int sliderLow = -1, sliderHigh = -1;
  Answer<CRandomPolygonDialog>(
      [](CRandomPolygonDialog* d) {
        seenMode = d->mode;
        seenWidth = d->imageWidth;
        seenHeight = d->imageHeight;
        sliderLow = d->finenessSlider->minimum();
        sliderHigh = d->finenessSlider->maximum();
        d->finenessSlider->setValue(4);
      },
      IDOK);
  const std::vector<BYTE> squares = Expected([](CKpImage& i) { i.MosaicRandomSquare(4, 2); });
  ASSERT_TRUE(ExecuteCommand(32941));
  EXPECT_EQ(seenMode, 1);
  EXPECT_EQ(seenWidth, 60);
  EXPECT_EQ(seenHeight, 30);
  // The shorter side 30: 30 / 25 .. 30 / 2.
  EXPECT_EQ(sliderLow, 1);
  EXPECT_EQ(sliderHigh, 15);
  EXPECT_EQ(Picture(), squares);
  EXPECT_EQ(kptest::StepBytes(0), squares);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"ランダムな四角形"});
}

// 和紙 chains two kernels: the painting reads the sprayed picture, and the
// source copy is gone afterwards.
TEST_F(MosaicCommandTest, JapanesePaperPaintsTheSprayedPicture) {
  ScopedMemberSource<WashiMembers> source([](int mode) {
    EXPECT_EQ(mode, -1);
    return std::optional(WashiMembers{2, 12, 3});
  });
  const std::vector<BYTE> paper = Expected([](CKpImage& i) {
    i.Spray(3);
    i.CopyPixelsToSrc();
    i.Painting(2, 12);
  });
  ASSERT_TRUE(ExecuteCommand(32936));
  EXPECT_EQ(Picture(), paper);
  EXPECT_EQ(kptest::StepBytes(0), paper);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"和紙"});
  EXPECT_TRUE(base().IsSrcEmpty());
}

// A selector out of its range, or a rank outside the painting's window: a
// message, no step.
TEST_F(MosaicCommandTest, RefusalsShowAMessageAndRecordNothing) {
  const std::vector<BYTE> original = Picture();
  ScopedMemberSource<WeaveMembers> weave([](int mode) { return std::optional(WeaveMembers{mode, 10, 100, 100, 12}); });
  ScopedMemberSource<PaintingMembers> painting([](int) { return std::optional(PaintingMembers{0, 1}); });
  kptest::MessageBoxRecorder boxes;
  ASSERT_TRUE(ExecuteCommand(32864));
  ASSERT_TRUE(ExecuteCommand(32866));
  EXPECT_EQ(boxes.texts, (std::vector<QString>{kRefusedSetting, kRefusedSetting}));
  ExpectNothingRecorded(original);
}

// Settings that keep the picture as it was still run and record their step.
TEST_F(MosaicCommandTest, SettingsThatKeepThePictureStillRecordAStep) {
  const std::vector<BYTE> original = Picture();
  ScopedMemberSource<ButtonMembers> button([](int) { return std::optional(ButtonMembers{0, 128, 128}); });
  ScopedMemberSource<PaintingMembers> painting([](int) { return std::optional(PaintingMembers{0, 0}); });
  kptest::MessageBoxRecorder boxes;
  ASSERT_TRUE(ExecuteCommand(32934));
  ASSERT_TRUE(ExecuteCommand(32866));
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(Picture(), original);
  EXPECT_EQ(kptest::StepBytes(0), original);
  EXPECT_EQ(kptest::StepBytes(1), original);
  EXPECT_EQ(kptest::HistoryRows(), (QStringList{"ボタン", "絵画"}));
}

// The dialogs of ビーズ, 円形, 球, 四角錘 and 和紙, scripted: each gets the
// row's mode, Cancel changes nothing, OK records what the kernel makes of the
// picture under the menu text, and undo and redo walk that step.
TEST_F(MosaicCommandTest, DialogsHandTheirMembersToTheKernels) {
  StartWith(40, 30);
  static int seenMode = -2;
  static int washiOrder = -1;
  const COLORREF background = static_cast<COLORREF>(GetProfileInt("color", "CircleNew", 0));
  struct Run {
    int id;
    const char* text;
    std::function<void(int button)> answer;
    std::function<void(CKpImage&)> kernel;
    int mode = -1;  // what the dialog's mode holds, where it has one
  };
  const Run runs[] = {
      {32859, "ビーズ",
       Scripted<CBeadsDialog>([](CBeadsDialog* d) {
         d->radiusSlider->setValue(4);
         d->lightSlider->setValue(120);
         d->shadingSlider->setValue(30);
         d->squarenessSlider->setValue(10);
         d->doubleRadio->click();
       }),
       [](CKpImage& i) { i.MosaicBeadsDouble(4, 120.0, 30 * 0.1, 10); }},
      {32860, "円形",
       Scripted<CCircleMosaicDialog>([](CCircleMosaicDialog* d) {
         d->radiusSlider->setValue(5);
         d->squarenessSlider->setValue(20);
       }),
       [](CKpImage& i) { i.MosaicCircle(5, 20); }},
      {32961, "球",
       Scripted<CCirclePatternDialog>([](CCirclePatternDialog* d) {
         seenMode = d->mode;
         d->spacingSlider->setValue(10);
         d->radiusSlider->setValue(8);
         d->brightnessSlider->setValue(40);
         d->shadingSlider->setValue(7);
         d->lightSlider->setValue(2);
       }),
       [background](CKpImage& i) {
         const BYTE r = GetRValue(background), g = GetGValue(background), b = GetBValue(background);
         i.PatternSphere(10, 7, 40, 8.0 / 10.0, r, g, b, 2);
       },
       1},
      // The apex ranges follow the block, so the block is set first.
      {32872, "四角錘",
       Scripted<CPyramidDialog>([](CPyramidDialog* d) {
         d->widthSlider->setValue(3);
         d->lengthSlider->setValue(4);
         d->centerXSlider->setValue(5);
         d->centerYSlider->setValue(6);
       }),
       [](CKpImage& i) { i.GlassPyramid(12, 16, 5, 6); }},
      // On 40 x 30 the roughness runs 2..4; radius 2 puts the hidden order
      // on its window's median.
      {32936, "和紙",
       Scripted<CWashiDialog>([](CWashiDialog* d) {
         d->radiusSlider->setValue(2);
         d->roughnessSlider->setValue(3);
         washiOrder = d->brightnessSlider->value();
       }),
       [](CKpImage& i) {
         i.Spray(3);
         i.CopyPixelsToSrc();
         i.Painting(2, 12);
       }},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.text);
    const std::vector<BYTE> before = Picture();
    const int pos = doc().historyPos;
    const QStringList rows = kptest::HistoryRows();
    seenMode = -2;
    run.answer(IDCANCEL);
    ASSERT_TRUE(ExecuteCommand(run.id));
    if (run.mode >= 0) {
      EXPECT_EQ(seenMode, run.mode);
    }
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(doc().historyPos, pos);
    EXPECT_FALSE(kptest::StepFileExists(pos + 1));
    EXPECT_EQ(kptest::HistoryRows(), rows);

    const std::vector<BYTE> expected = Expected(run.kernel);
    run.answer(IDOK);
    ASSERT_TRUE(ExecuteCommand(run.id));
    EXPECT_NE(expected, before);
    EXPECT_EQ(Picture(), expected);
    EXPECT_EQ(doc().historyPos, pos + 1);
    EXPECT_EQ(kptest::StepBytes(pos + 1), expected);
    EXPECT_EQ(kptest::HistoryRows(), rows + QStringList{run.text});
    EXPECT_TRUE(base().IsSrcEmpty());
    ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
    EXPECT_EQ(Picture(), before);
    ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
    EXPECT_EQ(Picture(), expected);
  }
  EXPECT_EQ(washiOrder, 12);
}

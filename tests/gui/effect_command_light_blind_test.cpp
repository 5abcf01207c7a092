// The light and blind commands: for every id, the kernel call, its
// arguments, the progress range, the text and the refusals that the dialog's
// members give; then the commands end to end through their ids.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QSlider>
#include <set>
#include <string>
#include <variant>

#include "app/ProcessingDialog.h"
#include "app/Profile.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/LightBlindCommands.h"
#include "effects/dialogs/mosaic/BlindDialog.h"
#include "effects/dialogs/mosaic/LightSourceDialog.h"
#include "effects/dialogs/tone/LightDialogs.h"
#include "resources/resource_ids.h"
#include "support/effect_command_fixture.h"
#include "views/PictavonView.h"

using namespace effects;

namespace {

using Members = std::variant<LineLightMembers, CrossLightMembers, SnowLightMembers, CloudMembers,
                             LightSourceMembers, BlindMembers>;

struct Case {
  int id;
  Members members;
  const char* calls;  // empty: refused
  const char* text;
};

EffectPlan Map(int id, const Members& members, PictureSize picture) {
  return std::visit(
      [&](const auto& m) -> EffectPlan {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, LineLightMembers>) return MapLineLightCommand(id, m, picture);
        if constexpr (std::is_same_v<M, CrossLightMembers>) return MapCrossLightCommand(id, m, picture);
        if constexpr (std::is_same_v<M, SnowLightMembers>) return MapSnowLightCommand(id, m, picture);
        if constexpr (std::is_same_v<M, CloudMembers>) return MapCloudCommand(id, m, picture);
        if constexpr (std::is_same_v<M, LightSourceMembers>) return MapLightSourceCommand(id, m, picture);
        if constexpr (std::is_same_v<M, BlindMembers>) return MapBlindCommand(id, m, picture);
      },
      members);
}

LightSourceMembers Source(int mode, int size, int spread) { return {mode, 150, 100, spread, size, 10, 20, 30}; }

const Case kCases[] = {
    // 45 x 3.14159265358979 x 1/180 in doubles, not the full-precision pi.
    {32868, LineLightMembers{20, 45, 255}, "LightLine(20, 0.7853981633974475, 255)", "光の拡散（ライン）"},
    {32868, LineLightMembers{150, -90, 0}, "LightLine(150, -1.570796326794895, 0)", "光の拡散（ライン）"},
    {32868, LineLightMembers{1, 0, 300}, "LightLine(1, 0, 44)", "光の拡散（ライン）"},  // the low byte
    {32868, LineLightMembers{0, 0, 255}, "", "光の拡散（ライン）"},
    {32869, CrossLightMembers{20, 45, -45, 255},
     "LightCross(20, 0.7853981633974475, -0.7853981633974475, 255)", "光の拡散（クロス）"},
    {32870, SnowLightMembers{20, -30, 30, 90, 128},
     "LightSnow(20, -0.5235987755982984, 0.5235987755982984, 1.570796326794895, 128)", "光の拡散（スノー）"},
    {32871, CloudMembers{20, 255}, "LightCloud(20, 255)", "光の拡散（クラウド）"},
    {32871, CloudMembers{60, -1}, "LightCloud(60, 255)", "光の拡散（クラウド）"},
    {32871, CloudMembers{0, 255}, "", "光の拡散（クラウド）"},
    {32909, Source(0, 18, 180), "LightSphere(150, 100, 180, 18, 10, 20, 30)", "光源を追加（球体）"},
    {32909, Source(0, 0, 1), "LightSphere(150, 100, 1, 0, 10, 20, 30)", "光源を追加（球体）"},
    // Neither a core nor a fade keeps every pixel, and still runs.
    {32909, Source(0, 0, 0), "LightSphere(150, 100, 0, 0, 10, 20, 30)", "光源を追加（球体）"},
    {32910, Source(1, 18, 180), "LightCrossLaser(150, 100, 180, 18, 10, 20, 30)", "光源を追加（クロスレーザー）"},
    // 額縁: the width and the colour only; the spread is ignored.
    {32935, Source(2, 10, 180), "FrameEffect(10, 10, 20, 30)", "額縁"},
    {32935, Source(2, 0, 180), "FrameEffect(0, 10, 20, 30)", "額縁"},
    {32930, BlindMembers{1, 30, 30, 30}, "BlindVertical(30, 3)", "ブラインド（縦方向）"},
    {32931, BlindMembers{0, 10, -255, 30}, "BlindHorizontal(10, -25.5)", "ブラインド（横方向）"},
    {32932, BlindMembers{2, 150, 5, 0}, "BlindLeftDiagonal(150, 0.5)", "ブラインド（左斜め)"},
    {32933, BlindMembers{3, 30, 30, 30}, "BlindRightDiagonal(30, 3)", "ブラインド（右斜め)"},
    {32937, BlindMembers{4, 30, 10, -20}, "BlindCross(30, 1, -2)", "ブラインド（縦横）"},
    {32937, BlindMembers{4, 30, 0, -20}, "BlindCross(30, 0, -2)", "ブラインド（縦横）"},
    {32938, BlindMembers{5, 30, 30, 30}, "BlindDoubleDiagonal(30, 3, 3)", "ブラインド（両斜め）"},
    // 明暗 0 passes 0.0 and runs; a slat width of 0 would divide by zero.
    {32930, BlindMembers{1, 30, 0, 30}, "BlindVertical(30, 0)", "ブラインド（縦方向）"},
    {32938, BlindMembers{5, 30, 0, 0}, "BlindDoubleDiagonal(30, 0, 0)", "ブラインド（両斜め）"},
    {32931, BlindMembers{0, 0, 30, 30}, "", "ブラインド（横方向）"},
};

}  // namespace

TEST(LightBlindCommandMapping, EveryIdGivesItsKernelProgressAndText) {
  const PictureSize picture{300, 200};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    kptest::ExpectPlanAndLayers(Map(c.id, c.members, picture), c.calls, c.text, 400);
  }
}

TEST(LightBlindCommandMapping, DegreesBecomeRadiansWithTheSystemsPi) {
  EXPECT_EQ(DegreesToRadians(45), 0.7853981633974475);
  EXPECT_NE(DegreesToRadians(45), 0.7853981633974483) << "not the full-precision pi";
  EXPECT_EQ(DegreesToRadians(-90), -1.570796326794895);
  EXPECT_EQ(DegreesToRadians(0), 0.0);
}

TEST(LightBlindCommandMapping, RowsCarryTheDialogModesAndMenuPlaces) {
  const kptest::ExpectedRow expected[] = {
      {32868, -1, "フィルタ/光の拡散", "ライン"},         {32869, -1, "フィルタ/光の拡散", "クロス"},
      {32870, -1, "フィルタ/光の拡散", "スノー"},         {32871, -1, "フィルタ/光の拡散", "クラウド"},
      {32909, 0, "フィルタ/光源を追加", "球体"},          {32910, 1, "フィルタ/光源を追加", "クロスレーザー"},
      {32935, 2, "フィルタ/その他", "額縁"},              {32930, 1, "フィルタ/ブラインド", "縦方向"},
      {32931, 0, "フィルタ/ブラインド", "横方向"},        {32932, 2, "フィルタ/ブラインド", "左斜め"},
      {32933, 3, "フィルタ/ブラインド", "右斜め"},        {32937, 4, "フィルタ/ブラインド", "縦横"},
      {32938, 5, "フィルタ/ブラインド", "両斜め"},
  };
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  kptest::ExpectRows(LightBlindCommandRows(), expected, tested);
  EXPECT_FALSE(MapBlindCommand(32909, BlindMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapLightSourceCommand(32930, LightSourceMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapLineLightCommand(32869, LineLightMembers{}, {9, 9}).refusal.isEmpty());
}

// ---- end to end ------------------------------------------------------------------------

namespace {

class LightBlindCommandTest : public kptest::SizedEffectCommandTest<36, 24> {
 protected:
  static inline int seenMode = -2;
};

}  // namespace

// 左斜め through the blind dialog: its mode, the contrast in tenths, the text
// with its ASCII bracket; undo and redo walk the steps; Cancel changes nothing.
TEST_F(LightBlindCommandTest, SlantedBlindRunsItsDialogAndUndoRedoWalkTheSteps) {
  const std::vector<BYTE> original = Picture();
  const auto set = [](CBlindDialog* d) {
    seenMode = d->mode;
    d->widthSlider->setValue(12);
    d->shadeSlider->setValue(-40);
  };
  Answer<CBlindDialog>(set, IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(32932));
  EXPECT_EQ(seenMode, 2);
  ExpectNothingRecorded(original);

  const std::vector<BYTE> blind = Expected([](CKpImage& i) { i.BlindLeftDiagonal(12, -4.0); });
  Answer<CBlindDialog>(set, IDOK);
  ASSERT_TRUE(ExecuteCommand(32932));
  EXPECT_NE(blind, original);
  EXPECT_EQ(Picture(), blind);
  EXPECT_EQ(kptest::StepBytes(0), blind);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"ブラインド（左斜め)"});

  const std::vector<BYTE> cross = Expected([](CKpImage& i) { i.BlindCross(12, -4.0, 3.0); });
  Answer<CBlindDialog>(
      [](CBlindDialog* d) {
        seenMode = d->mode;
        d->widthSlider->setValue(12);
        d->shadeSlider->setValue(-40);
        d->shade2Slider->setValue(30);
      },
      IDOK);
  ASSERT_TRUE(ExecuteCommand(32937));
  EXPECT_EQ(seenMode, 4);
  EXPECT_EQ(Picture(), cross);
  EXPECT_EQ(kptest::StepBytes(1), cross);
  EXPECT_EQ(kptest::HistoryRows(), (QStringList{"ブラインド（左斜め)", "ブラインド（縦横）"}));

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), blind);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), cross);
}

// ライン through its dialog: the angle in radians and the threshold's byte
// reach the streak kernel.
TEST_F(LightBlindCommandTest, LineLightTakesItsAngleInRadians) {
  const std::vector<BYTE> original = Picture();
  Answer<CLineLightDialog>(
      [](CLineLightDialog* d) {
        d->radiusSlider->setValue(6);
        d->angleSlider->setValue(45);
        d->thresholdSlider->setValue(100);
      },
      IDOK);
  const std::vector<BYTE> lit = Expected([](CKpImage& i) { i.LightLine(6, 0.7853981633974475, 100); });
  ASSERT_TRUE(ExecuteCommand(32868));
  EXPECT_NE(lit, original);
  EXPECT_EQ(Picture(), lit);
  EXPECT_EQ(kptest::StepBytes(0), lit);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"光の拡散（ライン）"});
}

// 球体 through the light source dialog: mode 0 and the centre of the picture
// (the row from the bottom) when the thumbnail is not clicked.
TEST_F(LightBlindCommandTest, SphereLightStartsAtThePicturesCentre) {
  const std::vector<BYTE> original = Picture();
  Answer<CLightSourceDialog>(
      [](CLightSourceDialog* d) {
        seenMode = d->mode;
        d->sizeSlider->setValue(3);
        d->spreadSlider->setValue(12);
      },
      IDOK);
  // The dialog's colour is the one kept for the mode.
  const COLORREF colour = static_cast<COLORREF>(GetProfileInt("color", "Light1_kyu", 0xFFFFFF));
  const std::vector<BYTE> lit = Expected([colour](CKpImage& i) {
    i.LightSphere(18, 12, 12, 3, GetRValue(colour), GetGValue(colour), GetBValue(colour));
  });
  ASSERT_TRUE(ExecuteCommand(32909));
  EXPECT_EQ(seenMode, 0);
  EXPECT_NE(lit, original);
  EXPECT_EQ(Picture(), lit);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"光源を追加（球体）"});
}

// A frame of no width, a light without core or fade and a blind with 明暗 0
// keep the picture; they run without a message and record their steps.
TEST_F(LightBlindCommandTest, SettingsThatKeepThePictureStillRecordAStep) {
  const std::vector<BYTE> original = Picture();
  ScopedMemberSource<LightSourceMembers> source(
      [](int mode) { return std::optional(LightSourceMembers{mode, 18, 12, 0, 0, 1, 2, 3}); });
  ScopedMemberSource<BlindMembers> blind([](int mode) { return std::optional(BlindMembers{mode, 6, 0, 0}); });
  kptest::MessageBoxRecorder boxes;
  for (int id : {32935, 32909, 32930}) ASSERT_TRUE(ExecuteCommand(id)) << id;
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(Picture(), original);
  for (int step = 0; step < 3; ++step) EXPECT_EQ(kptest::StepBytes(step), original) << step;
  EXPECT_EQ(kptest::HistoryRows(), (QStringList{"額縁", "光源を追加（球体）", "ブラインド（縦方向）"}));
}

// クラウド runs with the processing dialog up: its abort stops the kernel,
// the picture comes back, nothing is recorded and the program stays usable;
// without an abort the dialog goes again and the step is recorded.
TEST_F(LightBlindCommandTest, LightDiffusionStopsAtTheAbortButton) {
  const std::vector<BYTE> original = Picture();
  static bool dialogUpDuringKernel = false;
  static int abortedAtRow = -1;
  // Half way through the picture's rows, so that some are written.
  static std::function<void()> clickLater = [] {
    if (g_pMainFrame->GetProgressPos() < 12) {
      QTimer::singleShot(0, clickLater);
      return;
    }
    abortedAtRow = g_pMainFrame->GetProgressPos();
    CProcessingDialog* dialog = g_pView->processingDialog;
    dialogUpDuringKernel = dialog->isVisible();
    dialog->Item<QPushButton>(IDC_ABORT)->click();
  };
  ScopedMemberSource<CloudMembers> source([](int) {
    QTimer::singleShot(0, clickLater);
    return std::optional(CloudMembers{8, 100});
  });
  {
    kptest::MessageBoxRecorder boxes;
    ASSERT_TRUE(ExecuteCommand(32871));
    EXPECT_TRUE(dialogUpDuringKernel);
    EXPECT_GE(abortedAtRow, 12);
    EXPECT_LT(abortedAtRow, 24) << "stopped inside the kernel";
    EXPECT_EQ(boxes.texts, std::vector<QString>{"処理を中止しました。"});
  }
  ExpectNothingRecorded(original);
  EXPECT_TRUE(base().IsSrcEmpty());
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
  EXPECT_TRUE(g_pMainFrame->isEnabled());
  EXPECT_EQ(g_pDoc->busy, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  ScopedMemberSource<CloudMembers> plain([](int) { return std::optional(CloudMembers{8, 100}); });
  const std::vector<BYTE> cloud = Expected([](CKpImage& i) { i.LightCloud(8, 100); });
  ASSERT_TRUE(ExecuteCommand(32871));
  EXPECT_NE(cloud, original);
  EXPECT_EQ(Picture(), cloud);
  EXPECT_EQ(kptest::StepBytes(0), cloud);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"光の拡散（クラウド）"});
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
  EXPECT_EQ(g_pDoc->busy, 0);
}

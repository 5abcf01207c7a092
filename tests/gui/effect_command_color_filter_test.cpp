// The colour filter, hue gradient, gradation and fade-out commands: for every
// id, the kernel call, its arguments, the progress range and the text that the
// dialogs' members give; then the commands end to end through their ids.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSlider>
#include <set>
#include <string>
#include <variant>

#include "app/Profile.h"
#include "effects/commands/ColorFilterCommands.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/dialogs/tone/ColorFilterDialog.h"
#include "effects/dialogs/tone/HueDialogs.h"
#include "resources/tone_dialog_ids.h"
#include "support/effect_command_fixture.h"

using namespace effects;

namespace {

using Members = std::variant<ColorFilterMembers, HueFilterMembers, HueGradientMembers>;

// One row of the mapping table: the command id, the dialog members the command would read, the
// kernel call text expected from the plan, the plan's text, and the picture size, 300 wide and 100
// high unless the row gives another.
struct Case {
  int id;
  Members members;
  const char* calls;  // empty: refused
  const char* text;
  PictureSize picture = {300, 100};
};

// Dispatches on the alternative the variant holds. With only three alternatives, reaching the last
// line means it holds HueGradientMembers, so std::get cannot throw there.
EffectPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* c = std::get_if<ColorFilterMembers>(&m)) return MapColorFilterCommand(id, *c, picture);
  if (const auto* h = std::get_if<HueFilterMembers>(&m)) return MapHueFilterCommand(id, *h, picture);
  return MapHueGradientCommand(id, std::get<HueGradientMembers>(m), picture);
}

// Colour 1 is 0x00112233 (red 0x33), colour 2 0x00AABBCC (red 0xCC); their
// values as the kernels receive them: 1122867 and 11189196.
constexpr COLORREF kC1 = 0x00112233;
// As a COLORREF the low byte is red, so kC2 is red 0xCC, green 0xBB, blue 0xAA. That is why the
// two-colour filter below expects 204, 187, 170 after 51, 34, 17 for kC1.
constexpr COLORREF kC2 = 0x00AABBCC;
// Builds colour filter members in the aggregate's own order: mode, colour 1, colour 2, base, bias.
// Every row uses the same two colours, so only mode, base and bias vary.
ColorFilterMembers C(int mode, int base, double bias) { return {mode, kC1, kC2, base, bias}; }
// Side defaults to 20, and only the hexagon rows pass it as a kernel argument.
HueGradientMembers H(int mode, int baseHue, int interval, int side = 20) { return {mode, baseHue, interval, side}; }

// The plan texts shared by all gradation rows and all fade-out rows.
const char* kG = "グラデーション";
const char* kF = "フェードアウト";

// Worked values. With 300 x 100, the centre rows expect 150 and 50 and the corner rows 299, 0 or
// 99. With 5 x 4, the centre is 2, 2. The hexagon row with interval 2 expects 10, that is 2 x 5,
// after side 20, and the same mode with side 1 is refused.
const Case kCases[] = {
    {32972, C(1, -1, 0), "TwoColorFilter(51, 34, 17, 204, 187, 170)", "カラーフィルタ（２色指定）"},
    {32972, C(1, -1, 0), "TwoColorFilter(51, 34, 17, 204, 187, 170)", "カラーフィルタ（２色指定）", {20, 300}},
    {32981, HueFilterMembers{-180}, "SingleHueFilter(-180)", "カラーフィルタ（単一色相）"},
    {32981, HueFilterMembers{180}, "SingleHueFilter(180)", "カラーフィルタ（単一色相）"},
    {32982, H(0, 30, 1), "HueGradientH(1, 30)", "色相グラデーション（水平）"},
    {32983, H(1, -10, 10), "HueGradientV(10, -10)", "色相グラデーション（垂直）"},
    {32984, H(2, 0, 30), "HueGradientLeftDiag(30, 0)", "色相グラデーション（左斜め）"},
    {32987, H(5, 180, 10), "HueGradientRightDiag(10, 180)", "色相グラデーション（右斜め）"},
    {32985, H(3, -180, 7), "HueGradientConcentric(7, -180)", "色相グラデーション（同心円）"},
    // The rotating gradients take the interval in fives.
    {32986, H(4, 0, 1), "HueGradientRotation(5, 0)", "色相グラデーション（回転）"},
    {32986, H(4, 45, 6), "HueGradientRotation(30, 45)", "色相グラデーション（回転）"},
    {32988, H(6, -90, 2, 20), "HueGradientHexagon(20, 10, -90)", "色相グラデーション（正六角形回転）"},
    {32988, H(6, 0, 1, 1), "", "色相グラデーション（正六角形回転）"},

    // Colour 2 first; base 0 the white-base kernel, base 1 the black-base one.
    {33025, C(2, 0, 0.5), "GradationLRWhiteBase(11189196, 1122867, 0.5)", kG},
    {33025, C(2, 1, 0.5), "GradationLRBlackBase(11189196, 1122867, 0.5)", kG},
    // The slider's ends pass unchanged.
    {33025, C(2, 0, 0), "GradationLRWhiteBase(11189196, 1122867, 0)", kG},
    {33026, C(3, 1, 1), "GradationTBBlackBase(11189196, 1122867, 1)", kG},
    {33026, C(3, 0, 0.25), "GradationTBWhiteBase(11189196, 1122867, 0.25)", kG},
    // The centre lines take only their own coordinate.
    {33030, C(7, 0, 1), "GradationCenterLRWhiteBase(11189196, 1122867, 150, 1)", kG},
    {33030, C(7, 1, 1), "GradationCenterLRBlackBase(11189196, 1122867, 150, 1)", kG},
    {33031, C(8, 0, 0.5), "GradationCenterTBWhiteBase(11189196, 1122867, 50, 0.5)", kG},
    {33031, C(8, 1, 1.5), "GradationCenterTBBlackBase(11189196, 1122867, 50, 1.5)", kG},
    {33027, C(4, 0, 1), "GradationCircleWhiteBase(11189196, 1122867, 150, 50, 1)", kG},
    {33027, C(4, 1, 1.5), "GradationCircleBlackBase(11189196, 1122867, 150, 50, 1.5)", kG},
    {33038, C(15, 0, 1), "GradationSquareWhiteBase(11189196, 1122867, 150, 50, 1)", kG},
    {33038, C(15, 1, 1), "GradationSquareBlackBase(11189196, 1122867, 150, 50, 1)", kG},
    {33028, C(5, 0, 1), "GradationCircleWhiteBase(11189196, 1122867, 299, 0, 1)", kG},
    {33032, C(9, 1, 1), "GradationCircleBlackBase(11189196, 1122867, 299, 99, 1)", kG},
    {33029, C(6, 0, 1), "GradationCircleWhiteBase(11189196, 1122867, 0, 0, 1)", kG},
    {33033, C(10, 1, 1), "GradationCircleBlackBase(11189196, 1122867, 0, 99, 1)", kG},
    {33034, C(11, 0, 1), "GradationSquareWhiteBase(11189196, 1122867, 299, 0, 1)", kG},
    {33035, C(12, 1, 1), "GradationSquareBlackBase(11189196, 1122867, 299, 99, 1)", kG},
    {33037, C(13, 0, 1), "GradationSquareWhiteBase(11189196, 1122867, 0, 0, 1)", kG},
    {33036, C(14, 1, 1), "GradationSquareBlackBase(11189196, 1122867, 0, 99, 1)", kG},
    // A picture 5 wide and 4 high: positions counted from the bottom row.
    {33027, C(4, 0, 1), "GradationCircleWhiteBase(11189196, 1122867, 2, 2, 1)", kG, {5, 4}},
    {33028, C(5, 0, 1), "GradationCircleWhiteBase(11189196, 1122867, 4, 0, 1)", kG, {5, 4}},
    {33033, C(10, 0, 1), "GradationCircleWhiteBase(11189196, 1122867, 0, 3, 1)", kG, {5, 4}},
    {33037, C(13, 0, 1), "GradationSquareWhiteBase(11189196, 1122867, 0, 0, 1)", kG, {5, 4}},
    {33035, C(12, 0, 1), "GradationSquareWhiteBase(11189196, 1122867, 4, 3, 1)", kG, {5, 4}},
    // No kernel for a third base; a centred spread of 0 would divide by zero.
    {33025, C(2, -1, 0.5), "", kG},
    {33027, C(4, 0, 0), "", kG},

    // Fade-outs: colour 2 and the slider, whatever colour 1 and the base hold.
    {33073, C(19, -1, 0.5), "FadeOutRight(11189196, 0.5)", kF},
    {33076, C(22, 1, 0), "FadeOutLeft(11189196, 0)", kF},
    {33077, C(23, 0, 1), "FadeOutUp(11189196, 1)", kF},
    {33074, C(20, -1, 0.3), "FadeOutDown(11189196, 0.3)", kF},
    {33075, C(21, -1, 1), "FadeOutCircle(11189196, 150, 50, 1)", kF},
    {33075, C(21, -1, 0), "", kF},
};

}  // namespace

// Checks every plan the same way. With the default 100 rows the progress upper bound is 200, twice
// the height. The source must be copied and freed and the size kept, and the kernel calls must
// match the row's text; an empty text expects a refusal.
TEST(ColorFilterCommandMapping, EveryIdGivesItsKernelProgressAndText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.calls);
    // The row's picture size reaches the mapping, so the 20 x 300 row of the two-colour filter
    // checks that the progress bound follows the height and not the width.
    const EffectPlan plan = Map(c.id, c.members, c.picture);
    EXPECT_EQ(plan.text.toStdString(), c.text);
    EXPECT_EQ(plan.progressUpper, 2 * c.picture.height);
    EXPECT_TRUE(plan.copySource && plan.freeSource && !plan.changesSize);
    kptest::ExpectCalls(plan, c.calls);
  }
  // The two-colour filter on a picture 300 rows high: 0 .. 600.
  EXPECT_EQ(MapColorFilterCommand(32972, C(1, -1, 0), {20, 300}).progressUpper, 600);
  // A fade-out is the same whatever colour 1 holds.
  EXPECT_EQ(MapColorFilterCommand(33073, {19, 0x000000, kC2, 0, 0.7}, {9, 9}).CallText(),
            MapColorFilterCommand(33073, {19, 0xFFFFFF, kC2, 1, 0.7}, {9, 9}).CallText());
}

// Compares the registry rows for these commands with the expected id, dialog mode, menu path and
// label. It passes along the set of ids that kCases maps, so ExpectRows can tie the rows to the
// mapping table.
TEST(ColorFilterCommandMapping, RowsCarryTheDialogModesAndMenuPlaces) {
  const char* filters = "フィルタ/カラーフィルタ";
  const char* hues = "フィルタ/色相グラデーション";
  const char* gradations = "グラデーション/グラデーション";
  const char* fades = "グラデーション/フェードアウト";
  const kptest::ExpectedRow expected[] = {
      {32972, 1, filters, "２色指定"},
      {32981, -1, filters, "単一色相"},
      {32982, 0, hues, "水平"},
      {32983, 1, hues, "垂直"},
      {32984, 2, hues, "左斜め"},
      {32987, 5, hues, "右斜め"},
      {32985, 3, hues, "同心円"},
      {32986, 4, hues, "回転"},
      {32988, 6, hues, "正六角形回転"},
      {33025, 2, gradations, "左から右へ"},
      {33026, 3, gradations, "上から下へ"},
      {33030, 7, gradations, "中心から左右へ"},
      {33031, 8, gradations, "中心から上下へ"},
      {33027, 4, gradations, "中心から円周へ"},
      {33038, 15, gradations, "中心から上下左右へ"},
      {33028, 5, gradations, "右下中心の円"},
      {33032, 9, gradations, "右上中心の円"},
      {33029, 6, gradations, "左下中心の円"},
      {33033, 10, gradations, "左上中心の円"},
      {33034, 11, gradations, "右下から上と左へ"},
      {33035, 12, gradations, "右上から下と左へ"},
      {33037, 13, gradations, "左下から上と右へ"},
      {33036, 14, gradations, "左上から下と右へ"},
      {33073, 19, fades, "右へ"},
      {33076, 22, fades, "左へ"},
      {33077, 23, fades, "上へ"},
      {33074, 20, fades, "下へ"},
      {33075, 21, fades, "円周へ"},
  };
  // The rows come from the colour filter command module, not from the whole registry.
  const auto rows = ColorFilterCommandRows();
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  kptest::ExpectRows(rows, expected, tested);
  // Each mapping refuses the ids of the other dialogs.
  EXPECT_FALSE(MapColorFilterCommand(32981, {}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapHueFilterCommand(32982, {}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapHueGradientCommand(33025, {}, {9, 9}).refusal.isEmpty());
}

namespace {

// Starts every test on a 20 x 14 picture. Dialogs are answered through scripted handlers rather
// than the chain test's timer.
class ColorFilterCommandTest : public kptest::EffectCommandTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    StartWith(20, 14);
  }
  // Clicks the control with that resource id through its button interface, as a user would, so the
  // dialog's own handlers run.
  static void Click(CDialog* dialog, int id) { qobject_cast<QAbstractButton*>(dialog->GetDlgItem(id))->click(); }
  // Cancel in the dialog that `answer` scripts changes nothing.
  void ExpectCancelChangesNothing(int id, const std::function<void(int button)>& answer) {
    const std::vector<BYTE> before = Picture();
    answer(IDCANCEL);
    ASSERT_TRUE(ExecuteCommand(id));
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(g_pDoc->historyPos, 0);
    EXPECT_EQ(g_pDoc->historyLast, 0);
    EXPECT_FALSE(kptest::StepFileExists(1));
    EXPECT_EQ(kptest::HistoryRows(), Rows({}));
  }
  // Written from inside the scripted dialog handlers. It starts at -1, so a dialog that never
  // appears leaves a value no mode check accepts.
  static inline int seenMode = -1;
};

}  // namespace

// The gradation runs the colour filter dialog in its mode: the stored colours,
// the base and the slider reach the black-base kernel, colour 2 first.
TEST_F(ColorFilterCommandTest, GradationTakesTheDialogsColoursBaseAndBias) {
  // The dialog starts from the colours stored in the profile, so writing them here fixes colour 1
  // and colour 2 for the run.
  WriteProfileInt("color", "ColorGra1", static_cast<int>(kC1));
  WriteProfileInt("color", "ColorGra2", static_cast<int>(kC2));
  auto answer = [](int button) {
    kptest::OnNextModalOf<CColorFilterDialog>([button](CColorFilterDialog* d) {
      seenMode = d->mode;
      // A slider value of 30 reaches the kernel as bias 0.3, the value the expected bytes below
      // are computed with.
      d->biasSlider->setValue(30);
      Click(d, res::tone::kBlackBase);
      Click(d, button);
    });
  };
  ExpectCancelChangesNothing(33025, answer);
  EXPECT_EQ(seenMode, 2);

  const std::vector<BYTE> original = Picture();
  // The reference bytes come from calling the black-base kernel directly, with colour 2 first, as
  // the mapping orders them.
  const std::vector<BYTE> graded = Expected([](CKpImage& i) { i.GradationLRBlackBase(kC2, kC1, 0.3); });
  answer(IDOK);
  ASSERT_TRUE(ExecuteCommand(33025));
  EXPECT_EQ(Picture(), graded);
  // The history step written for the command must hold the result, and the source layer must be
  // released afterwards, as the plan's freeSource asks.
  EXPECT_EQ(kptest::StepBytes(1), graded);
  EXPECT_EQ(kptest::HistoryRows(), Rows({"グラデーション"}));
  EXPECT_TRUE(base().IsSrcEmpty());

  // Undo must bring back the untouched picture and redo the graded one, both read from history
  // rather than recomputed.
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), original);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), graded);
}

// The hue gradient keeps its dialog on the stack; the rotating gradient gets
// the interval in fives.
TEST_F(ColorFilterCommandTest, HueGradientDialogOnTheStackReachesTheKernel) {
  auto answer = [](int button) {
    kptest::OnNextModalOf<CHueGradientDialog>([button](CHueGradientDialog* d) {
      seenMode = d->mode;
      d->baseHueSlider->setValue(40);
      // Interval slider 3 reaches the rotating kernel as 15, that is 3 x 5, with base hue 40.
      d->intervalSlider->setValue(3);
      Click(d, button);
    });
  };
  ExpectCancelChangesNothing(32986, answer);
  EXPECT_EQ(seenMode, 4);

  const std::vector<BYTE> hued = Expected([](CKpImage& i) { i.HueGradientRotation(15, 40); });
  answer(IDOK);
  ASSERT_TRUE(ExecuteCommand(32986));
  EXPECT_EQ(Picture(), hued);
  EXPECT_EQ(kptest::StepBytes(1), hued);
  EXPECT_EQ(kptest::HistoryRows(), Rows({"色相グラデーション（回転）"}));
}

TEST_F(ColorFilterCommandTest, SingleHueFilterPassesTheHueAsSixteenBits) {
  auto answer = [](int button) {
    kptest::OnNextModalOf<CHueFilterDialog>([button](CHueFilterDialog* d) {
      // -180 is the low end of the hue range that the mapping table also covers with +180.
      d->hueSlider->setValue(-180);
      Click(d, button);
    });
  };
  ExpectCancelChangesNothing(32981, answer);
  const std::vector<BYTE> hued = Expected([](CKpImage& i) { i.SingleHueFilter(-180); });
  answer(IDOK);
  ASSERT_TRUE(ExecuteCommand(32981));
  EXPECT_EQ(Picture(), hued);
  EXPECT_EQ(kptest::StepBytes(1), hued);
  EXPECT_EQ(kptest::HistoryRows(), Rows({"カラーフィルタ（単一色相）"}));
}

// The slider's ends on pictures one or two pixels wide or high divide by
// nothing: a fade to the right with bias 0 on two columns keeps the picture
// in the left one and lays colour 2 on the right one.
TEST_F(ColorFilterCommandTest, BiasAtItsEndsOnNarrowPicturesIsSafe) {
  // Supplies the members in place of a dialog. Each run copies the current value of `answer` and
  // overwrites its mode with the one the command asks for, so reassigning `answer` below changes
  // later runs.
  std::optional<ColorFilterMembers> answer;
  ScopedMemberSource<ColorFilterMembers> source([&](int mode) {
    ColorFilterMembers m = *answer;
    m.mode = mode;
    return std::optional(m);
  });
  // Two columns and three rows: with bias 0, the right fade must leave column 0 as it was and fill
  // column 1 with colour 2.
  kptest::SetPictures(2, 3);
  answer = ColorFilterMembers{0, kC1, kC2, 0, 0.0};
  std::vector<kptest::Rgb> left;
  // Reads column 0 of each row from a picture 2 pixels wide, before the command changes it.
  for (int row = 0; row < 3; ++row) left.push_back(kptest::GetPixel(base().pixels, 2, 0, row));
  ASSERT_TRUE(ExecuteCommand(33073));
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(kptest::GetPixel(base().pixels, 2, 0, row), left[row]);
    // Colour 2 as red, green, blue: 0xCC, 0xBB, 0xAA.
    EXPECT_EQ(kptest::GetPixel(base().pixels, 2, 1, row), (kptest::Rgb{0xCC, 0xBB, 0xAA}));
  }

  // The gradations and fade-outs whose plans take the bias, run below at both ends of the slider
  // and on both bases.
  const int linear[] = {33025, 33026, 33073, 33076, 33077, 33074};
  // The smallest widths and heights, where a spread over one or two pixels leaves nothing or one
  // step to divide by.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
    for (double bias : {0.0, 1.0}) {
      for (int base : {0, 1}) {
        kptest::SetPictures(w, h);
        answer = ColorFilterMembers{0, kC1, kC2, base, bias};
        for (int id : linear) {
          SCOPED_TRACE(testing::Message() << id << " " << w << "x" << h << " bias " << bias);
          const EffectPlan plan = MapColorFilterCommand(id, *answer, {w, h});
          // The expected bytes come from running the plan's own kernel calls. A run through the
          // command id must give the same bytes at every size, bias and base.
          const std::vector<BYTE> expected = Expected([&](CKpImage& i) {
            for (const KernelCall& call : plan.calls) call.run(i);
          });
          ASSERT_TRUE(ExecuteCommand(id));
          EXPECT_EQ(Picture(), expected);
        }
      }
    }
  }
}

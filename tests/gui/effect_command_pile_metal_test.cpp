// The pile, metal and liquid commands: for every id, the kernel calls, their
// arguments, the progress range and the text that the dialog's members give.
#include <gtest/gtest.h>

#include <QSlider>
#include <set>
#include <string>
#include <variant>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/PileMetalCommands.h"
#include "effects/dialogs/mosaic/LiquidDialog.h"
#include "effects/dialogs/mosaic/MetalDialog.h"
#include "effects/dialogs/mosaic/PileDialog.h"
#include "support/effect_command_fixture.h"

using namespace effects;

namespace {

using Members = std::variant<PileMembers, MetalMembers, LiquidMembers>;

struct Case {
  int id;
  Members members;
  const char* calls;  // empty: refused
  int progress;       // on a picture 300 wide and 200 high
  const char* text;
  bool chain = false;
};

// Dispatches on the alternative the variant holds, so each row reaches the one mapping function
// for its member type. The liquid branch uses std::get because it is the only alternative left.
EffectPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* p = std::get_if<PileMembers>(&m)) return MapPileCommand(id, *p, picture);
  if (const auto* t = std::get_if<MetalMembers>(&m)) return MapMetalCommand(id, *t, picture);
  return MapLiquidCommand(id, std::get<LiquidMembers>(m), picture);
}

// The dialog's start values: length 10, shade 100 (random tiles: band 10),
// thickness 100; gloss 0 光沢あり, 1 光沢なし.
PileMembers Pile(int mode, int gloss) { return {mode, 10, mode / 4 == 1 ? 10 : 100, 100, gloss}; }

using kptest::Repeat;

// One blur pass as call text. The molten-metal rows repeat it once per pass count in the second
// LiquidMembers field: {0, 1, 10} gives one pass and {0, 5, 70} gives five.
const std::string kPass = "ConvolveOver(PyramidKernel11, 11, 472); ";
// The pixels are copied into the over layer before the passes, then copied back to the source and
// freed after them, so the metal call that follows comes after the blur.
const std::string kMolten1 = "CopyPixelsToOver(); " + kPass + "CopyOverToSrc(); FreeOver(); ";
const std::string kMolten5 = "CopyPixelsToOver(); " + Repeat(kPass, 5) + "CopyOverToSrc(); FreeOver(); ";
// The metal argument is 80 minus the gloss member: gloss 10 gives 70, gloss 70 gives 10 and gloss
// 40 gives 40, as in the plain metal rows.
const std::string kMoltenGray1 = kMolten1 + "MetalGray(70)";
const std::string kMoltenGray5 = kMolten5 + "MetalGray(10)";
const std::string kMoltenColor1 = kMolten1 + "MetalColor(70)";
const std::string kMoltenColor5 = kMolten5 + "MetalColor(40)";

// Gloss 0 keeps the caption's direction and passes 1 last, while any other gloss reverses the ramp
// and passes 0. For example, mode 0 gives PileRampRight with gloss and PileRampLeft without. For
// modes 0–3 and 8–11 the second argument is the shade over ten and the third is 1. For random
// tiles (4–7) the second is the thickness over ten and the third is the band, so {4, 100, 2, 255,
// 7} gives (100, 25.5, 2, 0). Horizontal rows expect progress 400 and vertical ones 500.
const Case kCases[] = {
    {33003, Pile(0, 0), "PileRampRight(10, 10, 1, 1)", 400, "パイル（左から右へ）"},
    {33003, Pile(0, 1), "PileRampLeft(10, 10, 1, 0)", 400, "パイル（左から右へ）"},
    {33008, Pile(1, 0), "PileRampLeft(10, 10, 1, 1)", 400, "パイル（右から左へ）"},
    {33008, Pile(1, 1), "PileRampRight(10, 10, 1, 0)", 400, "パイル（右から左へ）"},
    {33009, Pile(2, 0), "PileRampDown(10, 10, 1, 1)", 500, "パイル（上から下へ）"},
    {33009, Pile(2, 1), "PileRampUp(10, 10, 1, 0)", 500, "パイル（上から下へ）"},
    {33010, Pile(3, 0), "PileRampUp(10, 10, 1, 1)", 500, "パイル（下から上へ）"},
    {33010, Pile(3, 1), "PileRampDown(10, 10, 1, 0)", 500, "パイル（下から上へ）"},
    {33011, Pile(4, 0), "PileRampRight(10, 10, 10, 1)", 400, "ランダムタイル（左から右へ）"},
    {33011, Pile(4, 1), "PileRampLeft(10, 10, 10, 0)", 400, "ランダムタイル（左から右へ）"},
    {33012, Pile(5, 0), "PileRampLeft(10, 10, 10, 1)", 400, "ランダムタイル（右から左へ）"},
    {33012, Pile(5, 1), "PileRampRight(10, 10, 10, 0)", 400, "ランダムタイル（右から左へ）"},
    {33013, Pile(6, 0), "PileRampDown(10, 10, 10, 1)", 500, "ランダムタイル（上から下へ）"},
    {33013, Pile(6, 1), "PileRampUp(10, 10, 10, 0)", 500, "ランダムタイル（上から下へ）"},
    {33014, Pile(7, 0), "PileRampUp(10, 10, 10, 1)", 500, "ランダムタイル（下から上へ）"},
    {33014, Pile(7, 1), "PileRampDown(10, 10, 10, 0)", 500, "ランダムタイル（下から上へ）"},
    {33052, Pile(8, 0), "BrightPileRampRight(10, 10, 1, 1)", 400, "明るさパイル（左から右へ）"},
    {33052, Pile(8, 1), "BrightPileRampLeft(10, 10, 1, 0)", 400, "明るさパイル（左から右へ）"},
    {33053, Pile(9, 0), "BrightPileRampLeft(10, 10, 1, 1)", 400, "明るさパイル（右から左へ）"},
    {33053, Pile(9, 1), "BrightPileRampRight(10, 10, 1, 0)", 400, "明るさパイル（右から左へ）"},
    {33054, Pile(10, 0), "BrightPileRampDown(10, 10, 1, 1)", 500, "明るさパイル（上から下へ）"},
    {33054, Pile(10, 1), "BrightPileRampUp(10, 10, 1, 0)", 500, "明るさパイル（上から下へ）"},
    {33055, Pile(11, 0), "BrightPileRampUp(10, 10, 1, 1)", 500, "明るさパイル（下から上へ）"},
    {33055, Pile(11, 1), "BrightPileRampDown(10, 10, 1, 0)", 500, "明るさパイル（下から上へ）"},
    // The step in tenths as a double; any gloss other than 0 is the matt path.
    {33055, PileMembers{11, 10, 0, 100, 0}, "BrightPileRampUp(10, 0, 1, 1)", 500, "明るさパイル（下から上へ）"},
    {33011, PileMembers{4, 100, 2, 255, 7}, "PileRampLeft(100, 25.5, 2, 0)", 400, "ランダムタイル（左から右へ）"},
    {33003, PileMembers{0, 2, 3, 100, 0}, "PileRampRight(2, 0.30000000000000004, 1, 1)", 400, "パイル（左から右へ）"},
    // Tiles shorter than two pixels or bands thinner than one are refused.
    {33003, PileMembers{0, 1, 100, 100, 0}, "", 400, "パイル（左から右へ）"},
    {33011, PileMembers{4, 10, 0, 100, 0}, "", 400, "ランダムタイル（左から右へ）"},

    {32914, MetalMembers{1, 10}, "MetalGray(70)", 600, "金属（グレー）"},
    {32914, MetalMembers{1, 70}, "MetalGray(10)", 600, "金属（グレー）"},
    {32922, MetalMembers{0, 10}, "MetalColor(70)", 400, "金属（カラー）"},
    {32917, LiquidMembers{0, 1, 10}, kMoltenGray1.c_str(), 800, "溶けた金属（グレー）", true},
    {32917, LiquidMembers{0, 5, 70}, kMoltenGray5.c_str(), 1600, "溶けた金属（グレー）", true},
    {32918, LiquidMembers{1, 1, 10}, kMoltenColor1.c_str(), 600, "溶けた金属（カラー）", true},
    {32918, LiquidMembers{1, 5, 40}, kMoltenColor5.c_str(), 1400, "溶けた金属（カラー）", true},
    {32919, LiquidMembers{2, 31, 30}, "Illustration(50, 31)", 600, "イラスト"},
    {32919, LiquidMembers{2, 150, 70}, "Illustration(10, 150)", 600, "イラスト"},
};

}  // namespace

// Every row is mapped on a 300 × 200 picture. SCOPED_TRACE tags each failure with the row's id,
// because several rows share one id.
TEST(PileMetalCommandMapping, EveryIdGivesItsKernelsProgressAndText) {
  const PictureSize picture{300, 200};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    const EffectPlan plan = Map(c.id, c.members, picture);
    EXPECT_EQ(plan.text.toStdString(), c.text);
    // Each molten row adds 200 per blur pass to its plain metal figure. Grey gives 600 + 200 = 800
    // for one pass and 600 + 5 × 200 = 1600 for five. Colour gives 400 + 200 = 600 and 400 + 1000
    // = 1400.
    EXPECT_EQ(plan.progressUpper, c.progress);
    // Molten metal copies its own layers and frees the blurred source after.
    EXPECT_EQ(plan.copySource, !c.chain);
    // Refused or not, every plan in this group frees its source and keeps the picture's size.
    EXPECT_TRUE(plan.freeSource);
    EXPECT_FALSE(plan.changesSize);
    // An empty calls string marks a row the mapping must refuse, so only the refusal is checked
    // for it. The call text is compared only on accepted rows.
    if (*c.calls) {
      EXPECT_EQ(plan.CallText(), c.calls);
      EXPECT_TRUE(plan.refusal.isEmpty());
    } else {
      EXPECT_FALSE(plan.refusal.isEmpty());
    }
  }
}

// The mode column matches the dialog mode each table row uses: pile modes 0–11 in id order, grey
// metal 1, colour metal 0, and the illustration 2.
TEST(PileMetalCommandMapping, RowsCarryTheDialogModesAndMenuPlaces) {
  const kptest::ExpectedRow expected[] = {
      {33003, 0, "フィルタ/パイル", "左から右へ"},          {33008, 1, "フィルタ/パイル", "右から左へ"},
      {33009, 2, "フィルタ/パイル", "上から下へ"},          {33010, 3, "フィルタ/パイル", "下から上へ"},
      {33011, 4, "フィルタ/ランダムタイル", "左から右へ"},  {33012, 5, "フィルタ/ランダムタイル", "右から左へ"},
      {33013, 6, "フィルタ/ランダムタイル", "上から下へ"},  {33014, 7, "フィルタ/ランダムタイル", "下から上へ"},
      {33052, 8, "フィルタ/明るさパイル", "左から右へ"},    {33053, 9, "フィルタ/明るさパイル", "右から左へ"},
      {33054, 10, "フィルタ/明るさパイル", "上から下へ"},   {33055, 11, "フィルタ/明るさパイル", "下から上へ"},
      {32914, 1, "フィルタ/質感", "金属（グレー）"},        {32922, 0, "フィルタ/質感", "金属（カラー）"},
      {32917, 0, "フィルタ/質感", "溶けた金属（グレー）"},  {32918, 1, "フィルタ/質感", "溶けた金属（カラー）"},
      {32919, 2, "フィルタ/アート", "イラスト"},
  };
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  // ExpectRows also receives the ids that kCases exercises, collected just above.
  kptest::ExpectRows(PileMetalCommandRows(), expected, tested);
  // Ids of another group are refused by each mapping.
  EXPECT_FALSE(MapPileCommand(32914, PileMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapMetalCommand(32917, MetalMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapLiquidCommand(32914, LiquidMembers{}, {9, 9}).refusal.isEmpty());
}

// The same command twice on the same picture gives the same tiles.
TEST(PileMetalCommandMapping, PilePlanRunsTheSameTwice) {
  // A random-tiles plan with band 10 on a 9 × 7 picture. The same plan object runs on both passes.
  const EffectPlan plan = MapPileCommand(33011, PileMembers{4, 10, 10, 100, 0}, {9, 7});
  std::vector<std::vector<BYTE>> results;
  for (int run = 0; run < 2; ++run) {
    // A fresh image on each run with the same constructor arguments, so any difference between
    // runs comes from the calls alone.
    CKpImage image(9, 7, 10, 120, 230);
    // Fills the over layer and then the pixels from the source, so both runs start from identical
    // layers.
    image.CopySrcToOver();
    image.CopyOverToPixels();
    for (const KernelCall& call : plan.calls) call.run(image);
    // Copies the pixel layer, LayerBytes long, for the comparison after the loop.
    results.emplace_back(image.pixels, image.pixels + image.LayerBytes());
  }
  EXPECT_EQ(results[0], results[1]);
}

// The metal commands run their dialog: its mode is the row's, its gloss
// reaches the kernel, and Cancel changes nothing.
class MetalCommandTest : public kptest::EffectCommandTest {
 protected:
  // Queues an answer for the next CMetalDialog. The answer records the mode the command opened it
  // with, moves the gloss slider, then closes with the given button.
  static void AnswerMetal(int gloss, int button) {
    Answer<CMetalDialog>(
        [gloss](CMetalDialog* dialog) {
          seenMode = dialog->mode;
          dialog->glossSlider->setValue(gloss);
        },
        button);
  }
  // Static because AnswerMetal is a static member whose lambda captures only gloss. It stays -1
  // until a dialog has opened.
  static inline int seenMode = -1;
};

TEST_F(MetalCommandTest, DialogGlossReachesTheKernelAndCancelChangesNothing) {
  // Cancel on the grey command: the dialog still opens with mode 1, but the history position stays
  // -1 with no rows.
  AnswerMetal(30, IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(32914));
  EXPECT_EQ(seenMode, 1);
  EXPECT_EQ(g_pDoc->historyPos, -1);
  EXPECT_TRUE(kptest::HistoryRows().isEmpty());

  // Taken before the OK run, so it starts from the unchanged picture. Gloss 30 becomes 80 − 30 =
  // 50.
  const std::vector<BYTE> expected = Expected([](CKpImage& i) { i.MetalColor(50); });
  AnswerMetal(30, IDOK);
  ASSERT_TRUE(ExecuteCommand(32922));
  EXPECT_EQ(seenMode, 0);
  EXPECT_EQ(Picture(), expected);
  // The first recorded step holds the same bytes as the picture shown.
  EXPECT_EQ(kptest::StepBytes(0), Picture());
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"金属（カラー）"});
}

// The illustration command runs the liquid dialog: mode 2, the raw positions
// reach the kernel as amount 80 - gloss and weight; Cancel changes nothing.
TEST_F(MetalCommandTest, LiquidDialogPositionsReachTheIllustrationKernel) {
  // Static so the lambda handed to Answer, which captures only the slider values, can record the
  // mode.
  static int liquidMode = -1;
  auto answer = [](int softness, int gloss, int button) {
    Answer<CLiquidDialog>(
        [=](CLiquidDialog* dialog) {
          liquidMode = dialog->mode;
          dialog->softnessSlider->setValue(softness);
          dialog->glossSlider->setValue(gloss);
        },
        button);
  };
  answer(100, 40, IDCANCEL);
  // These positions would give Illustration(40, 100), but Cancel records nothing.
  ASSERT_TRUE(ExecuteCommand(32919));
  EXPECT_EQ(liquidMode, 2);
  EXPECT_TRUE(kptest::HistoryRows().isEmpty());

  // Amount 80 − 40 = 40, and the softness position 100 as the weight.
  const std::vector<BYTE> expected = Expected([](CKpImage& i) { i.Illustration(40, 100); });
  answer(100, 40, IDOK);
  ASSERT_TRUE(ExecuteCommand(32919));
  EXPECT_EQ(Picture(), expected);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"イラスト"});
}

// A pile command runs the pile dialog: its mode is the row's and the members
// reach the ramp kernel the gloss radio chooses.
TEST_F(MetalCommandTest, PileDialogMembersReachTheRampKernel) {
  // Static so the captureless lambda can record the mode the dialog opened with.
  static int pileMode = -1;
  Answer<CPileDialog>(
      [](CPileDialog* dialog) {
        pileMode = dialog->mode;
        dialog->lengthSlider->setValue(6);
        dialog->shadeSlider->setValue(3);
        dialog->thicknessSlider->setValue(40);
        // Gloss off reverses the ramp: mode 5 runs PileRampLeft with gloss, but PileRampRight
        // here, with 0 as the last argument.
        dialog->glossOffRadio->click();
      },
      IDOK);
  // random tiles 右から左へ without gloss
  const std::vector<BYTE> expected = Expected([](CKpImage& i) { i.PileRampRight(6, 4.0, 3, 0); });
  ASSERT_TRUE(ExecuteCommand(33012));
  EXPECT_EQ(pileMode, 5);
  EXPECT_EQ(Picture(), expected);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"ランダムタイル（右から左へ）"});
}
